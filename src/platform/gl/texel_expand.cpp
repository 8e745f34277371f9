/*
 * Turns rows of packed texels into R, G, B, A bytes, one branch per storage format, and gives the
 * size of a stored texel. ExpandTexel is a row of one, so single texels and rows cannot come out
 * differently. Source values are loaded through memcpy, so src needs no alignment; dst must have
 * room for 4 * count bytes.
 */
#include "platform/gl/texel_expand.h"

#include <cstring>

namespace platform {

// RecordingGpu sizes its texture storage and row strides with this, so a new format of another
// width needs its own case here.
int BytesPerTexel(TexFormat format) { return format == TexFormat::Argb8888 ? 4 : 2; }

namespace {

// The top bits fill the freed low bits, so both ends of the range are reached: 0 stays 0, 16 gives
// 128 | 4 = 132 and 31 gives 248 | 7 = 255.
uint8_t Scale5(unsigned v) { return static_cast<uint8_t>((v << 3) | (v >> 2)); }
uint8_t Scale6(unsigned v) { return static_cast<uint8_t>((v << 2) | (v >> 4)); }

uint16_t Word(const uint8_t* src) {
    uint16_t w;
    std::memcpy(&w, src, 2);
    return w;
}

} // namespace

void ExpandRow(TexFormat format, const uint8_t* src, uint8_t* dst, int count) {
    // One loop per format: the choice is made once per row, not per texel.
    switch (format) {
    case TexFormat::Argb1555:
    case TexFormat::Xrgb1555: {
        // Each texel built as one little-endian word of R, G, B, A.
        const uint32_t forcedAlpha = format == TexFormat::Xrgb1555 ? 0xFF000000u : 0u;
        for (int i = 0; i < count; ++i) {
            const uint32_t w = Word(src + 2 * i);
            const uint32_t r = (w >> 10) & 31, g = (w >> 5) & 31, b = w & 31;
            // Spreads the top bit over the alpha byte without a branch: 0 - 1 wraps to all ones
            // and the mask keeps 0xFF000000, while 0 - 0 stays 0.
            const uint32_t alpha = (0u - (w >> 15)) & 0xFF000000u;
            // For w = 0xFC00, r is 31 and the top bit is set, so the texel is 0xFF0000FF, stored
            // as FF 00 00 FF.
            const uint32_t texel = ((r << 3) | (r >> 2)) | ((g << 3) | (g >> 2)) << 8 |
                                   ((b << 3) | (b >> 2)) << 16 | alpha | forcedAlpha;
            std::memcpy(dst + 4 * i, &texel, 4);
        }
        break;
    }
    case TexFormat::Argb4444:
        for (int i = 0; i < count; ++i, src += 2, dst += 4) {
            const uint16_t w = Word(src);
            // Multiplying by 17 repeats the four bits: 10 (0xA) becomes 170 (0xAA) and 15 becomes
            // 255.
            dst[0] = static_cast<uint8_t>(((w >> 8) & 15) * 17);
            dst[1] = static_cast<uint8_t>(((w >> 4) & 15) * 17);
            dst[2] = static_cast<uint8_t>((w & 15) * 17);
            dst[3] = static_cast<uint8_t>(((w >> 12) & 15) * 17);
        }
        break;
    case TexFormat::Rgb565Keyed:
        for (int i = 0; i < count; ++i, src += 2, dst += 4) {
            const uint16_t w = Word(src);
            // Only this exact word matches; 0xF81E is drawn opaque. The colour is zeroed along
            // with alpha, so filtering at the edge mixes in black, not magenta.
            if (w == 0xF81F) {  // the colour key: transparent
                dst[0] = dst[1] = dst[2] = dst[3] = 0;
                continue;
            }
            dst[0] = Scale5((w >> 11) & 31);
            dst[1] = Scale6((w >> 5) & 63);
            dst[2] = Scale5(w & 31);
            dst[3] = 255;
        }
        break;
    case TexFormat::Argb8888:
        for (int i = 0; i < count; ++i, src += 4, dst += 4) {
            uint32_t p;
            std::memcpy(&p, src, 4);
            // 0x80112233 comes out as the bytes 11 22 33 80.
            dst[0] = static_cast<uint8_t>(p >> 16);
            dst[1] = static_cast<uint8_t>(p >> 8);
            dst[2] = static_cast<uint8_t>(p);
            dst[3] = static_cast<uint8_t>(p >> 24);
        }
        break;
    case TexFormat::BumpDuDv:  // kept as offsets around 128; not sampled as colour
        for (int i = 0; i < count; ++i, src += 2, dst += 4) {
            // The source bytes are signed, and adding 128 modulo 256 shifts them: 0x80 (-128)
            // gives 0, 0 gives 128 and 0xFF (-1) gives 127.
            dst[0] = static_cast<uint8_t>(src[0] + 128);
            dst[1] = static_cast<uint8_t>(src[1] + 128);
            dst[2] = 0;
            dst[3] = 255;
        }
        break;
    }
}

void ExpandTexel(TexFormat format, const uint8_t* src, uint8_t* dst) { ExpandRow(format, src, dst, 1); }

} // namespace platform
