#include "app/standins/game_window_mgr_placeholder.h"

#include "shell/mode.h"
#include "shell/mode_mgr.h"

namespace {
constexpr int kMsgChatCommand = 42;
}

void GameWindowMgrPlaceholder::SendChatCommand(int id, const std::string (&args)[3]) {
    if (!g_modeMgr.m_curMode) return;
    // The second value points at the three arguments (the game mode reads them so).
    g_modeMgr.m_curMode->SendMsg(kMsgChatCommand, id, reinterpret_cast<intptr_t>(&args));
}
