#pragma once
// The zone server's single inventory changes (items obtained, used, worn,
// removed, two notices) and the answers of the identify, card, pet-egg,
// refine, upgrade and feeding dialogues.
#include <array>
#include <cstdint>
#include <vector>

#include "packets/packet_writer.h"

namespace packets {

// The fields of an item-obtained packet; the packet id picks the layout:
// 0x029A (27 bytes), 0x02D4 (with the bind word, 29), 0x0990 (32-bit
// location, 31).
struct GainedItem {
    uint16_t index = 0, count = 0, itemId = 0;
    uint8_t identified = 1, damaged = 0, refine = 0;
    std::array<uint16_t, 4> cards{};
    uint32_t location = 0;
    uint8_t type = 0, result = 0;
    uint32_t rentalEnd = 0;
    uint16_t bind = 0;
};
Bytes ItemGained(uint16_t id, const GainedItem& item);

Bytes ItemUseResult(uint16_t index, int16_t countLeft, uint8_t result);                          // 0x00A8
Bytes ActorItemUse(uint16_t index, uint16_t itemId, uint32_t actorId, int16_t countLeft, uint8_t result);  // 0x01C8
// 0x00AA, 0x08D0 (16-bit location) and 0x0999 (32-bit location).
Bytes WearResult(uint16_t id, uint16_t index, uint32_t location, uint16_t look, uint8_t result);
Bytes ItemsRemoved(uint16_t index, int16_t count);         // 0x00AF
Bytes InventoryItemNotice(uint16_t index);                 // 0x02D3
Bytes FourthTabMove(uint16_t index, uint8_t value);        // 0x0908
// 0x0177 identify, 0x017B card, 0x01A6 pet egg: the inventory indexes.
Bytes ItemChoiceList(uint16_t id, const std::vector<uint16_t>& indexes);
Bytes IdentifyResult(uint16_t index, uint8_t result);                        // 0x0179
Bytes CardInsertResult(int16_t equipment, int16_t card, uint8_t result);     // 0x017D
Bytes RefineResult(int16_t result, int16_t index, int16_t level);            // 0x0188
Bytes ItemUpgradeNotice(uint32_t kind, uint16_t itemId);                     // 0x0223
Bytes HomunFeedResult(uint8_t result, uint16_t foodId);                      // 0x022F

} // namespace packets
