#pragma once
// The sample world's models: the guild flag start-up preloads.
#include <vector>

#include "sample_world.h"

namespace sampleworld {

std::vector<SampleFile> SampleModels();

}  // namespace sampleworld
