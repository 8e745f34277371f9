#pragma once
// What the explosions' blast spheres draw with, below "data/texture/effect/":
// the big blast (its name in the client's code page), a fiery band round
// the sphere, yellow at its middle, red towards the poles and clear there,
// flickering in tongues round it. It is added to the scene.
#include <cstdint>
#include <vector>

#include "sample_world.h"

namespace sampleworld {

inline constexpr int kBlastTextureSize = 32;

// 0xAARRGGBB pixels, row 0 at the top.
std::vector<uint32_t> BlastPixels();

std::vector<SampleFile> SampleBlasts();

}  // namespace sampleworld
