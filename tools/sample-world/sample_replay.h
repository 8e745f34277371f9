#pragma once
// The replay the sample world ships: "Replay/Tarnwick evening.qrf",
// recorded at build time by qv-replay-sample-play from a short play of the
// local world (Rowan walks to the pond, fights the Mossback Toad and
// chats).
#include "sample_world.h"

namespace sampleworld {

inline constexpr const char* kEveningReplayPath = "Replay/Tarnwick evening.qrf";

SampleFile SampleEveningReplay();

} // namespace sampleworld
