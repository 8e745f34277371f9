/*
 * Reads and starts the NPC shop's drags through the running game mode. The record stays in the
 * game mode; ReadDrag copies it into the shop's own form, so the result does not change when the
 * drag does.
 */
#include "app/adapters/windows/shop_wnd_neighbours.h"

#include "game/game_mode.h"
#include "shell/mode_mgr.h"

namespace {

// The cast gives null when the mode is missing or of another type, which the callers treat as no
// game.
CGameMode* RunningGameMode() { return dynamic_cast<CGameMode*>(g_modeMgr.GetGameMode()); }

} // namespace

const DRAG_INFO* ClientShopWndNeighbours::CurrentDrag() {
    CGameMode* game = RunningGameMode();
    return game ? &game->m_dragInfo : nullptr;
}

bool ClientShopWndNeighbours::ReadDrag(const DRAG_INFO* drag, ShopDrag* out) {
    if (!drag) drag = CurrentDrag();
    // Source kind 0 means nothing is being dragged; the output is then not written.
    if (!drag || !out || drag->sourceKind == 0) return false;
    out->sourceKind = drag->sourceKind;
    out->amount = drag->count;
    ITEM_INFO& entry = out->entry;
    entry.m_itemIndex = drag->itemIndex;
    entry.m_itemName = drag->itemIdText;
    // The count fills both the amount and the entry's number: 12 dragged pieces give 12 in each.
    entry.m_num = drag->count;
    entry.m_type = drag->itemType;
    entry.m_price = drag->price;
    entry.m_price2 = drag->price2;
    entry.m_isIdentified = drag->identified;
    entry.m_refiningLevel = drag->refineLevel;
    for (int i = 0; i < 4; ++i) entry.m_slot[i] = drag->cards[i];
    return true;
}

void ClientShopWndNeighbours::StartItemDrag(int sourceKind, const ITEM_INFO& item, int count) {
    if (CGameMode* game = RunningGameMode()) game->SetDragItem(sourceKind, item, count, -1);
}
