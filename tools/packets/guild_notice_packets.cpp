/*
 * Each function builds one packet by writing its fields in wire order and returning the finished
 * bytes. The two guild information packets share one body writer. The member list is the one
 * packet here with a length word, as its size depends on the member count.
 */
#include "packets/guild_notice_packets.h"

namespace packets {

namespace {

// Writes 108 bytes after the id: the guild id, the nine numbers in array order, the emblem version
// and 64 bytes of text. GuildInfo is therefore 110 bytes long.
void WriteInfo(PacketWriter& w, const GuildInfoFields& guild) {
    w.U32(guild.guildId);
    for (uint32_t n : guild.numbers) w.U32(n);
    w.U32(guild.emblemVersion).Fixed(guild.name, 24).Fixed(guild.masterName, 24).Fixed(guild.manageText, 16);
}

}  // namespace

Bytes GuildInfo(const GuildInfoFields& guild) {
    PacketWriter w(0x0150);
    WriteInfo(w, guild);
    return w.Finish();
}

Bytes GuildInfoWithMoney(const GuildInfoFields& guild, uint32_t money) {
    PacketWriter w(0x01B6);
    WriteInfo(w, guild);
    // Must follow the shared body, which puts the money at offset 110.
    w.U32(money);
    return w.Finish();
}

Bytes GuildMembers(const std::vector<GuildMemberFields>& members) {
    PacketWriter w(0x0154);
    w.Length();
    // A member takes 104 bytes, from offset 4 on, so two members give 212 bytes; an empty list
    // leaves just the id and the length.
    for (const GuildMemberFields& m : members) {
        w.U32(m.accountId).U32(m.charId);
        for (int16_t v : m.shorts) w.I16(v);
        for (uint32_t v : m.longs) w.U32(v);
        w.Fixed(m.memo, 50).Fixed(m.name, 24);
    }
    return w.Finish();
}

Bytes GuildMemberGone(uint16_t id, const std::string& name, const std::string& reason) {
    PacketWriter w(id);
    w.Fixed(name, 24).Fixed(reason, 40);
    return w.Finish();
}

Bytes GuildNotice(const std::string& subject, const std::string& text) {
    PacketWriter w(0x016F);
    w.Fixed(subject, 60).Fixed(text, 120);
    return w.Finish();
}

Bytes FriendAnswer(uint16_t result, const FriendFields& other) {
    PacketWriter w(0x0209);
    w.U16(result).U32(other.accountId).U32(other.charId).Fixed(other.name, 24);
    return w.Finish();
}

Bytes MailDeleted(uint32_t mailId, uint16_t result) {
    PacketWriter w(0x0257);
    w.U32(mailId).U16(result);
    return w.Finish();
}

Bytes MemorialWaiting(const std::string& dungeon, int16_t priority) {
    PacketWriter w(0x02CB);
    w.Fixed(dungeon, 61).I16(priority);
    return w.Finish();
}

Bytes MemorialReady(const std::string& dungeon, uint32_t destroyTime, uint32_t enterLimit) {
    PacketWriter w(0x02CD);
    w.Fixed(dungeon, 61).U32(destroyTime).U32(enterLimit);
    return w.Finish();
}

Bytes MinimapMarker(uint32_t id, int16_t x, int16_t y) {
    PacketWriter w(0x09C1);
    w.U32(id).I16(x).I16(y);
    return w.Finish();
}

}  // namespace packets
