/*
 * Packs one 0xAARRGGBB pixel into the word of the chosen texture kind by dropping each channel's
 * low bits and, for the 16-bit kinds, applying the colour keys to the reduced value. A false
 * result leaves out untouched.
 */
#include "render/texel_convert.h"

#include "files/pixel_kind.h"

bool ConvertTexel(int kind, uint32_t p, bool black, uint32_t& out) {
    const uint32_t a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
    switch (kind) {
    case kPixelArgb1555: {
        uint32_t v = (a >> 7) << 15 | (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3);
        if (v == 0xFC1F) v = 0;                      // opaque magenta
        // Black is judged after the reduction, so very dark colours count too: 0xFF070707 packs to
        // 0x8000 and becomes 0.
        if (black && (v & 0x7FFF) == 0) v = 0;
        out = v;
        return true;
    }
    case kPixelArgb4444: {
        const uint32_t c = (r >> 4) << 8 | (g >> 4) << 4 | (b >> 4);
        if (c == 0xF0F || (black && c == 0))
            out = 0;                                 // magenta of any alpha
        else
            out = c | (a >> 4) << 12;
        return true;
    }
    case kPixelRgb565: {
        const uint32_t v = (r >> 3) << 11 | (g >> 2) << 5 | (b >> 3);
        if (black && v == 0xF81F) return false;      // the colour key shows through
        out = v;
        return true;
    }
    case kPixelArgb8888:
        out = p;
        return true;
    default:
        return false;
    }
}
