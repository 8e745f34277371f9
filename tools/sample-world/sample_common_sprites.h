#pragma once
// The sprites every map draws with: the shadow under each actor, the
// digit sheet of damage and level numbers ("이팩트\숫자") and the message
// sheet with the word a missed blow shows ("이팩트\msg"), below
// "data/sprite/".
#include <vector>

#include "sample_world.h"

namespace sampleworld {

// The shadow's, the digit sheet's and the message sheet's sprite and
// action files.
std::vector<SampleFile> SampleCommonSprites();

}  // namespace sampleworld
