// Two inventory checks the windows ask: whether the player can revive with
// an item (the escape menu while dead) and whether an item is held (the
// item collection window).
#include "data/items/item_info.h"
#include "game/game_mode.h"
#include "session/session.h"

namespace {

// The revive items in the order they are looked for.
constexpr int32_t kReviveItems[] = {7621, 6833};

bool HoldsAtLeastOne(int32_t itemId) {
    for (const ITEM_INFO& item : g_session.m_inventoryList)
        if (item.GetItemId() == itemId) return item.m_num >= 1;
    return false;
}

} // namespace

// Player-kill and free-for-all maps allow no revive item.
bool CGameMode::HasReviveItem() const {
    if (g_session.IsPvpMap()) return false;
    for (int32_t id : kReviveItems)
        if (HoldsAtLeastOne(id)) return true;
    return false;
}

bool CGameMode::HasInventoryItem(int32_t itemId) const { return HoldsAtLeastOne(itemId); }
