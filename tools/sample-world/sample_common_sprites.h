#pragma once
// The sprites every map draws with: the shadow under each actor and the
// digit sheet of damage and level numbers ("이팩트\숫자"), below
// "data/sprite/".
#include <vector>

#include "sample_world.h"

namespace sampleworld {

// The shadow's and the digit sheet's sprite and action files.
std::vector<SampleFile> SampleCommonSprites();

}  // namespace sampleworld
