/*
 * Copies the game mode's drag record for the amount box and writes a chosen count back into it.
 * The game mode is looked up on each call, and without one the writes do nothing.
 */
#include "app/adapters/windows/client_item_drop_cnt_neighbours.h"
#include "game/running_game_mode.h"

#include "game/game_mode.h"
#include "shell/mode_mgr.h"

bool ClientItemDropCntNeighbours::ReadDrag(item_drop_cnt::AmountDrag* drag) {
    const CGameMode* game = RunningGameMode();
    // The output is left untouched here, so the caller must check the result before reading it.
    if (!game) return false;
    const DRAG_INFO& info = game->m_dragInfo;
    drag->sourceKind = info.sourceKind;
    drag->itemIndex = info.itemIndex;
    drag->count = info.count;
    drag->itemIdText = info.itemIdText;
    drag->identified = info.identified != 0;
    return true;
}

void ClientItemDropCntNeighbours::SetDragCount(int32_t count) {
    if (CGameMode* game = RunningGameMode()) game->m_dragInfo.count = count;
}

// A replayed drop that was taken lets the drag end again.
void ClientItemDropCntNeighbours::ClearReplayInput() {
    if (CGameMode* game = RunningGameMode()) game->m_dropAllowed = 0;
}
