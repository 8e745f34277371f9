#pragma once
// What the marks an actor leaves about itself draw with, below
// "data/texture/effect/": the lock-on marker a cast lays at its target's
// feet (four corner brackets), the teleport's violet column and purple
// rings (soft bands, as the fight's rings), the footprints of a walk (a
// dark print that is blended in and a faint light one that is added, left
// and right) and the five sparkles of the lasting flags (small stars).
// All small and dim: they lie under or about the characters.
#include <cstdint>
#include <vector>

#include "sample_world.h"

namespace sampleworld {

inline constexpr uint32_t kLockOnColour = 0xB0B0B0;
inline constexpr uint32_t kWarpColumnColour = 0x6848A8, kWarpRingColour = 0x7850B8;

// A footprint of kEffectTextureSize pixels, toes toward row 0; `right`
// mirrors it. Its colour is `colour` wherever the print is, and its alpha
// `alpha` there, none elsewhere. 0xAARRGGBB pixels, row 0 at the top.
std::vector<uint32_t> FootprintPixels(bool right, uint32_t colour, uint8_t alpha);

std::vector<SampleFile> SampleGroundMarks();

}  // namespace sampleworld
