#pragma once
// The window manager's side of the session's window interface for tests:
// UI messages and the chat message go to the window manager; window
// messages, redraws and the player-window redraw are counted.
#include "session/session_windows.h"

#include <string>

class SessionWindowsPlaceholder final : public ISessionWindows {
public:
    void SendUiMessage(int message, intptr_t a, intptr_t b, intptr_t c) override;
    void SendWindowMessage(int windowId, int message, intptr_t a, intptr_t b) override;
    void InvalidateWindow(int windowId) override;
    void RedrawPlayerInfoWnds() override { ++m_playerInfoRedraws; }
    // --- Chat line parser: the manager keeps the chat message ---
    void SetChatMsg(const char* text) override;
    // --- end of chat line parser ---

    int m_windowMessages = 0;
    int m_invalidations = 0;
    int m_playerInfoRedraws = 0;

    // --- Notifying setters, status and the HUD windows ---
    // No game mode and no status icons yet; the basic information window's
    // layouts are counted.
    bool IsGameMode() override { return false; }
    void RefreshGameHpDisplay(int32_t) override { ++m_gameHpRefreshes; }
    void ApplyBasicInfoLayout() override { ++m_basicInfoLayouts; }
    bool HasStatusIcon(int) override { return false; }
    void RefreshItemWindows() override {}
    void RefreshExchangeWindow() override {}
    void ShowAmmoState(bool) override {}

    int m_gameHpRefreshes = 0;
    int m_basicInfoLayouts = 0;
    // --- end of notifying setters ---
};
