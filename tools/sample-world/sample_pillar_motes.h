#pragma once
// What the coloured pillars, the ground markers, the stacked rings and the
// sprite motes draw with, besides the rings of sample_fight_effects.h:
// - below "data/texture/effect/": the pillar's pale column glow, the party
//   and curse signs, the rising flame panel, the red magic ring and the
//   four halo orbs' gold glow (glows on black, added to the scene);
// - below "data/sprite/이팩트/": the poison and dust mote ("particle3"),
//   the dark breath and the chimney's smoke puff, dots in the sparks' shape.
#include <vector>

#include "sample_world.h"

namespace sampleworld {

std::vector<SampleFile> SamplePillarMotes();

}  // namespace sampleworld
