/*
 * Draws the guild's totals straight from g_guildInfo, without a copy of its own. OnCreate makes
 * one name label for each row, and OnDraw moves the labels to the rows in use and paints the
 * numbers as text.
 */
#include "windows/social/guild/guild_total_info_wnd.h"

#include <cstdio>
#include <iterator>

#include "data/tables/guild_info.h"
#include "ui/controls/ui_static_text.h"
#include "ui/skin/skin_mgr.h"

UIGuildTotalInfoWnd::UIGuildTotalInfoWnd(UIWindowMgr& manager) : UIGuildListTab(manager, kRows) { m_id = kWindowId; }

int UIGuildTotalInfoWnd::Entries() const { return int(g_guildInfo.m_totalInfoList.size()); }

void UIGuildTotalInfoWnd::OnCreate(int, int) {
    CreateTabs();
    PostTabRequests();
    CreateList();
    for (int r = 0; r < kRows; ++r) m_names[r] = AddRowLabel(78);
    UpdateBar();
}

void UIGuildTotalInfoWnd::OnDraw() {
    UIGuildWnd::OnDraw();
    // All labels are parked first, so rows beyond the end of the list do not keep an old name.
    for (UIStaticText* label : m_names) label->Move(-200, -200);
    // The widths put the columns at x 5, 157, 240 and 311; the texts below start 3 further right,
    // at 8, 160, 243 and 314. Change both together.
    DrawTable({151, 82, 70, 70}, {517, 518, 519, 520}, m_h - 69);
    const auto& list = g_guildInfo.m_totalInfoList;
    // Keeps std::next from stepping past the end of the list, also when the list is empty.
    if (m_list.scrollPos < 0 || size_t(m_list.scrollPos) >= list.size()) return;
    auto it = std::next(list.begin(), m_list.scrollPos);
    char text[48];
    for (int r = 0; r < kRows && it != list.end(); ++r, ++it) {
        const int t = guild_lists::kRowHeight * r;
        if (m_list.scrollPos + r == m_list.selected) FillBox(5, t + 65, m_w - 24, 18, OpaqueColorChip(6, 2));
        m_names[r]->Move(8, t + 68);
        m_names[r]->SetTextEllipsis(it->m_text.c_str());
        std::snprintf(text, sizeof text, "%d", it->m_values[0]);
        TextOutWithColor(160, t + 68, text, 0, 0, 12, 0xFF000000, false);
        // The second and third numbers share one column, as in "3/10".
        std::snprintf(text, sizeof text, "%d/%d", it->m_values[1], it->m_values[2]);
        TextOutWithColor(243, t + 68, text, 0, 0, 12, 0xFF000000, false);
        std::snprintf(text, sizeof text, "%d", it->m_values[3]);
        TextOutWithColor(314, t + 68, text, 0, 0, 12, 0xFF000000, false);
    }
}
