#pragma once
// The waves the sample map's sound sources and the sample world's items
// play, below "data/wav/": the mill wheel's creak and the pond's frogs (the
// map's repeating sources) and the heal chime of the tonic's glow.
#include <vector>

#include "sample_world.h"

namespace sampleworld {

// The names the map's sound records and the effects use.
inline constexpr const char* kMillCreakWave = "tarnwick\\mill_creak.wav";
inline constexpr const char* kPondFrogsWave = "tarnwick\\frogs_loop.wav";
inline constexpr const char* kHealChimeWave = "_heal_effect.wav";

std::vector<SampleFile> SampleMapSounds();

}  // namespace sampleworld
