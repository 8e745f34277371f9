#pragma once
// The sample world's navigation tables (the region set of its server type)
// and its world view: one world picture of Tarnwick holding the meadow, the
// hollow and the mill.
#include <vector>

#include "sample_world.h"

namespace sampleworld {

std::vector<SampleFile> SampleNavigationFiles();

}  // namespace sampleworld
