// True-colour TGA files, uncompressed (type 2) or run-length compressed (type 10).
#include <algorithm>

#include "files/formats/bitmap_decode.h"

namespace bitmap_decode {

namespace {

constexpr size_t kHeader = 18;

uint32_t ReadPixel(const uint8_t* p, size_t bytesPerPixel) {
    const uint32_t alpha = bytesPerPixel == 4 ? p[3] : 255u;
    return alpha << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

// Pixels in file order (the bottom row first); false when the data runs out
// or a run would pass the last pixel.
bool ReadRle(const uint8_t* p, const uint8_t* end, size_t bytesPerPixel, std::vector<uint32_t>& pixels) {
    size_t done = 0;
    while (done < pixels.size()) {
        if (p >= end) return false;
        const uint8_t header = *p++;
        const size_t count = (header & 0x7Fu) + 1u;
        if (count > pixels.size() - done) return false;  // a run may cross a row, not the last one
        const size_t need = header & 0x80u ? bytesPerPixel : count * bytesPerPixel;
        if (static_cast<size_t>(end - p) < need) return false;
        if (header & 0x80u) {
            const uint32_t pixel = ReadPixel(p, bytesPerPixel);
            for (size_t i = 0; i < count; ++i) pixels[done++] = pixel;
        } else {
            for (size_t i = 0; i < count; ++i) pixels[done++] = ReadPixel(p + i * bytesPerPixel, bytesPerPixel);
        }
        p += need;
    }
    return true;
}

} // namespace

bool DecodeTga(const uint8_t* data, size_t size, DecodedPixels& out) {
    out = {};
    if (!data || size < kHeader) return false;
    const uint8_t type = data[2];
    if (data[1] != 0 || (type != 2 && type != 10)) return false;
    const uint16_t width = Le16(data + 12);
    const uint16_t height = Le16(data + 14);
    const size_t bytesPerPixel = data[16] == 32 ? 4 : 3;
    const size_t start = kHeader + data[0];
    if (!SizeAllowed(width, height) || start > size) return false;
    const uint64_t pixelCount = uint64_t(width) * height;
    const uint64_t available = size - start;
    // The fewest bytes the pixels can take: raw, or packets of 128 repeats.
    const uint64_t least = type == 2 ? pixelCount * bytesPerPixel : (pixelCount + 127) / 128 * (1 + bytesPerPixel);
    if (least > available) return false;

    std::vector<uint32_t> stored(pixelCount);
    const uint8_t* p = data + start;
    if (type == 2) {
        for (uint64_t i = 0; i < pixelCount; ++i) stored[i] = ReadPixel(p + i * bytesPerPixel, bytesPerPixel);
    } else if (!ReadRle(p, data + size, bytesPerPixel, stored)) {
        return false;
    }
    // The first stored row is the bottom row.
    out.width = width;
    out.height = height;
    out.hasAlpha = true;
    out.pixels.resize(pixelCount);
    for (int32_t row = 0; row < out.height; ++row)
        std::copy_n(&stored[size_t(row) * width], width, &out.pixels[size_t(out.height - 1 - row) * width]);
    return true;
}

} // namespace bitmap_decode
