/*
 * Passes chat commands to the current mode, and the hiding or return of the interface to the
 * player's actor. Either call does nothing while its target does not exist.
 */
#include "app/standins/game_window_mgr_placeholder.h"
#include "game/mode_messages.h"
#include "game/running_game_mode.h"

#include "actors/player.h"
#include "game/game_mode.h"
#include "shell/mode.h"
#include "world/world.h"
#include "shell/mode_mgr.h"

namespace {
constexpr int kMsgRemoveEffect = 109, kKeptEffect = 164;
}

// args goes by address and stays the caller's, so the receiver must not keep the pointer after the
// call.
void GameWindowMgrPlaceholder::SendChatCommand(int id, const std::string (&args)[3]) {
    if (!g_modeMgr.m_curMode) return;
    // The second value points at the three arguments (the game mode reads them so).
    g_modeMgr.m_curMode->SendMsg(mode_msg::kChatCommand, id, reinterpret_cast<intptr_t>(&args));
}

void GameWindowMgrPlaceholder::TellInterfaceShown(bool shown) {
    auto* game = RunningGameMode();
    CWorld* world = game ? game->World() : nullptr;
    CPlayer* player = world ? world->m_player : nullptr;
    if (!player) return;
    if (shown) player->LaunchKeptEffect();
    else player->SendMsg(player, kMsgRemoveEffect, kKeptEffect);
}
