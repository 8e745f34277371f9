/*
 * Builds the cast and ground-skill notices. The two cast packets share CastFields, so a change to
 * that sequence moves the fields of both.
 */
#include "packets/skill_cast_packets.h"

namespace packets {

namespace {

PacketWriter CastFields(uint16_t id, const SkillCastArgs& c)
{
    PacketWriter w(id);
    w.U32(c.casterId).U32(c.targetId).U16(c.cellX).U16(c.cellY).U16(c.skillId).U32(c.element).U32(c.castMs);
    return w;
}

} // namespace

Bytes SkillCast(const SkillCastArgs& c) { return CastFields(0x013E, c).Finish(); }

// The quiet flag follows the shared fields; SkillCast ignores it.
Bytes SkillCastQuiet(const SkillCastArgs& c) { return CastFields(0x07FB, c).U8(c.quiet).Finish(); }

Bytes GroundSkill(const GroundSkillArgs& u)
{
    return PacketWriter(0x0117)
        .U16(u.skillId)
        .U32(u.sourceId)
        .I16(u.level)
        .I16(u.cellX)
        .I16(u.cellY)
        .U32(u.serverTime)
        .Finish();
}

} // namespace packets
