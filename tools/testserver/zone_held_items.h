#pragma once
// The user's bag as the zone server keeps it, one list under one index
// space for everything that gives or takes the user's items: pick-ups and
// heals (zone_fight.h, zone_heal.h), the NPC shops (zone_shops.h), the
// trader (zone_trade.h) and npcs buying (zone_npc_buys.h). Each of those
// changes the bag itself as it answers; what the script's own lines send
// is learned from the packets (Observe): the item list (0x0991 with the
// equipment list 0x0992 right after it) replaces the bag, an item gained
// (0x0990) joins its index, items removed (0x00AF), items sold to a
// buying store (0x081C) and an item used (0x01C8) lower its count.
#include <cstdint>
#include <vector>

#include "testserver/script_rules.h"

namespace testserver {

struct ZoneHeldItem {
    uint16_t index = 0, itemId = 0;
    int32_t count = 0;
};

class ZoneBag {
public:
    // Notes what one packet the server sends tells of the bag (its first
    // packet only; other packets change nothing).
    void Observe(const std::vector<uint8_t>& packet);
    // The entry of inventory index `index`, or null.
    ZoneHeldItem* At(int index);
    const ZoneHeldItem* At(int index) const;
    // The index an item gained goes to: its own stack, else the first
    // index after every one held or worn (2 for an empty bag).
    uint16_t IndexFor(uint16_t itemId) const;
    // Adds `count` pieces of `itemId` onto index `index` when it is given
    // (not 0), else onto IndexFor's; the index used. A stack holds at most
    // 32767 pieces.
    uint16_t Add(uint16_t itemId, int32_t count, uint16_t index = 0);
    const std::vector<ZoneHeldItem>& Items() const { return m_items; }

private:
    std::vector<ZoneHeldItem> m_items;
    std::vector<uint16_t> m_worn;  // the equipment's inventory indices
};

// The bag of the rules' first at-line that sends the user's items.
ZoneBag HeldAtStart(const ScriptRules& rules);

} // namespace testserver
