#pragma once
// What the particle bursts, the camera-facing pictures, the petals and
// spirits, the festival effects and the sparkles draw with:
// - below "data/texture/effect/": the fireworks' three sparks ("pok1" to
//   "pok3"), the seven half-moon pictures ("hanmoon1" to "hanmoon7"), the
//   sparkles, coin, thunder ball, flakes, shards, ghost, pillar mote, soul
//   letters, frost, shield, sword and music notes (glows on black, added to
//   the scene, and pictures with their own alpha);
// - below "data/sprite/이팩트/": the blossom, the maple leaf, the ghost and
//   the bat, dots in the sparks' shape;
// - below "data/wav/effect/": the firework show's crackle ("폭죽") and the
//   wedding chime.
#include <vector>

#include "sample_world.h"

namespace sampleworld {

std::vector<SampleFile> SampleFestivalBursts();

}  // namespace sampleworld
