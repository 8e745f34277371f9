#include "packets/skill_list_packets.h"

namespace packets {

namespace {

// 0x0111 and 0x0147 carry 24 unused bytes before the upgradable flag.
Bytes SkillEntry(uint16_t id, const SkillEntryArgs& s, bool withGap) {
    PacketWriter w(id);
    w.U16(s.skillId).U32(s.type).I16(s.level).I16(s.spCost).I16(s.range);
    if (withGap) w.Fixed("", 24);
    return w.U8(s.upgradable).Finish();
}

} // namespace

Bytes SkillChanged(const SkillEntryArgs& skill) { return SkillEntry(0x07E1, skill, false); }
Bytes SkillLearned(const SkillEntryArgs& skill) { return SkillEntry(0x0111, skill, true); }
Bytes ItemSkill(const SkillEntryArgs& skill) { return SkillEntry(0x0147, skill, true); }

Bytes ProductionResult(uint16_t result, uint16_t itemId) { return PacketWriter(0x018F).U16(result).U16(itemId).Finish(); }
Bytes EquipmentDamaged(uint16_t location, uint32_t accountId) {
    return PacketWriter(0x02BB).U16(location).U32(accountId).Finish();
}
Bytes SpecialItem(uint16_t itemId) { return PacketWriter(0x010A).U16(itemId).Finish(); }

// The item id of causes 71 and 72 is the extra value's high half.
Bytes SkillFailed(const SkillFailArgs& f) {
    const uint32_t extra = f.itemId ? (f.extra & 0xFFFF) | (uint32_t(f.itemId) << 16) : f.extra;
    return PacketWriter(0x0110).U16(f.skillId).U32(extra).U8(f.success).U8(f.cause).Finish();
}

Bytes StarPlace(const std::string& name, uint32_t number, uint8_t kind, uint8_t type) {
    return PacketWriter(0x020E).Fixed(name, 24).U32(number).U8(kind).U8(type).Finish();
}

} // namespace packets
