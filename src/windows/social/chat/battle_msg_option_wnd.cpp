/*
 * Shows one chat entry's on/off options as a scrolling list of switches, with a check box that
 * sets them all. A command picks the entry, and Retarget copies its options into m_flags, which
 * drawing reads; clicks change the copy and the entry together, so the two stay in step. The rest
 * is a small strip of two switches that flip flags in the window manager's layout, and the
 * functions that register the window constructors.
 */
#include "windows/social/chat/battle_msg_option_wnd.h"

#include <algorithm>

#include "data/lua/sub_chat_wnd_info.h"
#include "files/formats/bitmap_res.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/ui_folder.h"
#include "windows/social/chat/sub_chat_his_wnd.h"

namespace {

constexpr const char* kEdgeLeft = QV_BASIC_INTERFACE "itemwin_left.bmp";
constexpr const char* kEdgeRight = QV_BASIC_INTERFACE "itemwin_right.bmp";
constexpr const char* kOnPicture = QV_BASIC_INTERFACE "grp_online.bmp";
constexpr const char* kOffPicture = QV_BASIC_INTERFACE "grp_offline.bmp";
constexpr const char* kCheckOn = QV_UI_FOLDER "checkbox_1.bmp";
constexpr const char* kCheckOff = QV_UI_FOLDER "checkbox_0.bmp";
// Message-table texts: the labels of positions 1..21, the first title and
// what follows a caption in the title.
constexpr int kLabelTexts[UIBattleMsgOptionWnd::kRows] = {1291, 1277, 1278, 1279, 1280, 1281, 1282,
                                                          1283, 1284, 1285, 1286, 1287, 1288, 1331,
                                                          1549, 1618, 1619, 1620, 1622, 1623, 2365};
constexpr int kFirstTitleText = 1289, kTitleTailText = 1777;
constexpr int kEdgeStep = 8, kMaxWheelStep = 3;
constexpr uint32_t kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;

// Rounds up so that the last picture covers a partly filled step: 158 pixels in steps of 8 give 20
// pictures. A height of zero or less gives none, so a very low window draws no edge.
int CeilDiv(int a, int b) { return a <= 0 ? 0 : (a + b - 1) / b; }

} // namespace

UIBattleMsgOptionWnd::UIBattleMsgOptionWnd(UIWindowMgr& mgr) : m_mgr(mgr) {
    m_id = kWindowId;
    // The label's position is also its index in m_flags and in the entry's m_options, so the order
    // of kLabelTexts must match the stored options.
    for (int i = 0; i < kRows; ++i) m_labels[size_t(i)] = MsgStr(kLabelTexts[i]);
    m_title = MsgStr(kFirstTitleText);
}

void UIBattleMsgOptionWnd::OnCreate(int cx, int cy) {
    m_visibleRows = (cy - 38) / kRowHeight;
    m_scrollBar = new UIScrollBar;
    m_scrollBar->CreateAt(cx - 15, 14, UIScrollBar::kVertical, cy - 38);
    AddChild(m_scrollBar);
    AddBaseButton();
    AddCloseButton("");
    m_allOnCheck = new UICheckBox;
    m_allOnCheck->SetBitmapsAndLabel(kCheckOn, kCheckOff, " all on");
    m_allOnCheck->Create(70, 12);
    m_allOnCheck->Move(20, cy - 16);
    // Retarget can run before the box exists and then only sets m_allOn, so the state is taken
    // over here.
    m_allOnCheck->m_state = m_allOn ? 1 : 0;
    AddChild(m_allOnCheck);
    // Comes last because it needs both m_visibleRows and the scroll bar.
    UpdateScrollBar();
}

void UIBattleMsgOptionWnd::UpdateScrollBar() {
    if (!m_scrollBar) return;
    // With 10 visible rows the total is 22 and the first row stops at 12, which shows rows 12 to
    // 20 and one blank line.
    const int rows = kRows + 1;  // the last page ends on an empty row
    if (rows > m_visibleRows) {
        m_scrollBar->SetRange(rows - m_visibleRows, m_visibleRows, rows);
        // This is where the scroll position is kept in range; ScrollBy adds its step unchecked and
        // relies on it.
        m_firstRow = std::clamp(m_firstRow, 0, rows - m_visibleRows);
        m_scrollBar->SetPos(m_firstRow);
    } else {
        m_firstRow = 0;
    }
    m_scrollBar->Invalidate();
}

// Looks the entry up by key on each call, in the tab list or the window list, and gives null when
// the key is gone. Callers use the pointer at once and don't store it.
SUBCHATWND_INFO* UIBattleMsgOptionWnd::Entry() const {
    auto& list = m_isTab ? GetSubChatTabList() : GetSubChatWndList();
    auto it = list.find(m_entryIndex);
    return it == list.end() ? nullptr : &it->second;
}

void UIBattleMsgOptionWnd::Retarget(int index, bool isTab, int how) {
    const bool same = index == m_entryIndex && isTab == m_isTab;
    if (how == kDeleted) {
        // A separate window shown here was deleted: its key may now name
        // another window, which a click must not change.
        if (same && !isTab) m_entryIndex = -1;
        return;
    }
    // Naming the entry already shown changes nothing unless a refresh is asked for, which rereads
    // options that were changed elsewhere.
    if (same && how != kRefresh) return;
    m_entryIndex = index;
    m_isTab = isTab;
    if (const SUBCHATWND_INFO* entry = Entry(); entry && !entry->m_tabName.empty()) {
        for (int i = 0; i < kRows; ++i) m_flags[size_t(i)] = entry->m_options[size_t(i)] != 0;
        m_allOn = std::all_of(m_flags.begin(), m_flags.end(), [](bool on) { return on; });
        if (m_allOnCheck) m_allOnCheck->m_state = m_allOn ? 1 : 0;
        m_title = entry->m_tabName + MsgStr(kTitleTailText);
        Invalidate();
    }
    UpdateScrollBar();
}

// Fills the shown copy even when there is no entry to write to. Unlike a click on a row, it leaves
// the check box's own state alone.
void UIBattleMsgOptionWnd::SetAll(bool on) {
    m_flags.fill(on);
    m_allOn = on;
    if (SUBCHATWND_INFO* entry = Entry()) entry->m_options.fill(on ? 1 : 0);
    Invalidate();
}

// Turns a window point into an absolute option index, or -1 for the title strip, the space below
// the rows and the blank last line, so callers may index m_flags with any result of 0 or more.
int UIBattleMsgOptionWnd::RowAt(int x, int y) const {
    if (x < 0 || y <= 16 || y >= m_visibleRows * kRowHeight + kRowsTop) return -1;
    const int row = m_firstRow + (y - kRowsTop) / kRowHeight;
    return row < kRows ? row : -1;
}

int UIBattleMsgOptionWnd::ScrollBy(int rows) {
    const int old = m_firstRow;
    m_firstRow += rows;
    UpdateScrollBar();
    if (m_firstRow != old) Invalidate();
    // Returns the rows really moved after clamping: with 10 visible rows, a step of 3 from row 11
    // ends at 12 and returns 1.
    return m_firstRow - old;
}

// --- Mouse ---

void UIBattleMsgOptionWnd::OnMouseHover(int x, int y) {
    const int row = RowAt(x, y);
    // Redraws only when the pointer enters another row, not on each mouse move.
    if (row == m_hoverRow) return;
    m_hoverRow = row;
    Invalidate();
}

void UIBattleMsgOptionWnd::OnLBtnDown(int x, int y) {
    if (y <= 16) return UIFrameWnd::OnLBtnDown(x, y);
    m_hoverRow = RowAt(x, y);
    if (m_hoverRow >= 0) {
        SUBCHATWND_INFO* entry = Entry();
        // Without an entry the click changes no switch, though the hovered row may still have
        // moved and is redrawn below.
        if (entry) {
            const size_t row = size_t(m_hoverRow);
            m_flags[row] = !m_flags[row];
            entry->m_options[row] = m_flags[row] ? 1 : 0;
            // One switch turned off clears the all-on box, and turning on the last missing one
            // sets it.
            m_allOn = std::all_of(m_flags.begin(), m_flags.end(), [](bool on) { return on; });
            if (m_allOnCheck) m_allOnCheck->m_state = m_allOn ? 1 : 0;
        }
    }
    Invalidate();
}

// The second press of a quick pair counts as a normal click, so fast clicking toggles a switch
// each time.
void UIBattleMsgOptionWnd::OnLBtnDblClk(int x, int y) {
    if (y <= 16) UIFrameWnd::OnLBtnDown(x, y);
    else OnLBtnDown(x, y);
}

void UIBattleMsgOptionWnd::OnWheel(int delta) {
    if (kRows + 1 <= m_visibleRows || delta == 0) return;
    // Moves at most 3 rows, and less than a page in a low window, so one row stays in view: 3
    // visible rows give a step of 2.
    const int step = std::min(m_visibleRows - 1, kMaxWheelStep);
    SendMsg(this, kMsgScroll, delta > 0 ? -step : step);
}

// --- Drawing ---

void UIBattleMsgOptionWnd::OnDraw() {
    DrawBodyBox(DrawTitleBar(true, m_title.c_str()));
    if (CBitmapRes* left = UIPicture(kEdgeLeft))
        for (int i = 0, n = CeilDiv(m_h - 42, kEdgeStep); i < n; ++i) DrawBitmap(0, 19 + kEdgeStep * i, left, false);
    if (CBitmapRes* right = UIPicture(kEdgeRight))
        for (int i = 0, n = CeilDiv(m_h - 38, kEdgeStep); i < n; ++i)
            DrawBitmap(m_w - right->m_width, 17 + kEdgeStep * i, right, false);
    FillBox(18, 17, 1, m_h - 21, OpaqueColorChip(14, 6));
    DrawButtonBar(0, 0, 1);
    // Stops at kRows as well as at the page end, because the scroll range has one line more than
    // m_flags and m_labels hold.
    for (int r = m_firstRow; r < kRows && r < m_firstRow + m_visibleRows; ++r) {
        const int y = 22 + kRowHeight * (r - m_firstRow);
        if (r == m_hoverRow) {
            FillBox(25, y - 3, m_w - 40, 20, OpaqueColorChip(6, 2));
            // The white box lies one pixel inside the coloured one, which leaves a thin frame
            // around the hovered row.
            FillBox(26, y - 2, m_w - 42, 18, kWhite);
        }
        if (CBitmapRes* mark = UIPicture(m_flags[size_t(r)] ? kOnPicture : kOffPicture)) DrawBitmap(27, y, mark, true);
        TextOutWithColor(50, y, m_labels[size_t(r)].c_str(), 0, 0, 12, kBlack, false);
    }
}

// --- Messages ---

intptr_t UIBattleMsgOptionWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                       intptr_t d) {
    switch (message) {
    case kMsgCommand:
        if (a == kCmdRetarget) {
            Retarget(int(b), c != 0, int(d));
            return 0;
        }
        if (a == UIButton::kCloseButtonId) {
            m_mgr.CloseWindowById(kWindowId);
            return 0;
        }
        if (a == kCmdAllOn) {
            SetAll(b != 0);
            return 0;
        }
        break;
    // Limits the request before it is narrowed to int, so a huge value can't wrap or overflow
    // m_firstRow.
    case kMsgScroll: return ScrollBy(int(std::clamp<intptr_t>(a, -kRows, kRows)));
    // A page is one row short of the visible count, so a row of the old page stays in sight.
    case kMsgPageBack: return ScrollBy(-(m_visibleRows - 1));
    case kMsgPageForward: return ScrollBy(m_visibleRows - 1);
    default: break;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

// --- The mini strip ---

namespace {

constexpr const char* kSwitchOneOn = QV_BASIC_INTERFACE "st_a.tga";
constexpr const char* kSwitchOneOff = QV_BASIC_INTERFACE "st_b.tga";
constexpr const char* kSwitchTwoOn = QV_BASIC_INTERFACE "bt_a.tga";
constexpr const char* kSwitchTwoOff = QV_BASIC_INTERFACE "bt_b.tga";

} // namespace

UISubChatMiniWnd::UISubChatMiniWnd(UIWindowMgr& mgr) : m_mgr(mgr) { m_id = kWindowId; }

// Ignores the requested size: the strip is two 32-pixel pictures side by side.
void UISubChatMiniWnd::OnCreate(int, int) { Resize(64, 32); }

void UISubChatMiniWnd::OnDraw() {
    ClearDC(kColorKey);
    if (CBitmapRes* one = UIPicture(m_mgr.m_layout.onStSubChat ? kSwitchOneOn : kSwitchOneOff)) DrawBitmap(0, 0, one, true);
    if (CBitmapRes* two = UIPicture(m_mgr.m_layout.onBtSubChat ? kSwitchTwoOn : kSwitchTwoOff)) DrawBitmap(32, 0, two, true);
}

void UISubChatMiniWnd::Press(int button) {
    // Button 0 picks the first flag and any other number the second. The reference changes the
    // manager's layout itself, which OnDraw reads, so the strip keeps no state of its own.
    uint8_t& flag = button == 0 ? m_mgr.m_layout.onStSubChat : m_mgr.m_layout.onBtSubChat;
    flag = flag ? 0 : 1;
    Invalidate();
}

void UISubChatMiniWnd::OnLBtnDown(int x, int) { Press(x > 0 && x <= 32 ? 0 : 1); }

intptr_t UISubChatMiniWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    if (message == kMsgCommand && a == kCmdCorner) {
        // The command gives the lower left corner, so the strip's height is taken off: c = 600
        // puts the top at 568.
        Move(int(b), int(c) - 32);
        return 0;
    }
    if (message == kMsgCommand && a == kCmdPress) {
        Press(int(b));
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

// --- Registration ---

void RegisterSubChatWindows(UIWindowMgr& mgr) {
    // The constructors hold the manager by reference, so it must outlive their registration.
    RegisterWindowConstructor(UIBattleMsgOptionWnd::kWindowId,
                              [&mgr](int) -> UIWindow* { return new UIBattleMsgOptionWnd(mgr); });
    RegisterWindowConstructor(UISubChatMiniWnd::kWindowId, [&mgr](int) -> UIWindow* { return new UISubChatMiniWnd(mgr); });
    for (int id : {window_ids::kSubChatHisWnd, window_ids::kSubChatHis2Wnd})
        RegisterWindowConstructor(id, [&mgr](int made) -> UIWindow* {
            // Both history ids share one class, so the id being made is passed on to tell the
            // windows apart. They start without an entry.
            return new UISubChatHisWnd(mgr, UISubChatHisWnd::kNoEntry, made);
        });
}

// An id added to RegisterSubChatWindows belongs here too, or its constructor stays registered with
// a reference to the manager.
void UnregisterSubChatWindows() {
    for (int id : {window_ids::kBattleMsgFilterWnd, window_ids::kSubChatMiniWnd, window_ids::kSubChatHisWnd,
                   window_ids::kSubChatHis2Wnd})
        UnregisterWindowConstructor(id);
}
