#pragma once
// The guild name window in two modes: window 213 founds a guild with the
// typed name and hangs beside the helper; window 215 disbands the player's
// guild once the master types its name. The name fits the request's
// 24-byte field with its closing zero: at most 23 bytes, cut at a whole
// character.
#include "windows/social/guild/guild_helper_wnd.h"

class UIEditCtrl;

class UICreateGuildWnd final : public UIGuildHelperWnd {
public:
    static constexpr int kCmdCancel = 148;
    static constexpr int kMaxNameBytes = 23;
    static constexpr int kModeDisband = 106, kModeFound = 112;
    static constexpr int kEmptyNameText = 2080;

    // `disband`: window 215's mode.
    UICreateGuildWnd(UIWindowMgr& manager, bool disband);

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    void SaveLayout() override {}
    void OnLBtnDown(int, int) override {}
    void OnLBtnUp(int, int) override {}
    void OnMouseMove(int, int) override {}
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    UIEditCtrl* m_nameEdit = nullptr;
    int m_isDisband = 0;

private:
    void Submit();
    int OwnId() const;
};
