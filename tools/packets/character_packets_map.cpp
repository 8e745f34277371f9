/*
 * Two stateless encoders of fixed layout: a map name with two signed 16-bit coordinates, and a
 * lone 32-bit tick.
 */
#include "packets/character_packets_map.h"

namespace packets {

Bytes MapChange(const std::string& mapFile, int x, int y) {
    return PacketWriter(0x0091).Fixed(mapFile, 16).I16(x).I16(y).Finish();
}

Bytes ServerTick(uint32_t tick) { return PacketWriter(0x007F).U32(tick).Finish(); }

} // namespace packets
