/*
 * Runs the main chat window: tabs with one history box each, a title strip, and an input bar for
 * typing, whispering and commands. Tab settings live in the session's tab and sub-window lists,
 * and m_tabBoxes runs parallel to the tab list, so a change to one must be made to the other and
 * to the tab control. Clicks, drags and incoming lines arrive through SendMsg, which hands each to
 * one method. Size changes go through SetSizeLevel, where level 0 leaves just the input bar.
 * Controls not in use are moved off the window instead of being destroyed.
 */
#include "windows/social/chat/new_chat_wnd.h"

#include <algorithm>
#include <cstring>

#include "data/lua/sub_chat_wnd_info.h"
#include "files/formats/bitmap_res.h"
#include "game/mode_messages.h"
#include "render/screen_prims.h"
#include "render/text/language_values.h"
#include "session/session.h"
#include "text/msg_str.h"
#include "text/text_markup.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_chat_edit_ctrl.h"
#include "ui/controls/ui_chat_his_box.h"
#include "ui/controls/ui_resizer.h"
#include "ui/controls/ui_tab_control.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/window_id.h"
#include "ui/window/text_walk.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"
#include "windows/social/chat/chat_typed_lines.h"
#include "windows/social/chat/sub_chat_his_wnd.h"
#include "shell/ui_messages.h"

// Index into kChatModeNames. TakeListChoice sets it, and OpenChatModeList preselects that row the
// next time the list opens.
int g_chatMode = 0;

namespace {

constexpr char kPictures[] = QV_UI_FOLDER "basic_interface\\";
constexpr int kMsgComboAdd = 31, kMsgComboSelect = 40, kMsgComboTarget = 83;
constexpr int kMsgBoxPageBack = 9, kMsgBoxPageForward = 10;
constexpr int kMiniCorner = 160;
constexpr int kReplayPassesClicks = 3;
// A negative place on both axes, outside the window. Controls moved here keep their text and state
// until they are placed again.
constexpr int kParked = -100;
// The height limit of 80 gives room for five lines of 16; a longer list of names stays at that
// height.
constexpr int kListWidth = 112, kListLineHeight = 16, kListMaxHeight = 80, kModeListHeight = 48;
// A history box is the window height less 44, which leaves room for the tab strip above it and the
// input bar below.
constexpr int kBoxLeft = 5, kBoxTop = 18, kBoxShrink = 8, kBoxHeightLess = 44;
constexpr int kEditTop = 20, kWhisperX = 6, kInputX = 110;
// These x positions are fixed, which works because SetSizeLevel gives the window the same kWidth
// at each level.
constexpr int kWhisperListX = 97, kWhisperListTop = 21, kSizeX = 586, kChatModeX = 572, kSmallButtonTop = 17;
constexpr uint32_t kRed = 0xFF, kEverywhereColour = 0xFF;
constexpr uint32_t kWhite = 0xFFFFFFFF, kGrey = 0xFF8E8E8E;
// The high byte is the opacity of black: 0x66 is about 40% and 0x99 about 60%, so the shown tab is
// lighter than the others.
constexpr uint32_t kShownTabShade = 0x66000000, kOtherTabShade = 0x99000000;
// Message-table texts.
constexpr int kNonAsciiRefused = 190, kNoWhisperNames = 192, kTooManyWindows = 1578, kNoRoomToAttach = 1776;
constexpr char kMessageCaption[] = "\xB8\xDE\xBD\xC3\xC1\xF6";  // "message" in the Korean tables
// Room the tab strip keeps free for the title buttons.
constexpr int kStripMargin = 90;
// The order matters: the row picked in the list is stored as g_chatMode and switched on in
// TakeListChoice.
constexpr int kChatModeNames[] = {85, 86, 437, 2361};
// Display types whose lines name their speaker before " :".
constexpr int kNamedTypes[] = {1, 3, 4, 20};
// Types 0 to 20 index a tab's m_options. Type 21 lies just past them and has no option, so it has
// to be caught before that array is read.
constexpr int kEverywhereType = 21, kTypes = 21;

bool IsServiceDroppingLongNames() { return g_serviceType == 10 || g_serviceType == 15; }

IWindowServices* Services() { return GetWindowServices(); }

} // namespace

// --- Speaker names and colour codes ---

std::string CutSpeakerName(const char* name, size_t length) {
    // Whole characters only: a character that would pass 24 bytes is left out.
    return name ? CutOnCharacter(std::string(name, length), size_t(UINewChatWnd::kNameBytes)) : std::string();
}

// Takes what stands before the first " :", so "Ann : a : b" gives "Ann". Text without the mark, or
// starting with it, names nobody and gives an empty string.
std::string SpeakerNameInText(const std::string& text) {
    const size_t n = text.find(" :");
    if (n == std::string::npos || n == 0) return {};
    return text.substr(0, n);
}

// Copies the text byte by byte but jumps over colour codes, so "^FF0000Hi" becomes "Hi" while
// "^12" stays as typed. Wrapping is done on this result, so that codes take up no room in a line.
std::string StripChatColourCodes(const std::string& text) {
    std::string result;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        // A caret counts only with six hexadecimal digits before the end.
        if (IsColourCode(p, end)) {
            // Seven bytes: the caret and its six digits.
            p += 7;
            continue;
        }
        result += *p++;
    }
    return result;
}

// --- Building ---

UINewChatWnd::UINewChatWnd(UIWindowMgr& mgr) : m_mgr(mgr) { m_id = kWindowId; }

UINewChatWnd::~UINewChatWnd() {
    // The boxes are children and go with the window; only the list is ours.
    m_tabBoxes.clear();
}

// Builds a title or bar button and hands it to the window as a child. The id is one of the kCmd
// values that the command switch in SendMsg acts on. Hover and pressed share a picture unless the
// caller sets another afterwards, as OnCreate does for the whisper list button.
UIBitmapButton* UINewChatWnd::MakeButton(const std::string& base, const char* normal, const char* hover,
                                         int command) {
    auto* button = new UIBitmapButton;
    button->SetBitmapName((base + normal).c_str(), UIBitmapButton::kNormal);
    button->SetBitmapName((base + hover).c_str(), UIBitmapButton::kHover);
    button->SetBitmapName((base + hover).c_str(), UIBitmapButton::kPressed);
    // A missing picture leaves a width or height of 0; the button is then still created, one pixel
    // in size.
    button->Create(std::max(button->m_bitmapWidth, 1), std::max(button->m_bitmapHeight, 1));
    button->m_id = command;
    AddChild(button);
    return button;
}

// The y position follows the current window height, so it holds just until the next size change;
// LayoutInputBar places the edits again after that.
void UINewChatWnd::AddInputEdit(UIEditCtrl* edit, int x, int width, int maxBytes) {
    edit->Create(width, 16);
    edit->SetMaxLength(maxBytes);
    edit->SetBackColor(240, 240, 240);
    edit->Move(x, m_h - kInputBarHeight + 4);
    AddChild(edit);
}

// Makes a history box that is laid out at full width but out of sight. The caller must put it into
// m_tabBoxes at the position of its tab; ParkBoxes brings it into view when that tab is shown.
UIChatHisBox* UINewChatWnd::NewParkedBox(int height) {
    auto* box = new UIChatHisBox;
    box->CreateAt(0, 0, m_w - kBoxShrink, height, 0);
    AddChild(box);
    box->Move(-m_w - 100, kParked);
    return box;
}

void UINewChatWnd::OnCreate(int cx, int cy) {
    // Turns the starting height into a level from 1 to 4, in steps of 42 pixels: 90 gives 1, 132
    // gives 2, and 216 or more gives 4. A height no greater than the input bar means level 0.
    m_sizeLevel = cy > kInputBarHeight ? std::min((cy - 90) / 42 + 1, 4) : 0;
    m_tabWidth = 0;
    // PlaceTitleButtons lines its buttons up leftwards from this x, so it must be set before that
    // call.
    m_lockIconX = cx - 20;
    m_textAreaBox = {.x = m_x + 3, .y = m_y + kTabBarHeight, .w = cx - 6, .h = cy - kTabBarHeight,
                     .color = kShownTabShade};

    m_tabControl = new UITabControl;
    m_tabControl->Create(cx - 6, kTabBarHeight);
    // The shades under the tabs are the window's own (DrawCustomTransBox).
    m_tabControl->Setup({.side = UITabControl::kTop, .thickness = kTabBarHeight, .tabPadding = 10,
                         .uniform = true, .noFill = true, .renamable = true, .selBorder = kWhite, .border = kGrey,
                         .selTextColor = kWhite, .textColor = kWhite});
    m_tabControl->Move(3, 0);
    AddChild(m_tabControl);

    const std::string base = kPictures;
    m_filterButton = MakeButton(base + "battle_option2", "_a.bmp", "_b.bmp", kCmdFilter);
    m_detachButton = MakeButton(base + "stickoff", "_a.bmp", "_b.bmp", kCmdDetachTab);
    m_newTabButton = MakeButton(base + "battle_option", "_a.bmp", "_b.bmp", kCmdNewTab);
    m_deleteButton = MakeButton(base + "wnd_mini", "_a.bmp", "_b.bmp", kCmdDeleteTab);
    PlaceTitleButtons();

    // One box is added for each tab, in list order. This is what makes position i in m_tabBoxes
    // belong to the i-th tab.
    for (const auto& [index, tab] : GetSubChatTabList()) {
        m_tabControl->AddTab(tab.m_tabName.c_str());
        m_tabBoxes.push_back(NewParkedBox(70));
    }
    // The tabs are uniform, so the strip's width divided by their number gives the width of one.
    // Drawing and the room checks rely on this value.
    if (!m_tabBoxes.empty()) m_tabWidth = m_tabControl->m_w / int(m_tabBoxes.size());
    for (const auto& [index, sub] : GetSubChatWndList())
        m_mgr.OpenSubChatWindow(index, sub.m_x, sub.m_y, sub.m_width, sub.m_height);

    m_topGrip = new UIResizer;
    m_topGrip->SetType(UIResizer::kTop);
    // Both colours are the colour key the window is cleared with, so the grip can be dragged but
    // is not seen.
    m_topGrip->SetColors(kColorKey, kColorKey);
    m_topGrip->Create(cx - 26, 6);
    m_topGrip->Move(3, kTabBarHeight);
    AddChild(m_topGrip);

    m_whisperEdit = new UIWhisperEditCtrl;
    AddInputEdit(m_whisperEdit, kWhisperX, 90, kNameBytes);
    m_chatEdit = new UIChatEditCtrl;
    AddInputEdit(m_chatEdit, kInputX, 460, kInputBytes);
    // Clicks on the window's body return the focus to this edit, so it needs a value before the
    // first click.
    m_lastFocusEdit = m_chatEdit;
    m_defaultId = kCmdSend;

    // Drags of the corner grip are ignored: it is the bar's picture.
    m_inputGrip = new UIResizer;
    m_inputGrip->SetType(UIResizer::kLeft);
    m_inputGrip->SetBitmap((base + "dialog_mid.bmp").c_str());
    m_inputGrip->Create(std::max(m_inputGrip->m_w, 1), std::max(m_inputGrip->m_h, 1));
    m_inputGrip->Move(2, cy - m_inputGrip->m_h);
    AddChild(m_inputGrip);
    m_whisperListButton = MakeButton(base + "dialog_btn", "0.bmp", "1.bmp", kCmdWhisperList);
    m_whisperListButton->SetBitmapName((base + "dialog_btn2.bmp").c_str(), UIBitmapButton::kPressed);
    m_sizeButton = MakeButton(base + "sys_base", "_off.bmp", "_on.bmp", kCmdSize);
    m_chatModeButton = MakeButton(base + "sys_base", "_off.bmp", "_on.bmp", kCmdChatModeList);
    m_whisperListButton->Move(kWhisperListX, cy - kWhisperListTop);
    m_sizeButton->Move(kSizeX, cy - kSmallButtonTop);
    m_chatModeButton->Move(kChatModeX, cy - kSmallButtonTop);

    // Without the right to switch the chat mode there is no icon for bringing the bar back, so the
    // bar is shown from the start and takes the focus.
    if (!m_mgr.m_bCanSetChatMode) {
        m_mgr.m_chatInputShown = 1;
        LayoutInputBar();
        if (IWindowServices* services = Services()) services->SetFocusWindow(m_chatEdit);
    }
}

// --- Size and place ---

int UINewChatWnd::SteppedLevel(int level, bool larger) {
    const int step = larger ? 1 : -1;
    const int n = level == 0 ? step : level + 3 * step;
    if (n > 0) return n / 3 * 3 + 1;
    return level == 0 ? n : 0;
}

// The first level needs 56 pixels below the tab strip and each further 14 add one: 56 to 69 give
// 1, and 70 gives 2. Less than 56 collapses the window to the input bar, and tall drags stop at
// kMaxSizeLevel.
int UINewChatWnd::LevelForGripHeight(int height) {
    if (height < kTabBarHeight + 56) return 0;
    return std::min((height - kTabBarHeight - 56) / 14 + 1, kMaxSizeLevel);
}

// Puts the box at index `shown` in place and the rest off the window to the left. An index that
// matches no box, such as -1, parks them all.
void UINewChatWnd::ParkBoxes(int shown) {
    for (size_t i = 0; i < m_tabBoxes.size(); ++i) {
        if (int(i) == shown) m_tabBoxes[i]->Move(kBoxLeft, kBoxTop);
        else m_tabBoxes[i]->Move(-m_w - 100, kParked);
    }
}

// The one place where the height changes with the level. Levels wrap around: past the maximum
// becomes 0, and below 0 becomes the maximum. Nothing changes while this window holds the mouse
// capture, so callers cannot count on the new level having been taken.
void UINewChatWnd::SetSizeLevel(int level) {
    // An open drop-down was placed against the old bar position, so it is closed before the window
    // changes.
    if (m_mgr.FindWindowById(window_ids::kComboBoxWnd)) m_mgr.CloseWindowById(window_ids::kComboBoxWnd);
    IWindowServices* services = Services();
    if (services && services->GetCaptureWindow() == this) return;
    if (level > kMaxSizeLevel) level = 0;
    if (level < 0) level = kMaxSizeLevel;
    m_sizeLevel = level;
    Invalidate();
    const int oldHeight = m_h;
    if (level > 0) {
        const int height = HeightForLevel(level);
        Resize(kWidth, height);
        // Keeps the bottom edge still while the top moves: at y 400 with height 100, a new height
        // of 142 gives y 358, and the bottom stays at 500.
        Move(m_x, m_y + oldHeight - height);
        // Parked boxes are resized too, so a later tab switch just has to move them.
        for (UIChatHisBox* box : m_tabBoxes) box->Resize(m_w - kBoxShrink, height - kBoxHeightLess);
        ParkBoxes(m_curTab);
        m_tabControl->Move(3, 0);
    } else {
        Resize(kWidth, kInputBarHeight);
        Move(m_x, m_y + oldHeight - kInputBarHeight);
        ParkBoxes(-1);
        m_tabControl->Move(kParked, kParked);
    }
    // Both layouts depend on the new height and level, so they come after Resize and after
    // m_sizeLevel is set.
    PlaceTitleButtons();
    LayoutInputBar();
}

// Collapsing remembers the level and expanding brings it back, with at least level 1 so that
// expanding shows a history. Expanding also returns to the first tab.
void UINewChatWnd::SetExpanded(bool expanded) {
    m_isExpanded = expanded;
    if (expanded) {
        m_curTab = 0;
        if (m_savedSizeLevel == 0) m_savedSizeLevel = 1;
        SetSizeLevel(m_savedSizeLevel);
    } else {
        // Must be read before SetSizeLevel(0) overwrites m_sizeLevel.
        m_savedSizeLevel = m_sizeLevel;
        SetSizeLevel(0);
    }
    Invalidate();
}

// Places the whole bar against the bottom edge, or parks it when it is hidden. It runs after each
// change of height or of m_chatInputShown. Controls not yet created are skipped.
void UINewChatWnd::LayoutInputBar() {
    const bool shown = m_mgr.m_chatInputShown != 0;
    auto place = [&](UIWindow* control, int x, int y) {
        if (control) shown ? control->Move(x, y) : control->Move(kParked, kParked);
    };
    place(m_whisperEdit, kWhisperX, m_h - kEditTop);
    place(m_chatEdit, kInputX, m_h - kEditTop);
    place(m_inputGrip, 3, m_h - (m_inputGrip ? m_inputGrip->m_h : 0));
    place(m_whisperListButton, kWhisperListX, m_h - kWhisperListTop);
    place(m_sizeButton, kSizeX, m_h - kSmallButtonTop);
    place(m_chatModeButton, kChatModeX, m_h - kSmallButtonTop);
    Invalidate();
}

// Called after m_chatInputShown has changed. The flag set here lets SendTypedLine still send the
// line typed with the Enter that hid the bar, which it would otherwise refuse.
void UINewChatWnd::InputBarToggled() {
    m_barJustHidden = !m_mgr.m_chatInputShown;
    LayoutInputBar();
    IWindowServices* services = Services();
    if (m_mgr.m_chatInputShown && services && services->GetFocusWindow() != m_chatEdit)
        services->SetFocusWindow(m_chatEdit);
}

// Walks from the lock icon to the left with a gap of two pixels: with the icon at 580 and buttons
// 13 wide, they land at 565, 550, 535 and 520. At level 0 there is no title strip, so they are
// parked. OnDraw places the chat mode icon beside the last one.
void UINewChatWnd::PlaceTitleButtons() {
    UIBitmapButton* rightToLeft[] = {m_deleteButton, m_newTabButton, m_detachButton, m_filterButton};
    int x = m_lockIconX;
    for (UIBitmapButton* button : rightToLeft) {
        if (!button) continue;
        if (m_sizeLevel == 0) {
            button->Move(kParked, kParked);
            continue;
        }
        x -= button->m_w + 2;
        button->Move(x, 4);
    }
}

// The shaded text area is kept in m_textAreaBox and has to follow each change of size; Move does
// the same for its position.
void UINewChatWnd::Resize(int cx, int cy) {
    UIFrameWnd::Resize(cx, cy);
    m_textAreaBox.w = cx - 6;
    m_textAreaBox.h = cy - kTabBarHeight;
}

// The shaded area is stored in screen coordinates, so it moves along with the window. If the mini
// window is open, it is sent this window's lower right corner.
void UINewChatWnd::Move(int x, int y) {
    UIFrameWnd::Move(x, y);
    m_textAreaBox.x = m_x + 3;
    m_textAreaBox.y = m_y + kTabBarHeight;
    if (UIWindow* mini = m_mgr.FindWindowById(window_ids::kSubChatMiniWnd))
        mini->SendMsg(this, kMsgCommand, kMiniCorner, m_x + m_w, m_y + m_h);
}

// Takes the saved place if the window at its current size fits on the screen there, and otherwise
// the lower left corner, which is written back to the manager.
void UINewChatWnd::RestoreLayout() {
    int x = m_mgr.m_chatX, y = m_mgr.m_chatY;
    const int screenWidth = m_mgr.m_screenWidth, screenHeight = m_mgr.m_screenHeight;
    if (x < 0 || y < 0 || x > screenWidth - m_w || y > screenHeight - m_h) {
        x = 0;
        y = screenHeight - m_h;
        m_mgr.m_chatX = x;
        m_mgr.m_chatY = y;
    }
    // SetSizeLevel works out the new top from m_y and the current height, so the place must be set
    // before the call.
    m_x = x;
    m_y = y;
    SetSizeLevel(m_mgr.m_layout.chatWndStatus);
    Move(m_x, m_y);
}

void UINewChatWnd::SaveLayout() {
    m_mgr.m_layout.chatWndStatus = m_sizeLevel;
    m_mgr.m_chatHeight = m_h;
    m_mgr.m_chatX = m_x;
    m_mgr.m_chatY = m_y;
}

// The boxes and the detached chat windows follow this window's visibility. A hidden window also
// gives up its snap rectangle, so that other windows do not snap to something unseen.
void UINewChatWnd::SetShow(bool show) {
    UIFrameWnd::SetShow(show);
    for (UIChatHisBox* box : m_tabBoxes) box->SetShow(show);
    for (const auto& [index, sub] : m_mgr.m_subChatWindows)
        if (sub) sub->SetShow(show);
    if (show) m_mgr.UpdateSnapRect(this);
    else m_mgr.RemoveSnapRect(this);
}

// --- Tabs ---

void UINewChatWnd::ShowCurrentTab(bool placeBoxes) {
    if (placeBoxes && m_sizeLevel > 0) {
        ParkBoxes(m_curTab);
        if (m_curTab >= 0 && size_t(m_curTab) < m_tabBoxes.size()) m_tabBoxes[size_t(m_curTab)]->Invalidate();
    }
    if (UIWindow* filter = m_mgr.FindWindowById(window_ids::kBattleMsgFilterWnd))
        filter->SendMsg(this, kMsgCommand, kCmdFilter, m_curTab, 1, 2);
    m_tabControl->Invalidate();
    Invalidate();
}

// Choosing the tab already shown just redraws it. Methods that set m_curTab before calling the
// control's SelectTab therefore lose nothing if the choice is reported back here.
void UINewChatWnd::SelectTab(int index) {
    if (index == m_curTab) return ShowCurrentTab(false);
    // Only tabs that exist: the control names one of its own.
    if (index < 0 || size_t(index) >= m_tabBoxes.size()) return;
    m_curTab = index;
    ShowCurrentTab(true);
}


// Must follow each change in the number of tabs or in a caption, since either can change the
// strip's width. With no tabs the width is 0.
void UINewChatWnd::RecountTabWidth() {
    const int count = m_tabControl->GetTabCount();
    m_tabWidth = count > 0 ? m_tabControl->m_w / count : 0;
}

void UINewChatWnd::ClearStrip(int right) { ClearDCRect(kColorKey, 3, 0, right, m_tabControl->m_h); }

// `how` is passed on as the last value: 1 after a deletion and 2 after a rename. OpenFilterWindow
// sends 0 for a freshly opened window. Nothing happens when the filter window is closed.
void UINewChatWnd::RefreshFilterWindow(int how) {
    if (UIWindow* filter = m_mgr.FindWindowById(window_ids::kBattleMsgFilterWnd))
        filter->SendMsg(this, kMsgCommand, kCmdFilter, m_curTab, 1, how);
}

// Shows the left neighbour of the removed tab: after removing tab 2, tab 1 is shown. After
// removing tab 0 the index stays 0, which now names the former tab 1.
void UINewChatWnd::StepBackAfterRemoval() {
    if (m_curTab > 0) --m_curTab;
    m_tabControl->SelectTab(m_curTab);
}

void UINewChatWnd::OpenFilterWindow() {
    if (UIWindow* filter = m_mgr.OpenWindowById(window_ids::kBattleMsgFilterWnd))
        filter->SendMsg(this, kMsgCommand, kCmdFilter, m_curTab, 1, 0);
}

// Adds a tab, or a separate chat window when the strip is full. Tabs and separate windows count
// together against kMaxWindows.
void UINewChatWnd::NewTab() {
    auto& tabs = GetSubChatTabList();
    auto& subs = GetSubChatWndList();
    const size_t entries = tabs.size() + subs.size();
    if (entries >= size_t(kMaxWindows)) {
        if (IWindowServices* services = Services())
            services->ShowMessageBox(MsgStr(kTooManyWindows), kMessageCaption, 280, 120);
        return;
    }
    SUBCHATWND_INFO info;
    info.m_tabName = "NewTab_" + std::to_string(entries + 1);
    // Estimates the strip with one more tab of the present width. In a window 600 wide the limit
    // is 510, so with tabs of 100 a fifth fits (500) but a sixth (600) opens as its own window.
    if (int(tabs.size() + 1) * m_tabWidth > m_w - kStripMargin) {
        const int key = int(subs.size());
        subs[key] = info;
        m_mgr.OpenSubChatWindow(key, -1, -1, 0, 0);
        return;
    }
    // Using the count as the new key works as long as the keys run from 0 without gaps.
    const int key = int(tabs.size());
    tabs[key] = info;
    m_tabControl->AddTab(info.m_tabName.c_str());
    RecountTabWidth();
    // The box must be appended before m_curTab points at it, as ShowCurrentTab looks it up by that
    // index. At small window heights it still gets 24 pixels.
    m_tabBoxes.push_back(NewParkedBox(std::max(m_h - kBoxHeightLess, 24)));
    ClearStrip(m_tabControl->m_w + 3);
    m_curTab = key;
    m_tabControl->SelectTab(key);
    ShowCurrentTab(true);
    PlaceTitleButtons();
}

// Removes the shown tab from the session list, the boxes and the control together. The last tab
// cannot be deleted.
void UINewChatWnd::DeleteShownTab() {
    if (m_tabBoxes.size() < 2 || m_curTab < 0 || size_t(m_curTab) >= m_tabBoxes.size()) return;
    EraseSubChatWnd(GetSubChatTabList(), m_curTab);
    // The pointer is taken out of the vector before the child is deleted, so m_tabBoxes does not
    // hold a box that is gone.
    UIChatHisBox* box = m_tabBoxes[size_t(m_curTab)];
    m_tabBoxes.erase(m_tabBoxes.begin() + m_curTab);
    DeleteChild(box);
    m_tabControl->RemoveTab(m_curTab);
    RecountTabWidth();
    // The strip has just become shorter; one more tab width is cleared so that the removed tab's
    // picture does not remain.
    ClearStrip(m_tabControl->m_w + m_tabWidth + 3);
    StepBackAfterRemoval();
    ShowCurrentTab(true);
    PlaceTitleButtons();
    RefreshFilterWindow(1);
}

// Serves two senders. A history box just needs its background cleared; the tab control reports a
// redraw, or a rename if `caption` is given. While the window is too low to show a history, both
// are ignored.
void UINewChatWnd::RenameOrRedrawTabs(UIWindow* sender, const char* caption, int tab, int formerWidth) {
    if (m_h <= kTabBarHeight + kInputBarHeight) return;
    if (sender != m_tabControl) {
        // A history box is about to draw itself: the area under it is cleared.
        ClearDCRect(kColorKey, kBoxLeft, kBoxTop, m_w - 6, m_h - 26);
        return;
    }
    if (caption) {
        auto& tabs = GetSubChatTabList();
        if (auto it = tabs.find(tab); it != tabs.end()) it->second.m_tabName = caption;
        RecountTabWidth();
        // Editing the caption took the keyboard away from the chat, so it goes back to the edit
        // used last.
        if (IWindowServices* services = Services(); services && m_lastFocusEdit)
            services->SetFocusWindow(m_lastFocusEdit);
        RefreshFilterWindow(2);
    }
    // Clears by the former width when one is given, so that a strip made narrower by a shorter
    // caption leaves no old pixels at its right end.
    ClearStrip((formerWidth != 0 ? formerWidth : m_tabControl->m_w) + 3);
    PlaceTitleButtons();
    Invalidate();
}

// Moves the shown tab, with its settings and lines, into a window of its own. The tab number sent
// is not used. It needs unlocked dragging and at least two tabs, so one always stays behind.
void UINewChatWnd::DetachTab(UIWindow* sender, int) {
    if (!g_session.m_canDragWnd || m_tabBoxes.size() < 2 || m_curTab < 0 || size_t(m_curTab) >= m_tabBoxes.size())
        return;
    auto& tabs = GetSubChatTabList();
    auto& subs = GetSubChatWndList();
    const int key = int(subs.size());
    // The settings are copied before the tab entry is erased, and before the window that goes with
    // this key is opened.
    subs[key] = tabs[m_curTab];
    EraseSubChatWnd(tabs, m_curTab);
    const int tab = m_curTab;
    m_tabControl->RemoveTab(tab);
    RecountTabWidth();
    UIWindow* window = m_mgr.OpenSubChatWindow(key, -1, -1, 0, 0);
    // The old box has to live until its lines are copied; it is deleted even if no window could be
    // opened.
    UIChatHisBox* box = m_tabBoxes[size_t(tab)];
    if (auto* sub = dynamic_cast<UISubChatHisWnd*>(window); sub && sub->History()) sub->History()->CopyHistory(*box);
    m_tabBoxes.erase(m_tabBoxes.begin() + tab);
    DeleteChild(box);
    ClearStrip(m_tabControl->m_w + m_tabWidth + 3);
    StepBackAfterRemoval();
    ShowCurrentTab(true);
    if (window && sender != this) {
        // Dragged out of the strip: the new window follows the mouse from here.
        IWindowServices* services = Services();
        const int mouseX = m_mgr.m_lastMouseX, mouseY = m_mgr.m_lastMouseY;
        window->Move(m_x, m_y);
        if (services) services->ReleaseCaptureWindow();
        // The press is given in the new window's coordinates, as if the tab had been its leftmost.
        // With tabs 100 wide, tab 2 and this window at x 0, a mouse at 230 becomes 30. The capture
        // is released first so that the new window can take over the drag.
        window->OnLBtnDown(mouseX - m_tabWidth * tab - m_x, mouseY - m_y);
    }
    PlaceTitleButtons();
}

// The reverse of DetachTab: a separate chat window becomes the last tab. It does nothing if
// dragging is locked, the strip has no room for another tab, or the session list does not know the
// window.
void UINewChatWnd::AttachWindow(UIWindow* sender) {
    auto* sub = dynamic_cast<UISubChatHisWnd*>(sender);
    if (!sub || !g_session.m_canDragWnd || m_tabControl->m_w + m_tabWidth > m_w - kStripMargin) return;
    const int index = sub->Index();
    auto& subs = GetSubChatWndList();
    auto it = subs.find(index);
    if (it == subs.end()) return;
    auto& tabs = GetSubChatTabList();
    const std::string& caption = it->second.m_tabName;
    const int captionWidth = GetTextWidth(caption.c_str(), int(caption.size()), 0, 12, false);
    // Tabs share one width, so a long caption widens them all. With four tabs and a caption 120
    // wide, five times 120 is 600, over the limit of 510 in a window 600 wide, and the window
    // stays separate with a red line saying so.
    if (captionWidth * int(tabs.size() + 1) > m_w - kStripMargin) {
        m_mgr.DispatchUiMessage(ui_msg::kShowChat, 0, 0);
        m_mgr.DispatchUiMessage(ui_msg::kChatLine, reinterpret_cast<intptr_t>(MsgStr(kNoRoomToAttach)), kRed, 0, 0);
        m_mgr.BringToTop(sub);
        return;
    }
    const int key = int(tabs.size());
    // The entry is copied before EraseSubChatWnd, because `it` and `caption` refer into the list
    // and must not be used after that.
    tabs[key] = it->second;
    m_tabControl->AddTab(tabs[key].m_tabName.c_str());
    RecountTabWidth();
    EraseSubChatWnd(subs, index);
    UIChatHisBox* box = NewParkedBox(std::max(m_h - kBoxHeightLess, 24));
    // The history is copied while the window still exists; CloseSubChatWindow comes afterwards,
    // and the remaining windows are then renumbered to match the shortened list.
    if (sub->History()) box->CopyHistory(*sub->History());
    m_tabBoxes.push_back(box);
    m_mgr.CloseSubChatWindow(index);
    RenumberSubChatWindows(m_mgr);
    ClearStrip(m_tabControl->m_w + 3);
    m_curTab = key;
    m_tabControl->SelectTab(key);
    ShowCurrentTab(true);
    PlaceTitleButtons();
}

// --- Logs ---

void UINewChatWnd::SaveChatLog() {
    ChatWindowLines chat(m_mgr);
    const LogFileNaming naming{.folder = "Chat", .prefix = "Chat_", .separator = "_"};
    auto save = [&](const std::string& caption, const UIChatHisBox& box) {
        if (!SaveLogLines(".", naming, caption, box.m_items, chat).empty()) return;
        const std::string line = "The chat log of \"" + caption + "\" could not be saved.";
        m_mgr.DispatchUiMessage(ui_msg::kChatLine, reinterpret_cast<intptr_t>(line.c_str()), kRed, 0, 0);
    };
    const auto& tabs = GetSubChatTabList();
    for (size_t i = 0; i < m_tabBoxes.size(); ++i) {
        // The box position serves as the tab's key, so the two must be in step or a log would be
        // saved under another tab's name.
        auto it = tabs.find(int(i));
        if (it == tabs.end() || it->second.m_tabName.empty()) continue;
        save(it->second.m_tabName, *m_tabBoxes[i]);
    }
    for (const auto& [index, window] : m_mgr.m_subChatWindows)
        if (auto* sub = dynamic_cast<UISubChatHisWnd*>(window); sub && sub->History()) save(sub->Caption(), *sub->History());
}

// --- Drawing ---

void UINewChatWnd::OnDraw() {
    ClearDC(kColorKey);
    FillBox(4, m_h - kInputBarHeight, m_w - 8, 1, kGrey);
    if (m_isExpanded && m_h > 40) {
        const int bottom = m_h - kInputBarHeight;
        FillBox(3, kTabBarHeight, 1, bottom - kTabBarHeight, kWhite);
        // The white line under the strip starts where the last tab ends, so the tabs themselves
        // stay open towards the text.
        const int tabsEnd = m_tabWidth * int(m_tabBoxes.size()) + 3;
        if (m_w - 7 > tabsEnd) FillBox(tabsEnd, kTabBarHeight, m_w - 7 - tabsEnd, 1, kWhite);
        FillBox(m_w - 6, 16, 1, 1, kGrey);
        FillBox(m_w - 5, 17, 1, 1, kGrey);
        FillBox(m_w - 4, 18, 1, bottom - 18, kGrey);
    }
    const std::string base = kPictures;
    if (m_mgr.m_chatInputShown)
        if (CBitmapRes* bar = UIPicture((base + "dialog_bg.bmp").c_str())) DrawBitmap(0, m_h - bar->m_height, bar, true);
    if (m_sizeLevel > 0) {
        if (m_mgr.m_bCanSetChatMode && m_filterButton) {
            const char* name = m_mgr.m_chatInputShown ? "chatmode_on.bmp" : "chatmode_off.bmp";
            if (CBitmapRes* icon = UIPicture((base + name).c_str())) {
                // The x is remembered because OnLBtnDown tests clicks against it; the icon has no
                // button of its own.
                m_chatModeIconX = m_filterButton->m_x - icon->m_width - 2;
                DrawBitmap(m_chatModeIconX, 4, icon, true);
            }
        }
        const char* lock = g_session.m_canDragWnd ? "unlock_dragwnd.bmp" : "lock_dragwnd.bmp";
        if (CBitmapRes* icon = UIPicture((base + lock).c_str())) DrawBitmap(m_lockIconX, 4, icon, true);
    }
}

// Always reports a box, even at level 0, where DrawCustomTransBox then draws nothing.
bool UINewChatWnd::HasCustomTransBox(UITransBox& box) {
    box = m_textAreaBox;
    return true;
}

void UINewChatWnd::DrawCustomTransBox() {
    if (m_sizeLevel <= 0) return;
    for (int i = 0; i < int(m_tabBoxes.size()); ++i) {
        const bool shown = i == m_curTab;
        // Screen coordinates, unlike those in OnDraw. The shown tab starts one pixel higher and is
        // one pixel taller, so all tabs end on the same line: 1 + 16 and 2 + 15 are both 17.
        DrawFilledRect(m_x + 4 + i * m_tabWidth, m_y + 1 + (shown ? 0 : 1), m_tabWidth - 1, shown ? 16 : 15,
                       shown ? kShownTabShade : kOtherTabShade);
    }
    const UITransBox& box = m_textAreaBox;
    DrawFilledRect(box.x + 1, box.y + 1, box.w - 2, box.h - 1, kShownTabShade);
}

// --- Mouse ---

void UINewChatWnd::OnLBtnDown(int x, int y) {
    if (y < 1 || y > 20) {
        if (IWindowServices* services = Services(); services && m_lastFocusEdit)
            services->SetFocusWindow(m_lastFocusEdit);
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    if (m_sizeLevel == 0 || y >= 14) return;
    if (x > m_lockIconX && x < m_lockIconX + 9) {
        g_session.m_canDragWnd = g_session.m_canDragWnd ? 0 : 1;
        ClearDCRect(kColorKey, m_lockIconX, 4, m_lockIconX + 15, 13);
        Invalidate();
    }
    if (m_mgr.m_bCanSetChatMode && x > m_chatModeIconX && x < m_chatModeIconX + 14) {
        m_mgr.m_chatInputShown = m_mgr.m_chatInputShown ? 0 : 1;
        LayoutInputBar();
        Invalidate();
    }
}

// Mouse moves reach the frame just while this window holds the capture, that is, during a drag.
void UINewChatWnd::OnMouseMove(int x, int y) {
    IWindowServices* services = Services();
    if (services && services->GetCaptureWindow() == this) UIFrameWnd::OnMouseMove(x, y);
}

// --- Sending ---

void UINewChatWnd::ShowRedLine(int textId) {
    m_mgr.DispatchUiMessage(ui_msg::kChatLine, reinterpret_cast<intptr_t>(MsgStr(textId)), kRed, 0, 0);
}

// Sends the typed line as a whisper or as a command. The edit is emptied and the line stored in
// its history before any check, so a refused line can still be recalled.
void UINewChatWnd::SendTypedLine() {
    // The flag is read and cleared at once, so it excuses a single Enter even if this call returns
    // early.
    const bool hiddenByThisEnter = m_barJustHidden;
    m_barJustHidden = false;
    if (!m_mgr.m_chatInputShown && m_mgr.m_bCanSetChatMode && !hiddenByThisEnter) return;
    std::string line = m_chatEdit->GetText();
    if (line.size() > size_t(kInputBytes)) line.resize(size_t(kInputBytes));
    m_chatEdit->StoreHistory();
    m_chatEdit->SetText("");
    m_lastFocusEdit = m_chatEdit;
    IWindowServices* services = Services();
    if (services) services->SetFocusWindow(m_chatEdit);
    if (line.empty()) return;
    if (IsRefusedNonAscii(line)) {
        ShowRedLine(kNonAsciiRefused);
        return;
    }
    const std::string target = m_whisperEdit->GetText();
    // A name in the whisper box turns the line into a whisper, except for lines starting with '/',
    // which stay commands. The text travels through SetChatMsg and the message carries just the
    // name, so the text must be set first.
    if (!target.empty() && line[0] != '/') {
        m_mgr.SetChatMsg(line.c_str());
        if (services) services->SendModeMsg(mode_msg::kWhisper, reinterpret_cast<intptr_t>(target.c_str()), 0);
        return;
    }
    const TypedCommand command = ReadTypedCommand(m_mgr, line);
    // An emotion sends nothing further to the game mode.
    if (command.emotion) return;
    // The second value points at the three arguments (the game mode reads them so).
    if (services) services->SendModeMsg(mode_msg::kChatCommand, command.id, reinterpret_cast<intptr_t>(&command.args));
}

// --- Received lines ---

void UINewChatWnd::AddReceivedLine(const char* text, uint32_t colour, int type, const char* name) {
    if (!text) return;
    const std::string line = text;
    std::string speaker;
    size_t speakerBytes = 0;
    if (name) {
        // The full length is kept beside the shortened name, because the check for overlong names
        // would never succeed on a name already cut.
        speakerBytes = std::strlen(name);
        speaker = CutSpeakerName(name, speakerBytes);
    }
    if (std::find(std::begin(kNamedTypes), std::end(kNamedTypes), type) != std::end(kNamedTypes)) {
        const std::string named = SpeakerNameInText(line);
        if (!named.empty()) {
            speakerBytes = named.size();
            speaker = CutSpeakerName(named.c_str(), named.size());
        }
    }
    if (IsServiceDroppingLongNames() && speakerBytes > size_t(kNameBytes)) return;
    // The player's own lines carry no speaker name, so `extra` below becomes null for them.
    if (speaker == g_session.GetPlayerName()) speaker.clear();

    std::vector<std::string> shown;
    ::WrapText(StripChatColourCodes(line).c_str(), shown, unsigned(kWrapBytes));
    // Type 21, or type 0 in the colour 0xFF, skips the filters. Other types are checked against
    // the options, and a type outside 0 to 20 is taken by nobody.
    const bool everywhere = type == kEverywhereType || (type == 0 && colour == kEverywhereColour);
    auto takes = [&](const SUBCHATWND_INFO& info) {
        return everywhere || (type >= 0 && type < kTypes && info.m_options[size_t(type)] != 0);
    };
    const char* extra = speaker.empty() ? nullptr : speaker.c_str();
    size_t i = 0;
    for (const auto& [index, tab] : GetSubChatTabList()) {
        // Boxes are matched to tabs by counting, so the counter must also advance for tabs that do
        // not take the line.
        if (i >= m_tabBoxes.size()) break;
        UIChatHisBox* box = m_tabBoxes[i++];
        if (!takes(tab)) continue;
        // The box gets the line twice: whole, with its colour codes, and as the wrapped pieces for
        // display, without them.
        box->AddLine(text, colour, extra);
        for (const std::string& piece : shown) box->AddDisplayLine(piece.c_str(), colour, extra);
    }
    for (const auto& [index, sub] : GetSubChatWndList()) {
        if (!takes(sub)) continue;
        auto it = m_mgr.m_subChatWindows.find(index);
        if (it != m_mgr.m_subChatWindows.end() && it->second)
            it->second->SendMsg(this, kMsgAddLine, reinterpret_cast<intptr_t>(text), colour,
                                reinterpret_cast<intptr_t>(extra), 0);
    }
    Invalidate();
}

// --- Drop-down lists ---

UIWindow* UINewChatWnd::OpenDropDown() {
    if (m_mgr.FindWindowById(window_ids::kComboBoxWnd)) m_mgr.CloseWindowById(window_ids::kComboBoxWnd);
    return m_mgr.OpenWindowById(window_ids::kComboBoxWnd);
}

// Lists the known names followed by an empty entry that stands for no whisper target. With no
// names a red line is shown instead of a list.
void UINewChatWnd::OpenWhisperList() {
    m_popupMode = 0;
    if (m_whisperNames.names.empty()) {
        m_mgr.DispatchUiMessage(ui_msg::kShowChat, 0, 0);
        ShowRedLine(kNoWhisperNames);
        return;
    }
    UIWindow* list = OpenDropDown();
    if (!list) return;
    for (const std::string& name : m_whisperNames.names)
        list->SendMsg(this, kMsgComboAdd, reinterpret_cast<intptr_t>(name.c_str()));
    list->SendMsg(this, kMsgComboAdd, reinterpret_cast<intptr_t>(""));
    list->SendMsg(this, kMsgComboSelect, m_whisperNames.selected);
    // Two names plus the empty entry need 48 pixels; five names would need 96 and are held to 80.
    // The list is then placed upwards from the input bar.
    const int height = std::min(int(m_whisperNames.names.size() + 1) * kListLineHeight, kListMaxHeight);
    list->SendMsg(this, kMsgComboTarget, kWindowId);
    list->Resize(kListWidth, height);
    list->Move(m_x + 1, m_y + m_h - kInputBarHeight - height + 1);
}

void UINewChatWnd::OpenChatModeList() {
    // Tells TakeListChoice how to read the row that comes back: 1 for a chat mode, 0 for a whisper
    // name.
    m_popupMode = 1;
    UIWindow* list = OpenDropDown();
    if (!list) return;
    for (int textId : kChatModeNames) list->SendMsg(this, kMsgComboAdd, reinterpret_cast<intptr_t>(MsgStr(textId)));
    list->SendMsg(this, kMsgComboSelect, g_chatMode);
    list->SendMsg(this, kMsgComboTarget, kWindowId);
    list->Resize(kListWidth, kModeListHeight);
    list->Move(m_x + m_w - 114, m_y + m_h - kInputBarHeight - 47);
}

// An index equal to the number of names is the empty entry: it clears the whisper box, so later
// lines are no longer whispers. Anything beyond is ignored. The focus ends on the chat line, ready
// for typing.
void UINewChatWnd::SelectWhisperName(int index) {
    const int count = int(m_whisperNames.names.size());
    if (index < 0 || index > count) return;
    m_whisperEdit->SetText(index < count ? m_whisperNames.names[size_t(index)].c_str() : "");
    m_whisperNames.selected = index;
    if (IWindowServices* services = Services()) {
        services->SetFocusWindow(m_whisperEdit);
        services->SetFocusWindow(m_chatEdit);
    }
}

// Handles a pick from whichever list was opened last, as recorded in m_popupMode. For chat modes,
// the text colour of the edit shows the choice: black for 0, purple for 1 and teal for 2.
void UINewChatWnd::TakeListChoice(intptr_t index) {
    if (m_popupMode == 1) {
        g_chatMode = int(index);
        switch (g_chatMode) {
        case 0: m_chatEdit->SetTextColor(0, 0, 0); break;
        case 1: m_chatEdit->SetTextColor(0x80, 0, 0x80); break;
        case 2: m_chatEdit->SetTextColor(0, 0x80, 0x80); break;
        default: break;
        }
        Invalidate();
        return;
    }
    SelectWhisperName(int(index));
}

// Removes a name and keeps the selection on the same entry. With A, B, C and C selected (2),
// forgetting A makes it 1, still C. Forgetting the selected name moves the selection to the empty
// entry. Unknown names change nothing.
void UINewChatWnd::ForgetWhisperName(const char* name) {
    if (!name) return;
    std::vector<std::string>& names = m_whisperNames.names;
    auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) return;
    const int erased = int(it - names.begin());
    names.erase(it);
    int& selected = m_whisperNames.selected;
    // The empty entry after the names is the last one that can be selected.
    if (erased == selected) selected = int(names.size());
    else if (erased < selected) --selected;
    selected = std::min(selected, int(names.size()));
}

// --- Messages ---

intptr_t UINewChatWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    // When the replay flag is off for this window, each message is swallowed here with the result
    // 1, including incoming chat lines.
    if (!m_mgr.GetReplayWindowFlag(kReplayPassesClicks, kWindowId)) return 1;
    switch (message) {
    case kMsgStepSize:
        // A value of 0 steps larger and anything else smaller. The size button sends 0, so
        // repeated clicks climb through the levels and then wrap to 0.
        if (m_isExpanded) SetSizeLevel(SteppedLevel(m_sizeLevel, a == 0));
        return 0;
    case kMsgPageBack:
    case kMsgPageForward:
        // Paging is passed on just when the shown box has its scroll bar on.
        if (m_curTab >= 0 && size_t(m_curTab) < m_tabBoxes.size() && m_tabBoxes[size_t(m_curTab)]->m_vertBarOn)
            m_tabBoxes[size_t(m_curTab)]->SendMsg(this, message == kMsgPageBack ? kMsgBoxPageBack : kMsgBoxPageForward);
        return 0;
    case kMsgCommand: break;
    case kMsgGripDrag:
        if (a == UIResizer::kTop && m_isExpanded) {
            const int level = LevelForGripHeight(int(c));
            // Drag messages arrive repeatedly; a level that has not changed is skipped, which
            // avoids a needless resize and redraw.
            if (level != m_sizeLevel) SetSizeLevel(level);
        }
        return 0;
    case kMsgSetLevel: SetSizeLevel(int(a)); return 0;
    case kMsgShown:
        // An expanded window should show some history, so level 0 is raised to 1.
        if (m_isExpanded && m_sizeLevel == 0) SetSizeLevel(1);
        return 0;
    case kMsgSelectTab: SelectTab(int(a)); return 0;
    case kMsgRestoreLayout: RestoreLayout(); return 0;
    case kMsgAddLine:
        AddReceivedLine(reinterpret_cast<const char*>(a), uint32_t(b), int(c), reinterpret_cast<const char*>(d));
        return 0;
    // Two kinds of sender use this message: one passes the address of m_whisperNames with the
    // index in b, the other passes the chosen row in a. An address cannot be mistaken for a small
    // row number.
    case kMsgListChoice:
        // The manager's SetWhisperName names the box and the index it selected.
        if (a == reinterpret_cast<intptr_t>(&m_whisperNames)) SelectWhisperName(int(b));
        else TakeListChoice(a);
        return 0;
    case kMsgFocusInput:
        if (IWindowServices* services = Services()) services->SetFocusWindow(m_chatEdit);
        return 0;
    case kMsgForgetName: ForgetWhisperName(reinterpret_cast<const char*>(a)); return 0;
    case kMsgIgnored: return 0;
    case kMsgTabsChanged:
        RenameOrRedrawTabs(sender, reinterpret_cast<const char*>(a), int(b), int(c));
        return 0;
    case kMsgDetachTab: DetachTab(sender, int(a)); return 0;
    case kMsgAttachWindow: AttachWindow(sender); return 0;
    default: break;
    }
    if (message == kMsgCommand) {
        switch (a) {
        case kCmdSend: SendTypedLine(); return 0;
        case kCmdSize: return SendMsg(this, kMsgStepSize, 0);
        case kCmdWhisperList: OpenWhisperList(); return 0;
        case kCmdChatModeList: OpenChatModeList(); return 0;
        case kCmdWhisperName: m_mgr.SetWhisperName(reinterpret_cast<const char*>(b)); return 0;
        case kCmdExpand: SetExpanded(true); return 0;
        case kCmdFilter: OpenFilterWindow(); return 0;
        case kCmdDeleteTab: DeleteShownTab(); return 0;
        // Passing this window as the sender marks a click on the button, so DetachTab does not
        // start a drag with the mouse.
        case kCmdDetachTab: DetachTab(this, m_curTab); return 0;
        case kCmdNewTab: NewTab(); return 0;
        default: break;
        }
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}
