#pragma once
// The guild's expelled-member tab (tab 4, window 64): the characters
// expelled from the guild with the reason given, eleven rows at a time.
#include "windows/social/guild/guild_list_tab.h"

class UIGuildBanishedMemberWnd final : public UIGuildListTab {
public:
    static constexpr int kWindowId = window_ids::kGuildBanishedPageWnd;
    static constexpr int kRows = 11;

    explicit UIGuildBanishedMemberWnd(UIWindowMgr& manager);

    int GetTabIndex() override { return 4; }
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    UIStaticText* NameLabel(int r) const { return r >= 0 && r < kRows ? m_names[r] : nullptr; }
    UIStaticText* ReasonLabel(int r) const { return r >= 0 && r < kRows ? m_reasons[r] : nullptr; }

protected:
    int Entries() const override;

private:
    UIStaticText* m_names[kRows] = {};
    UIStaticText* m_reasons[kRows] = {};
};
