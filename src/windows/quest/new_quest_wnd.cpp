/*
 * Builds and runs the quest window: a tab strip on the left, one list panel per quest tab with a
 * shared detail panel beside it, and an introduction page that takes the place of both on its own
 * tab. OnCreate makes the panels hidden and stores them in m_children by fixed index. SendMsg
 * changes m_curTab and asks for a redraw, and OnDraw then shows the panels of the current tab and
 * hides the others. The window can fold to its title bar, which is told from its height alone.
 * Position, height and tab go back to the layout record in SaveLayout.
 */
#include "windows/quest/new_quest_wnd.h"

#include <algorithm>

#include "files/formats/bitmap_res.h"
#include "session/session.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/controls/ui_static_text.h"
#include "ui/controls/ui_tab_control.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/window_layout.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"
#include "windows/items/title_bar_fold.h"
#include "windows/quest/quest_display.h"
#include "windows/quest/quest_info_wnd.h"
#include "windows/quest/quest_intro_page.h"
#include "windows/quest/quest_list_wnd.h"
#include "windows/quest/quest_wnd_neighbours.h"

namespace {

// Places in m_children after the list panels, which stand at their tab number. The accessors cast
// by these numbers without a check, so a slot must keep its type.
constexpr int kInfoIndex = 7, kIntroIndex = 8, kCheckIndex = 9, kLabelIndex = 10;
constexpr int kListWidth = 192, kListHeight = 370, kListY = 20;
constexpr int kInfoWidth = 383, kInfoHeight = 370, kInfoX = 213, kInfoY = 20;
constexpr int kIntroWidth = 574, kIntroHeight = 367, kIntroY = 22;
constexpr int kBarPiece = 5, kBarEnds = 12;
constexpr int kFontKind = 0, kFontHeight = 12;
constexpr uint32_t kOpaque = 0xFF000000u, kBody = 0xFFFFFF, kOutline = 0xC3C3C3;
constexpr uint32_t kTitleShadow = 0xFFFFFF, kTitleColour = 0x000000;
constexpr uint32_t kTabColour = 0xFFFFFFFF, kCurrentTabColour = 0xE1E7FC;
// The catalogue lists come first: building them records the titles the
// own-quest lists look up.
constexpr int kBuildOrder[] = {2, 3, 4, 5, 0, 1};

CBitmapRes* Picture(const char* name) {
    IWindowServices* services = GetWindowServices();
    return services ? services->GetUIBitmap((std::string(QV_BASIC_INTERFACE) + name).c_str()) : nullptr;
}

// A missing picture counts as 0 wide, so positions can be worked out without a test at each use.
int WidthOf(CBitmapRes* bitmap) { return bitmap ? bitmap->m_width : 0; }
int HeightOf(CBitmapRes* bitmap) { return bitmap ? bitmap->m_height : 0; }

} // namespace

// Null when the window is not open or when the id belongs to a window of another type.
UINewQuestWnd* FindNewQuestWnd() {
    IWindowServices* services = GetWindowServices();
    return services ? dynamic_cast<UINewQuestWnd*>(services->FindWindowById(UINewQuestWnd::kWindowId)) : nullptr;
}

UINewQuestWnd::UINewQuestWnd() {
    // The labels are consecutive message numbers from kFirstTabMsg. They are read here so that
    // OnCreate can fill the strip from them.
    for (int i = 0; i < kTabCount; ++i) m_tabLabels[size_t(i)] = MsgStr(kFirstTabMsg + i);
}

UINewQuestWnd::~UINewQuestWnd() = default;

// A tab without a list panel answers null, so callers can pass m_curTab without asking first
// whether it has one.
UIQuestListWnd* UINewQuestWnd::ListPanel(int tab) const {
    return tab >= 0 && tab < kListCount ? static_cast<UIQuestListWnd*>(m_children[size_t(tab)]) : nullptr;
}
UIQuestInfoWnd* UINewQuestWnd::InfoPanel() const { return static_cast<UIQuestInfoWnd*>(m_children[kInfoIndex]); }
UIQuestFildMain* UINewQuestWnd::IntroPage() const { return static_cast<UIQuestFildMain*>(m_children[kIntroIndex]); }
UICheckBox* UINewQuestWnd::DisplayCheck() const { return static_cast<UICheckBox*>(m_children[kCheckIndex]); }
int UINewQuestWnd::TabStripWidth() const { return m_tabControl ? m_tabControl->m_w : 0; }

void UINewQuestWnd::OnCreate(int cx, int cy) {
    m_tabControl = new UITabControl;
    m_tabControl->Create(17, 17);
    m_tabControl->Setup({.side = UITabControl::kLeft, .thickness = 17, .tabPadding = 10, .uniform = true});
    m_tabControl->Move(0, 6);
    AddChild(m_tabControl);

    m_scrollBar = new UIScrollBar;
    m_scrollBar->CreateAt(cx - 15, kTitleRows, UIScrollBar::kVertical, cy - 46);
    AddChild(m_scrollBar);

    m_baseButton = AddBaseButton();
    m_baseButton->Move(22, 5);
    m_titleCloseButton = AddCloseButton("Alt+U");
    m_closeButton = new UIBitmapButton;
    m_closeButton->SetBitmapName(QV_UI_FOLDER "btn_close.bmp", UIBitmapButton::kNormal);
    m_closeButton->SetBitmapName(QV_UI_FOLDER "btn_close_a.bmp", UIBitmapButton::kHover);
    m_closeButton->SetBitmapName(QV_UI_FOLDER "btn_close_b.bmp", UIBitmapButton::kPressed);
    m_closeButton->Create(m_closeButton->m_bitmapWidth, m_closeButton->m_bitmapHeight);
    m_closeButton->Move(cx - 61, cy - 24);
    m_closeButton->m_id = kCmdClose;
    AddChild(m_closeButton);

    // The full height, kept because m_h shrinks when the window folds; ToggleMinimize passes it
    // on.
    m_orgHeight = cy;
    // For a cy of 440 this gives (440 - 40) / 40 = 10 rows.
    m_rows = (cy - 40) / 40;
    for (const std::string& label : m_tabLabels) m_tabControl->AddTab(label.c_str());
    m_tabControl->m_curTab = 0;
    m_curTab = 0;

    // Needs the strip made above; without one the width would be 0 and the panels would cover the
    // tabs. With a strip 17 wide the lists span x 20 to 211, just left of the detail panel at 213.
    const int tw = TabStripWidth();
    for (int tab : kBuildOrder) {
        auto* list = new UIQuestListWnd;
        list->Setup(kListWidth, kListHeight, tab);
        list->Move(tw + 3, kListY);
        // Panels start hidden; OnDraw shows those of the current tab.
        list->SetShow(false);
        m_children[size_t(tab)] = list;
        list->Rebuild();
        AddChild(list);
    }
    auto* info = new UIQuestInfoWnd;
    info->Setup(kInfoWidth, kInfoHeight);
    info->Move(kInfoX, kInfoY);
    info->SetShow(false);
    AddChild(info);
    m_children[kInfoIndex] = info;

    auto* intro = new UIQuestFildMain;
    intro->Setup(kIntroWidth, kIntroHeight);
    intro->Move(tw + 4, kIntroY);
    intro->SetShow(false);
    AddChild(intro);
    m_children[kIntroIndex] = intro;

    auto* check = new UICheckBox;
    check->SetBitmaps(QV_BASIC_INTERFACE "grp_leader.bmp", QV_BASIC_INTERFACE "grp_stun.bmp");
    check->Create(100, 20);
    check->Move(40, cy - 28);
    check->m_id = kCmdDisplay;
    AddChild(check);
    m_children[kCheckIndex] = check;
    auto* label = new UIStaticText;
    label->Create(90, 15);
    label->SetText(MsgStr(kDisplayLabelMsg));
    label->Move(57, cy - 24);
    AddChild(label);
    m_children[kLabelIndex] = label;

    // Brings the separate display window in line with the session's setting when this window is
    // made.
    if (IWindowServices* services = GetWindowServices()) {
        if (g_session.m_isQuestDisplayOn)
            services->OpenWindowById(kDisplayWndId);
        else
            services->CloseWindowById(kDisplayWndId);
    }
}

// Writes back m_keptCurTab, the tab that came with the record, and not the tab now shown. Before
// kMsgLayout has brought a record there is nothing to write to.
void UINewQuestWnd::SaveLayout() {
    if (!m_layout) return;
    m_layout->Set(m_x, m_y, m_w, m_h);
    m_layout->orgHeight = m_orgHeight;
    m_layout->curTab = m_keptCurTab;
}

void UINewQuestWnd::OnProcess() {
    UIQuestFildMain* intro = IntroPage();
    // The page gets its processing only while it is really on screen; its own tab and its show
    // flag must both agree.
    if (intro && m_curTab == kIntroTab && intro->IsShow()) intro->OnProcess();
}

// Besides painting, this decides which panels are visible, so a change of m_curTab takes effect
// with the next draw.
void UINewQuestWnd::OnDraw() {
    const int tw = TabStripWidth();
    ClearDC(kColorKey);
    FillBox(tw, 20, m_w - tw, m_h - 32 - 20, kOpaque | kBody);
    DrawRoundBox(tw, 0, m_w - tw, m_h, kOpaque | kOutline);
    DrawRoundBox(tw + 2, 2, m_w - tw - 4, m_h - 4, kOpaque | kOutline);

    // The width between the two end pieces. The piece count is rounded up so that no gap is left:
    // a span of 576 takes (576 + 4) / 5 = 116 pieces.
    const int span = m_w - tw - 2 * kBarEnds;
    CBitmapRes* upRight = Picture("skill_upbar_right.bmp");
    DrawBitmap(tw, 0, Picture("skill_upbar_left.bmp"), true);
    DrawBitmap(m_w - WidthOf(upRight), 0, upRight, true);
    if (CBitmapRes* mid = Picture("skill_upbar_mid.bmp"))
        for (int i = 0, n = (span + kBarPiece - 1) / kBarPiece; i < n; ++i) DrawBitmap(tw + kBarEnds + kBarPiece * i, 0, mid, true);
    // Folded, it must stop here: the code below would show the panels again that ToggleMinimize
    // has hidden.
    if (IsFolded()) {
        DrawTabTitle();
        return;
    }
    CBitmapRes* botLeft = Picture("skill_botbar_left.bmp");
    CBitmapRes* botRight = Picture("skill_botbar_right.bmp");
    DrawBitmap(tw, m_h - HeightOf(botLeft), botLeft, true);
    DrawBitmap(m_w - WidthOf(botRight), m_h - HeightOf(botRight), botRight, true);
    if (CBitmapRes* mid = Picture("skill_botbar_mid.bmp"); mid && mid->m_width > 0)
        for (int i = 0, n = (span + mid->m_width - 1) / mid->m_width; i < n; ++i)
            DrawBitmap(tw + kBarEnds + kBarPiece * i, m_h - mid->m_height, mid, true);

    if (m_tabControl) {
        for (int i = 0; i < m_tabControl->GetTabCount(); ++i)
            m_tabControl->SetTabColor(i, int32_t(i == m_curTab ? kCurrentTabColour : kTabColour));
        m_tabControl->Invalidate();
    }
    // All lists are hidden first and the current one is shown below, so no record of the previous
    // tab is needed.
    for (int tab = 0; tab < kListCount; ++tab)
        if (UIQuestListWnd* list = ListPanel(tab)) list->SetShow(false);
    DrawTabTitle();

    UIQuestInfoWnd* info = InfoPanel();
    UIQuestFildMain* intro = IntroPage();
    if (m_curTab == kIntroTab) {
        if (info) info->SetShow(false);
        if (intro) intro->SetShow(true);
    } else {
        if (intro) intro->SetShow(false);
        if (UIQuestListWnd* list = ListPanel(m_curTab)) list->SetShow(true);
        if (info) info->SetShow(true);
    }
}

// The current tab's label as the title, on a light shadow.
void UINewQuestWnd::DrawTabTitle() {
    // The index relies on kMsgTab clamping m_curTab to the tab range.
    const std::string& title = m_tabLabels[size_t(m_curTab)];
    TextOutWithColor(41, 6, title.c_str(), 0, kFontKind, kFontHeight, kTitleShadow, false);
    TextOutWithColor(40, 5, title.c_str(), 0, kFontKind, kFontHeight, kTitleColour, false);
}

void UINewQuestWnd::OnLBtnDown(int x, int y) {
    // Clicks below the top rows are dropped here, so the window cannot be dragged by its body.
    if (y <= kDragRows) UIFrameWnd::OnLBtnDown(x, y);
}

void UINewQuestWnd::ShowQuestInfo(int questId) {
    if (UIQuestInfoWnd* info = InfoPanel()) info->ShowQuest(questId, false);
}

void UINewQuestWnd::RelayoutCurrentList() {
    // On a tab without a list this does nothing.
    if (UIQuestListWnd* list = ListPanel(m_curTab)) list->FlattenRows();
}

// Folded to its title bar, the window's body and all that stands in it
// hide with it.
void UINewQuestWnd::ToggleMinimize() {
    // A child made in OnCreate that belongs to the body must be named in this list as well, or it
    // stays visible when the window is folded. The tab strip and the title bar buttons are left
    // out and remain.
    title_bar_fold::Toggle(*this, m_orgHeight,
                           {m_scrollBar, m_closeButton, m_children[0], m_children[1], m_children[2], m_children[3],
                            m_children[4], m_children[5], m_children[kInfoIndex], m_children[kIntroIndex],
                            m_children[kCheckIndex], m_children[kLabelIndex]});
}

// Read from the height instead of a flag, so it is also right after something else resizes the
// window.
bool UINewQuestWnd::IsFolded() const { return m_h <= title_bar_fold::kFoldedHeight; }

intptr_t UINewQuestWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgCommand:
        if (a == kCmdClose) {
            if (IWindowServices* services = GetWindowServices()) services->CloseWindowById(kWindowId);
        } else if (a == kCmdMinimize) {
            ToggleMinimize();
        } else if (a == kCmdDisplay) {
            // b carries the new state of the check box; any value but 0 turns the display on.
            quest_display::SetDisplayOn(b != 0);
        }
        return 0;
    // Scrolling uses the handling of UIItemBaseWnd, while the default case calls UIFrameWnd
    // directly.
    case kMsgScrollRows:
    case kMsgPageUp:
    case kMsgPageDown: return UIItemBaseWnd::SendMsg(sender, message, a, b, c, d);
    case kMsgTab:
        // Out-of-range requests land on the nearest tab, so -1 selects tab 0. The strip is set to
        // the same tab, as both keep their own copy.
        m_curTab = int(std::clamp<intptr_t>(a, 0, kTabCount - 1));
        if (m_tabControl) m_tabControl->m_curTab = m_curTab;
        return SendMsg(this, kMsgReread);
    case kMsgReread:
        // Only this value rebuilds the first list and has the detail panel read its quest again;
        // other values just redraw and refresh the scroll bar.
        if (a == kQuestListChanged) {
            if (UIQuestListWnd* list = ListPanel(0)) list->Rebuild();
            if (UIQuestInfoWnd* info = InfoPanel()) info->SendMsg(this, UIQuestInfoWnd::kMsgReread);
        }
        Invalidate();
        UpdateScrollBar();
        return 0;
    case kMsgLayout: {
        // A null layout ends the message here and leaves SaveLayout with nothing to write.
        m_layout = quest_wnd::TakeLayout(a);
        if (!m_layout) return 0;
        m_keptCurTab = m_layout->curTab;
        if (UICheckBox* check = DisplayCheck()) {
            // OnCreate leaves the check box without a state, so it is taken from the session here.
            check->m_state = g_session.m_isQuestDisplayOn ? 1 : 0;
            check->Invalidate();
        }
        SendMsg(this, kMsgReread);
        Move(m_layout->x, m_layout->y);
        return 0;
    }
    case kMsgRebuildList:
        // a is the tab to rebuild; a number without a list panel is ignored.
        if (UIQuestListWnd* list = ListPanel(int(a))) {
            list->Rebuild();
            list->Invalidate();
        }
        return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
