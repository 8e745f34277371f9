/*
 * Builds the skill-hit packets and small actor notices. The three hit builders start from HitHead
 * and append their own tail, so the head's order and widths bind all three; the others write their
 * fields directly.
 */
#include "packets/skill_notice_packets.h"

namespace packets {

namespace {
// Returns the writer unfinished, by value, so the caller can append its tail and call Finish.
PacketWriter HitHead(uint16_t id, const SkillHitArgs& h) {
    PacketWriter w(id);
    w.U16(h.skillId).U32(h.sourceId).U32(h.targetId).U32(h.tick).I32(h.sourceDelay).I32(h.targetDelay);
    return w;
}
} // namespace

Bytes SkillHit(const SkillHitArgs& h) {
    // Only the low 16 bits of the damage fit: 40000 goes out as the bits of -25536. SkillHitWide
    // keeps all 32.
    return HitHead(0x0114, h).I16(h.damage).I16(h.level).I16(h.count).U8(h.action).Finish();
}

Bytes SkillHitAt(const SkillHitArgs& h) {
    // The cell comes before the damage, not at the end.
    return HitHead(0x0115, h).I16(h.x).I16(h.y).I16(h.damage).I16(h.level).I16(h.count).U8(h.action).Finish();
}

Bytes SkillHitWide(const SkillHitArgs& h) {
    return HitHead(0x01DE, h).I32(h.damage).I16(h.level).I16(h.count).U8(h.action).Finish();
}

Bytes Recovery(int16_t kind, int16_t amount) { return PacketWriter(0x013D).I16(kind).I16(amount).Finish(); }

Bytes ActorEffectKind(uint32_t actorId, uint32_t kind) { return PacketWriter(0x019B).U32(actorId).U32(kind).Finish(); }

Bytes ActorEffectNumber(uint32_t actorId, uint32_t effectId, int32_t number) {
    return PacketWriter(0x0284).U32(actorId).U32(effectId).I32(number).Finish();
}

Bytes SpiritSpheres(uint16_t id, uint32_t actorId, int16_t count, int16_t keep) {
    PacketWriter w(id);
    w.U32(actorId).I16(count);
    // For other ids keep is dropped, leaving the packet two bytes shorter.
    if (id == 0x0440) w.I16(keep);
    return w.Finish();
}

Bytes ActorPairFreeze(uint32_t actorA, uint32_t actorB, uint32_t on) {
    return PacketWriter(0x01D1).U32(actorA).U32(actorB).U32(on).Finish();
}

Bytes ActorEffect347(uint32_t actorId) { return PacketWriter(0x01EA).U32(actorId).Finish(); }

Bytes ActorRawRecord(uint32_t actorId, const Bytes& record) {
    // The record goes in as given, with no count or size field of its own.
    return PacketWriter(0x08B3).Length().U32(actorId).Raw(record).Finish();
}

Bytes ActorPosNotice(uint32_t actorId, int16_t x, int16_t y) {
    return PacketWriter(0x08D2).U32(actorId).I16(x).I16(y).Finish();
}

Bytes EnergyOrbs(uint32_t actorId, int16_t kind, int16_t count) {
    return PacketWriter(0x08CF).U32(actorId).I16(kind).I16(count).Finish();
}

Bytes ActorHpGauge(uint32_t actorId, int32_t hp, int32_t maxHp) {
    return PacketWriter(0x0977).U32(actorId).I32(hp).I32(maxHp).Finish();
}

Bytes WindowResult(uint16_t id, uint8_t success) { return PacketWriter(id).U8(success).Finish(); }

} // namespace packets
