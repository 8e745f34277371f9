#include "app/adapters/windows/client_equip_wnd_neighbours.h"

#include "game/game_mode.h"
#include "shell/mode_mgr.h"

namespace {

CGameMode* RunningGameMode() { return dynamic_cast<CGameMode*>(g_modeMgr.GetGameMode()); }

} // namespace

const DRAG_INFO* ClientEquipWndNeighbours::CurrentDrag() {
    CGameMode* game = RunningGameMode();
    return game ? &game->m_dragInfo : nullptr;
}

void ClientEquipWndNeighbours::StartItemDrag(int sourceKind, const ITEM_INFO& item, int count, int32_t slot) {
    if (CGameMode* game = RunningGameMode()) game->SetDragItem(sourceKind, item, count, slot);
}
