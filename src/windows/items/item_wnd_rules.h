#pragma once
// The inventory's rules that need no window: which tab shows an item, what
// a double click on it asks, where Alt + right click moves a stack, how a
// resize snaps to whole cells, and the packet that moves an item to or from
// the fourth tab.
#include <array>
#include <cstdint>

struct ITEM_INFO;

namespace item_wnd {

constexpr int kTabCount = 4, kMarkedTab = 3;

// The sub-filters the window always takes with its layout.
constexpr int kAllOfTab0 = 3, kAllOfTab1 = 3, kAllOfTab2 = 4;

// True when `tab` shows an item of that kind: a marked item only on the
// fourth tab; the others by kind, narrowed by their sub-filter.
bool TabShows(int tab, int kind, bool marked, int radio1, int radio2, int radio3);

// What a double click on an item asks of the game mode.
struct DoubleClickRequest {
    int modeMsg = 0;    // 0: nothing
    int questionMsg = 0;  // a yes/no question first (0: none); only its yes lets the request go
    intptr_t value = 0;  // the second value of the request, after the index
};
// `sv4` is the player's status variable 4 (below 0 forbids the kind-18
// question); `petAccessory` tells whether the item id is a companion's
// accessory.
DoubleClickRequest DoubleClickFor(const ITEM_INFO& item, int32_t sv4, bool petAccessory);

// The mode message that moves a whole stack by Alt + right click into the
// first open one of storage, trade and cart; 0 when none is open.
int StackMoveFor(bool storageOpen, bool tradeOpen, bool cartOpen);

// A user resize snapped to whole cells below tabs `tabHeight` high.
struct Size {
    int w = 0, h = 0;
};
Size SnapSize(int width, int height, int tabHeight);

// The request that moves an item into the fourth tab (dropped on it) or
// out of it (dropped on another tab): id, the index's low 16 bits, 0 or 1.
std::array<uint8_t, 5> TabMovePacket(int32_t itemIndex, bool toMarkedTab);

} // namespace item_wnd
