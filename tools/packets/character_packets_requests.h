#pragma once
// Encoders of the client's requests of talking to non-player characters,
// of skills, of companions and of the character itself, as the zone server
// receives them: one function per layout.
#include <cstdint>
#include <string>

#include "packets/packet_writer.h"

namespace packets {

// Requests of the id alone: 0x00BA status, 0x00C1 user count, 0x0118,
// 0x011D, 0x01E7, 0x0279, 0x0292.
Bytes EmptyRequest(uint16_t id);
// Requests of one value after the id: a byte (0x00B2 restart, 0x00BF
// emotion, 0x01A1 pet command, 0x029F mercenary command, 0x0254), a word
// (0x0112 skill up, 0x01A7, 0x01A8, 0x018A leave) or a long (0x00B9 next,
// 0x0146 close, 0x01A9 pet action, 0x019F, 0x01CE, 0x01E5, 0x01F9).
Bytes ByteRequest(uint16_t id, uint32_t value);
Bytes WordRequest(uint16_t id, uint32_t value);
Bytes LongRequest(uint16_t id, uint32_t value);

// 0x0090: contact with a non-player character.
Bytes NpcContact(uint32_t npcId, int type);
// 0x00B8: a menu choice.
Bytes NpcMenuChoice(uint32_t npcId, int choice);
// 0x0143: a number given to a non-player character.
Bytes NpcNumber(uint32_t npcId, uint32_t number);
// 0x01D5: a text given to a non-player character (the text and its zero).
Bytes NpcText(uint32_t npcId, const std::string& text);
// 0x00BB: status points.
Bytes StatusPoint(int statusId, int amount);
// 0x08A1: a skill on an actor.
Bytes SkillOnActor(int level, int skillId, uint32_t targetId);
// 0x088C: a skill on a cell.
Bytes SkillOnCell(int level, int skillId, int x, int y);
// 0x0838: a skill on a cell with a text, cut to its 80-byte field.
Bytes SkillWithText(int level, int skillId, int x, int y, const std::string& text);
// 0x011B: the map chosen for a warp skill (16-byte field).
Bytes WarpChoice(int skillId, const std::string& map);
// 0x01A5 (pet) and 0x0231 (homunculus): a companion's new name (24-byte
// field; the encoder cuts as given).
Bytes CompanionName(uint16_t id, const std::string& name);
// 0x0965: a homunculus command.
Bytes HomunCommand(int command);
// 0x0232: a companion walks to a cell; 0x0233: it attacks a target;
// 0x0234: it goes back to its owner.
Bytes CompanionMove(uint32_t companionId, int x, int y);
Bytes CompanionAttack(uint32_t companionId, uint32_t targetId);
Bytes CompanionToOwner(uint32_t companionId);
// 0x025B: two words, the second argument first.
Bytes ArrowChoice(int a1, int a2);
// 0x0443: a long then a word.
Bytes SpellChoice(uint32_t value, int word);
// 0x02BA: a hot-key slot and its 7-byte record.
Bytes HotKey(int index, int kind, uint32_t id, int count);
// 0x02D8: the equipment shown to others or not.
Bytes EquipmentShown(uint32_t show);

} // namespace packets
