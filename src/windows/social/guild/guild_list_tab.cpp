/*
 * Shares scrolling, selection and closing between list tabs whose row count comes from the derived
 * class through Entries. CreateList sets up the list state and the bar, and clicks, scroll
 * messages and the wheel then change that one state.
 */
#include "windows/social/guild/guild_list_tab.h"

#include "ui/controls/ui_scroll_bar.h"
#include "ui/controls/ui_static_text.h"
#include "ui/manager/ui_window_mgr.h"

using namespace guild_lists;

void UIGuildListTab::CreateList() {
    m_list = {};
    m_list.selected = 0;
    m_list.visibleRows = m_visibleRows;
    m_scrollBar = new UIScrollBar;
    m_scrollBar->CreateAt(m_w - 15, 63, UIScrollBar::kVertical, m_h - 87);
    AddChild(m_scrollBar);
}

void UIGuildListTab::UpdateBar() { m_list.UpdateBar(m_scrollBar, Entries()); }

intptr_t UIGuildListTab::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgCommand:
        // Other commands leave the switch and go on to the base window.
        if (a != kCmdClose) break;
        m_mgr.CloseWindowById(window_ids::kGuildWnd);
        return 0;
    case UIScrollBar::kMsgLineV:
    case UIScrollBar::kMsgPageUpV:
    case UIScrollBar::kMsgPageDownV: {
        const int moved = m_list.Scroll(m_scrollBar, Entries(), message, int(a));
        // A scroll that moves nothing, as at either end of the list, causes no redraw.
        if (moved) Invalidate();
        return moved;
    }
    default: break;
    }
    return UIGuildWnd::SendMsg(sender, message, a, b, c, d);
}

void UIGuildListTab::OnLBtnDown(int x, int y) {
    UIGuildWnd::OnLBtnDown(x, y);
    // Clicks on the tab strip belong to the base window and must not change the selection.
    if (y <= guild_tabs::kStripBottom) return;
    const int entry = m_list.HitTest(x, y, m_w, kFirstRowTop, kRowHeight, Entries());
    if (entry == m_list.selected) return;
    m_list.selected = entry;
    Invalidate();
}

void UIGuildListTab::OnWheel(int delta) { WheelList(m_list, delta); }
