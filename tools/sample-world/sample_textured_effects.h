#pragma once
// What the textured effects draw with, below "data/texture/effect/": the
// eight static pictures ("tv-1..8.bmp", grey noise), the ice stick (a light
// blue streak), the water splash's lower, upper and lid series
// ("W_C_water_00..29.tga", "W_B_water_..", "W_A_water_..", streaks moving
// down), the torch's 13 flames, the water swirl's 51 frames and the dust's
// 9 puffs, the ten counters (glows of ten hues), the spell and kiss
// pictures, the two cross-fading pictures and the glowing tree; and the
// spanner item picture the sparks of 785 show. The bubbles, sparks, light
// orb and notes come from the other effect writers.
#include <vector>

#include "sample_world.h"

namespace sampleworld {

std::vector<SampleFile> SampleTexturedEffects();

}  // namespace sampleworld
