/*
 * Builds the two skill-use notices, which differ only in the packet id and the width of the level
 * field.
 */
#include "packets/skill_packets.h"

namespace packets {

Bytes SkillUse(const SkillUseArgs& u)
{
    return PacketWriter(0x011A).U16(u.skillId).I16(u.level).U32(u.targetId).U32(u.sourceId).U8(u.result).Finish();
}

Bytes SkillUseWide(const SkillUseArgs& u)
{
    return PacketWriter(0x09CB).U16(u.skillId).I32(u.level).U32(u.targetId).U32(u.sourceId).U8(u.result).Finish();
}

} // namespace packets
