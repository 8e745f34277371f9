#pragma once
// What the magic circle lays on the ground cells, below
// "data/texture/effect/": "magic_target.tga", a white circle on a clear
// ground (the circle's decal colours tint it): an outer ring between 0.78
// and 0.96 of the picture's half-width, an inner ring between 0.40 and
// 0.50 and six spokes joining them, clear in the middle and in the
// corners.
#include <cstdint>
#include <vector>

#include "sample_world.h"

namespace sampleworld {

inline constexpr int kMagicCircleSize = 64;
// The rings, as parts of the half-width.
inline constexpr double kMagicOuterInner = 0.78, kMagicOuterOuter = 0.96;
inline constexpr double kMagicInnerInner = 0.40, kMagicInnerOuter = 0.50;

// 0xAARRGGBB pixels, row 0 at the top.
std::vector<uint32_t> MagicCirclePixels();

std::vector<SampleFile> SampleMagicCircle();

}  // namespace sampleworld
