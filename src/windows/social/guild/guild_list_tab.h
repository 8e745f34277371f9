#pragma once
// The read-only list tabs (expelled members, totals): a table over the
// body, a column of labels per row, the common list scrolling and
// selection, and nothing to press but the close button. They read the
// guild's list directly when drawing.
#include <vector>

#include "windows/social/guild/guild_wnd.h"

class UIScrollBar;
class UIStaticText;

namespace guild_lists {

constexpr int kRowHeight = 19, kFirstRowTop = 65;

} // namespace guild_lists

class UIGuildListTab : public UIGuildWnd {
public:
    UIGuildListTab(UIWindowMgr& manager, int visibleRows) : UIGuildWnd(manager), m_visibleRows(visibleRows) {}

    void OnLBtnDown(int x, int y) override;
    void OnWheel(int delta) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    int ScrollPos() const { return m_list.scrollPos; }
    int Selected() const { return m_list.selected; }

protected:
    // The number of entries in the guild's list.
    virtual int Entries() const = 0;
    // The scroll bar and state; after the tab's requests.
    void CreateList();
    void UpdateBar();

    guild_tabs::ListState m_list;
    UIScrollBar* m_scrollBar = nullptr;
    int m_visibleRows;
};
