#pragma once
// Pictures as the client reads them: BMP files (24 or 8 bits, 40-byte
// information header, rows bottom first) and the client's hidden layout.
#include <cstdint>
#include <vector>

namespace bitmaps {

// A picture: 0xAARRGGBB pixels (alpha ignored), row 0 at the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// An indexed picture: one palette index per pixel, row 0 at the top.
struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> palette;  // 0xRRGGBB, at most 256 entries
    std::vector<uint8_t> indices;
};

std::vector<uint8_t> WriteBmp24(const Picture& picture);
// `usedCount` is the information header's used-colour count (0 stands for
// 256 and then the palette is written with 256 entries).
std::vector<uint8_t> WriteBmp8(const IndexedPicture& picture, uint32_t usedCount);

// The hidden layout: true colour (two planes) or a palette of
// picture.palette.size() entries (a stored count of 0 when there are 256).
std::vector<uint8_t> WriteHiddenTrueColour(const Picture& picture);
std::vector<uint8_t> WriteHiddenPalette(const IndexedPicture& picture);

} // namespace bitmaps
