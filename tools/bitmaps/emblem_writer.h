#pragma once
// Guild emblem files: a picture compressed as one zlib stream.
#include <cstdint>
#include <vector>

namespace bitmaps {

std::vector<uint8_t> WriteEbm(const std::vector<uint8_t>& picture);

} // namespace bitmaps
