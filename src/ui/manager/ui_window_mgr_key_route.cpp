// The keys that are no hot key: Tab walks the focus, Enter and Escape answer
// the windows, the arrows and the page keys go to the windows that scroll.
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_message_box.h"

#include "shell/mode.h"
#include "text/msg_str.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_mgr_neighbours.h"

namespace {

constexpr int kTab = 9, kEnter = 13, kShift = 16, kCtrl = 17, kAlt = 18, kEscape = 27;
constexpr int kWorldMapId = 140, kQuitQuestionMsg = 17;
constexpr int kMsgCommand = 6, kMsgEnter = 0;
// The order is a priority: of these windows, the first one found open takes the up and down keys.
constexpr int kListWindows[] = {window_ids::kNpcChoiceWnd, window_ids::kNpcDialogueWnd, window_ids::kComboBoxWnd,
                                window_ids::kChooseWarpWnd, window_ids::kMakeTargetListWnd};
constexpr char kMessageCaption[] = "\xB8\xDE\xBD\xC3\xC1\xF6";  // "message" in the Korean tables

} // namespace

// The result is false on every path, even when a window took the key, so HandleKeyInput reports a
// routed key as not consumed.
bool UIWindowMgr::RouteKey(int vk, bool down) {
    auto held = [this](int key) { return Input() && Input()->IsKeyHeld(key); };
    auto mapped = [this](int id) -> UIWindow* {
        auto it = m_windowMap.find(id);
        return it == m_windowMap.end() ? nullptr : it->second;
    };
    // The loop runs over a copy of the draw list, because a window may open or close others while
    // it handles the message, and that would invalidate an iterator into the live list.
    auto toFrames = [this](int message) {
        for (UIWindow* window : std::list<UIWindow*>(m_drawList))
            if (window->IsFrameWnd()) window->SendMsg(nullptr, message);
    };
    const bool noModifier = !held(kAlt) && !held(kShift) && !held(kCtrl);
    switch (vk) {
    case kTab:
        if (held(kCtrl)) break;
        // Plain Tab belongs to the world map first, then to the skill tree, and moves the focus
        // only when neither is there. Both sends come before the test of down, so they happen on
        // release as well as on press.
        if (noModifier) {
            if (UIWindow* worldMap = mapped(kWorldMapId)) {
                worldMap->SendMsg(nullptr, kMsgCommand, 155);
                break;
            }
            if (UIWindow* skills = FindWindowById(window_ids::kSkillTreeWnd)) {
                skills->SendMsg(nullptr, kMsgCommand, 179);
                break;
            }
        }
        if (!down) break;
        if (!m_focusWnd) {
            FocusFirstControl();
        } else if (held(kShift)) {
            // A null previous sibling means the focus is on the first control, so the walk wraps
            // to the last one. A focus control without a parent falls through to FocusPrevControl,
            // which clears the focus.
            UIWindow* parent = m_focusWnd->m_parent;
            if (parent && !parent->GetPrevFocusChild(m_focusWnd))
                FocusLastInWindow();
            else
                FocusPrevControl();
        } else {
            UIWindow* parent = m_focusWnd->m_parent;
            if (parent && !parent->GetNextFocusChild(m_focusWnd))
                FocusFirstInWindow();
            else
                FocusNextControl();
        }
        break;
    case kEnter:
        if (down) RouteEnterKey();
        break;
    case kAlt:
        if (UIWindow* worldMap = mapped(kWorldMapId); worldMap && !held(kShift) && !held(kCtrl))
            worldMap->SendMsg(nullptr, kMsgCommand, 182);
        break;
    case kEscape:
        if (down) RouteEscape();
        break;
    // Key 37 sends message 20 and key 39 sends 21. The name window is preferred over the book
    // window, and the frame windows hear it only when neither is open.
    case 37: case 39: {
        const int message = vk == 37 ? 20 : 21;
        if (UIWindow* target = FindWindowById(window_ids::kChangeNameWnd) ? FindWindowById(window_ids::kChangeNameWnd) : FindWindowById(window_ids::kBookWnd))
            target->SendMsg(nullptr, message);
        else
            toFrames(message);
        break;
    }
    case 38: case 40: {
        const int message = vk == 38 ? 18 : 19;
        UIWindow* target = nullptr;
        // This break leaves only the loop over the ids. The search then falls back to the focus
        // control, and to all frame windows when there is no focus either.
        for (int id : kListWindows)
            if ((target = FindWindowById(id))) break;
        if (!target) target = m_focusWnd;
        if (target)
            target->SendMsg(nullptr, message);
        else
            toFrames(message);
        break;
    }
    case 145:
        if (down && Neighbours()) Neighbours()->SendModeMsg(CMode::kMsgScreenShot, 0);
        break;
    default: break;
    }
    return false;
}

// True means that a single window was given Enter, and HandleKeyInput then stops there. False lets
// it go on to look for a hot key.
bool UIWindowMgr::RouteEnterKey() {
    if (IsReplayPlaying()) return false;
    auto answer = [](UIWindow* window) {
        window->SendMsg(nullptr, kMsgEnter);
        return true;
    };
    // A modal window comes before everything else, so no window beneath it can be answered while
    // it is up.
    if (m_modalWnd) return answer(m_modalWnd);
    // The ids are tried in this order and the first open window wins: with 48 and 16 both open,
    // only 48 hears Enter.
    for (int id : {48, 56, 100, 17, 16, 26, 39, 79, 80})
        if (UIWindow* window = FindWindowById(id)) return answer(window);
    if (m_focusWnd) {
        // With the focus in the chat window and chat mode allowed, Enter is left unanswered so
        // that a hot key bound to it can still run.
        if (m_focusWnd->GetTopWindow() == FindWindowById(window_ids::kChatWnd) && m_bCanSetChatMode) return false;
        return answer(m_focusWnd);
    }
    if (UIWindow* charSelect = FindWindowById(window_ids::kSelectCharWnd)) return answer(charSelect);
    for (UIWindow* window : std::list<UIWindow*>(m_drawList))
        if (window->IsFrameWnd()) window->SendMsg(nullptr, kMsgEnter);
    return false;
}

// Escape in the chat window's input line or in a sub-chat window is that
// window's: the focus control's parent hears it (message 0, argument 1).
bool UIWindowMgr::RouteEscToChatInput() {
    constexpr int kOffScreenX = -100;  // where the chat window parks its hidden controls
    UIWindow* control = m_focusWnd;
    // A focused control parked off screen does not count as an input line, so Escape goes on to
    // the later steps of RouteEscape.
    if (!control || !control->m_parent || control->m_x == kOffScreenX) return false;
    // The climb starts at the control's parent, so the control itself is never compared. A null
    // window gives false at once, which covers a missing input panel.
    auto within = [control](const UIWindow* window) {
        for (const UIWindow* up = control->m_parent; window && up; up = up->m_parent)
            if (up == window) return true;
        return false;
    };
    UIWindow* chat = FindWindowById(window_ids::kChatWnd);
    bool chatInput = chat && Owners().chat && within(Owners().chat->ChatInputPanel(chat));
    for (const auto& [index, subChat] : m_subChatWindows) chatInput = chatInput || within(subChat);
    if (!chatInput) return false;
    control->m_parent->SendMsg(control, kMsgEnter, 1);
    return true;
}

// Escape does one thing per press: the steps run from the most local to the most global, and the
// first that applies returns. Moving a step changes which window Escape reaches when several are
// open.
void UIWindowMgr::RouteEscape() {
    UIWindow* chat = FindWindowById(window_ids::kChatWnd);
    const bool chatFocused = chat && m_focusWnd && m_focusWnd->GetTopWindow() == chat;
    const bool chatRecent = !m_recentWindowIds.empty() && m_recentWindowIds.front() == window_ids::kChatWnd;
    // The chat line is put away first, whether chat has the focus or was merely the most recent
    // window. Once the flag is 0, HandleKeyInput no longer holds back plain letters as chat text.
    if ((chatFocused || chatRecent) && m_chatInputShown && m_bCanSetChatMode) {
        m_chatInputShown = 0;
        if (Owners().chat && chat) Owners().chat->LayOutInputBar(chat);
        return;
    }
    if (RouteEscToChatInput()) return;
    if (m_modalWnd) {
        // Only the result is set here; the modal window is not closed by this method.
        m_modalResult = kAnswerNo;  // the box ends as cancelled
        // A recorded replay keeps the answer as the box's No.
        if (auto* box = dynamic_cast<UIMessageBox*>(m_modalWnd)) box->RecordReplayMsg(kAnswerNo, 0, 0, 0);
        return;
    }
    const int recent = m_recentWindowIds.empty() ? -1 : m_recentWindowIds.front();
    const bool playing = IsReplayPlaying();
    // During a replay Escape goes further only for a recent window whose flag 3 is set. The range
    // test must stay ahead of the array access, since recent is -1 when the list is empty.
    if (playing && !(recent >= 0 && recent < kReplayFlagIds && m_replayWindowFlags[recent][3])) return;
    if (SendDefaultButton(recent)) return;
    if (recent != -1 && CloseWindowById(recent)) {
        // With an NPC dialogue still open, the recent window closes without the mode being told.
        if (FindWindowById(window_ids::kNpcDialogueWnd)) return;
        if (Neighbours()) Neighbours()->SendModeMsg(playing ? 100 : 40, playing ? -1 : 0);
        return;
    }
    if (!Input() || Input()->IsQuitting() || FindWindowById(window_ids::kNpcDialogueWnd)) return;
    if (Input()->HasGameMode()) {
        // This toggles the option window: a failed close means it was not open, so it is opened. A
        // replay gets neither.
        if (!playing && !CloseWindowById(window_ids::kEscOptionWnd)) OpenWindowById(window_ids::kEscOptionWnd);
        return;
    }
    // Reached only outside game mode, where Escape asks about quitting. The connection is dropped
    // before the mode gets the quit message, and any answer but yes changes nothing.
    if (ErrorMsg(MsgStr(kQuitQuestionMsg), 2, 0, 0, 0, kMessageCaption, 280, 120) == kAnswerYes) {
        Input()->Disconnect();
        if (Neighbours()) Neighbours()->SendModeMsg(CMode::kMsgQuit, 0);
    }
}

// --- Focus walk ---

void UIWindowMgr::FocusFirstControl() {
    for (UIWindow* window : m_drawList) {
        if (!window->m_show) continue;
        for (UIWindow* child : window->m_children)
            if (child->CanGetFocus() && child->m_x > 0 && child->m_y > 0) return SetFocusWindow(child);
    }
}

// Does not wrap: past the last control the sibling is null and the focus is cleared. RouteKey
// tests for that end beforehand and calls FocusFirstInWindow instead.
void UIWindowMgr::FocusNextControl() {
    if (!m_focusWnd || !m_focusWnd->m_parent) return SetFocusWindow(nullptr);
    SetFocusWindow(m_focusWnd->m_parent->GetNextFocusChild(m_focusWnd));
}

void UIWindowMgr::FocusPrevControl() {
    if (!m_focusWnd || !m_focusWnd->m_parent) return SetFocusWindow(nullptr);
    SetFocusWindow(m_focusWnd->m_parent->GetPrevFocusChild(m_focusWnd));
}

void UIWindowMgr::FocusFirstInWindow() { FocusFirstSibling(); }

void UIWindowMgr::FocusLastInWindow() {
    if (!m_focusWnd || !m_focusWnd->m_parent) return SetFocusWindow(nullptr);
    UIWindow* last = nullptr;
    // The loop has no early exit, so the last focusable child remains. If there is none, the focus
    // is cleared.
    for (UIWindow* child : m_focusWnd->m_parent->m_children)
        if (child->CanGetFocus()) last = child;
    SetFocusWindow(last);
}
