/*
 * Turns the raw bytes of two kinds of packet into argument structs, so that a caller sees the same
 * fields whichever layout arrived. Nothing is kept between calls, and a field missing from a short
 * packet comes out as 0 or false.
 */
#include "game/packet_unpack.h"

#include "game/packet_reader.h"

namespace game {

ActorActionArgs UnpackActorAction(uint16_t id, const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    ActorActionArgs a;
    a.sourceId = r.U32(2);
    a.targetId = r.U32(6);
    a.serverTime = r.U32(10);
    a.sourceMotionTime = r.U32(14);
    a.targetMotionTime = r.U32(18);
    switch (id) {
    case 0x008A:
        // Signed 16-bit here: bytes FF FF widen to -1, not 65535.
        a.damage = r.I16(22);
        a.count = r.U16(24);
        a.action = r.U8(26);
        a.secondDamage = r.I16(27);
        break;
    case 0x02E1:
        a.damage = r.I32(22);
        a.count = r.U16(26);
        a.action = r.U8(28);
        a.secondDamage = r.I32(29);
        break;
    // The flag byte at 26 moves the count, action and second damage one byte on from 0x02E1.
    default:  // 0x08C8
        a.damage = r.I32(22);
        a.flag = r.U8(26);
        a.count = r.U16(27);
        a.action = r.U8(29);
        a.secondDamage = r.I32(30);
        break;
    }
    return a;
}

GuildRightsArgs UnpackGuildRights(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    const uint32_t rights = r.U32(10);
    return {.guildId = r.U32(2),
            .emblemVersion = r.U32(6),
            .canInvite = (rights & 0x01) != 0,
            .canExpel = (rights & 0x10) != 0,
            .isMaster = r.U8(14) != 0};
}

} // namespace game
