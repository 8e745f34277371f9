#pragma once
// The session's way to the windows: UI messages, window messages and
// redraws go to the window manager's windows, the HP/SP refresh to the basic
// information window and the game mode's gauges, and "in the game mode" is the mode manager's answer.
// The user's statuses are the client's list of active statuses, the one
// the state icons draw; the equipped ammunition stands in it as its own
// icon.
#include "session/session_windows.h"

class UIWindowMgr;

class ClientSessionWindows final : public ISessionWindows {
public:
    explicit ClientSessionWindows(UIWindowMgr& mgr) : m_mgr(mgr) {}

    void SendUiMessage(int message, intptr_t a, intptr_t b, intptr_t c) override;
    void SendWindowMessage(int windowId, int message, intptr_t a, intptr_t b) override;
    void InvalidateWindow(int windowId) override;
    void RedrawPlayerInfoWnds() override;
    void SetChatMsg(const char* text) override;
    bool IsGameMode() override;
    void RefreshGameHpDisplay(int32_t accountId) override;
    // The basic information window lays its current form out again (the
    // experience gauges follow the levels).
    void ApplyBasicInfoLayout() override;
    // Whether the client's list of active statuses holds the status.
    bool HasStatusIcon(int statusId) override;
    void RefreshItemWindows() override;
    // Message 23 to the trade window when it is open.
    void RefreshExchangeWindow() override;
    // The ammunition's icon (status 695) joins the active statuses or
    // leaves them, and the user's kept effect is told (effect message 44).
    void ShowAmmoState(bool shown) override;

private:
    UIWindowMgr& m_mgr;
};
