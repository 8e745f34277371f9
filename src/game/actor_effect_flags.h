#pragma once
// The lasting effects of an actor's effect-flag word (packets/actor_effect_flags.cpp).
#include <cstdint>

class CWorld;

namespace game {

// The world's actor of that id shows what its level and state words ask:
// its level, the maximum-level aura and one lasting effect per effect-flag
// bit; nothing for an id not in the world.
void ApplyActorEffectFlags(CWorld& world, int32_t id, uint32_t option, int32_t level, uint32_t effectFlags);

} // namespace game
