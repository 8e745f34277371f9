/*
 * Shows the session's chat commands in two columns, with one session table behind each of two
 * tabs, and runs the command that is clicked. Entries are looked up by index whenever they are
 * needed, so drawing, hit testing and scrolling all depend on the current tab and on m_firstRow,
 * which counts rows of two entries. Scroll messages go through ScrollBy to UpdateScrollRange,
 * which clamps m_firstRow and brings the scroll bar into line. Mouse handlers share m_hoverIndex,
 * where -1 means no entry.
 */
#include "windows/hud/command_list_wnd.h"

#include <algorithm>

#include "data/lua/lua_function_check.h"
#include "files/formats/bitmap_res.h"
#include "render/text/language_values.h"
#include "session/session.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/controls/ui_tab.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"

namespace {

constexpr const char* kEdgeLeft = QV_BASIC_INTERFACE "itemwin_left.bmp";
constexpr const char* kEdgeRight = QV_BASIC_INTERFACE "itemwin_right.bmp";
constexpr const char* kSwitchOn = QV_BASIC_INTERFACE "grp_online.bmp";
constexpr const char* kSwitchOff = QV_BASIC_INTERFACE "grp_offline.bmp";
constexpr const char* kHelpFunction = "l_GetCmdHelpMsg";
constexpr int kTabWidth = 20, kTabHeight = 89, kTabCount = 2, kTabPictures = 1;
constexpr int kBarInset = 15, kBarTop = 14, kFrameRows = 38;  // title bar and button bar
// A scroll request moves at most this many rows (the first row stays an int).
constexpr int kMaxRowStep = 1 << 20;
constexpr int kMaxWheelStep = 3, kPointerCursor = 2, kEdgeStep = 8;
constexpr int kFontHeight = 12, kServiceWithPortuguese = 12;
constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF;

// Rounds up so that a last, partly needed strip is still drawn: 20 pixels in steps of 8 give 3.
// Zero or negative lengths give 0, and the drawing loops then do nothing.
int CeilDiv(int a, int b) { return a <= 0 ? 0 : (a + b - 1) / b; }

} // namespace

// A missing tab control, or any state other than 1, counts as tab 0.
int UICommandListWnd::Tab() const { return m_tab && m_tab->m_state == 1 ? 1 : 0; }

int UICommandListWnd::EntryCount() const {
    return int(Tab() == 0 ? g_session.m_commandListTable2.size() : g_session.m_commandListRows.size());
}

// An index out of range yields a default entry. On tab 0 a row that is not a switch gets the value
// 0 and so draws the "off" mark; tab 1 rows have no switch state and carry -1.
UICommandListWnd::Entry UICommandListWnd::EntryOf(int index) const {
    if (index < 0 || index >= EntryCount()) return {};
    if (Tab() == 0) {
        const COMMAND_LIST_ROW& row = g_session.m_commandListTable2[size_t(index)];
        return {row.m_text, row.m_commandId, row.m_switch.IsSwitch() ? row.m_switch.Value() : 0};
    }
    const CHAT_COMMAND_INFO& row = g_session.m_commandListRows[size_t(index)];
    return {row.text ? row.text : "", row.id, -1};
}

void UICommandListWnd::OnCreate(int cx, int cy) {
    m_tab = new UITab;
    m_tab->Create(kTabWidth, kTabHeight);
    m_tab->m_tabCount = kTabCount;
    m_tab->m_style = kTabPictures;
    m_tab->Move(0, kTop);
    m_tab->SendMsg(this, UITab::kMsgSelect, 0);
    AddChild(m_tab);
    m_scrollBar = new UIScrollBar;
    m_scrollBar->CreateAt(cx - kBarInset, kBarTop, UIScrollBar::kVertical, cy - kFrameRows);
    AddChild(m_scrollBar);
    AddBaseButton();
    AddCloseButton("Alt+Y");
    // Has to be set before UpdateScrollRange, which compares it with the number of rows.
    m_visibleRows = (cy - kFrameRows) / kRowHeight;
    UpdateScrollRange();
}

void UICommandListWnd::UpdateScrollRange() {
    if (!m_scrollBar) return;
    // An odd last entry still takes a whole row: 7 entries make 4 rows, and with 3 visible the
    // first row can be at most 1.
    const int total = (EntryCount() + 1) / 2;
    int most = total - m_visibleRows;
    m_canScroll = most > 0 ? 1 : 0;
    if (most < 0) most = 0;
    if (m_canScroll) {
        m_scrollBar->SetRange(most, m_visibleRows, total);
        // Callers may leave m_firstRow out of range, after a scroll or a change to a shorter
        // table; this clamp makes it valid again.
        m_firstRow = std::clamp(m_firstRow, 0, most);
        m_scrollBar->SetPos(m_firstRow);
    } else {
        m_firstRow = 0;
        m_scrollBar->SetRange(0, m_visibleRows, total);
    }
    m_scrollBar->Invalidate();
}

int UICommandListWnd::EntryAt(int x, int y) const {
    if (x < 0 || x >= m_w || y < kTop || y >= m_visibleRows * kRowHeight + kTop) return -1;
    const int columnWidth = std::max(m_w / 2, 1);
    // An odd width leaves a pixel over: at 281 the halves are 140, and x = 280 divides to 2, so
    // the minimum keeps it in the last column.
    const int column = std::min(x / columnWidth, kColumns - 1);
    const int row = (y - kTop) / kRowHeight;
    // Widened so that the doubling cannot overflow an int. First row 3, second visible row and
    // right column give 6 + 2 + 1 = 9.
    const long long index = 2LL * m_firstRow + 2LL * row + column;
    return index < EntryCount() ? int(index) : -1;
}

void UICommandListWnd::SetHover(int index) {
    if (index == m_hoverIndex) return;
    m_hoverIndex = index;
    Invalidate();
}

void UICommandListWnd::OnLBtnDown(int x, int y) {
    if (y < kTop) return UIFrameWnd::OnLBtnDown(x, y);
    // Hit-tests the press itself, so the command run is the one under the pointer even if no hover
    // came before.
    SetHover(EntryAt(x, y));
    if (m_hoverIndex < 0) return;
    IWindowServices* services = GetWindowServices();
    if (!services) return;
    services->SendModeMsg(kModeMsgRunCommand, EntryOf(m_hoverIndex).commandId, 0);
    Invalidate();
    // The command may have switched something the detail-level window shows.
    if (UIWindow* detail = services->FindWindowById(kDetailLevelWnd)) detail->SendMsg(this, kMsgRefreshSwitches);
}

void UICommandListWnd::OnLBtnDblClk(int x, int y) {
    // On the title bar a double click counts as a press; on the entries it does nothing, so it
    // does not run the command again.
    if (y < kTop) UIFrameWnd::OnLBtnDown(x, y);
}

void UICommandListWnd::OnMouseHover(int x, int y) {
    SetHover(EntryAt(x, y));
    if (m_hoverIndex < 0) return;
    IWindowServices* services = GetWindowServices();
    if (!services) return;
    services->SetCursorAction(kPointerCursor);
    const Entry entry = EntryOf(m_hoverIndex);
    // Only the kSwitchHelpCommand row of tab 0 passes its real switch value to the help function;
    // all others pass -1.
    const int value = Tab() == 0 && entry.commandId == kSwitchHelpCommand ? entry.switchValue : -1;
    // Data without the help function shows no help (and no error per frame).
    if (!HasLuaFunction(g_session.m_luaBridge, kHelpFunction)) return;
    std::string help;
    // The signature passes a string and an integer and takes one string back. A failed call or an
    // empty text shows no balloon.
    if (!g_session.m_luaBridge.CallByName(kHelpFunction, "sd>s", entry.text, value, &help) || help.empty()) return;
    // Dividing and multiplying back snaps the balloon to a grid of kRowHeight, so it moves in
    // steps and does not follow every pixel of the mouse.
    int bx = (x - 40) / kRowHeight * kRowHeight + 40, by = (y - kTop) / kRowHeight * kRowHeight + 1;
    ClientToScreen(&bx, &by);
    services->ShowHelpBalloon(help.c_str(), bx, by, kWhite);
}

void UICommandListWnd::OnWheel(int delta) {
    if (!m_canScroll) return;
    // Leaves at least one old row in view: 10 visible rows scroll by 3, but 3 visible rows only by
    // 2. A negative delta moves down the list.
    const int step = std::min(m_visibleRows - 1, kMaxWheelStep);
    SendMsg(this, kMsgLine, delta < 0 ? step : -step);
}

// Returns the rows really moved after clamping. From row 4 with a limit of 5, a request for 3
// gives 7, is clamped to 5 and returns 1.
int UICommandListWnd::ScrollBy(int delta) {
    const int old = m_firstRow;
    m_firstRow += delta;
    if (m_firstRow != old) {
        UpdateScrollRange();
        Invalidate();
    }
    return m_firstRow - old;
}

intptr_t UICommandListWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                   intptr_t d) {
    switch (message) {
    case kMsgCommand:
        if (a == UIButton::kCloseButtonId)
            if (IWindowServices* services = GetWindowServices()) services->CloseWindowById(kWindowId);
        return 0;
    // Clamped before the cast, because intptr_t can be wider than int and would otherwise be cut
    // to an unrelated number.
    case kMsgLine: return ScrollBy(int(std::clamp<intptr_t>(a, -kMaxRowStep, kMaxRowStep)));
    case kMsgPageUp: return ScrollBy(-(m_visibleRows - 1));
    case kMsgPageDown: return ScrollBy(m_visibleRows - 1);
    // The hover index refers to the previous tab's table, so it is dropped as well.
    case kMsgTabChanged:
        // The other tab has its own rows: the range follows them.
        m_hoverIndex = -1;
        UpdateScrollRange();
        Invalidate();
        return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void UICommandListWnd::DrawEdges() {
    if (CBitmapRes* left = UIPicture(kEdgeLeft))
        for (int i = 0, n = CeilDiv(m_h - 42, kEdgeStep); i < n; ++i) DrawBitmap(0, 19 + kEdgeStep * i, left, false);
    if (CBitmapRes* right = UIPicture(kEdgeRight))
        for (int i = 0, n = CeilDiv(m_h - kFrameRows, kEdgeStep); i < n; ++i)
            DrawBitmap(m_w - right->m_width, kTop + kEdgeStep * i, right, false);
    FillBox(18, kTop, 1, m_h - 21, OpaqueColorChip(14, 6));
}

void UICommandListWnd::DrawEntries() {
    const int w = (m_w - 40) / 2;
    const int first = 2 * m_firstRow, count = EntryCount();
    // k runs along the rows, its parity choosing the column: k = 5 is the right column of the
    // third visible row.
    for (int k = 0; k < 2 * m_visibleRows && first + k < count; ++k) {
        const Entry entry = EntryOf(first + k);
        const int x = w * (k % 2), y = kRowHeight * (k / 2);
        if (first + k == m_hoverIndex) {
            // The second box is one pixel smaller on each side, which leaves the first showing as
            // a thin frame around the hovered entry.
            FillBox(x + 25, y + 19, w, kRowHeight, OpaqueColorChip(6, 2));
            FillBox(x + 26, y + 20, w - 2, kRowHeight - 2, 0xFF000000u | kWhite);
        }
        // Without a switch mark the text starts 10 pixels further left than on tab 0.
        if (Tab() == 1) {
            TextOutWithColor(x + 40, y + 22, entry.text.c_str(), 0, 0, kFontHeight, kBlack, false);
            continue;
        }
        if (CBitmapRes* mark = UIPicture(entry.switchValue ? kSwitchOn : kSwitchOff))
            DrawBitmap(x + 27, y + 22, mark, true);
        TextOutWithColor(x + 50, y + 22, entry.text.c_str(), 0, 0, kFontHeight, kBlack, false);
    }
}

void UICommandListWnd::OnDraw() {
    // The title bar gets an empty title because the shadowed text is drawn separately below. The
    // entries come last so that the body and edges do not cover them.
    DrawBodyBox(DrawTitleBar(false, ""));
    DrawEdges();
    DrawButtonBar(0, 0, 1);
    const char* title = g_serviceType == kServiceWithPortuguese ? "Lista de Comandos" : "Command List";
    TextOutWithShadow(17, 2, title, 0, kBlack, kWhite, 0, kFontHeight);
    DrawEntries();
}

void RegisterCommandListWnd() {
    RegisterWindowConstructor(UICommandListWnd::kWindowId, [](int) -> UIWindow* { return new UICommandListWnd; });
}

void UnregisterCommandListWnd() { UnregisterWindowConstructor(UICommandListWnd::kWindowId); }
