/*
 * Encodes requests in the direction from client to zone server. Four general encoders take the
 * packet id from the caller and cover requests with at most one value; the others fix their own id
 * and field order. Arguments are mostly plain ints, converted to unsigned where the writer puts
 * them into narrower fields, and ranges are not checked here.
 */
#include "packets/character_packets_requests.h"

namespace packets {

Bytes EmptyRequest(uint16_t id) { return PacketWriter(id).Finish(); }
// The value is a 32-bit argument in all three of these encoders, but the field is 8, 16 or 32 bits
// wide. The caller must match the function to the id, as nothing here ties them together.
Bytes ByteRequest(uint16_t id, uint32_t value) { return PacketWriter(id).U8(value).Finish(); }
Bytes WordRequest(uint16_t id, uint32_t value) { return PacketWriter(id).U16(value).Finish(); }
Bytes LongRequest(uint16_t id, uint32_t value) { return PacketWriter(id).U32(value).Finish(); }

Bytes NpcContact(uint32_t npcId, int type) { return PacketWriter(0x0090).U32(npcId).U8(uint32_t(type)).Finish(); }

Bytes NpcMenuChoice(uint32_t npcId, int choice)
{
    return PacketWriter(0x00B8).U32(npcId).U8(uint32_t(choice)).Finish();
}

Bytes NpcNumber(uint32_t npcId, uint32_t number) { return PacketWriter(0x0143).U32(npcId).U32(number).Finish(); }

Bytes NpcText(uint32_t npcId, const std::string& text)
{
    // The text has no fixed field, so the packet carries a length, and the zero byte after the raw
    // text ends it.
    return PacketWriter(0x01D5).Length().U32(npcId).Raw(text).U8(0).Finish();
}

Bytes StatusPoint(int statusId, int amount)
{
    return PacketWriter(0x00BB).U16(uint32_t(statusId)).U8(uint32_t(amount)).Finish();
}

Bytes SkillOnActor(int level, int skillId, uint32_t targetId)
{
    return PacketWriter(0x08A1).U16(uint32_t(level)).U16(uint32_t(skillId)).U32(targetId).Finish();
}

Bytes SkillOnCell(int level, int skillId, int x, int y)
{
    return PacketWriter(0x088C).U16(uint32_t(level)).U16(uint32_t(skillId)).I16(x).I16(y).Finish();
}

// Has the fields of SkillOnCell in the same order, then the text field, 90 bytes in total.
Bytes SkillWithText(int level, int skillId, int x, int y, const std::string& text)
{
    return PacketWriter(0x0838).U16(uint32_t(level)).U16(uint32_t(skillId)).I16(x).I16(y).Fixed(text, 80).Finish();
}

Bytes WarpChoice(int skillId, const std::string& map)
{
    return PacketWriter(0x011B).U16(uint32_t(skillId)).Fixed(map, 16).Finish();
}

// Pet and homunculus names share this layout, so the caller's id alone tells them apart.
Bytes CompanionName(uint16_t id, const std::string& name) { return PacketWriter(id).Fixed(name, 24).Finish(); }

// A constant zero word stands before the command byte, which lands at offset 4.
Bytes HomunCommand(int command) { return PacketWriter(0x0965).U16(0).U8(uint32_t(command)).Finish(); }

Bytes CompanionMove(uint32_t companionId, int x, int y)
{
    // Cell takes a direction along with the coordinates; a walk request has none to give, so it is
    // 0.
    return PacketWriter(0x0232).U32(companionId).Cell(x, y, 0).Finish();
}

Bytes CompanionAttack(uint32_t companionId, uint32_t targetId)
{
    // The closing zero byte is a constant part of the layout.
    return PacketWriter(0x0233).U32(companionId).U32(targetId).U8(0).Finish();
}

Bytes CompanionToOwner(uint32_t companionId) { return PacketWriter(0x0234).U32(companionId).Finish(); }

// The arguments go out swapped: ArrowChoice(1, 2) writes 2, then 1.
Bytes ArrowChoice(int a1, int a2) { return PacketWriter(0x025B).U16(uint32_t(a2)).U16(uint32_t(a1)).Finish(); }

Bytes SpellChoice(uint32_t value, int word) { return PacketWriter(0x0443).U32(value).U16(uint32_t(word)).Finish(); }

Bytes HotKey(int index, int kind, uint32_t id, int count)
{
    return PacketWriter(0x02BA).U16(uint32_t(index)).U8(uint32_t(kind)).U32(id).U16(uint32_t(count)).Finish();
}

Bytes EquipmentShown(uint32_t show) { return PacketWriter(0x02D8).U32(0).U32(show).Finish(); }

} // namespace packets
