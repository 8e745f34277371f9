/*
 * Builds guild packets, mostly as one chain of calls from the id to Finish, so the order of the
 * calls is the order of the bytes. The emblem and the member positions vary in size and put a
 * length word straight after the id; the others have a fixed size.
 */
#include "packets/guild_packets.h"

namespace packets {

Bytes GuildEmblem(int32_t guildId, int32_t version, const Bytes& emblem) {
    return PacketWriter(0x0152).Length().I32(guildId).I32(version).Raw(emblem).Finish();
}

Bytes GuildMemberPositions(const std::vector<GuildMemberPosition>& members) {
    PacketWriter w(0x0156);
    w.Length();
    // Twelve bytes per member from offset 4: three members make a 40-byte packet.
    for (const GuildMemberPosition& m : members) w.I32(m.accountId).I32(m.charId).I32(m.position);
    return w.Finish();
}

Bytes GuildDisbanded(int32_t result) { return PacketWriter(0x015E).I32(result).Finish(); }

Bytes GuildLeaveText(const std::string& text) { return PacketWriter(0x015F).Fixed(text, 40).Finish(); }

Bytes GuildResult(uint16_t id, uint8_t result) { return PacketWriter(id).U8(result).Finish(); }

Bytes GuildInvitation(int32_t guildId, const std::string& guildName) {
    return PacketWriter(0x016A).I32(guildId).Fixed(guildName, 24).Finish();
}

Bytes AllianceRequest(int32_t accountId, const std::string& name) {
    return PacketWriter(0x0171).I32(accountId).Fixed(name, 24).Finish();
}

Bytes GuildRelationRemoved(int32_t guildId, int32_t relation) {
    return PacketWriter(0x0184).I32(guildId).I32(relation).Finish();
}

Bytes GuildMembership(int32_t guildId, int32_t emblemVersion, uint32_t rights, bool master,
                      const std::string& guildName) {
    // The master flag is a byte of its own at offset 14, apart from the rights; four zero bytes
    // follow it, so the name starts at offset 19.
    return PacketWriter(0x016C)
        .I32(guildId)
        .I32(emblemVersion)
        .U32(rights)
        .U8(master ? 1 : 0)
        .U32(0)
        .Fixed(guildName, 24)
        .Finish();
}

Bytes GuildTabMask(uint32_t mask) { return PacketWriter(0x014E).U32(mask).Finish(); }

}  // namespace packets
