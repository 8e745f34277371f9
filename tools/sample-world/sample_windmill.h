#pragma once
// The sample map's one model, the mill on the hill: "tarnwick\windmill.rsm"
// below "data/model/", its tower node named as the map's object asks, with
// its two textures below "data/texture/".
#include <vector>

#include "sample_world.h"

namespace sampleworld {

std::vector<SampleFile> SampleWindmill();

}  // namespace sampleworld
