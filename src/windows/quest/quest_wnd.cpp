/*
 * Shows the session's quest list as scrollable rows, filtered by the current tab and shifted by
 * m_startRow. Drawing and picking walk the list through the same filter, so the row under the
 * mouse is the row that was painted. Messages drive the window: a change of tab, height or quest
 * list has to end in UpdateRange, which brings the scroll position back into bounds. The layout
 * record received by message is kept and written back by SaveLayout.
 */
#include "windows/quest/quest_wnd.h"

#include <algorithm>
#include <cstdio>

#include "data/items/item_tables.h"
#include "session/session.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_resizer.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/controls/ui_static_text.h"
#include "ui/controls/ui_tab.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/window_layout.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"
#include "windows/items/title_bar_fold.h"
#include "windows/quest/quest_display.h"
#include "windows/quest/quest_wnd_neighbours.h"

namespace {

constexpr int kFontKind = 0, kFontHeight = 12, kTextX = 100, kIconX = 40;
constexpr int kTabStyle = 2, kTabWidth = 20, kTabHeight = 94, kTabY = 17;
constexpr int kBorderStep = 8, kLeftBorderY = 99;
constexpr uint32_t kSelected = 0xFFC8C8C8, kActiveShadow = 0x969696, kActive = 0x000000;
constexpr uint32_t kHeldShadow = 0xC8C8C8, kHeld = 0x464646;

// Visits the tab's quests in list order until visit returns false. OnDraw and PickRow both count
// rows with it, so a filter applied in just one of them would make clicks hit the wrong quest.
template <class Visit>
void ForEachOnTab(int tab, Visit visit) {
    for (const QUEST_STATE_INFO& quest : g_session.m_questList)
        if (quest_rows::TabShows(tab, quest) && !visit(quest)) return;
}

} // namespace

namespace quest_rows {

// With 4 rows, y 65 gives (65 - 20) / 40 = 1. A y above the first row yields 0 and one below the
// last yields 3. The inner max keeps the clamp bounds in order when rows is 0.
int RowAt(int y, int rows) { return std::clamp((y - kFirstRowY) / kRowHeight, 0, std::max(rows - 1, 0)); }

// Tests by exclusion: a quest whose state is neither 0 nor 1 passes on tabs 0 and 1 alike.
bool TabShows(int tab, const QUEST_STATE_INFO& quest) {
    switch (tab) {
    case 0: return quest.m_isActive != 0;
    case 1: return quest.m_isActive != 1;
    default: return true;
    }
}

int TabCount(int tab) {
    int count = 0;
    for (const QUEST_STATE_INFO& quest : g_session.m_questList)
        if (tab == 2 || quest.m_isActive == (tab == 0 ? 1 : 0)) ++count;
    return count;
}

// The fallback needs at most 35 characters with two full-length ints, so it fits the 64-byte
// buffer.
std::string RowText(const QUEST_STATE_INFO& quest) {
    if (const char* name = GetQuestDisplayInfo(int32_t(quest.m_questId)).m_text[0]) return name;
    char line[64];
    std::snprintf(line, sizeof line, "ID=%d , active=%d", int(quest.m_questId), int(quest.m_isActive));
    return line;
}

} // namespace quest_rows

// Builds the controls, then lets PlaceControls put them where the window's size wants them. The
// tab strip is the exception: it is placed here for good, as it hangs on the left edge and does
// not follow a resize.
void UIQuestWnd::OnCreate(int cx, int cy) {
    m_resizer = new UIResizer;
    m_resizer->Create(item_grid::kResizerSize, item_grid::kResizerSize);
    m_resizer->SetType(kResizeKind);
    m_resizer->SetBitmap(QV_UI_FOLDER "btn_resize.bmp");
    m_resizer->SetColors(kColorKey, kColorKey);
    AddChild(m_resizer);

    m_tab = new UITab;
    m_tab->Create(kTabWidth, kTabHeight);
    m_tab->m_style = kTabStyle;
    m_tab->m_tabCount = 3;
    m_tab->Move(0, kTabY);
    AddChild(m_tab);

    m_scrollBar = new UIScrollBar;
    m_scrollBar->CreateAt(cx - 15, 17, UIScrollBar::kVertical, cy - 46);
    AddChild(m_scrollBar);

    m_baseButton = AddBaseButton();
    m_minimizeButton = AddMinimizeButton("Ctrl+U");
    m_closeButton = AddCloseButton("Alt+U");
    m_viewButton = AddPictureButton(*this, "btn_view", kCmdView, cx - 107, cy - 24);
    m_listCloseButton = AddPictureButton(*this, "btn_close", kCmdClose, cx - 61, cy - 24);

    m_displayCheck = new UICheckBox;
    m_displayCheck->SetBitmaps(QV_BASIC_INTERFACE "grp_online.bmp", QV_BASIC_INTERFACE "grp_offline.bmp");
    m_displayCheck->Create(100, 20);
    m_displayCheck->m_id = kCmdDisplay;
    // The box shows the display's switch as it stands.
    m_displayCheck->m_state = g_session.m_isQuestDisplayOn ? 1 : 0;
    AddChild(m_displayCheck);
    m_displayLabel = new UIStaticText;
    m_displayLabel->Create(90, 15);
    m_displayLabel->SetText(MsgStr(kDisplayLabelMsg));
    AddChild(m_displayLabel);

    // The unfolded height, kept apart from m_h so that folding to the title bar does not lose it.
    // The row count must be set before the re-read message below, because UpdateRange works from
    // it: a height of 206 gives (206 - 40) / 40 = 4 rows.
    m_orgHeight = cy;
    m_rows = (cy - 40) / 40;
    m_cols = 1;
    PlaceControls();
    SendMsg(this, kMsgReread);
}

// Ties the controls to the right and bottom edges, so it has to run again after a size change.
// Controls not yet created are skipped, and the scroll bar stays at least 1 pixel long in a window
// of 46 pixels or less.
void UIQuestWnd::PlaceControls() {
    if (m_resizer) m_resizer->Move(m_w - 15, m_h - 15);
    if (m_scrollBar) {
        m_scrollBar->Move(m_w - 15, 17);
        m_scrollBar->Resize(m_scrollBar->m_w, std::max(m_h - 46, 1));
    }
    if (m_baseButton) m_baseButton->Move(3, 3);
    if (m_minimizeButton) m_minimizeButton->Move(m_w - 28, 3);
    if (m_closeButton) m_closeButton->Move(m_w - 14, 3);
    if (m_viewButton) m_viewButton->Move(m_w - 107, m_h - 24);
    if (m_listCloseButton) m_listCloseButton->Move(m_w - 61, m_h - 24);
    if (m_displayCheck) m_displayCheck->Move(20, m_h - 38);
    if (m_displayLabel) m_displayLabel->Move(37, m_h - 34);
}

// Stores the current height and the unfolded height separately; a difference between them is how
// the layout message later recognises a folded window. Without a record from that message there is
// nothing to write to.
void UIQuestWnd::SaveLayout() {
    if (!m_layout) return;
    m_layout->Set(m_x, m_y, m_w, m_h);
    m_layout->orgHeight = m_orgHeight;
    m_layout->curTab = m_curTab;
}

// Ten quests in 4 visible rows leave an excess of 6, so m_startRow may run from 0 to 6. When the
// list shrinks, the clamp pulls the view back to the last full page; a list that fits goes back to
// row 0.
void UIQuestWnd::UpdateRange() {
    const int count = quest_rows::TabCount(m_curTab);
    const int excess = count - m_rows;
    if (excess > 0) {
        m_canScroll = 1;
        if (m_scrollBar) m_scrollBar->SetRange(excess, m_rows, count);
        m_startRow = std::clamp(m_startRow, 0, excess);
    } else {
        m_canScroll = 0;
        m_startRow = 0;
        if (m_scrollBar) m_scrollBar->SetRange(0, m_rows, count);
    }
    if (m_scrollBar) m_scrollBar->SetPos(m_startRow);
}

// Limits the size first and then snaps it to whole steps, so the result can lie outside the
// limits: height 180 becomes 40 * 4 + 6 = 166. Integer division rounds toward zero, so width 250
// gives 280 and width 232 gives 248.
void UIQuestWnd::ResizeTo(int width, int height) {
    width = std::clamp(width, kMinWidth, kMaxWidth);
    height = std::clamp(height, kMinHeight, kMaxHeight);
    const int w = 280 + 32 * ((width - 280) / 32), h = 40 * (height / 40) + 6;
    // The row count depends on the new height and the scroll range on the row count, which fixes
    // the order of these steps.
    if (w != m_w || h != m_h) {
        Resize(w, h);
        m_rows = (m_h - 40) / 40;
        PlaceControls();
        UpdateRange();
        Invalidate();
    }
    m_orgHeight = m_h;
    if (IWindowServices* services = GetWindowServices()) services->UpdateSnapRect(this);
}

// With m_startRow 2, a click at y 65 looks for the tab's quest number 1 + 2 = 3, counted from 0.
// The result is null when the list ends before that row. The pointer leads into the session's
// list, so use it before the list changes.
const QUEST_STATE_INFO* UIQuestWnd::PickRow(int y) const {
    if (g_session.m_questList.empty()) return nullptr;
    const int wanted = quest_rows::RowAt(y, m_rows) + m_startRow;
    const QUEST_STATE_INFO* picked = nullptr;
    int index = 0;
    ForEachOnTab(m_curTab, [&](const QUEST_STATE_INFO& quest) {
        if (index++ != wanted) return true;
        picked = &quest;
        return false;
    });
    return picked;
}

// Clicks on the title strip go to the frame and leave the selection alone. Below it, a click on an
// empty row keeps the earlier selection.
void UIQuestWnd::OnLBtnDown(int x, int y) {
    if (y < title_bar_fold::kFoldedHeight) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    const QUEST_STATE_INFO* quest = PickRow(y);
    if (quest) m_selectedQuest = int(quest->m_questId);
    Invalidate();
}

// Asks for state 0 if the quest is at 1 and for state 1 otherwise. The local entry is not changed
// here, so the row keeps its look until the session's list is updated.
void UIQuestWnd::OnRBtnDown(int, int y) {
    const QUEST_STATE_INFO* quest = PickRow(y);
    if (!quest) return;
    quest_wnd::SendStateRequest(quest->m_questId, quest->m_isActive != 1 ? 1 : 0);
    m_selectedQuest = int(quest->m_questId);
    Invalidate();
}

// Ignores the coordinates and opens whichever quest is already selected.
void UIQuestWnd::OnLBtnDblClk(int, int) { OpenDetail(); }

// Quest id 0 stands for no selection. The window is opened first because the id is sent to the
// window that call returns.
void UIQuestWnd::OpenDetail() {
    if (m_selectedQuest == 0) return;
    IWindowServices* services = GetWindowServices();
    if (!services) return;
    if (UIWindow* detail = services->OpenWindowById(kDetailWndId)) detail->SendMsg(this, kMsgDetail, m_selectedQuest);
}

void UIQuestWnd::OnDraw() {
    DrawTitleBar(true, MsgStr(kTitleMsg), m_w);
    // A folded window is just its title bar, so the body is skipped.
    if (m_h <= title_bar_fold::kFoldedHeight) return;
    // Rounds the tile count up so that the border leaves no gap: height 206 gives (86 + 7) / 8 =
    // 11 pieces from y 99 down.
    if (m_h > 120)
        if (CBitmapRes* left = UIPicture(QV_BASIC_INTERFACE "itemwin_left.bmp"))
            for (int k = 0, n = (m_h - 120 + kBorderStep - 1) / kBorderStep; k < n; ++k)
                DrawBitmap(0, kLeftBorderY + kBorderStep * k, left, false);
    DrawBorders(false);
    m_buttonBarStyle = 1;
    DrawGridBody();
    uint8_t r = 0, g = 0, b = 0;
    GetSkinMgr().GetColorChip(2, 2, r, g, b);
    // Red goes into the lowest byte and blue into the third, under full alpha: r 0x10, g 0x20, b
    // 0x30 become 0xFF302010.
    FillBox(40, 17, m_w - 40, m_h - 38, 0xFF000000u | r | uint32_t(g) << 8 | uint32_t(b) << 16);
    int y = quest_rows::kFirstRowY, skipped = 0, drawn = 0;
    ForEachOnTab(m_curTab, [&](const QUEST_STATE_INFO& quest) {
        // Passes over the rows scrolled off the top, then ends the walk after m_rows rows. With
        // m_startRow 2 and 4 rows, the quests numbered 2 to 5 are drawn.
        if (skipped++ < m_startRow) return true;
        if (drawn++ >= m_rows) return false;
        const QUEST_DISPLAY_INFO& info = GetQuestDisplayInfo(int32_t(quest.m_questId));
        if (info.m_text[0] && info.m_text[1])
            DrawBitmap(kIconX, y, UIPicture((std::string(QV_UI_FOLDER) + "item\\" + info.m_text[1] + ".bmp").c_str()), true);
        const std::string text = quest_rows::RowText(quest);
        // The selection band has to come before the text, which it would otherwise cover.
        if (int(quest.m_questId) == m_selectedQuest) FillBox(88, y - 2, m_w - 110, 40, kSelected);
        const bool active = quest.m_isActive != 0;
        // The shadow is drawn first, one pixel right and down, so that the real text lands on top
        // of it.
        TextOutWithColor(kTextX + 1, y + 1, text.c_str(), 0, kFontKind, kFontHeight, active ? kActiveShadow : kHeldShadow, false);
        TextOutWithColor(kTextX, y, text.c_str(), 0, kFontKind, kFontHeight, active ? kActive : kHeld, false);
        y += quest_rows::kRowHeight;
        return true;
    });
}

intptr_t UIQuestWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgCommand:
        if (a == kCmdView) {
            OpenDetail();
        } else if (a == kCmdClose) {
            if (IWindowServices* services = GetWindowServices()) services->CloseWindowById(kWindowId);
        } else if (a == kCmdMinimize) {
            title_bar_fold::Toggle(*this, m_orgHeight, {m_resizer, m_scrollBar, m_tab, m_viewButton, m_listCloseButton,
                                                        m_displayCheck, m_displayLabel});
        } else if (a == kCmdDisplay) {
            quest_display::SetDisplayOn(b != 0);
        }
        return 0;
    case kMsgScrollRows:
    case kMsgPageUp:
    case kMsgPageDown: {
        // Paging moves one row less than a full page, so one row stays in view as a guide. The
        // return value is the distance really moved: 10 quests, 4 rows and start 5 make a page
        // down aim at 8, stop at 6 and return 1. Limiting the requested step beforehand keeps the
        // addition from overflowing.
        const int before = m_startRow;
        const int count = quest_rows::TabCount(m_curTab);
        const int delta = message == kMsgPageUp ? 1 - m_rows : message == kMsgPageDown ? m_rows - 1
                                                                                      : int(std::clamp<intptr_t>(a, -100000, 100000));
        m_startRow = std::clamp(m_startRow + delta, 0, std::max(count - m_rows, 0));
        if (m_scrollBar) m_scrollBar->SetPos(m_startRow);
        Invalidate();
        return m_startRow - before;
    }
    case kMsgResize:
        // Sizes arrive as pointer-wide integers and are bounded before they are narrowed to int.
        if (a == kResizeKind) ResizeTo(int(std::clamp<intptr_t>(b, 0, 10000)), int(std::clamp<intptr_t>(c, 0, 10000)));
        return 0;
    // The tabs hold different numbers of quests, so the re-read has to follow the switch to fit
    // the scroll range to the new tab.
    case kMsgTab:
        m_curTab = int(std::clamp<intptr_t>(a, 0, 2));
        Invalidate();
        return SendMsg(this, kMsgReread);
    case kMsgReread:
        Invalidate();
        UpdateRange();
        return 0;
    case kMsgLayout: {
        m_layout = quest_wnd::TakeLayout(a);
        if (!m_layout) return 0;
        // Equal heights mean the window was saved open. Otherwise the full height is applied first
        // and the minimise command then folds the window, so that m_orgHeight holds the height to
        // return to.
        const bool folded = m_layout->h != m_layout->orgHeight;
        SendMsg(this, kMsgResize, kResizeKind, m_layout->w, m_layout->orgHeight);
        m_curTab = std::clamp(m_layout->curTab, 0, 2);
        if (m_tab) m_tab->SendMsg(this, UITab::kMsgSelect, m_curTab);
        Invalidate();
        SendMsg(this, kMsgReread);
        if (folded) SendMsg(this, kMsgCommand, kCmdMinimize);
        Move(m_layout->x, m_layout->y);
        return 0;
    }
    // Swallowed here so that it does not reach the frame's handler.
    case kMsgNothing: return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
