/*
 * Holds what the guild tabs share: the tab strip, data requests, the saved layout, scrolling,
 * table drawing and the pop-up menu. Each tab is a window of its own, so switching closes the open
 * one and opens another, and the layout record carries position and tab number across. A tab's
 * OnCreate calls CreateTabs and PostTabRequests; its messages come to SendMsg here when it does
 * not handle them itself. Scrolling goes through ListState, which keeps the position and the bar
 * in step.
 */
#include "windows/social/guild/guild_wnd.h"

#include <algorithm>

#include "data/tables/guild_info.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/controls/ui_static_text.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/text_walk.h"
#include "ui/window/window_services.h"

namespace guild_tabs {

namespace {

// The tab labels are consecutive messages from here on, in tab order.
constexpr int kFirstTabText = 340;
constexpr int kLabelWidth = 62, kLabelHeight = 15, kLabelX = 3, kLabelY = 22;
constexpr int kMsgMenuAdd = 31, kMsgMenuTarget = 83, kMsgMenuFit = 30;

} // namespace

// Clamped at both ends, so a click right of the last tab counts as the last tab.
int TabAt(int x) { return std::clamp(x / kTabWidth, 0, kTabCount - 1); }

// Tabs 0 and 3 are open to everybody, the others need their bit: rights 0x11 open tabs 0, 1, 3 and
// 4. A mask of -1 has all bits set, so tabs 0 to 5 pass. Tab 6 is refused and cannot be reached
// through SwitchTab.
bool TabAllowed(int tab, int32_t rights) {
    switch (tab) {
    case 0:
    case 3: return true;
    case 1: return (rights & 0x01) != 0;
    case 2: return (rights & 0x02) != 0;
    case 4: return (rights & 0x10) != 0;
    case 5: return (rights & 0x80) != 0;
    default: return false;
    }
}

// Kinds are not tab numbers: tab 0 needs two kinds, tab 6 asks for kind 5, and tab 5 asks for
// nothing.
std::vector<int> TabRequestKinds(int tab) {
    switch (tab) {
    case 0: return {0, 1};
    case 1: return {1};
    case 2: return {2};
    case 3: return {3};
    case 4: return {4};
    case 6: return {5};
    default: return {};
    }
}

void ListState::UpdateBar(UIScrollBar* bar, int entries) {
    const int per = std::max(perRow, 1);
    // Rounds up, so a part-filled last row counts: 7 entries at 2 per row make (7 + 1) / 2 = 4
    // rows.
    const int rows = (std::max(entries, 0) + per - 1) / per;
    if (rows > visibleRows) {
        // The last position still fills the view: 20 rows with 12 visible allow 0 to 8.
        scrollPos = std::clamp(scrollPos, 0, rows - visibleRows);
        canScroll = true;
        if (bar) bar->SetRange(rows - visibleRows, visibleRows, rows);
    } else {
        scrollPos = 0;
        canScroll = false;
        if (bar) bar->SetRange(0, visibleRows, rows);
    }
    if (bar) {
        bar->SetPos(scrollPos);
        bar->Invalidate();
    }
}

// Returns how far the list really moved, after UpdateBar has clamped it. With 20 rows, 12 visible
// and position 7, a page down adds 11, is cut back to 8 and returns 1. A page is one row less than
// the view, so one row stays in sight.
int ListState::Scroll(UIScrollBar* bar, int entries, int message, int a) {
    int step = 0;
    if (message == UIScrollBar::kMsgLineV) step = a;
    else if (message == UIScrollBar::kMsgPageUpV) step = -(visibleRows - 1);
    else if (message == UIScrollBar::kMsgPageDownV) step = visibleRows - 1;
    const int before = scrollPos;
    scrollPos += step;
    UpdateBar(bar, entries);
    return scrollPos - before;
}

int ListState::HitTest(int x, int y, int width, int firstTop, int rowHeight, int entries) const {
    // Leaves out the left border and the strip at the right edge. The height check also keeps the
    // division below from dividing by zero.
    if (x <= 3 || x > width - 14 || rowHeight <= 0) return -1;
    if (y < firstTop || y >= firstTop + visibleRows * rowHeight) return -1;
    const int entry = scrollPos + (y - firstTop) / rowHeight;
    return entry >= 0 && entry < entries ? entry : -1;
}

std::string CutToBytes(const std::string& text, int maxBytes) {
    if (maxBytes <= 0) return {};
    if (int(text.size()) <= maxBytes) return text;
    const char* start = text.c_str();
    const char* cut = start;
    // `cut` trails at the last character start within the limit, so no character is split:
    // two-byte characters and a limit of 5 give starts 0, 2 and 4, and 4 bytes are kept.
    for (const char* p = start; p - start <= maxBytes && *p; p = NextTextChar(p)) cut = p;
    return std::string(start, size_t(cut - start));
}

// Reads the leading digits and limits the result to 0 to 100: "7a" gives 7, "250" gives 100, and
// an empty text or "-5" gives 0.
int ShareFromText(const std::string& text) {
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        // Capping at each digit keeps a long run of digits from overflowing the int.
        value = std::min(value * 10 + (c - '0'), 1000);
    }
    return std::clamp(value, 0, 100);
}

} // namespace guild_tabs

using namespace guild_tabs;

// --- Creation and requests ---

void UIGuildWnd::CreateTabs() {
    // A second call does nothing, so labels and close button are not made twice.
    if (m_tabLabels[0]) return;
    // While the mask is -1 the rights are asked for.
    if (g_guildInfo.m_tabMask == -1) PostModeMsg(kModeAskRights);
    for (int i = 0; i < kLabelledTabs; ++i) {
        auto* label = new UIStaticText;
        label->Create(kLabelWidth, kLabelHeight);
        label->Move(kLabelX + kTabWidth * i, kLabelY);
        AddChild(label);
        label->SetTextEllipsis(MsgStr(kFirstTabText + i));
        m_tabLabels[i] = label;
    }
    AddCloseButton("Alt+G");
}

void UIGuildWnd::PostTabRequests() {
    // As long as the master's name is empty, kind 0 is requested too, whichever tab opens.
    if (g_guildInfo.m_masterName.empty()) PostModeMsg(kModeAskData, 0);
    const int tab = GetTabIndex();
    for (int kind : TabRequestKinds(tab)) {
        // The totals tab (kind 5) and the notice tab keep no flag.
        if (kind < 5) g_guildInfo.m_requested[kind] = 1;
        PostModeMsg(kModeAskData, kind);
    }
}

void UIGuildWnd::PostModeMsg(int message, intptr_t a, intptr_t b) {
    if (IWindowServices* services = GetWindowServices()) services->SendModeMsg(message, a, b);
}

void UIGuildWnd::PostModeMsg3(int message, intptr_t a, intptr_t b, intptr_t c) {
    if (IWindowServices* services = GetWindowServices()) services->SendModeMsg3(message, a, b, c);
}

// --- Messages ---

intptr_t UIGuildWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgLayout: TakeLayout(reinterpret_cast<GUILDWNDINFO*>(a)); return 0;
    case kMsgRefresh: InvalidateAll(); return 0;
    case kMsgSwitchTab: SwitchTab(int(a)); return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// Keeps the pointer, not a copy, because SaveLayout writes back through it; the record must stay
// alive while it is set. A record that does not fit the screen is reset in place before its
// position is used.
void UIGuildWnd::TakeLayout(GUILDWNDINFO* record) {
    m_layout = record;
    if (!record) return;
    if (!record->IsValid(m_mgr.m_screenWidth, m_mgr.m_screenHeight))
        record->SetDefault(m_mgr.m_screenWidth, m_mgr.m_screenHeight);
    Move(record->x, record->y);
}

void UIGuildWnd::SaveLayout() {
    if (!m_layout) return;
    m_layout->Set(m_x, m_y, m_w, m_h);
    m_layout->curTab = GetTabIndex();
}

void UIGuildWnd::SwitchTab(int tab) {
    // Refused tabs leave the open window untouched.
    if (!TabAllowed(tab, g_guildInfo.m_tabMask)) return;
    // Relies on the page ids following each other in tab order.
    const int id = window_ids::kGuildInfoPageWnd + tab;
    // A tab whose class is not built yet stays where it is: the manager
    // notes the id as not built, and the open tab keeps the frame.
    if (!HasWindowConstructor(id)) {
        m_mgr.OpenWindowById(id);
        return;
    }
    UIWindowMgr& mgr = m_mgr;  // this window goes with the close
    mgr.CloseWindowById(window_ids::kGuildWnd);
    mgr.OpenWindowById(id);
}

// --- Mouse and drawing ---

void UIGuildWnd::OnLBtnDown(int x, int y) {
    if (y < kStripTop) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    if (y > kStripBottom) return;
    const int tab = TabAt(x);
    // Sent as a message, so a tab's own SendMsg sees it first. The window may be closed on return,
    // so nothing may follow here.
    if (tab != GetTabIndex()) SendMsg(this, kMsgSwitchTab, tab);
}

void UIGuildWnd::DrawTabs(int active) {
    FillBox(0, kStripTop, m_w, 24, OpaqueColorChip(10, 2));
    // The active tab has the same colour as the body below it, so the two look joined.
    for (int i = 0; i < kLabelledTabs; ++i)
        FillBox(1 + kTabWidth * i, 18, 64, 23, i == active ? OpaqueColorChip(2, 2) : OpaqueColorChip(14, 6));
}

void UIGuildWnd::OnDraw() {
    DrawTabs(GetTabIndex());
    DrawTitleBar(false, "");
    // The darker or lighter edge comes from two fills: the second is one pixel narrower on each
    // side and leaves the first showing as a border.
    FillBox(0, kStripBottom, m_w, m_h - kStripBottom, OpaqueColorChip(14, 6));
    FillBox(1, kStripBottom, m_w - 2, m_h - kStripBottom, OpaqueColorChip(2, 2));
    DrawButtonBar(2, m_w, 1);
}

void UIGuildWnd::DrawTable(const std::vector<int>& widths, const std::vector<int>& headers, int fillHeight) {
    FillBox(4, 45, m_w - 22, fillHeight, OpaqueColorChip(14, 6));
    std::vector<int> columnX;
    // `x` sums the widths and `i` adds one pixel of gap per column: widths 151 and 82 put the
    // first two columns at 5 and 157.
    for (size_t i = 0, x = 5; i < widths.size(); x += size_t(widths[i]), ++i) columnX.push_back(int(x + i));
    // The first of the twelve bands, at y 46, lies under the headers; the next starts at 65.
    for (int k = 0; k < 12; ++k)
        for (size_t i = 0; i < widths.size(); ++i) FillBox(columnX[i], 46 + 19 * k, widths[i], 18, OpaqueColorChip(2, 2));
    for (size_t i = 0; i < widths.size() && i < headers.size(); ++i)
        TextOutWithColor(columnX[i] + 3, 49, MsgStr(headers[i]), 0, 0, 12, 0xFF000000, false);
}

UIStaticText* UIGuildWnd::AddRowLabel(int w) {
    auto* label = new UIStaticText;
    label->Create(w, 15);
    // Stays out of sight until a tab's drawing moves it to its row.
    label->Move(-200, -200);
    AddChild(label);
    return label;
}

UIBitmapButton* UIGuildWnd::AddStateButton(const char* normal, const char* hover, const char* pressed, int id, int x,
                                           int y) {
    auto* button = new UIBitmapButton;
    button->SetBitmapName(normal, UIBitmapButton::kNormal);
    button->SetBitmapName(hover, UIBitmapButton::kHover);
    button->SetBitmapName(pressed, UIBitmapButton::kPressed);
    // The size comes from the bitmaps, so their names have to be set first.
    button->Create(button->m_bitmapWidth, button->m_bitmapHeight);
    button->Move(x, y);
    button->m_id = id;
    AddChild(button);
    return button;
}

void UIGuildWnd::WheelList(const ListState& list, int delta) {
    if (!list.canScroll) return;
    // Moves three rows, or fewer in a short view so that one row stays in sight. The step goes
    // through SendMsg, so a tab that handles scrolling itself can move its controls too.
    const int step = std::min(list.visibleRows - 1, 3);
    SendMsg(this, UIScrollBar::kMsgLineV, delta < 0 ? step : -step);
}

// --- The pop-up menu ---

void UIGuildWnd::OpenMenu(const std::vector<UIMenuItem>& entries, int screenX, int screenY) {
    // Closes an open menu first, even if there are no entries for a new one.
    m_mgr.CloseWindowById(window_ids::kMenuWnd);
    if (entries.empty()) return;
    UIWindow* menu = m_mgr.OpenWindowById(window_ids::kMenuWnd);
    if (!menu) return;
    for (const UIMenuItem& entry : entries)
        menu->SendMsg(this, kMsgMenuAdd, reinterpret_cast<intptr_t>(entry.text.c_str()));
    // The tab answers under its own id (59 names the frame as a whole).
    menu->SendMsg(this, kMsgMenuTarget, window_ids::kGuildInfoPageWnd + GetTabIndex());
    // The menu is fitted after its entries are added, and its size is then used to keep it on
    // screen: at width 800, a menu 100 wide opened at x 750 lands at 700, not 751.
    menu->SendMsg(this, kMsgMenuFit);
    const int x = std::min(screenX + 1, m_mgr.m_screenWidth - menu->m_w);
    const int y = std::min(screenY + 1, m_mgr.m_screenHeight - menu->m_h);
    menu->Move(x, y);
}
