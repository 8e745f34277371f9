#pragma once
// The inventory lists (normal items and equipment, each in five record
// formats) and the equipment another character wears.
#include <cstdint>

#include "game/packet_context.h"
#include "game/packets/item_records.h"

namespace game {

class ItemListPackets {
public:
    explicit ItemListPackets(PacketContext& context) : m_context(context) {}
    void Register(CPacketPump& pump);

    // A list of normal items, or of equipment (with the costume slots in
    // the newer lists): what it covers is cleared and filled again.
    void OnInventoryList(ItemRecordFormat format, bool equipment, bool withCostume, const uint8_t* packet,
                         int length);
    // Another character's equipment; its window opens, or closes when open.
    void OnViewedEquipment(ItemRecordFormat format, const uint8_t* packet, int length);

private:
    PacketContext& m_context;
};

} // namespace game
