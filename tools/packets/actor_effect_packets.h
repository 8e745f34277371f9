#pragma once
// Encoders of the effect notices on one actor the zone server sends: an
// effect by id (0x01F3) and an actor's effect flags (0x028A).
#include <cstdint>

#include "packets/packet_writer.h"

namespace packets {

Bytes ActorEffect(uint32_t actorId, int32_t effectId);  // 0x01F3
struct ActorEffectFlagsArgs {
    uint32_t actorId = 0;
    uint32_t option = 0;       // option bits (0x40: no maximum-level aura)
    uint32_t level = 1;        // the actor keeps the low 16 bits
    uint32_t effectFlags = 0;
};
Bytes ActorEffectFlags(const ActorEffectFlagsArgs& flags);  // 0x028A

} // namespace packets
