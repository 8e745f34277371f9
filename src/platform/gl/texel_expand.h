#pragma once
// Texels of the storage formats widened to the 8-bit channels the GPU holds.
#include "platform/gl/gpu.h"

#include <cstdint>

namespace platform {

// One texel of `format` at src into bytes R, G, B, A at dst. Channels widen
// by repeating their top bits (31 -> 255); the colour key of Rgb565Keyed
// becomes a fully transparent black texel.
void ExpandTexel(TexFormat format, const uint8_t* src, uint8_t* dst);

// `count` texels of one row: the same widening, the format chosen once.
void ExpandRow(TexFormat format, const uint8_t* src, uint8_t* dst, int count);

} // namespace platform
