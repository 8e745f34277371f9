#pragma once
// Little-endian words appended to a file being written.
#include <cstdint>
#include <vector>

namespace clips {

inline void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

} // namespace clips
