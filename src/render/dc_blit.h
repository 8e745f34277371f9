#pragma once
// Software blitters shared by the drawing targets. Every one writes only
// inside its target and reads only inside its source.
#include "render/dc_motion.h"

#include <cstdint>
#include <functional>

class CTexture;

// Scales an sw x sh block of ARGB pixels to dw x dh at (x, y) in two passes:
// shrinking averages the colours of the source pixels that fall on one
// destination pixel (opaque result), enlarging repeats them.
void StretchArgb(DcPixels target, int x, int y, int sw, int sh, int dw, int dh, const uint32_t* pixels);

// Visits the pixels covered when the texels (sx, sy, w, h) of a 16-bit
// texture are drawn as bw x bh blocks from (x, y): put(destination, texel)
// for every destination pixel inside the target whose texel lies inside the
// texture. With mirror the columns are taken right to left.
void ForEachTexelBlock(DcPixels target, int x, int y, const CTexture& texture, int sx, int sy, int w, int h,
                       bool mirror, int bw, int bh, const std::function<void(uint32_t&, uint16_t)>& put);

// Channels of 16-bit texels, each widened to 8 bits.
struct TexelRgb {
    int red, green, blue;
};
TexelRgb Rgb555(uint16_t texel);  // A1R5G5B5
TexelRgb Rgb444(uint16_t texel);  // A4R4G4B4
