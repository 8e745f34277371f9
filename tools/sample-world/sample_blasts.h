#pragma once
// What the explosions draw with, below "data/texture/effect/": the big
// blast (its name in the client's code page), a fiery band round the
// sphere, yellow at its middle, red towards the poles and clear there,
// flickering in tongues round it; and the spinning fire ring, an orange
// ring between 0.55 and 0.95 of the picture's half-width, clear inside and
// outside it.
#include <cstdint>
#include <vector>

#include "sample_world.h"

namespace sampleworld {

inline constexpr int kBlastTextureSize = 32;

// 0xAARRGGBB pixels, row 0 at the top.
std::vector<uint32_t> BlastPixels();
std::vector<uint32_t> FireRingPixels();
// The fire ring's band, as parts of the half-width.
inline constexpr double kFireRingInner = 0.55, kFireRingOuter = 0.95;

std::vector<SampleFile> SampleBlasts();

}  // namespace sampleworld
