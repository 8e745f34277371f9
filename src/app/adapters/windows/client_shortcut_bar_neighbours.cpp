/*
 * Links the shortcut bar to the window manager's question box, the game mode's drags and the
 * mouse. Skills and items start drags through different calls but with the same source kind, and
 * ReadDrag tells them apart again by the record's by-name flag.
 */
#include "app/adapters/windows/client_shortcut_bar_neighbours.h"
#include "game/running_game_mode.h"

#include "data/items/item_info.h"
#include "game/game_mode.h"
#include "shell/mode_mgr.h"
#include "shell/mouse.h"
#include "ui/manager/ui_window_mgr.h"

namespace {

constexpr int kDragFromBar = 7, kYesNoBox = 2;
constexpr char kCaption[] = "\xB8\xDE\xBD\xC3\xC1\xF6";  // "message" in the interface's own script

} // namespace

bool ClientShortcutBarNeighbours::Ask(const std::string& question) {
    // Any answer other than yes is taken as a no.
    return g_windowMgr.ErrorMsg(question.c_str(), kYesNoBox, 1, 0, 0, kCaption, 280, 120) == UIWindowMgr::kAnswerYes;
}

void ClientShortcutBarNeighbours::StartSkillDrag(int skillId, const std::string& idName, int level, int slot) {
    if (CGameMode* game = RunningGameMode()) game->SetDragItemByName(kDragFromBar, skillId, idName, uint32_t(level), slot);
}

void ClientShortcutBarNeighbours::StartItemDrag(const ITEM_INFO& item, int count) {
    if (CGameMode* game = RunningGameMode()) game->SetDragItem(kDragFromBar, item, count, -1);
}

// A drag started by name carries a skill: its id, its use level and the
// slot it left.
bool ClientShortcutBarNeighbours::ReadDrag(const DRAG_INFO* drag, ShortcutDrag* out) {
    // Unlike a null record in some other windows, null here does not fall back to the current
    // drag: it fails and leaves the output as it was.
    if (!drag || !out) return false;
    out->skill = drag->byName != 0;
    out->sourceKind = drag->sourceKind;
    out->index = drag->itemIndex;
    // The value counts as a level only for a skill: with byName 1 and byNameValue 5 the level is
    // 5, with byName 0 it is 0 whatever the value holds.
    out->level = out->skill ? int32_t(drag->byNameValue) : 0;
    out->sourceSlot = drag->extra;
    return true;
}

std::pair<int, int> ClientShortcutBarNeighbours::PointerPos() { return {g_mouse.GetXPos(), g_mouse.GetYPos()}; }
