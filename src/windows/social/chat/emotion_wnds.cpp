/*
 * Runs the macro editor and the paged emotion list. The editor loads its lines from the session
 * and writes them back to both settings and session. The list asks Lua scripts for the number of
 * emotions, their actions and their texts, makes all buttons once, and pages by moving them in and
 * out of view. A click in the list puts the emotion's text into the focused macro line or, when
 * the editor is closed, into the chat input; a double click has a script request the emotion. Both
 * windows take their position from a layout record sent by message.
 */
#include "windows/social/chat/emotion_wnds.h"

#include <cstdio>

#include "data/lua/lua_bridge.h"
#include "platform/core/settings.h"
#include "session/hotkey_info.h"
#include "session/session.h"
#include "shell/registry_settings.h"
#include "text/msg_str.h"
#include "text/whole_chars.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_chat_edit_ctrl.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_sprite_button.h"
#include "ui/controls/ui_static_text.h"
#include "ui/controls/ui_text_button.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/ui_folder.h"
#include "windows/social/chat/new_chat_wnd.h"

namespace {

constexpr int kTitleMacros = 574, kTitleEmotions = 542, kTextPrevPage = 1053, kTextNextPage = 1054;
constexpr int kFontKind = 0, kFontHeight = 12;
constexpr int kDragHeight = 16;
// Buttons that are not on the current page are moved here, outside the window, instead of being
// hidden or deleted.
constexpr int kParked = -100;
constexpr uint32_t kPageButtonColour = 0x9FB3E1, kPageButtonHover = 0x9A9AFF;
constexpr int kHotKeyList = 2;
// The emotion pictures: motions of the emotion sheet's actions.
constexpr char kEmotionSheet[] = "\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.spr";  // 이팩트
constexpr char kEmotionActions[] = "\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.act";
constexpr int kFirstMotion = 5;

} // namespace

// --- The macros ---

namespace chat_macros {

std::string SettingsKey() { return std::string(kLocalMachineRoot) + "\\" + kDefaultProductRegKey + "\\ShortCutList"; }

// Cuts between characters, so a multi-byte character is never stored in half. SaveMacros uses the
// result for settings and session alike, which keeps the two equal.
std::string Stored(const std::string& text) { return text::CutToWholeChars(text, kMostBytes); }

} // namespace chat_macros

UIEmotionWnd::UIEmotionWnd(UIWindowMgr& manager) : m_mgr(manager) { m_id = kWindowId; }

void UIEmotionWnd::OnCreate(int cx, int cy) {
    for (int i = 0; i < chat_macros::kCount; ++i) {
        // Rows are 21 pixels apart: the third label (i = 2) sits at y = 65 and its edit at 62.
        const int y = 23 + 21 * i;
        auto* edit = new UIEditCtrl2;
        edit->Create(270, 16);
        edit->Move(83, y - 3);
        edit->SetMaxLength(50);
        edit->SetBackColor(232, 232, 232);
        edit->SetText(g_session.m_emotionTable[size_t(i)].c_str());
        AddChild(edit);
        m_macroEdits[size_t(i)] = edit;
        auto* label = new UIStaticText;
        label->Create(70, 16);
        label->Move(20, y);
        char text[16];
        // Lines count from 0 but keys from 1, and the modulo turns the tenth into 0: i = 0 reads
        // "Alt + 1", i = 9 reads "Alt + 0".
        std::snprintf(text, sizeof text, "Alt + %d", (i + 1) % 10);
        label->SetText(text);
        AddChild(label);
        m_keyLabels[size_t(i)] = label;
    }
    AddCloseButton("Alt+M");
    m_viewButton = new UIBitmapButton;
    m_viewButton->SetBitmapName(QV_UI_FOLDER "btn_view.bmp", UIBitmapButton::kNormal);
    m_viewButton->SetBitmapName(QV_UI_FOLDER "btn_view_a.bmp", UIBitmapButton::kHover);
    m_viewButton->SetBitmapName(QV_UI_FOLDER "btn_view_b.bmp", UIBitmapButton::kPressed);
    // The button takes its size from the loaded picture, so the bitmap names have to be set before
    // Create.
    m_viewButton->Create(m_viewButton->m_bitmapWidth, m_viewButton->m_bitmapHeight);
    m_viewButton->Move(cx - 50, cy - 25);
    m_viewButton->m_id = kCmdView;
    AddChild(m_viewButton);
    UIEditCtrl2* first = m_macroEdits[0];
    m_mgr.SetFocusWindow(first);
    first->SetCaret(first->GetTextLength());
    // A key the user bound instead of Alt + number names its line.
    for (int i = 0; i < chat_macros::kCount; ++i) {
        // A fresh key for each line, so nothing carries over from the one before. secondText
        // decides whether the line is renamed, but firstText is what the label shows.
        HOTKEY_INFO key;
        g_session.GetHotKey(key, kHotKeyList, i);
        if (!key.secondText.empty()) m_keyLabels[size_t(i)]->SetText(key.firstText.c_str());
    }
}

void UIEmotionWnd::OnDraw() {
    const int top = DrawTitleBar(true, MsgStr(kTitleMacros));
    DrawBodyBox(top);
    DrawButtonBar(2, m_w, 1);
}

void UIEmotionWnd::OnLBtnDown(int x, int y) {
    // Only a press at y = 16 or above reaches the frame's own handling; lower presses are dropped.
    if (y <= kDragHeight) UIFrameWnd::OnLBtnDown(x, y);
}

// Compares the manager's focus with each edit. The null test keeps a missing focus from matching
// an edit that was never made; -1 means the focus is elsewhere.
int UIEmotionWnd::FocusedLine() const {
    const UIWindow* focus = m_mgr.GetFocusWindow();
    for (int i = 0; i < chat_macros::kCount; ++i)
        if (focus && focus == m_macroEdits[size_t(i)]) return i;
    return -1;
}

// Each line goes to the settings file and to the session; an emptied line
// empties the session's macro too, so Alt + number no longer says it.
void UIEmotionWnd::SaveMacros() {
    platform::SettingsStore& store = platform::ProcessSettings();
    const std::string key = chat_macros::SettingsKey();
    // The key is created before values are written under it. Values are named by the line's index
    // from 0, so "0" holds the Alt + 1 macro.
    store.CreateKey(key);
    for (int i = 0; i < chat_macros::kCount; ++i) {
        UIEditCtrl2* edit = m_macroEdits[size_t(i)];
        if (!edit) continue;
        const std::string text = chat_macros::Stored(edit->GetText());
        store.SetString(key, std::to_string(i), text);
        g_session.m_emotionTable[size_t(i)] = text;
    }
    // Saved once, after all lines are set, and not once per line.
    store.Save();
}

void UIEmotionWnd::SaveLayout() {
    // The position is recorded only if a layout message has supplied a record; the macros are
    // saved either way.
    if (m_layoutInfo) m_layoutInfo->Set(m_x, m_y, m_w, m_h);
    SaveMacros();
}

intptr_t UIEmotionWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    // Enter saves the macros and leaves the window open.
    case kMsgEnter: SaveMacros(); return 0;
    case kMsgCommand:
        if (a == kCmdClose) m_mgr.CloseWindowById(kWindowId);
        else if (a == kCmdView && !m_mgr.CloseWindowById(kListWnd)) m_mgr.OpenWindowById(kListWnd);
        return 0;
    case kMsgLayout: {
        // The record is the manager's, kept until the program ends.
        m_layoutInfo = a ? reinterpret_cast<EMOTIONWNDINFO*>(a) : &m_mgr.m_layout.emotion;
        // A record that does not fit the screen is reset in place, so the manager's own copy
        // changes too, before the window moves to it.
        if (!m_layoutInfo->IsValid(m_mgr.m_screenWidth, m_mgr.m_screenHeight))
            m_layoutInfo->SetDefault(m_mgr.m_screenWidth, m_mgr.m_screenHeight);
        Move(m_layoutInfo->x, m_layoutInfo->y);
        return 0;
    }
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// --- The emotion list ---

namespace emotion_list {

// Rounds up: if a page held 20, 40 emotions would make 2 pages and 41 would make 3. Zero or a
// negative count gives no pages.
int PageCount(int count) { return count <= 0 ? 0 : count / kPerPage + (count % kPerPage ? 1 : 0); }

// Returns a cell within the page, not an emotion number; `page` counts from 1. With 10 columns,
// the third cell of the second row is 10 * 1 + 2 = 12. The last test turns away cells beyond the
// final emotion on a page that is not full.
int CellAt(int x, int y, int width, int page, int count) {
    const int columns = (width - kLeft) / kCell;
    const int index = columns * ((y - 20) / kCell) + (x - kLeft) / kCell;
    if (index < 0 || index >= kPerPage || index + (page - 1) * kPerPage >= count) return -1;
    return index;
}

} // namespace emotion_list

UIEmotionListWnd::UIEmotionListWnd(UIWindowMgr& manager, CLuaBridge& lua) : m_mgr(manager), m_lua(lua) {
    m_id = kWindowId;
    int32_t count = 0;
    // A failed script call counts as no emotions, whatever it may have left in `count`.
    if (!m_lua.CallByName("GetEmotionOrderListSize", ">d", &count)) count = 0;
    // A script's count is bounded: a page of buttons is made for each emotion.
    constexpr int kMostEmotions = 300;
    m_emotionCount = count < 0 ? 0 : count > kMostEmotions ? kMostEmotions : int(count);
    m_pageCount = emotion_list::PageCount(m_emotionCount);
}

void UIEmotionListWnd::OnCreate(int, int) {
    AddCloseButton("Alt+L");
    m_lastHover = m_hoverIndex = -1;
    // A button's place in this vector is its emotion's index, which LayOutPage relies on. One is
    // pushed for each index, with no gaps.
    m_buttons.reserve(size_t(m_emotionCount));
    for (int i = 0; i < m_emotionCount; ++i) {
        auto* button = new UISpriteButton;
        button->Create(emotion_list::kButtonSize, emotion_list::kButtonSize);
        button->SetSprActName(kEmotionSheet);
        button->SetActName(kEmotionActions);
        button->m_frameIndex = kFirstMotion;
        button->Move(kParked, kParked);
        int32_t action = -1;
        // If the script fails or gives a negative action, the button keeps the action it was
        // created with.
        if (m_lua.CallByName("GetEmotionActionByWndIdx", "d>d", i, &action) && action >= 0) button->m_actionIndex = action;
        button->m_id = kCmdEmotion;
        AddChild(button);
        m_buttons.push_back(button);
    }
    const auto pageButton = [this](int text, int id) {
        auto* button = new UITextButton;
        button->SetText(MsgStr(text), kPageButtonColour, kFontKind, kFontHeight, false, false);
        button->m_hoverColor = kPageButtonHover;
        button->SetToolTip(MsgStr(text));
        button->Move(kParked, kParked);
        button->m_id = id;
        AddChild(button);
        return button;
    };
    m_prevButton = pageButton(kTextPrevPage, kCmdPrev);
    m_nextButton = pageButton(kTextNextPage, kCmdNext);
    // Comes last because it moves the emotion buttons and both page buttons, which must exist by
    // then.
    LayOutPage();
}

std::string UIEmotionListWnd::PageText() const {
    char text[32];
    std::snprintf(text, sizeof text, "%d / %d", m_page, m_pageCount);
    return text;
}

void UIEmotionListWnd::LayOutPage() {
    // The range is inclusive: with 20 per page, page 2 shows emotions 20 to 39.
    const int first = (m_page - 1) * m_perPage, last = m_page * m_perPage - 1;
    int x = emotion_list::kLeft, y = emotion_list::kTop;
    for (int i = 0; i < m_emotionCount; ++i) {
        UISpriteButton* button = m_buttons[size_t(i)];
        if (i < first || i > last) {
            button->Move(kParked, kParked);
            continue;
        }
        button->Move(x, y);
        // In a window 300 wide, x = 212 still steps right and x = 213 starts a new row. CellAt and
        // OnDraw work out the columns by division instead, so a change to the cell size or width
        // must keep all three in agreement.
        if (x + 87 < m_w) {
            x += emotion_list::kCell;
        } else {
            x = emotion_list::kLeft;
            y += emotion_list::kCell;
        }
    }
    const std::string page = PageText();
    const int t = GetTextWidth(page.c_str(), int(page.size()), kFontKind, kFontHeight, false);
    // The page text is centred with a button 10 pixels to each side. In a 280 wide window a 40
    // wide text spans 120 to 160, so Previous ends at 110 and Next starts at 170. A button with no
    // page to go to is parked.
    if (m_page >= 2) m_prevButton->Move((m_w - t) / 2 - m_prevButton->m_w - 10, m_h - 22);
    else m_prevButton->Move(kParked, kParked);
    if (m_page < m_pageCount) m_nextButton->Move((m_w - t) / 2 + t + 10, m_h - 22);
    else m_nextButton->Move(kParked, kParked);
    // The same cell now stands for another emotion, so the old highlight is dropped until the
    // mouse moves.
    m_hoverIndex = -1;
    Invalidate();
}

void UIEmotionListWnd::OnProcess() {
    // Only buttons that are animating are redrawn on each pass.
    for (UISpriteButton* button : m_buttons)
        if (button->m_animate) button->Invalidate();
}

void UIEmotionListWnd::OnDraw() {
    const int top = DrawTitleBar(true, MsgStr(kTitleEmotions));
    DrawBodyBox(top);
    const int columns = (m_w - emotion_list::kLeft) / emotion_list::kCell;
    // The column test prevents a division by zero when the window is narrower than one cell.
    if (m_hoverIndex >= 0 && columns > 0)
        DrawRoundBox(m_hoverIndex % columns * emotion_list::kCell + emotion_list::kLeft,
                     m_hoverIndex / columns * emotion_list::kCell + emotion_list::kTop, emotion_list::kButtonSize,
                     emotion_list::kButtonSize, OpaqueColorChip(14, 6));
    const std::string page = PageText();
    const int t = GetTextWidth(page.c_str(), int(page.size()), kFontKind, kFontHeight, false);
    TextOutWithColor((m_w - t) / 2, m_h - 20, page.c_str(), int(page.size()), kFontKind, kFontHeight, 0, false);
}

// Turns the page's cell into an index over all emotions, the number the scripts expect: cell 12 on
// page 2 with 20 per page is 32.
int UIEmotionListWnd::EmotionAt(int x, int y) const {
    const int cell = emotion_list::CellAt(x, y, m_w, m_page, m_emotionCount);
    return cell < 0 ? -1 : cell + (m_page - 1) * m_perPage;
}

void UIEmotionListWnd::OnMouseMove(int x, int y) {
    UIFrameWnd::OnMouseMove(x, y);
    m_hoverIndex = emotion_list::CellAt(x, y, m_w, m_page, m_emotionCount);
    // Redraws only when the mouse enters another cell, not on each movement.
    if (m_hoverIndex != m_lastHover) {
        Invalidate();
        m_lastHover = m_hoverIndex;
    }
}

void UIEmotionListWnd::OnLBtnDown(int x, int y) {
    if (y <= kDragHeight) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    const int emotion = EmotionAt(x, y);
    if (emotion < 0) return;
    std::string text;
    // A failed call leaves an empty text, which then replaces the target's content like any other.
    if (!m_lua.CallByName("GetEmotionMsg", "d>s", emotion, &text)) text.clear();
    // While the macro editor is open it takes the click: with no line focused the text goes
    // nowhere, and the chat input stays untouched. The new text is not stored until the editor
    // saves.
    if (auto* macros = dynamic_cast<UIEmotionWnd*>(m_mgr.FindWindowById(kMacroWnd))) {
        const int line = macros->FocusedLine();
        if (line >= 0) macros->m_macroEdits[size_t(line)]->SetText(text.c_str());
        return;
    }
    auto* chat = dynamic_cast<UINewChatWnd*>(m_mgr.FindWindowById(kChatWnd));
    if (!chat || !chat->Input()) return;
    chat->Input()->SetText(text.c_str());
    chat->Input()->Invalidate();
}

void UIEmotionListWnd::OnLBtnDblClk(int x, int y) {
    const int emotion = EmotionAt(x, y);
    if (emotion >= 0) m_lua.CallByName("ReqEmotionByIndex", "d", emotion);
}

void UIEmotionListWnd::SaveLayout() {
    if (m_layoutInfo) m_layoutInfo->Set(m_x, m_y, m_w, m_h);
}

intptr_t UIEmotionListWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgCommand:
        if (a == kCmdClose) m_mgr.CloseWindowById(kWindowId);
        return 0;
    case kMsgLayout:
        m_layoutInfo = a ? reinterpret_cast<EMOTIONLISTWNDINFO*>(a) : &m_mgr.m_layout.emotionList;
        // Checked before the move, so an unusable saved position is replaced by the default and
        // never applied.
        if (!m_layoutInfo->IsValid(m_mgr.m_screenWidth, m_mgr.m_screenHeight))
            m_layoutInfo->SetDefault(m_mgr.m_screenWidth, m_mgr.m_screenHeight);
        Move(m_layoutInfo->x, m_layoutInfo->y);
        return 0;
    // The page buttons report through this message, not as commands, with their id in `a`. The
    // bounds stop paging at both ends; the layout is redone even if the page stays the same.
    case UITextButton::kMsgLeftClick:
        if (a == kCmdPrev && m_page > 1) --m_page;
        else if (a == kCmdNext && m_page < m_pageCount) ++m_page;
        LayOutPage();
        return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// The constructors and the list window itself keep references to the manager and the Lua bridge,
// so both must outlive them.
void RegisterEmotionWindows(UIWindowMgr& manager, CLuaBridge& lua) {
    RegisterWindowConstructor(UIEmotionWnd::kWindowId, [&manager](int) -> UIWindow* { return new UIEmotionWnd(manager); });
    RegisterWindowConstructor(UIEmotionListWnd::kWindowId,
                              [&manager, &lua](int) -> UIWindow* { return new UIEmotionListWnd(manager, lua); });
}

void UnregisterEmotionWindows() {
    UnregisterWindowConstructor(UIEmotionWnd::kWindowId);
    UnregisterWindowConstructor(UIEmotionListWnd::kWindowId);
}
