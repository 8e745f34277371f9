/*
 * Encodes names, titles and guild lists as little-endian packets whose texts sit in zero-padded
 * fields. Answers about one subject have a fixed size. The list functions call Length() straight
 * after the id, append one fixed-size record per element and let Finish() fill in the total, so a
 * reader can get the record count from the length alone. An empty vector still gives a valid
 * 4-byte packet.
 */
#include "packets/name_answer_packets.h"

namespace packets {

namespace {

constexpr int kName = 24;

}  // namespace

Bytes ActorName(uint32_t id, const std::string& name) {
    return PacketWriter(0x0095).U32(id).Fixed(name, kName).Finish();
}

Bytes CharName(uint32_t charId, const std::string& name) {
    return PacketWriter(0x0194).U32(charId).Fixed(name, kName).Finish();
}

Bytes ActorTitles(uint32_t id, const std::string& name, const std::string& party, const std::string& guild,
                  const std::string& position) {
    PacketWriter w(0x0195);
    w.U32(id);
    // Pointers let the loop walk the four strings without copying them; their order in the braces
    // is the wire order, giving 102 bytes in total.
    for (const std::string* text : {&name, &party, &guild, &position}) w.Fixed(*text, kName);
    return w.Finish();
}

Bytes GuildRelations(const std::vector<GuildRelationFields>& relations) {
    PacketWriter w(0x014C);
    w.Length();
    // A record is 32 bytes, so two relations make 4 + 2 * 32 = 68 bytes.
    for (const GuildRelationFields& r : relations) w.U32(r.relation).U32(r.guildId).Fixed(r.name, kName);
    return w.Finish();
}

// Same fields as one GuildRelations record, but with no length word since the size is fixed at 34
// bytes.
Bytes GuildRelationAdded(const GuildRelationFields& relation) {
    return PacketWriter(0x0185).U32(relation.relation).U32(relation.guildId).Fixed(relation.name, kName).Finish();
}

Bytes GuildBanList(const std::vector<GuildBanFields>& entries) {
    PacketWriter w(0x0163);
    w.Length();
    for (const GuildBanFields& e : entries) w.Fixed(e.name, kName).Fixed(e.reason, 40);
    return w.Finish();
}

Bytes GuildPositionNames(const std::vector<GuildPositionFields>& positions) {
    PacketWriter w(0x0166);
    w.Length();
    for (const GuildPositionFields& p : positions) w.U32(p.positionId).Fixed(p.name, kName);
    return w.Finish();
}

Bytes GuildPositionsChanged(const std::vector<GuildPositionFields>& positions) {
    PacketWriter w(0x0174);
    w.Length();
    // Records are 40 bytes here, against 28 in GuildPositionNames and 16 in GuildPositions, though
    // the three take the same struct.
    for (const GuildPositionFields& p : positions)
        w.U32(p.positionId).U32(p.rights).U32(p.order).U32(p.rate).Fixed(p.name, kName);
    return w.Finish();
}

Bytes GuildPositions(const std::vector<GuildPositionFields>& positions) {
    PacketWriter w(0x0160);
    w.Length();
    for (const GuildPositionFields& p : positions) w.U32(p.positionId).U32(p.rights).U32(p.order).U32(p.rate);
    return w.Finish();
}

Bytes GuildMemberAdded(const GuildMemberFields& member) {
    PacketWriter w(0x0182);
    w.U32(member.accountId).U32(member.charId);
    // The 16-bit group must go before the 32-bit group; the number of values in each comes from
    // the arrays in GuildMemberFields.
    for (int16_t v : member.shorts) w.I16(v);
    for (uint32_t v : member.longs) w.U32(v);
    w.Fixed(member.memo, 50).Fixed(member.name, kName);
    return w.Finish();
}

}  // namespace packets
