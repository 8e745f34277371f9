#pragma once
// The session's way to the windows: UI messages, window messages and
// redraws go to the window manager's windows, the HP/SP refresh to the basic
// information window and the game mode's gauges, and "in the game mode" is the mode manager's answer.
#include "session/session_windows.h"
#include "shell/stand_in.h"

class UIWindowMgr;

// The ammunition's state icon and the player's ammunition effect wait for the
// status icons.
class AmmoStateStandIn final : public StandIn {
public:
    AmmoStateStandIn() : StandIn("the ammunition's state icon and effect") {}
    void Show() const { Reached(); }
};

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
    // No status icons exist yet: none is active (said once).
    bool HasStatusIcon(int statusId) override;
    void RefreshItemWindows() override;
    // Message 23 to the trade window when it is open.
    void RefreshExchangeWindow() override;
    void ShowAmmoState(bool) override { m_ammoState.Show(); }

private:
    UIWindowMgr& m_mgr;
    bool m_saidNoStatusIcons = false;
    AmmoStateStandIn m_ammoState;
};
