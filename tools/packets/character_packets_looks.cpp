/*
 * Encodes what a client is told about actors around it, about fellow party and guild members, and
 * about entering a zone. The functions start a PacketWriter with the packet id, chain the fields
 * in wire order and return what Finish gives, so the order of the calls in a chain is the layout
 * itself. Nothing is kept between calls. Several packets come in a narrow and a wide form, and the
 * caller picks the one that its client and its values need.
 */
#include "packets/character_packets_looks.h"

namespace packets {

namespace {
// Text field widths in bytes. They fix the place of whatever follows: in ActorTeam the team word
// sits at 2 + 4 + 24 = 30.
constexpr int kNameBytes = 24, kTitleBytes = 80, kMapBytes = 16;

Bytes Titled(uint16_t id, uint32_t actor, const std::string& title) {
    return PacketWriter(id).U32(actor).Fixed(title, kTitleBytes).Finish();
}
Bytes IdOnly(uint16_t id, uint32_t actor) { return PacketWriter(id).U32(actor).Finish(); }
} // namespace

// The value is one byte, so an int of 300 passed here arrives as 44; larger values need
// LookChange32.
Bytes LookChange(uint32_t id, int type, uint8_t value) {
    return PacketWriter(0x00C3).U32(id).U8(uint32_t(type)).U8(value).Finish();
}

Bytes LookChange32(uint32_t id, int type, int32_t value) {
    return PacketWriter(0x01D7).U32(id).U8(uint32_t(type)).I32(value).Finish();
}

// The arguments are 32-bit but the three states get 16 bits each here. An effect bit such as
// 0x10000 has no room and needs StateWords32.
Bytes StateWords(const StateWordsArgs& a) {
    return PacketWriter(0x0119).U32(a.id).I16(a.bodyState).I16(a.healthState).I16(a.effectState)
        .U8(uint32_t(a.flag)).Finish();
}

// Only the effect state is widened; body and health state stay 16-bit, which moves the flag from
// offset 12 to 14.
Bytes StateWords32(const StateWordsArgs& a) {
    return PacketWriter(0x0229).U32(a.id).I16(a.bodyState).I16(a.healthState).I32(a.effectState)
        .U8(uint32_t(a.flag)).Finish();
}

// The constant zero byte after the id is part of the layout and puts the job at offset 7.
Bytes MonsterClass(uint32_t id, int32_t job) { return PacketWriter(0x01B0).U32(id).U8(0).I32(job).Finish(); }

Bytes ActorParameter(uint32_t id, int type, int32_t value) {
    return PacketWriter(0x01AB).U32(id).I16(type).I32(value).Finish();
}

Bytes ActorEmblem(uint32_t id, int32_t guildId, int version) {
    return PacketWriter(0x01B4).U32(id).I32(guildId).I16(version).Finish();
}

Bytes ActorTeam(uint32_t id, const std::string& name, int team) {
    return PacketWriter(0x02DD).U32(id).Fixed(name, kNameBytes).I16(team).Finish();
}

Bytes ActorFont(uint32_t id, int font) { return PacketWriter(0x02EF).U32(id).I16(font).Finish(); }

Bytes ComboDelay(uint32_t id, int32_t delayMs) { return PacketWriter(0x01D2).U32(id).I32(delayMs).Finish(); }

Bytes VendingTitle(uint32_t id, const std::string& title) { return Titled(0x0131, id, title); }
Bytes VendingTitleGone(uint32_t id) { return IdOnly(0x0132, id); }
Bytes BuyingTitle(uint32_t id, const std::string& title) { return Titled(0x0814, id, title); }
Bytes BuyingTitleGone(uint32_t id) { return IdOnly(0x0816, id); }

Bytes ActorHp(uint32_t id, int32_t hp, int32_t maxHp) {
    return PacketWriter(0x0A0E).U32(id).I32(hp).I32(maxHp).Finish();
}

// Hit points are signed 16-bit, so values above 32767 do not fit; ActorHp carries 32 bits but no
// name.
Bytes ActorHpNamed(uint32_t id, const std::string& name, int hp, int maxHp) {
    return PacketWriter(0x02E0).U32(id).Fixed(name, kNameBytes).I16(hp).I16(maxHp).Finish();
}

Bytes MemberHp(uint32_t id, int hp, int maxHp) { return PacketWriter(0x0106).U32(id).I16(hp).I16(maxHp).Finish(); }

Bytes MemberHp32(uint32_t id, int32_t hp, int32_t maxHp) {
    return PacketWriter(0x080E).U32(id).I32(hp).I32(maxHp).Finish();
}

// The zero word between name and cell keeps x at offset 32 and y at 34.
Bytes PartyMemberCell(uint32_t id, const std::string& name, int x, int y) {
    return PacketWriter(0x02DF).U32(id).Fixed(name, kNameBytes).I16(0).I16(x).I16(y).Finish();
}

Bytes GuildMemberCell(uint32_t id, int x, int y) { return PacketWriter(0x01EB).U32(id).I16(x).I16(y).Finish(); }

// A zero long comes before the member's id, which therefore starts at offset 6 and not at 2.
Bytes GuildMemberMap(uint32_t id, const std::string& map) {
    return PacketWriter(0x01EC).U32(0).U32(id).Fixed(map, kMapBytes).Finish();
}

Bytes ZoneAccept(uint32_t tick, int x, int y, int dir) {
    return PacketWriter(0x0073).U32(tick).Cell(x, y, dir).U8(5).U8(5).Finish();
}

// Repeats the fields of ZoneAccept, including the two constant bytes of 5, and appends the font; a
// change to the shared part belongs in both.
Bytes ZoneAcceptFont(uint32_t tick, int x, int y, int dir, int font) {
    return PacketWriter(0x02EB).U32(tick).Cell(x, y, dir).U8(5).U8(5).U16(uint32_t(font)).Finish();
}

} // namespace packets
