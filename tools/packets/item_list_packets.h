#pragma once
// The zone server's item records and the item-list packets built from them:
// inventory, equipment, viewed equipment, storage and cart lists, the single
// storage and cart additions and removals, the pick-up result and the cash
// shop's notices and purchase results.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "packets/packet_writer.h"

namespace packets {

// The ten record layouts, named by their size: five for normal items (N, and
// F with a flags byte), five for equipment (E).
enum class ItemFormat { N10, N18, N22, F22, F24, E20, E24, E28, E27, E31 };

// One item as the server describes it; each format writes the fields it has.
struct WireItem {
    int16_t index = 0;
    uint16_t id = 0;
    uint8_t type = 0;
    bool identified = true;
    int16_t count = 1;          // normal formats only
    uint32_t location = 0;      // where it can be worn (equipment formats)
    uint32_t wornAt = 0;        // where it is worn now, 0 when not worn
    bool damaged = false;       // equipment; for a pet egg: its pet is out
    uint8_t refine = 0;         // equipment
    std::array<uint16_t, 4> slots{};
    uint32_t expire = 0;        // rental end, seconds since 1970
    int16_t bindOnEquip = 0;
    uint16_t look = 0;
    bool separateTab = false;
};

int ItemFormatSize(ItemFormat format);
// The bytes of one record.
Bytes ItemRecord(ItemFormat format, const WireItem& item);
// An inventory, storage or cart list: records from offset 4.
Bytes ItemList(uint16_t id, ItemFormat format, const std::vector<WireItem>& items);

// 0x0997 (E31), 0x0906 (E27), 0x0859 and 0x02D7 (E28): another character's
// worn equipment after a 45-byte header.
struct ViewedCharacter {
    std::string name;
    int16_t job = 0, head = 0, headPalette = 0, bodyPalette = 0;
    uint8_t sex = 0;
};
Bytes ViewedEquipment(uint16_t id, ItemFormat format, const ViewedCharacter& who, const std::vector<WireItem>& items);

// 0x0995, 0x09D2 (F24), 0x0975 (F22), 0x0996, 0x09D3 (E31), 0x0976 (E27):
// the storage's name in 24 bytes, then the records from offset 28.
Bytes NamedStorageList(uint16_t id, ItemFormat format, const std::string& name, const std::vector<WireItem>& items);

Bytes StorageItemAdded(const WireItem& item, int32_t count);   // 0x01C4
Bytes CartItemAdded(const WireItem& item, int32_t count);      // 0x01C5
Bytes CartItemAddedOld(const WireItem& item, int32_t count);   // 0x0124, no type byte
Bytes StorageItemRemoved(int16_t index, int32_t count);        // 0x00F6
Bytes CartItemRemoved(int16_t index, int32_t count);           // 0x0125

// 0x00A0: 0 picked up, 3 merged into the entry at the index, others refused.
Bytes PickupResult(const WireItem& item, uint16_t count, uint8_t result);
Bytes CashSaleStarts(uint16_t itemId, int32_t seconds);   // 0x09B2
Bytes CashSaleEnds(uint16_t itemId);                      // 0x09B3
Bytes CashPurchaseResult(uint32_t balance1, uint32_t balance2, uint16_t result);   // 0x0289
Bytes CashPurchaseResult2(int16_t result, uint32_t balance1, uint32_t balance2);   // 0x0849

} // namespace packets
