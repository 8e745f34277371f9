#pragma once
// The sample world's skinned models: the guild flag start-up preloads, and
// the scarecrow of the local world's field with its death animation.
#include <vector>

#include "sample_world.h"

namespace sampleworld {

std::vector<SampleFile> SampleModels();

}  // namespace sampleworld
