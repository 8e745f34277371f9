#pragma once
// The zone server's conversation packets: dialogue text, next and close,
// menus, inputs, the illustration, warp and selection lists and the book.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "packets/packet_writer.h"

namespace packets {

Bytes NpcSay(uint32_t npcId, const std::string& text);    // 0x00B4 (text sent with its zero)
Bytes NpcNext(uint32_t npcId);                            // 0x00B5
Bytes NpcClose(uint32_t npcId);                           // 0x00B6
Bytes NpcMenu(uint32_t npcId, const std::string& items);  // 0x00B7, items "a:b:c"
Bytes NpcNumberInput(uint32_t npcId);                     // 0x0142
Bytes NpcTextInput(uint32_t npcId);                       // 0x01D4
// 0x0145 (16-byte name) or 0x01B3 (64-byte name), position 255 = none.
Bytes NpcIllustration(uint16_t id, const std::string& name, uint8_t position);
Bytes WarpList(int16_t skillId, const std::array<std::string, 4>& names);  // 0x011C
Bytes MonsterInfo(int16_t job);                                             // 0x018C, rest zero
// The selection lists 0x018D (8-byte entries), 0x01FC and 0x0221 (13-byte
// entries), 0x01AD and 0x025A (16-bit ids): the entries as given.
Bytes SelectionList(uint16_t id, const Bytes& entries);
Bytes RepairResult(uint16_t index, uint8_t result);          // 0x01FE
// The list of what can be made (0x018D): one 8-byte entry per item id,
// the id and six zero bytes.
Bytes MakeTargetList(const std::vector<uint16_t>& itemIds);
// One offered item of the refine (0x0221) and repair (0x01FC) lists: the
// inventory index, the item id and nine bytes more (here zero).
struct OfferedItem {
    uint16_t index, itemId;
};
Bytes OfferedItemList(uint16_t id, const std::vector<OfferedItem>& items);
Bytes SpellChoice(const std::array<uint32_t, 7>& skills);     // 0x01CD
Bytes SpellList(uint32_t kind, const std::vector<int16_t>& skills);  // 0x0442
Bytes OpenBook(uint32_t bookId, uint32_t page);              // 0x0294

}  // namespace packets
