/*
 * Writes the vanish notice; the reason byte goes out unchecked.
 */
#include "packets/vanish_packets.h"

namespace packets {

Bytes ActorVanished(uint32_t actorId, uint8_t reason) { return PacketWriter(0x0080).U32(actorId).U8(reason).Finish(); }

} // namespace packets
