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
#include <cstdint>
#include <string>
#include <vector>

#include "sample_world.h"

namespace sampleworld {

// Falloffs of a round glow by d, the distance from the middle over the
// radius: soft to the rim; full to 0.4, then fading; a ring, bright at two
// thirds of the radius and dark in the middle.
double SoftGlow(double d);
double FullGlow(double d);
double RimGlow(double d);
// A round glow of the effect textures' size, 0xRRGGBB scaled by the
// falloff, on black: a 24-bit BMP, or a 32-bit TGA.
std::string GlowBmp(uint32_t colour, double (*falloff)(double));
std::string GlowTga(uint32_t colour, double (*falloff)(double));

std::vector<SampleFile> SampleLightFlashes();

}  // namespace sampleworld
