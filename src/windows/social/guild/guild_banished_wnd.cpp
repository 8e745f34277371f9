/*
 * Draws the guild's ban list as a scrolling two-column table. OnCreate makes one pair of labels
 * for each visible row, and OnDraw moves and refills them from g_guildInfo for the current scroll
 * position. A refresh message repaints and updates the scroll bar.
 */
#include "windows/social/guild/guild_banished_wnd.h"

#include <iterator>

#include "data/tables/guild_info.h"
#include "ui/controls/ui_static_text.h"
#include "ui/skin/skin_mgr.h"

UIGuildBanishedMemberWnd::UIGuildBanishedMemberWnd(UIWindowMgr& manager) : UIGuildListTab(manager, kRows) {
    m_id = kWindowId;
}

int UIGuildBanishedMemberWnd::Entries() const { return int(g_guildInfo.m_banList.size()); }

void UIGuildBanishedMemberWnd::OnCreate(int, int) {
    CreateTabs();
    PostTabRequests();
    CreateList();
    for (int r = 0; r < kRows; ++r) {
        m_names[r] = AddRowLabel(78);
        m_reasons[r] = AddRowLabel(288);
    }
    UpdateBar();
}

intptr_t UIGuildBanishedMemberWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                           intptr_t d) {
    if (message == kMsgRefresh) {
        InvalidateAll();
        UpdateBar();
        return 0;
    }
    return UIGuildListTab::SendMsg(sender, message, a, b, c, d);
}

void UIGuildBanishedMemberWnd::OnDraw() {
    UIGuildWnd::OnDraw();
    // Parks every label outside the window first; otherwise rows without an entry would keep
    // showing old text after the list shrinks or scrolls.
    for (int r = 0; r < kRows; ++r)
        for (UIStaticText* label : {m_names[r], m_reasons[r]}) label->Move(-200, -200);
    DrawTable({82, 292}, {407, 462}, m_h - 88);
    const auto& list = g_guildInfo.m_banList;
    // The position must lie inside the list before std::next walks to it. An empty list also ends
    // here, leaving just the table.
    if (m_list.scrollPos < 0 || size_t(m_list.scrollPos) >= list.size()) return;
    auto it = std::next(list.begin(), m_list.scrollPos);
    for (int r = 0; r < kRows && it != list.end(); ++r, ++it) {
        const int t = guild_lists::kRowHeight * r;
        // The selection is an index into the whole list: at scroll position 5, row 2 is
        // highlighted when entry 7 is selected.
        if (m_list.scrollPos + r == m_list.selected) FillBox(5, t + 65, m_w - 24, 18, OpaqueColorChip(6, 2));
        m_names[r]->Move(8, t + 68);
        m_names[r]->SetTextEllipsis(it->m_charName.c_str());
        m_reasons[r]->Move(91, t + 68);
        m_reasons[r]->SetTextEllipsis(it->m_reason.c_str());
    }
}
