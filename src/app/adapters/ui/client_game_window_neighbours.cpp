#include "app/adapters/ui/client_game_window_neighbours.h"

#include "actors/player.h"
#include "files/res_mgr.h"
#include "game/game_companion_commands.h"
#include "game/game_mode.h"
#include "game/mode_messages.h"
#include "game/running_game_mode.h"
#include "shell/mode.h"
#include "shell/mode_mgr.h"
#include "world/world.h"

namespace {
constexpr int kMsgRemoveEffect = 109, kKeptEffect = 164;
}

// The map has a minimap when its overview picture can be read.
bool ClientGameWindowNeighbours::IsMinimapZoomOn() {
    const CGameMode* game = RunningGameMode();
    CResMgr* resources = GetResMgr();
    return game && resources && !game->m_minimapName.empty() && resources->Exists(game->m_minimapName.c_str());
}

// The pet has no script to tell.
void ClientGameWindowNeighbours::CommandCompanionAi(Companion which) {
    if (which == Companion::Pet) return;
    const CGameMode* game = RunningGameMode();
    if (!game) return;
    const auto companion = which == Companion::Homunculus ? game::Companion::Homunculus : game::Companion::Mercenary;
    game::GiveAiMessage(game->World(), companion, false, game::kAiHotKey, 0, 0);
}

void ClientGameWindowNeighbours::TellInterfaceShown(bool shown) {
    const CGameMode* game = RunningGameMode();
    const CWorld* world = game ? game->World() : nullptr;
    CPlayer* player = world ? world->m_player : nullptr;
    if (!player) return;
    if (shown) player->LaunchKeptEffect();
    else player->SendMsg(player, kMsgRemoveEffect, kKeptEffect);
}

void ClientGameWindowNeighbours::SendChatCommand(int id, const std::string (&args)[3]) {
    if (!g_modeMgr.m_curMode) return;
    // The second value points at the three arguments (the game mode reads them so).
    g_modeMgr.m_curMode->SendMsg(mode_msg::kChatCommand, id, reinterpret_cast<intptr_t>(&args));
}
