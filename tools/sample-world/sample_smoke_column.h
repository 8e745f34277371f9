#pragma once
// The smoke column the sample monster's skill leaves (effect 1021 by id):
// the emitter's puff texture ("smoke2.bmp", below "data/texture/") and the
// dust clip the classic effect of that id plays ("dust.str", below
// "data/texture/effect/"), a brown puff that swells and fades.
#include <vector>

#include "sample_world.h"

namespace sampleworld {

inline constexpr int kPuffSize = 32;                 // the puff texture, in pixels
// Both are added to the scene, the emitter's thirty puffs over one another
// and the dust clip in ten passes: dim, or the column is a white blaze over
// the monster and whoever fights it.
inline constexpr uint32_t kPuffColour = 0x0C0C0C;  // the puff's middle, on black
inline constexpr uint32_t kDustColour = 0x100C08;  // the dust clip's middle, on black
inline constexpr int kDustClipFrames = 45;
inline constexpr const char* kDustImage = "sample_dust.bmp";

// A soft round puff of that colour falling off to black at the rim (both
// are added to the scene, so black adds nothing): 0xAARRGGBB pixels.
std::vector<uint32_t> PuffPixels(uint32_t colour);
std::vector<uint8_t> DustClip();

std::vector<SampleFile> SampleSmokeColumn();

}  // namespace sampleworld
