#pragma once
// Placeholder for the window manager's side of the session's window
// interface until the window manager is built: UI messages go to the
// placeholder manager's message record; window messages, redraws and the
// player-window redraw are counted.
#include "session/session_windows.h"

#include <string>

class SessionWindowsPlaceholder final : public ISessionWindows {
public:
    void SendUiMessage(int message, intptr_t a, intptr_t b, intptr_t c) override;
    void SendWindowMessage(int windowId, int message, intptr_t a, intptr_t b) override;
    void InvalidateWindow(int windowId) override;
    void RedrawPlayerInfoWnds() override { ++m_playerInfoRedraws; }
    // --- Chat line parser: the chat message is kept here ---
    void SetChatMsg(const char* text) override { m_chatMsg = text ? text : ""; }
    std::string m_chatMsg;
    // --- end of chat line parser ---

    int m_windowMessages = 0;
    int m_invalidations = 0;
    int m_playerInfoRedraws = 0;
};
