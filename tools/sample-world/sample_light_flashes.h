#pragma once
// What the orbiting lights, the pond and the thunder and water flashes draw
// with, besides the rings of sample_fight_effects.h:
// - below "data/texture/effect/": the thunder's crackle, plasma blast and
//   crackling ball frames, the shock-wave disc, the firecracker's crackle
//   and soft twirl, the splash's three rising drops, the pond's water, the
//   foam ring and the diving strike's light stroke (soft round glows on
//   black, added to the scene, so black adds nothing);
// - below "data/sprite/이팩트/": the circling light ("Sight") and the
//   sparkle ("particle2"), dots in the sparks' shape.
#include <vector>

#include "sample_world.h"

namespace sampleworld {

std::vector<SampleFile> SampleLightFlashes();

}  // namespace sampleworld
