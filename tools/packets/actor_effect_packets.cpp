/*
 * Builds two fixed-layout packets by chaining field writes in wire order; reordering a chain
 * changes the packet's layout.
 */
#include "packets/actor_effect_packets.h"

namespace packets {

Bytes ActorEffect(uint32_t actorId, int32_t effectId)
{
    return PacketWriter(0x01F3).U32(actorId).I32(effectId).Finish();
}

Bytes ActorEffectFlags(const ActorEffectFlagsArgs& f)
{
    return PacketWriter(0x028A).U32(f.actorId).U32(f.option).U32(f.level).U32(f.effectFlags).Finish();
}

} // namespace packets
