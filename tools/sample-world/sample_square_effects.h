#pragma once
// What the conjurer's ground squares draw with, below "data/texture/effect/":
// two turning magic circles (rings with spokes or a star of two squares
// between them, a cold blue on a clear ground) and the sparkle laid across
// them (a four-pointed white star on black, added to the scene).
#include <cstdint>
#include <vector>

#include "sample_world.h"

namespace sampleworld {

inline constexpr int kSquareTextureSize = 64;

// A magic circle of kSquareTextureSize pixels: an outer and an inner ring,
// spokes between them (star false) or two crossed squares (star true).
// 0xAARRGGBB pixels, row 0 at the top; clear outside the figure.
std::vector<uint32_t> MagicCirclePixels(uint32_t colour, bool star);

std::vector<SampleFile> SampleSquareEffects();

}  // namespace sampleworld
