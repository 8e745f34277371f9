#pragma once
// What the conjurer's ice and stone shapes and her snowfall draw with:
// below "data/texture/effect/", the ice of the shards and walls (pale blue,
// lighter in streaks, half see-through) and the stone of the stone wall
// and the earth spikes (grey, mottled); below "data/sprite/", the
// snowflake ("이팩트\ef_snow": a small white six-armed star, one motion).
#include <cstdint>
#include <vector>

#include "sample_world.h"

namespace sampleworld {

inline constexpr int kFlakeSize = 13;

// The ice: 0xAARRGGBB pixels of kEffectTextureSize, row 0 at the top.
std::vector<uint32_t> IcePixels();

std::vector<SampleFile> SampleIceAndSnow();

}  // namespace sampleworld
