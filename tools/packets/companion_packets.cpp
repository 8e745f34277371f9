/*
 * Encodes the state of pets, homunculi and other companions, then map, cell and memorial notices.
 * Larger records are filled in an argument struct whose defaults make a usable packet, so callers
 * set only the fields they care about. Both homunculus status forms run through one helper, which
 * keeps their common fields in step.
 */
#include "packets/companion_packets.h"

namespace packets {

Bytes PetValue(uint8_t kind, uint32_t petId, int32_t value) {
    return PacketWriter(0x01A4).U8(kind).U32(petId).I32(value).Finish();
}

Bytes PetStatus(const PetStatusArgs& p) {
    return PacketWriter(0x01A2)
        .Fixed(p.name, 24)
        .U8(p.nameChanged)
        .I16(p.level)
        .I16(p.fullness)
        .I16(p.intimacy)
        .U16(p.accessory)
        .I16(p.job)
        .Finish();
}

Bytes PetTalk(uint32_t petId, int32_t value) { return PacketWriter(0x01AA).U32(petId).I32(value).Finish(); }

namespace {

// The wide form differs only in its two hit point fields, 4 bytes longer together, so spirit
// points and everything after them shift by 4. Hit points such as 40000 do not fit the signed
// 16-bit form.
Bytes Homun(uint16_t id, const HomunStatusArgs& h, bool wide) {
    PacketWriter w(id);
    w.Fixed(h.name, 24).U8(h.state).I16(h.level).I16(h.hunger).I16(h.intimacy).U16(h.accessory);
    // The eight combat values go out in array order, between the accessory and the hit points.
    for (int16_t value : h.combat) w.I16(value);
    if (wide) w.I32(h.hp).I32(h.maxHp);
    else w.I16(h.hp).I16(h.maxHp);
    return w.I16(h.sp).I16(h.maxSp).I32(h.exp).I32(h.nextExp).I16(h.skillPoints).I16(h.range).Finish();
}

} // namespace

HomunStatusArgs NamedHomun(const std::string& name, int16_t hunger) {
    HomunStatusArgs homun;
    homun.name = name;
    homun.hunger = hunger;
    return homun;
}

Bytes HomunStatus(const HomunStatusArgs& homun) { return Homun(0x022E, homun, false); }
Bytes HomunStatusWide(const HomunStatusArgs& homun) { return Homun(0x09F7, homun, true); }

// A constant zero byte comes first, so the kind is at offset 3 and the id at 4.
Bytes HomunState(uint8_t kind, uint32_t homunId, int32_t value) {
    return PacketWriter(0x0230).U8(0).U8(kind).U32(homunId).I32(value).Finish();
}

// The three companion kinds share this layout; the id passed in decides whose parameter changes.
Bytes CompanionParam(uint16_t packetId, uint16_t type, int32_t value) {
    return PacketWriter(packetId).U16(type).I32(value).Finish();
}

Bytes SpiritStatus(uint32_t id, int32_t hp, int32_t maxHp, int32_t sp, int32_t maxSp) {
    return PacketWriter(0x081D).U32(id).I32(hp).I32(maxHp).I32(sp).I32(maxSp).Finish();
}

// The fields add up to 2 for the id, 6, 4 for hit points, 8 and 9 for the resistances, 29 bytes.
// Hit points are the only 32-bit field, and mdef comes after race, not beside def.
Bytes MonsterInfo(const MonsterInfoArgs& m) {
    PacketWriter w(0x018C);
    w.U16(m.monsterClass).U16(m.level).U16(m.size).U32(m.hp).U16(m.def).U16(m.race).U16(m.mdef).U16(m.element);
    for (uint8_t value : m.resist) w.U8(value);
    return w.Finish();
}

Bytes HomunSkillChanged(uint16_t skillId, int16_t level, int16_t spCost, int16_t range, uint8_t upgradable) {
    return PacketWriter(0x0239).U16(skillId).I16(level).I16(spCost).I16(range).U8(upgradable).Finish();
}

Bytes MapKindNotice(int16_t kind) { return PacketWriter(0x0199).I16(kind).Finish(); }
Bytes MapKind(int16_t mapType) { return PacketWriter(0x01D6).I16(mapType).Finish(); }
// Sends the same kind of map type word as MapKind, followed by 32 flag bits.
Bytes MapProperties(int16_t mapType, uint32_t flags) { return PacketWriter(0x099B).I16(mapType).U32(flags).Finish(); }

Bytes CellType(int16_t x, int16_t y, int16_t type, const std::string& map) {
    return PacketWriter(0x0192).I16(x).I16(y).I16(type).Fixed(map, 16).Finish();
}

Bytes MemorialPriority(int16_t value) { return PacketWriter(0x02CC).I16(value).Finish(); }
Bytes MemorialResult(int32_t result, int32_t time) { return PacketWriter(0x02CE).I32(result).I32(time).Finish(); }
// The id is the whole message.
Bytes MemorialGone() { return PacketWriter(0x02D5).Finish(); }

} // namespace packets
