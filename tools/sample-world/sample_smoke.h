#pragma once
// The chimney smoke the mill's lantern puffs ("이팩트\굴뚝연기"), below
// "data/sprite/": a soft grey cloud that swells over four motions.
#include <vector>

#include "sample_world.h"

namespace sampleworld {

inline constexpr int kSmokeSize = 32;           // the cloud's image, in pixels
inline constexpr uint32_t kSmokeCore = 0xD8D8D8;  // the cloud's middle
inline constexpr uint32_t kSmokeEdge = 0x989898;  // its rim

std::vector<SampleFile> SampleSmokeSprite();

}  // namespace sampleworld
