/*
 * Turns a BMP image in memory into 32-bit ARGB pixels, top row first. The file loader only opens
 * the path and passes the bytes on; the decoder checks header, dimensions and pixel range before
 * it writes the output, so a rejected image leaves that unchanged.
 */
#include "render/placeholder_bmp.h"

#include "files/file.h"

#include <cstring>

namespace {

// The top byte is cast before its shift, since 0x80 or more shifted by 24 does not fit a signed
// int.
uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

} // namespace

bool PlaceholderDecodeBmp(const uint8_t* data, size_t size, TexBitmap& out) {
    if (!data || size < 54 || data[0] != 'B' || data[1] != 'M') return false;
    const uint32_t offset = Le32(data + 10);
    const int32_t width = static_cast<int32_t>(Le32(data + 18));
    int32_t height = static_cast<int32_t>(Le32(data + 22));
    const uint16_t bits = Le16(data + 28);
    const uint32_t compression = Le32(data + 30);
    if ((bits != 24 && bits != 32) || (compression != 0 && compression != 3)) return false;
    // The lower bound on height also keeps the negation below from overflowing.
    if (width <= 0 || height == 0 || width > 16384 || height > 16384 || height < -16384) return false;
    const bool topDown = height < 0;
    if (topDown) height = -height;
    const size_t bpp = bits / 8;
    // Rows are padded to 4 bytes: 5 pixels of 24 bits take 15 bytes and are stored as 16.
    const size_t stride = (static_cast<size_t>(width) * bpp + 3) & ~size_t(3);
    // Testing the offset first keeps size - offset from wrapping.
    if (offset > size || stride * static_cast<size_t>(height) > size - offset) return false;
    out.width = width;
    out.height = height;
    out.hasAlpha = bits == 32;
    out.pixels.assign(static_cast<size_t>(width) * height, 0);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = data + offset + stride * static_cast<size_t>(topDown ? y : height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = row + x * bpp;
            const uint32_t a = bpp == 4 ? p[3] : 255;
            out.pixels[static_cast<size_t>(y) * width + x] = a << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
        }
    }
    return true;
}

bool PlaceholderLoadBmpFile(const char* path, TexBitmap& out) {
    CFile file;
    if (!path || !file.Open(path)) return false;
    return PlaceholderDecodeBmp(file.GetData(), file.GetSize(), out);
}
