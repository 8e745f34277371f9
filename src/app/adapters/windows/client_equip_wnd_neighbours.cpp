/*
 * Passes drags between the equipment window and the running game mode; without one, there is no
 * record to read and a new drag is dropped.
 */
#include "app/adapters/windows/client_equip_wnd_neighbours.h"
#include "game/running_game_mode.h"

#include "game/game_mode.h"
#include "shell/mode_mgr.h"

const DRAG_INFO* ClientEquipWndNeighbours::CurrentDrag() {
    CGameMode* game = RunningGameMode();
    // This points into the game mode itself, so it must not be kept beyond that mode's life.
    return game ? &game->m_dragInfo : nullptr;
}

void ClientEquipWndNeighbours::StartItemDrag(int sourceKind, const ITEM_INFO& item, int count, int32_t slot) {
    if (CGameMode* game = RunningGameMode()) game->SetDragItem(sourceKind, item, count, slot);
}
