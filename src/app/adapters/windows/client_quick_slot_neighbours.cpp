#include "app/adapters/windows/client_quick_slot_neighbours.h"
#include "game/running_game_mode.h"

#include "game/game_mode.h"
#include "shell/mode_mgr.h"
#include "ui/manager/ui_window_mgr.h"

namespace {

constexpr int kYesNoBox = 2;
constexpr char kCaption[] = "\xB8\xDE\xBD\xC3\xC1\xF6";  // "message" in the interface's own script

} // namespace

// A drag started by name carries a skill: its id, the level it is used at
// and the slot it left.
bool ClientQuickSlotNeighbours::ReadDrag(const DRAG_INFO* drag, QuickSlotDrag* out) {
    if (!drag || !out) return false;
    *out = QuickSlotDrag{};
    out->skill = drag->byName != 0;
    out->sourceKind = drag->sourceKind;
    out->id = drag->itemIndex;
    out->level = out->skill ? int(drag->byNameValue) : 0;
    out->sourceSlot = drag->extra;
    return true;
}

void ClientQuickSlotNeighbours::StartSkillDrag(int skillId, const std::string& idName, int level, int slot) {
    if (CGameMode* game = RunningGameMode())
        game->SetDragItemByName(UIQuikSlotWnd::kDragKind, skillId, idName, uint32_t(level), slot);
}

void ClientQuickSlotNeighbours::StartItemDrag(const ITEM_INFO& item, int count) {
    if (CGameMode* game = RunningGameMode()) game->SetDragItem(UIQuikSlotWnd::kDragKind, item, count, -1);
}

bool ClientQuickSlotNeighbours::Confirm(const std::string& question) {
    return g_windowMgr.ErrorMsg(question.c_str(), kYesNoBox, 0, 0, 0, kCaption, 280, 120) == UIWindowMgr::kAnswerYes;
}
