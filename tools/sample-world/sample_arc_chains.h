#pragma once
// What the crackling arc chains of the bolt bursts draw with, besides the
// white glow of sample_fight_effects.h: below "data/texture/effect/", the
// electric streak, a pale blue band bright along its middle and dark at
// its edges (added to the scene, so black adds nothing).
#include <vector>

#include "sample_world.h"

namespace sampleworld {

std::vector<SampleFile> SampleArcChains();

}  // namespace sampleworld
