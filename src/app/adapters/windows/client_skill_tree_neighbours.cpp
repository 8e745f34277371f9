/*
 * Gives the skill tree its confirmation box, skill drags and a way to hand the keyboard to the
 * chat line. Drags are dropped when no game mode runs; the box and the focus need just the window
 * manager.
 */
#include "app/adapters/windows/client_skill_tree_neighbours.h"
#include "game/running_game_mode.h"

#include "game/game_mode.h"
#include "shell/mode_mgr.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/window_id.h"

namespace {

constexpr int kDragSkill = 8, kYesNoBox = 2;
constexpr char kCaption[] = "\xB8\xDE\xBD\xC3\xC1\xF6";  // "message" in the interface's own script

} // namespace

bool ClientSkillTreeNeighbours::ConfirmApply(const char* question) {
    // Only a yes confirms; other answers leave the result false.
    return g_windowMgr.ErrorMsg(question, kYesNoBox, 1, 0, 0, kCaption, 280, 120) == UIWindowMgr::kAnswerYes;
}

void ClientSkillTreeNeighbours::StartSkillDrag(int skillId, const std::string& idName, int useLevel) {
    if (auto* game = RunningGameMode())
        game->SetDragItemByName(kDragSkill, skillId, idName, uint32_t(useLevel), -1);
}

void ClientSkillTreeNeighbours::FocusChatInput() {
    // The focus moves only if the chat window exists; otherwise it stays where it is.
    if (g_windowMgr.FindWindowById(window_ids::kChatWnd)) g_windowMgr.FocusChatLine();
}
