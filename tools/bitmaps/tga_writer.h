#pragma once
// TGA files as the client reads its interface decorations: uncompressed true
// colour with an alpha channel (32 bits), rows bottom first.
#include <cstdint>
#include <vector>

#include "bitmaps/bitmap_writer.h"

namespace bitmaps {

// The picture with its alpha (0xAARRGGBB). Empty when the pixels do not
// match the size or a side is outside 1..65535.
std::vector<uint8_t> WriteTga32(const Picture& picture);

} // namespace bitmaps
