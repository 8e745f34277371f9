#pragma once
// Writes palette files: 256 entries of red, green, blue and one unused byte.
#include <cstdint>
#include <vector>

namespace sprites {

struct PalColour {
    uint8_t red = 0, green = 0, blue = 0, reserved = 0;
};

// The 1024-byte file of `colours`; entries past the list are written zero,
// entries past 256 are left out.
std::vector<uint8_t> WritePal(const std::vector<PalColour>& colours);

} // namespace sprites
