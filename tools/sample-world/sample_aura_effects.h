#pragma once
// What the top-level aura, its rising lights, the energy orbs and the range
// markers draw with, below "data/texture/effect/" (and the markers' first
// look below "data/texture/"): soft round glows on black, added to the
// scene; the lightning of the aura in the data's code page name
// ("번개3.bmp"); the orbs and the caltrop marker keyed out in magenta
// where they are drawn over the scene; the fog, and the reach square (a
// light frame with an open middle), in their alpha; the highest-level
// aura's ground disc and shock ring, in their alpha (its bubble frames are
// the water rings' own, sample_water_clouds.h).
#include <vector>

#include "sample_world.h"

namespace sampleworld {

std::vector<SampleFile> SampleAuraEffects();

}  // namespace sampleworld
