#pragma once
// The map-placed floor effects of the sample map and their tuning: the
// magic floor's six layer pictures and its cloud band, the chain rings'
// band and the trap decal's square (below "data/texture/effect/"), and the
// sample map's effect-tool data ("Lua Files\EffectTool\tarnwick01"), which
// shrinks the magic floor, fades it to its tuned alpha and tunes the mill's
// chimney smoke. Warm ambers and golds: nothing like the first-hour walk's
// flat colours.
#include <cstdint>
#include <string>
#include <vector>

#include "sample_world.h"

namespace sampleworld {

inline constexpr uint32_t kFloorAmber = 0xF0A040;  // the magic floor's runes
inline constexpr uint32_t kChainGold = 0xC89A3C;   // the chain rings' links
// The magic floor's size after the tool data (half its width) and its alpha.
inline constexpr float kTunedFloorSize = 12.0f;
inline constexpr int kTunedFloorAlpha = 170;

// The sample map's effect-tool data, as the Lua writer writes it.
std::string SampleEffectToolScript();
std::vector<SampleFile> SampleToolFloors();

}  // namespace sampleworld
