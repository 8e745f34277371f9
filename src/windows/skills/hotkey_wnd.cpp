/*
 * Lets the player rebind hot keys by gathering edits in m_pending, one map per list keyed by list
 * index, and passing them to the Lua script in Save. Drawing, conflict checks and new bindings all
 * read entries through ShownRecord, which lays a pending record over the session's, so an unsaved
 * edit shows at once. An entry has three numbers: its row on the page (m_selRow), its position
 * among the shown entries and its list index; SelectedPosition and ListIndexOf turn one into the
 * next. Keys come in through TakeBindingKey, buttons and tabs through SendMsg.
 */
#include "windows/skills/hotkey_wnd.h"

#include <algorithm>
#include <filesystem>

#include "data/lua/lua_bridge.h"
#include "session/session.h"
#include "text/msg_str.h"
#include "ui/balloon/ui_balloon_text.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_tab_control.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_id.h"
#include "ui/window/ui_folder.h"
#include "shell/ui_messages.h"

namespace {

// Tab captions are read as kMsgFirstTab plus the list number, so three lists take texts 1491 to
// 1493, right below the title's 1494.
constexpr int kMsgPrevPage = 1053, kMsgNextPage = 1054, kMsgPrompt = 1486, kMsgAloneRefused = 1487,
              kMsgRefused = 1488, kMsgMoveQuestion = 1489, kMsgFirstTab = 1491, kMsgTitle = 1494,
              kMsgNoKey = 1518, kMsgUnnamedKey = 1700, kMsgSaved = 1707, kMsgChatCheck = 1775;
// Windows virtual-key codes, compared with both the key and the modifier that TakeBindingKey is
// given.
constexpr int kEscape = 27, kShift = 16, kCtrl = 17, kAlt = 18, kSpace = 32, kNumLock = 144;
// The chat line's entry: list 1, list index 31.
constexpr int kChatLineList = 1, kChatLineIndex = 31;
constexpr int kPromptWrap = 60;
constexpr int kYesNoBox = 2;
constexpr char kCaption[] = "\xB8\xDE\xBD\xC3\xC1\xF6";  // "message" in the interface's own script
constexpr uint32_t kWhite = 0xFFFFFF, kRefusalColour = 0x00FFFF, kSavedColour = 0x00FFFF, kFailColour = 0x0000FF;
constexpr uint32_t kKeyBoxFill = 0xFFDFFFFE, kSelectedFill = 0xFFE1E1FF, kLineColour = 0xFFC0C0C0,
                   kPromptPlace = 0xFFFFFFFF, kPageColour = 0x7F3CFF, kPageCountColour = 0x666666;
constexpr int kFontHeight = 12, kPageFontHeight = 11;

// Fills the first two "%s" of a text, a first and then b, without a fixed buffer. Anything else, a
// third "%s" or a "%d" included, is copied as it stands. "%s: %s" with "x" and "y" gives "x: y".
std::string Formatted(const char* format, const std::string& a, const std::string& b = {}) {
    std::string out;
    int used = 0;
    for (const char* p = format; *p; ++p) {
        if (p[0] == '%' && p[1] == 's' && used < 2) {
            out += used++ == 0 ? a : b;
            // Skips the 's'; the loop's own step has just the '%' to pass. A '%' at the very end
            // sees the terminator as p[1] and is copied like any other character.
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

// The pictures are named before Create, because the button's size is taken from its bitmap fields.
UIBitmapButton* MakeButton(UIWindow& parent, const std::string& stem, int id, const std::string& hover,
                           const std::string& pressed) {
    auto* button = new UIBitmapButton;
    button->SetBitmapName(stem.c_str(), UIBitmapButton::kNormal);
    button->SetBitmapName(hover.c_str(), UIBitmapButton::kHover);
    button->SetBitmapName(pressed.c_str(), UIBitmapButton::kPressed);
    button->Create(button->m_bitmapWidth, button->m_bitmapHeight);
    button->m_id = id;
    parent.AddChild(button);
    return button;
}

// One name gives three pictures: "btn_ok" becomes btn_ok.bmp, btn_ok_a.bmp under the pointer and
// btn_ok_b.bmp while pressed.
UIBitmapButton* MakeBarButton(UIWindow& parent, const char* name, int id, int x, int y) {
    const std::string stem = std::string(QV_UI_FOLDER) + name;
    UIBitmapButton* button = MakeButton(parent, stem + ".bmp", id, stem + "_a.bmp", stem + "_b.bmp");
    button->Move(x, y);
    return button;
}

// The same picture serves all three states. The button starts disabled and stays so until
// UpdatePageButtons finds a page to turn to.
UIBitmapButton* MakePageButton(UIWindow& parent, const char* picture, int id, int tooltip, int x, int y) {
    const std::string name = std::string(QV_UI_FOLDER "basic_interface\\") + picture;
    UIBitmapButton* button = MakeButton(parent, name, id, name, name);
    button->SetToolTip(MsgStr(tooltip));
    button->Move(x, y);
    button->m_disabled = true;
    return button;
}

} // namespace

UIHotKeyWnd::UIHotKeyWnd() {
    m_ask = [](const std::string& question) {
        return g_windowMgr.ErrorMsg(question.c_str(), kYesNoBox, 1, 0, 0, kCaption, 280, 120);
    };
    m_chatLine = [](const std::string& line, uint32_t colour) {
        // The text travels as a bare pointer into the caller's string, which in Save is a
        // temporary, so it is good for the length of this call and no longer.
        g_windowMgr.DispatchUiMessage(ui_msg::kChatLine, reinterpret_cast<intptr_t>(line.c_str()), colour, 1);
    };
}

UIHotKeyWnd::~UIHotKeyWnd() {
    for (auto& pending : m_pending) pending.clear();
    // The prompt was given to the manager with AddWindow and is no child of this window, so it has
    // to be destroyed here. It is null when OnCreate has not run.
    if (m_prompt) g_windowMgr.DestroyWindowNow(m_prompt);
}

void UIHotKeyWnd::OnCreate(int cx, int cy) {
    AddBaseButton();
    AddCloseButton("");

    m_prompt = new UITransBalloonText;
    m_prompt->Create(cx, 20);
    m_prompt->SetText(MsgStr(kMsgPrompt), kPromptWrap);
    m_prompt->SetShow(false);
    g_windowMgr.AddWindow(m_prompt);

    m_tabControl = new UITabControl;
    // Leaves 80 pixels free on the right for the page buttons, which are placed at cx - 80 and cx
    // - 20.
    m_tabControl->Create(cx - 2 * m_margin - 80, m_tabHeight - 3);
    m_tabControl->Setup({.side = UITabControl::kTop, .thickness = m_tabHeight - 3, .tabPadding = 20, .uniform = true});
    m_tabControl->Move(m_margin, 20);
    AddChild(m_tabControl);
    // Tabs go in by list order, since SelectTab takes the tab number it is sent as the list
    // number.
    for (int i = 0; i < kListCount; ++i) m_tabControl->AddTab(MsgStr(kMsgFirstTab + i));

    MakeBarButton(*this, "btn_ok", kOkId, cx - 139, cy - 25);
    MakeBarButton(*this, "btn_cancel", kCancelId, cx - 92, cy - 25);
    MakeBarButton(*this, "btn_reset", kResetId, 5, cy - 25);
    MakeBarButton(*this, "btn_close", kCloseId, cx - 46, cy - 25);

    m_chatCheckBox = new UICheckBox;
    m_chatCheckBox->SetBitmapsAndLabel(QV_UI_FOLDER "checkbox_1.bmp", QV_UI_FOLDER "checkbox_0.bmp",
                                       MsgStr(kMsgChatCheck));
    m_chatCheckBox->Create(150, 12);
    m_chatCheckBox->Move(80, cy - 22);
    // Shows the manager's present setting. From here on a click changes that setting directly
    // through SetChatOption, so Cancel does not take it back.
    m_chatCheckBox->m_state = g_windowMgr.m_bCanSetChatMode ? 1 : 0;
    AddChild(m_chatCheckBox);

    m_prevButton = MakePageButton(*this, "arw_left.bmp", kPrevPageId, kMsgPrevPage, cx - 80, 25);
    m_nextButton = MakePageButton(*this, "arw_right.bmp", kNextPageId, kMsgNextPage, cx - 20, 25);
    // The first list gets its pages on opening, as a tab change gives them.
    ComputePaging();
}

// --- What the window shows ---

int UIHotKeyWnd::ShownCount(int list) const { return std::max(0, g_session.GetOriginalHotKeyListSize(list)); }

// Position -1, which stands for no selection, falls out here as -1 too, so callers can pass
// SelectedPosition on unchecked.
int UIHotKeyWnd::ListIndexOf(int list, int position) const {
    if (position < 0 || position >= ShownCount(list)) return -1;
    return g_session.GetOriginalHotKeyIndex(list, position);
}

// An unknown list or position gives a default record instead of failing. A pending record without
// a label is passed over, so code that stores one must carry the label along or the edit would not
// show.
HOTKEY_INFO UIHotKeyWnd::ShownRecord(int list, int position) const {
    HOTKEY_INFO record;
    const int index = ListIndexOf(list, position);
    if (list < 0 || list >= kListCount || index < 0) return record;
    if (auto it = m_pending[list].find(index); it != m_pending[list].end() && !it->second.secondText.empty())
        return it->second;
    g_session.GetHotKey(record, list, index);
    return record;
}

// Row 3 on page 2 is position 3 + 36 = 39, which the session then maps to the script's own index.
int UIHotKeyWnd::SelectedListIndex() const { return ListIndexOf(m_curTab, SelectedPosition()); }

// --- Tabs and pages ---

void UIHotKeyWnd::ComputePaging() {
    m_page = 1;
    m_pageCount = 0;
    m_paged = false;
    // Up to 36 entries fit one page and leave m_pageCount at 0 with both buttons off. The division
    // rounds up: 37 entries give (37 + 35) / 36 = 2 pages.
    const int count = ShownCount(m_curTab);
    if (count > kRowsPerPage) {
        m_paged = true;
        m_pageCount = (count + kRowsPerPage - 1) / kRowsPerPage;
    }
    UpdatePageButtons();
}

void UIHotKeyWnd::UpdatePageButtons() {
    if (m_prevButton) m_prevButton->m_disabled = !(m_paged && m_page > 1);
    if (m_nextButton) m_nextButton->m_disabled = !(m_paged && m_page < m_pageCount);
}

// The selection is dropped because a row number would mean another entry in the new list. Pending
// edits stay, so one OK saves the changes of all tabs.
void UIHotKeyWnd::SelectTab(int tab) {
    if (tab < 0 || tab >= kListCount) return;
    m_curTab = tab;
    m_selRow = -1;
    if (m_prompt) m_prompt->SetShow(false);
    ComputePaging();
    Invalidate();
}

void UIHotKeyWnd::ChangePage(int delta) {
    if (!m_paged) return;
    // The inner max keeps the upper bound from falling below 1, which std::clamp requires.
    // m_selRow is not touched: the selection now means the same row of the new page, or no entry
    // if that row is empty there.
    m_page = std::clamp(m_page + delta, 1, std::max(1, m_pageCount));
    UpdatePageButtons();
    Invalidate();
}

// --- Selection and the prompt ---

void UIHotKeyWnd::ShowPrompt(const char* text, uint32_t colour) {
    if (!m_prompt) return;
    m_prompt->SetColorText(text, colour);
    if (m_selRow >= 0) {
        // Centres the prompt one row above the selected one, in screen coordinates because it is a
        // separate window. Row 20 is the third row of the right column, so the offset is (20 % 18
        // - 1) * 20 = 20 pixels below the list's top; a first row puts it 20 pixels above.
        m_prompt->Move(m_x + (m_w - m_prompt->m_w) / 2,
                       m_y + ListTop() + (m_selRow % kRowsPerColumn - 1) * m_rowHeight);
        m_prompt->SetShow(true);
        g_windowMgr.BringToTop(m_prompt);
    } else {
        m_prompt->SetShow(false);
    }
    Invalidate();
}

void UIHotKeyWnd::OnLBtnDown(int x, int y) {
    // The frame gets title bar clicks first, but the code runs on: such a click lies above the
    // list and so clears the selection.
    if (y < m_titleHeight) UIFrameWnd::OnLBtnDown(x, y);
    const int top = ListTop();
    int selected = -1;
    if (x >= m_margin && x <= m_w - m_margin && y >= top && y <= m_h - m_bottomHeight - m_margin) {
        // With the starting heights the list begins at 17 + 3 + 20 = 40, so a click at y = 85 hits
        // row (85 - 40) / 20 = 2, and row 20 in the right half.
        const int row = (y - top) / m_rowHeight;
        if (row < kRowsPerColumn) {
            const int onPage = row + (x > m_w / 2 ? kRowsPerColumn : 0);
            // Only rows that show an entry of this page select one.
            if (onPage + (m_page - 1) * kRowsPerPage < ShownCount(m_curTab)) selected = onPage;
        }
    }
    const bool changed = selected != m_selRow;
    m_selRow = selected;
    // Runs on every click, changed or not, so an earlier refusal gives way to the normal prompt;
    // with nothing selected it hides the prompt.
    ShowPrompt(MsgStr(kMsgPrompt), kWhite);
    if (changed) Invalidate();
}

// --- Key input ---

int UIHotKeyWnd::ClassifyChatLineKey(int keyClass, int key, int modifier) {
    // For this entry Alt, Ctrl and Shift are refused both alone and held with another key.
    if (key == kAlt || modifier == kAlt) return UIWindowMgr::kKeyNeverHotKey;
    if (key == kCtrl || key == kShift || modifier == kCtrl || modifier == kShift) return UIWindowMgr::kKeyNeverHotKey;
    // Space and Num Lock are settled before the capability test below, so its answer does not
    // matter for them. Without a modifier they get the refusal text meant for a key pressed alone.
    if (key == kSpace || key == kNumLock) return modifier ? UIWindowMgr::kKeyCandidate : UIWindowMgr::kKeyModifierAlone;
    if (keyClass == UIWindowMgr::kKeyCandidate && modifier == 0 && !UIWindowMgr::IsHotKeyCapable(key))
        return UIWindowMgr::kKeyNeverHotKey;
    return keyClass;
}

// Searches the shown entries of all lists through ShownRecord, so pending edits count: a key freed
// a moment ago is no conflict, and one just given away is.
int UIHotKeyWnd::CheckConflict(int key, int modifier) {
    const int selected = SelectedListIndex();
    for (int list = 0; list < kListCount; ++list) {
        const int count = ShownCount(list);
        for (int position = 0; position < count; ++position) {
            const HOTKEY_INFO record = ShownRecord(list, position);
            if (record.key != key || record.modifier != modifier) continue;
            const int index = ListIndexOf(list, position);
            // The selected entry is known by its list index, on any page.
            if (list == m_curTab && index == selected) return 1;
            const std::string question = Formatted(MsgStr(kMsgMoveQuestion), record.secondText);
            // With no m_ask set, the conflict counts as answered with no and the other entry keeps
            // its key.
            if (!m_ask || m_ask(question) != kAnswerYes) return 1;
            // A copy, so that the label survives; without it ShownRecord would ignore the pending
            // record and show the old key again. Save later sends key 0 for this entry.
            HOTKEY_INFO cleared = record;
            cleared.key = 0;
            cleared.modifier = 0;
            cleared.firstText.clear();
            m_pending[list][index] = cleared;
            return 0;
        }
    }
    return 0;
}

// Answers true only when a binding, or its removal by Esc, was stored. The order matters: the chat
// line's rules may change the key class, and the class decides whether a conflict is looked for.
bool UIHotKeyWnd::TakeBindingKey(int keyClass, int key, int modifier) {
    ShowPrompt(MsgStr(kMsgPrompt), kWhite);
    const int index = SelectedListIndex();
    if (m_selRow < 0 || index < 0) return false;
    if (m_curTab == kChatLineList && index == kChatLineIndex) keyClass = ClassifyChatLineKey(keyClass, key, modifier);
    // Just candidates reach the conflict question, so the player is not asked to give up another
    // entry's key for one that the switch below refuses.
    if (keyClass == UIWindowMgr::kKeyCandidate && CheckConflict(key, modifier) != 0) return false;
    switch (keyClass) {
    case UIWindowMgr::kKeyIgnored: return false;
    case UIWindowMgr::kKeyModifierAlone: ShowPrompt(MsgStr(kMsgAloneRefused), kRefusalColour); return false;
    case UIWindowMgr::kKeyNeverHotKey: ShowPrompt(MsgStr(kMsgRefused), kRefusalColour); return false;
    default: break;
    }
    // Starts from the shown record to keep its label, and changes only the key, the modifier and
    // the key's text.
    HOTKEY_INFO binding = ShownRecord(m_curTab, SelectedPosition());
    // Esc stores an emptied record instead of erasing the pending one, because Save has to tell
    // the script that the key is gone.
    if (key == kEscape) {
        binding.key = 0;
        binding.modifier = 0;
        binding.firstText.clear();
    } else {
        binding.key = key;
        binding.modifier = modifier;
        std::string text;
        // Two integers go in and one string comes out. If the call fails the text stays empty, and
        // OnDraw shows text 1700 for a key without a name.
        if (!g_session.m_luaBridge.CallByName("GetKeyDes", "dd>s", key, modifier, &text)) text.clear();
        binding.firstText = text;
    }
    m_pending[m_curTab][index] = binding;
    Invalidate();
    return true;
}

// --- Reset and save ---

void UIHotKeyWnd::ResetToScriptBindings() {
    m_selRow = -1;
    if (m_prompt) m_prompt->SetShow(false);
    CLuaBridge& lua = g_session.m_luaBridge;
    for (int list = 0; list < kListCount; ++list) {
        // Earlier edits go first, so an entry that the script does not answer for falls back to
        // the session's binding.
        m_pending[list].clear();
        const int count = ShownCount(list);
        for (int position = 0; position < count; ++position) {
            const int index = ListIndexOf(list, position);
            if (index < 0) continue;
            int32_t key = 0, modifier = 0;
            std::string text, label;
            // The script counts lists from 1, so list 0 is asked for as 1, while the index goes
            // over unchanged. This first call just checks that the entry has a label; its other
            // results are overwritten below.
            if (!lua.CallByName("GetUserHotKeyInfo", "dd>ddss", list + 1, index, &key, &modifier, &text, &label) ||
                label.empty())
                continue;
            // Emptied so that the label test after the second call judges that call's answer and
            // not the first one's leftover.
            label.clear();
            if (!lua.CallByName("GetOriginalHotKeyInfo", "dd>ddss", list + 1, index, &key, &modifier, &text,
                                &label) ||
                label.empty())
                continue;
            // Stored as a pending edit like a typed key: nothing is saved yet, and Cancel still
            // drops it.
            m_pending[list][index] = HOTKEY_INFO{key, modifier, text, label};
        }
    }
    Invalidate();
}

// The changes must reach the script before SaveUserHotKeys, which is handed no bindings, just the
// file name. The pending maps are left filled.
bool UIHotKeyWnd::Save() {
    CLuaBridge& lua = g_session.m_luaBridge;
    for (int list = 0; list < kListCount; ++list)
        for (const auto& [index, record] : m_pending[list])
            lua.CallByName("ChangeUserHotKey", "ddsdd", list + 1, index, record.secondText, record.key,
                           record.modifier);
    bool written = false;
    if (!lua.CallByName("SaveUserHotKeys", "s>b", kKeyFileName, &written)) written = false;
    if (m_chatLine) {
        if (written) {
            // The error_code form does not throw; if the folder cannot be read, the message is
            // built with an empty path.
            std::error_code error;
            const std::string folder = std::filesystem::current_path(error).string();
            m_chatLine(Formatted(MsgStr(kMsgSaved), folder, kKeyFileName), kSavedColour);
        } else {
            m_chatLine(std::string("The key bindings could not be saved to ") + kKeyFileName + ".", kFailColour);
        }
    }
    return written;
}

void UIHotKeyWnd::SetChatOption(bool on) {
    g_windowMgr.m_bCanSetChatMode = on ? 1 : 0;
    UIWindow* chat = g_windowMgr.FindWindowById(window_ids::kChatWnd);
    // Without a chat window the setting is stored and nothing needs redrawing.
    if (!chat) return;
    if (on) {
        chat->Invalidate();
    } else {
        // The input line cannot be hidden any more: it shows again.
        g_windowMgr.m_chatInputShown = 1;
        if (g_windowMgr.Owners().chat) g_windowMgr.Owners().chat->LayOutInputBar(chat);
    }
}

// --- Messages ---

intptr_t UIHotKeyWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    if (message == kMsgTabSelected) {
        SelectTab(int(a));
        return 0;
    }
    if (message != kMsgCommand) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    switch (a) {
    case kOkId:
        // The result is not looked at: the window closes even when the file was not written, and
        // the chat line tells the player.
        Save();
        g_windowMgr.CloseWindowById(kWindowId);
        return 0;
    case kCloseId: g_windowMgr.CloseWindowById(kWindowId); return 0;
    case kCancelId:
        // Drops the edits but leaves the window open, now showing the session's bindings again.
        for (auto& pending : m_pending) pending.clear();
        Invalidate();
        return 0;
    case kChatCheckId: SetChatOption(b != 0); return 0;
    case kPrevPageId: ChangePage(-1); return 0;
    case kNextPageId: ChangePage(1); return 0;
    case kResetId: ResetToScriptBindings(); return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// --- Drawing ---

void UIHotKeyWnd::OnDraw() {
    // A window no higher than its title bar has no body to draw.
    if (m_h == m_titleHeight) return;
    // Both drawing calls return heights that ListTop and the click test depend on, so they come
    // before top is computed.
    m_titleHeight = DrawTitleBar(true, MsgStr(kMsgTitle));
    m_bottomHeight = DrawButtonBar(2, m_w, 1);
    DrawBodyBox(m_titleHeight);
    const int top = ListTop();
    const int first = m_paged ? (m_page - 1) * kRowsPerPage : 0;
    const int last = std::min(ShownCount(m_curTab), first + kRowsPerPage);
    int drawn = 0;
    for (int position = first; position < last; ++position) {
        const HOTKEY_INFO record = ShownRecord(m_curTab, position);
        if (record.secondText.empty()) continue;
        // Counts drawn entries, so one without a label leaves no gap. Entry 20 lands in column 20
        // / 18 = 1, row 2, 40 pixels below the top.
        const int v = drawn++;
        const int column = v / kRowsPerColumn, row = v % kRowsPerColumn;
        const int y = top + row * m_rowHeight;
        const int labelX = column == 0 ? m_margin : m_w / 2;
        const int keyX = column == 0 ? m_w / 2 - m_keyBoxWidth : m_w - m_margin - m_keyBoxWidth;
        std::string keyText = record.firstText;
        // Tells a bound key whose name is unknown from an entry that has no key.
        if (keyText.empty()) keyText = MsgStr(record.key != 0 ? kMsgUnnamedKey : kMsgNoKey);
        FillBox(keyX, y, m_keyBoxWidth, 19, kKeyBoxFill);
        // Spans label and key box, so it is painted after the key box and before the lines and
        // texts that must stay visible.
        if (v == m_selRow) FillBox(labelX + 1, y, m_w / 2 - m_margin - 1, 19, kSelectedFill);
        FillBox(labelX, y + 19, m_lineWidth + m_keyBoxWidth, 1, kLineColour);
        FillBox(keyX, y, 1, 20, kLineColour);
        const int labelWidth = GetTextWidth(record.secondText.c_str(), 0, 0, kFontHeight, false);
        TextOutWithColor(labelX + (keyX - labelX - labelWidth) / 2, y + 5, record.secondText.c_str(), 0, 0,
                         kFontHeight, 0, false);
        const int keyWidth = GetTextWidth(keyText.c_str(), 0, 0, kFontHeight, false);
        TextOutWithColor(keyX + (m_keyBoxWidth - keyWidth) / 2, y + 5, keyText.c_str(), 0, 0, kFontHeight, 0, false);
    }
    if (m_paged && m_prevButton) {
        const std::string page = std::to_string(m_page);
        const std::string count = " / " + std::to_string(m_pageCount);
        const std::string whole = page + count;
        // The next button sits 60 pixels right of this one, so adding 60 centres the text across
        // both. A button 10 wide and a text 30 wide give (10 - 30 + 60) / 2 = 20.
        const int x = m_prevButton->m_x +
                      (m_prevButton->m_w - GetTextWidth(whole.c_str(), 0, 0, kPageFontHeight, false) + 60) / 2;
        TextOutWithOutline(x, 25, page.c_str(), 0, kPageColour, kWhite, 0, kPageFontHeight, false);
        // The two parts differ in colour, so they are drawn apart and the second starts where the
        // first ends.
        const int countX = x + GetTextWidth(page.c_str(), 0, 0, kPageFontHeight, false);
        TextOutWithOutline(countX, 25, count.c_str(), 0, kPageCountColour, kWhite, 0, kPageFontHeight, false);
    }
    // The 6 is the top margin plus the bottom one, 3 each, which ends the box at the same height
    // where OnLBtnDown stops taking clicks.
    const int boxHeight = m_h - (6 + m_bottomHeight + m_tabHeight + m_titleHeight);
    DrawBox(m_margin, top, m_w - 2 * m_margin, boxHeight, kLineColour);
    FillBox(m_w / 2, top, 1, boxHeight, kLineColour);
    FillBox(m_margin, top - 3, 1, 3, kLineColour);
    FillBox(m_w - 4, top - 3, 1, 3, kLineColour);
    const int tabsWidth = m_tabControl ? m_tabControl->m_w : 0;
    FillBox(tabsWidth + m_margin, top - 3, m_w - 2 * m_margin - tabsWidth, 1, kLineColour);
    // Fills the strip behind the prompt, using ShowPrompt's formula without m_x and m_y because
    // drawing is relative to the window.
    if (m_selRow >= 0 && m_prompt)
        FillBox((m_w - m_prompt->m_w) / 2, top + (m_selRow % kRowsPerColumn - 1) * m_rowHeight, m_prompt->m_w, 19,
                kPromptPlace);
}

void RegisterHotKeyWnd() {
    RegisterWindowConstructor(UIHotKeyWnd::kWindowId, [](int) -> UIWindow* { return new UIHotKeyWnd; });
}

void UnregisterHotKeyWnd() { UnregisterWindowConstructor(UIHotKeyWnd::kWindowId); }
