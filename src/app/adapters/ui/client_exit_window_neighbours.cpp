/*
 * Answers the exit windows from the running game mode and asks their yes/no question through the
 * window manager; with no game mode running, the player counts as neither dead nor holding a
 * revive item.
 */
#include "app/adapters/ui/client_exit_window_neighbours.h"
#include "game/running_game_mode.h"

#include "game/game_mode.h"
#include "shell/mode_mgr.h"
#include "ui/manager/ui_window_mgr.h"

namespace {

constexpr int kYesNoBox = 2;

} // namespace

bool ClientExitWindowNeighbours::IsPlayerDead() {
    const CGameMode* game = RunningGameMode();
    return game && game->m_isPlayerDead != 0;
}

bool ClientExitWindowNeighbours::HasReviveItem() {
    const CGameMode* game = RunningGameMode();
    return game && game->HasReviveItem();
}

int ClientExitWindowNeighbours::AskYesNo(const char* text, const char* caption, int width, int height) {
    return g_windowMgr.ErrorMsg(text, kYesNoBox, 0, 0, 0, caption, width, height);
}
