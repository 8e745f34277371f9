/*
 * Answers the inventory's questions without touching the window: which tab lists an item, what a
 * double click or a stack move asks for, which size a resize lands on and which bytes a tab move
 * sends. The functions keep no state and send nothing; session facts come in as arguments and the
 * answer goes back to the caller. A message of 0 means there is nothing to ask of the game mode.
 */
#include "windows/items/item_wnd_rules.h"

#include <algorithm>

#include "data/items/item_info.h"
#include "game/mode_messages.h"

namespace item_wnd {

namespace {

constexpr int kAskedItemId = 12802;
constexpr int kAskedItemText = 2373, kUseNamedItemText = 1226;
constexpr int kMinWidth = 232, kMaxWidth = 320, kMinHeight = 102, kMaxHeight = 240;
constexpr int kBaseWidth = 280, kCell = 32, kBelowGrid = 38;

bool OneOf(int kind, std::initializer_list<int> kinds) { return std::ranges::find(kinds, kind) != kinds.end(); }

// With the sub-filters 3, 3 and 4 each kind from 0 to 19 falls on exactly one of the first three
// tabs. A kind missing from all three lists shows on none of them.
bool Tab0(int kind, int radio) {
    switch (radio) {
    case 0: return kind == 0;
    case 2: return kind == 1 || kind == 2;
    case 3: return OneOf(kind, {0, 1, 2, 18});
    default: return false;
    }
}

bool Tab1(int kind, int radio) {
    switch (radio) {
    case 0: return OneOf(kind, {5, 8, 9});
    case 1: return kind == 4 || (kind >= 11 && kind <= 14);
    case 3: return OneOf(kind, {4, 5, 8, 9}) || (kind >= 11 && kind <= 15);
    default: return false;
    }
}

bool Tab2(int kind, int radio) { return radio == 4 && OneOf(kind, {3, 6, 7, 10, 16, 17, 19}); }

} // namespace

bool TabShows(int tab, int kind, bool marked, int radio1, int radio2, int radio3) {
    // Mark and tab must agree, so a marked item leaves the tab of its kind, and the fourth tab
    // ignores kind and sub-filters.
    if (marked || tab == kMarkedTab) return marked && tab == kMarkedTab;
    switch (tab) {
    case 0: return Tab0(kind, radio1);
    case 1: return Tab1(kind, radio2);
    case 2: return Tab2(kind, radio3);
    default: return false;
    }
}

DoubleClickRequest DoubleClickFor(const ITEM_INFO& item, int32_t sv4, bool petAccessory) {
    const int kind = item.m_type;
    // The record's wearable location is where the item can go; its location
    // where it is worn now (0: not worn).
    const int32_t canGo = item.m_wearableLocation, wornAt = item.m_location;
    if (kind >= 0 && kind <= 2) {
        return {.modeMsg = mode_msg::kUseItem, .questionMsg = item.GetItemId() == kAskedItemId ? kAskedItemText : 0};
    }
    if (OneOf(kind, {4, 5, 8, 9}) || (kind >= 11 && kind <= 15)) {
        if (!item.m_isIdentified) return {};
        // A companion's accessory passes even without a wearable location, so the value sent can
        // be 0.
        if ((canGo != 0 && wornAt == 0) || petAccessory) return {.modeMsg = mode_msg::kEquipItem, .value = canGo};
        return {};
    }
    if (kind == 6) return {.modeMsg = mode_msg::kUseCard};
    if (OneOf(kind, {10, 16, 17, 19})) return wornAt == 0 ? DoubleClickRequest{.modeMsg = mode_msg::kEquipItemUnchecked, .value = canGo}
                                                          : DoubleClickRequest{};
    if (kind == 18 && sv4 >= 0)
        return {.modeMsg = mode_msg::kUseItem, .questionMsg = kUseNamedItemText};
    return {};
}

int StackMoveFor(bool storageOpen, bool tradeOpen, bool cartOpen) {
    if (storageOpen) return mode_msg::kInventoryToStorage;
    if (tradeOpen) return mode_msg::kAddToTrade;
    if (cartOpen) return mode_msg::kInventoryToCart;
    return 0;
}

Size SnapSize(int width, int height, int tabHeight) {
    width = std::clamp(width, kMinWidth, kMaxWidth);
    // The tab minimum comes after the clamp, so the cell count below cannot go negative.
    height = std::max(std::clamp(height, kMinHeight, kMaxHeight), tabHeight + kBelowGrid);
    // Division truncates toward zero: width 232 gives -48 / 32 = -1 and so 248, 250 gives 280, 320
    // gives 312. With tabs 100 high, height 200 gives 138 + 32 = 170.
    return {kBaseWidth + kCell * ((width - kBaseWidth) / kCell),
            tabHeight + kBelowGrid + kCell * ((height - tabHeight - kBelowGrid) / kCell)};
}

std::array<uint8_t, 5> TabMovePacket(int32_t itemIndex, bool toMarkedTab) {
    const auto index = uint16_t(itemIndex);
    // The index goes low byte first: 0x1234 into the fourth tab gives 07 09 34 12 00.
    return {0x07, 0x09, uint8_t(index & 0xFF), uint8_t(index >> 8), uint8_t(toMarkedTab ? 0 : 1)};
}

} // namespace item_wnd
