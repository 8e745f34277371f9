/*
 * Builds the skill lists, single-skill changes, cool-down lists and a few small notices.
 * SkillEntry and ListEntry hold the shared entry layouts, while the list builders write the length
 * first, then the entries, then pass through Extra. No list carries an entry count.
 */
#include "packets/skill_list_packets.h"

namespace packets {

namespace {

// 0x0111 and 0x0147 carry 24 unused bytes before the upgradable flag.
Bytes SkillEntry(uint16_t id, const SkillEntryArgs& s, bool withGap) {
    // The packet is 15 bytes without the gap (2 + 2 + 4 + 2 + 2 + 2 + 1) and 39 with it.
    PacketWriter w(id);
    w.U16(s.skillId).U32(s.type).I16(s.level).I16(s.spCost).I16(s.range);
    if (withGap) w.Fixed("", 24);
    return w.U8(s.upgradable).Finish();
}

// The 37-byte entry of the whole lists: the name field is left empty.
void ListEntry(PacketWriter& w, const SkillEntryArgs& s) {
    w.U16(s.skillId).U32(s.type).I16(s.level).I16(s.spCost).I16(s.range).Fixed("", 24).U8(s.upgradable);
}

// Appends extra zero bytes after the last whole entry; zero or a negative count adds nothing.
PacketWriter& Extra(PacketWriter& w, int extra) {
    for (int i = 0; i < extra; ++i) w.U8(0);
    return w;
}

} // namespace

Bytes SkillList(uint16_t id, const std::vector<SkillEntryArgs>& skills, int extra) {
    PacketWriter w(id);
    w.Length();
    for (const SkillEntryArgs& s : skills) ListEntry(w, s);
    return Extra(w, extra).Finish();
}

Bytes GuildSkillList(uint16_t points, const std::vector<SkillEntryArgs>& skills, int extra) {
    PacketWriter w(0x0162);
    // The points come before the entries, so the guild list cannot go through SkillList.
    w.Length().U16(points);
    for (const SkillEntryArgs& s : skills) ListEntry(w, s);
    return Extra(w, extra).Finish();
}

Bytes SkillDelay(uint16_t skillId, uint32_t delayMs) { return PacketWriter(0x043D).U16(skillId).U32(delayMs).Finish(); }

Bytes SkillDelayList(const std::vector<SkillDelayArgs>& delays, int extra) {
    PacketWriter w(0x043E);
    w.Length();
    for (const SkillDelayArgs& d : delays) w.U16(d.skillId).U32(d.delay);
    return Extra(w, extra).Finish();
}

Bytes SkillDelayListTotal(const std::vector<SkillDelayArgs>& delays, int extra) {
    PacketWriter w(0x0985);
    w.Length();
    // Ten bytes an entry against the six of 0x043E, with the total ahead of the remaining time.
    for (const SkillDelayArgs& d : delays) w.U16(d.skillId).U32(d.delay).U32(d.remaining);
    return Extra(w, extra).Finish();
}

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
    // A nonzero item id replaces the upper 16 bits and keeps the lower ones: extra 0x00010003 with
    // item 0x01F5 gives 0x01F50003. Item id 0 sends extra whole.
    const uint32_t extra = f.itemId ? (f.extra & 0xFFFF) | (uint32_t(f.itemId) << 16) : f.extra;
    return PacketWriter(0x0110).U16(f.skillId).U32(extra).U8(f.success).U8(f.cause).Finish();
}

Bytes StarPlace(const std::string& name, uint32_t number, uint8_t kind, uint8_t type) {
    return PacketWriter(0x020E).Fixed(name, 24).U32(number).U8(kind).U8(type).Finish();
}

} // namespace packets
