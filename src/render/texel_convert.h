#pragma once
// ARGB (0xAARRGGBB) pixels into the texel words of each texture kind.
#include <cstdint>

// Converts one pixel for kind 0, 1, 2 or 4. False when the texel must be
// left as it is (kind 2 magenta with black-is-transparent, or a kind that
// takes no pixels).
bool ConvertTexel(int kind, uint32_t argb, bool blackIsTransparent, uint32_t& out);
