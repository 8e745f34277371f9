/*
 * Hands chat commands to the current mode, whose message carries raw pointers into the caller's
 * three strings, good only while those strings live.
 */
#include "game/game_window_mgr_placeholder.h"

#include "shell/mode.h"
#include "shell/mode_mgr.h"

namespace {
constexpr int kMsgChatCommand = 42;
}

void GameWindowMgrPlaceholder::SendChatCommand(int id, const std::string (&args)[3]) {
    if (!g_modeMgr.m_curMode) return;
    g_modeMgr.m_curMode->SendMsg(kMsgChatCommand, id, reinterpret_cast<intptr_t>(args[0].c_str()),
                                 reinterpret_cast<intptr_t>(args[1].c_str()), reinterpret_cast<intptr_t>(args[2].c_str()));
}
