#pragma once
// The zone server's item records: ten fixed-size layouts that grew with the
// protocol, five for normal items and five for equipment. One table of field
// offsets fills an ITEM_INFO from any of them, for every inventory, storage,
// cart and viewed-equipment list.
//
// Where each wire field lands in ITEM_INFO:
//   item type -> m_type            equip-location mask -> m_wearableLocation
//   worn-at mask -> m_location      count -> m_num (1 for equipment)
//   damaged (pet out) -> m_hideFlag bind-on-equip -> m_wearState
//   rental end (seconds since 1970) -> m_packetValue
//   look number -> m_equipValue     fourth-tab flag -> m_flagA
#include <cstdint>
#include <functional>

struct ITEM_INFO;

namespace game {

enum class ItemRecordFormat { N10, N18, N22, F22, F24, E20, E24, E28, E27, E31 };

// The bytes of one record of the format.
int ItemRecordSize(ItemRecordFormat format);
bool IsEquipmentFormat(ItemRecordFormat format);

// Clears `item` (both texts too) and fills it from the record at `record`,
// of which `available` bytes may be read. False, leaving `item` cleared,
// when fewer bytes than a whole record are available.
bool ReadItemRecord(ItemRecordFormat format, const uint8_t* record, int available, ITEM_INFO& item);

// The whole records of a list packet whose records start at `header`. The
// count comes from the packet's own length word, read signed, and never
// reaches past the `length` bytes received: a length word below the header
// gives none; a remainder shorter than a record is ignored.
int ItemRecordCount(const uint8_t* packet, int length, int header, ItemRecordFormat format);

// Calls `each` with every whole record of the list, filled in order.
void ForEachItemRecord(const uint8_t* packet, int length, int header, ItemRecordFormat format,
                       const std::function<void(const ITEM_INFO&)>& each);

} // namespace game
