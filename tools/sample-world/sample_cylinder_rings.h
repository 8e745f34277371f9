#pragma once
// What the pulsing cylinder rings draw with besides the fight's rings of
// sample_fight_effects.h: the green band (below "data/texture/effect/")
// of the green pulse ring and of the green cast circle, a soft band across
// the ring's wall as the other rings have. Added to the scene.
#include <vector>

#include "sample_world.h"

namespace sampleworld {

std::vector<SampleFile> SampleCylinderRings();

}  // namespace sampleworld
