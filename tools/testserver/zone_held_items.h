#pragma once
// The user's bag as the zone server keeps it: the normal items of the
// script's first at-line inventory (0x0991), then whatever the server's own
// answers sell, buy and trade. Lines that only send bytes (a tart eaten, an
// item dropped) change what the client holds, not this.
#include <cstdint>
#include <vector>

#include "testserver/script_rules.h"

namespace testserver {

struct ZoneHeldItem {
    int16_t index = 0;
    uint16_t itemId = 0;
    int32_t count = 0;
};
using ZoneHeldItems = std::vector<ZoneHeldItem>;

// The items of the rules' first at-line that sends the user's items.
ZoneHeldItems HeldAtStart(const ScriptRules& rules);
// The entry of inventory index `index`, or null.
ZoneHeldItem* FindHeld(ZoneHeldItems& held, int index);
// Adds `count` pieces of `itemId`: onto index `index` when it is given (not
// 0), else onto the entry holding that item, else onto a new index from
// kFirstNewIndex up (clear of the start's and the shops' indices). The
// index used.
constexpr int16_t kFirstNewIndex = 200;
int16_t AddHeld(ZoneHeldItems& held, uint16_t itemId, int32_t count, int16_t index = 0);

} // namespace testserver
