#pragma once
// The guild's totals tab (window 66): named rows of four numbers each,
// twelve rows at a time. No tab label leads to it; it opens when the
// shared layout record names tab 6.
#include "windows/social/guild/guild_list_tab.h"

class UIGuildTotalInfoWnd final : public UIGuildListTab {
public:
    static constexpr int kWindowId = window_ids::kGuildTotalInfoPageWnd;
    static constexpr int kRows = 12;

    explicit UIGuildTotalInfoWnd(UIWindowMgr& manager);

    int GetTabIndex() override { return 6; }
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;

    UIStaticText* NameLabel(int r) const { return r >= 0 && r < kRows ? m_names[r] : nullptr; }

protected:
    int Entries() const override;

private:
    UIStaticText* m_names[kRows] = {};
};
