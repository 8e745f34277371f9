#include "bitmaps/tga_writer.h"

#include <cstddef>

namespace bitmaps {

std::vector<uint8_t> WriteTga32(const Picture& picture) {
    const int w = picture.width, h = picture.height;
    if (w < 1 || h < 1 || w > 0xFFFF || h > 0xFFFF || picture.pixels.size() != size_t(w) * size_t(h)) return {};
    // No id, no colour map, type 2 (true colour), origin 0, 32 bits with
    // 8 alpha bits, the first stored row at the bottom.
    std::vector<uint8_t> out = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    out.push_back(uint8_t(w));
    out.push_back(uint8_t(w >> 8));
    out.push_back(uint8_t(h));
    out.push_back(uint8_t(h >> 8));
    out.push_back(32);
    out.push_back(8);
    out.reserve(out.size() + picture.pixels.size() * 4);
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            const uint32_t p = picture.pixels[size_t(y) * size_t(w) + size_t(x)];
            out.push_back(uint8_t(p));
            out.push_back(uint8_t(p >> 8));
            out.push_back(uint8_t(p >> 16));
            out.push_back(uint8_t(p >> 24));
        }
    return out;
}

} // namespace bitmaps
