/*
 * Builds two map mark packets and one that names a piece of music, each of fixed size and so
 * without a length word.
 */
#include "packets/map_mark_packets.h"

namespace packets {

Bytes CompassMark(uint32_t npcId, uint32_t kind, uint32_t x, uint32_t y, uint8_t markId, uint32_t colour) {
    // The position takes 32 bits per coordinate here, but 16 in QuestMark.
    return PacketWriter(0x0144).U32(npcId).U32(kind).U32(x).U32(y).U8(markId).U32(colour).Finish();
}

Bytes QuestMark(uint32_t npcId, int16_t x, int16_t y, int16_t icon, int16_t bitmap) {
    return PacketWriter(0x0446).U32(npcId).I16(x).I16(y).I16(icon).I16(bitmap).Finish();
}

Bytes ServerMusic(const std::string& name) { return PacketWriter(0x07FE).Fixed(name, 24).Finish(); }

}  // namespace packets
