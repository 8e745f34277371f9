// The hot keys that reach the chat window, the companions, the replay
// player and the chat macros through the manager's owners.
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/window_id.h"

namespace {

// Carries out hot keys, given as behaviour numbers, that need the manager's owners.
// ExecuteOwnerHotKey returns true for a number it knows, even when a missing window or owner keeps
// it from acting, and false for the others. It does not ask IsHotKeyAllowedInReplay, which is a
// separate question about playback. Turning the chat window on and off and sending a macro have
// their own methods, and a macro's text travels to the mode through m_chatMsg.
constexpr int kMsgCommand = 6, kMsgEnter = 0, kMsgLeaveChat = 2, kMsgShortcutShow = 14, kMsgReplayRefresh = 35,
              kMsgBasicInfoDisplay = 60;
constexpr int kReplayShowsMessenger = 5, kReplayShowsChat = 6, kReplayShowsShortcuts = 7;

} // namespace

bool UIWindowMgr::IsHotKeyAllowedInReplay(int b) const {
    // Without a replay owner each flag counts as off, so just the keys of the first case remain
    // allowed.
    auto flag = [this](int index) { return Owners().replay && Owners().replay->DisplayFlag(index); };
    switch (b) {
    case 103: case 108: case 113: case 115: case 120: case 139: case 140: case 141: return true;
    case 100: return flag(0);
    case 101: case 122: case 123: case 124: return flag(1);
    case 107: case 109: return flag(2);
    case 102: return flag(3);
    case 104: case 105: return flag(kReplayShowsMessenger);
    case 118: case 119: return flag(kReplayShowsChat);
    case 117: return flag(kReplayShowsShortcuts);
    case 147: return flag(8);
    default: return false;
    }
}

bool UIWindowMgr::ExecuteOwnerHotKey(int b) {
    UIWindow* basicInfo = FindWindowById(window_ids::kBasicInfoWnd);
    UIWindow* chat = FindWindowById(window_ids::kChatWnd);
    auto toggle = [this](int id) {
        // Closing is tried first; if it reports that nothing was closed, the window is opened.
        if (!CloseWindowById(id)) OpenWindowById(id);
    };
    // The last digit picks the macro: 203 sends macro 3.
    if (b >= 200 && b <= 209) {
        if (Input() && Input()->HasCurrentMode()) SendChatMacro(b - 200);
        return true;
    }
    switch (b) {
    case 104:
    case 105: {
        if (!basicInfo) return true;
        int32_t& radio = m_layout.messengerGroup.radio;
        const int32_t before = radio;
        radio = b == 104 ? 0 : 1;
        // The window closes in either case and stays closed only when the key matches the page
        // already chosen. With radio at 0, key 105 sets it to 1, closes the window and opens it
        // again; a second 105 finds 1 unchanged and leaves it closed.
        if (CloseWindowById(window_ids::kPartyWnd) && before == radio) return true;
        OpenWindowById(window_ids::kPartyWnd);
        return true;
    }
    case 110:
        if (basicInfo) toggle(Owners().session && Owners().session->IsGuildMember() ? 59 : 212);
        return true;
    case 113:
        if (FindWindowById(window_ids::kWorldMapWnd) || !Owners().game || !Owners().game->IsMinimapZoomOn()) return true;
        // Repeated presses go round three steps. From -1 (all bits set) the first lowers the top
        // byte to AA, the second closes the window, and the third finds nothing to close, opens it
        // and goes back to -1.
        if (m_minimapArgb == -1) {
            m_minimapArgb = static_cast<int32_t>(0xAAFFFFFF);
        } else if (!CloseWindowById(window_ids::kMinimapWnd)) {
            OpenWindowById(window_ids::kMinimapWnd);
            m_minimapArgb = -1;
        }
        return true;
    case 116: ToggleHideWindows(); return true;
    case 117: {
        auto it = m_windowMap.find(window_ids::kShortcutBarWnd);
        // The map may hold an entry whose window is null, so finding the id is not enough.
        if (it != m_windowMap.end() && it->second)
            it->second->SendMsg(nullptr, kMsgShortcutShow, 3, m_layout.shortcut.show);
        return true;
    }
    case 118:
        if (basicInfo) SetWindowVisible(window_ids::kChatWnd, !m_chatShown);
        return true;
    case 119: ToggleChatWindow(chat); return true;
    case 124:
    case 125: {
        const Companion which = b == 124 ? Companion::Homunculus : Companion::Mercenary;
        // Here 113 and 125 are window ids, not the hot keys of the same numbers.
        if (basicInfo && HasCompanion(which)) toggle(b == 124 ? 113 : 125);
        return true;
    }
    case 126:
    case 127: {
        const Companion which = b == 126 ? Companion::Homunculus : Companion::Mercenary;
        if (!HasCompanion(which)) return true;
        // HasCompanion is false without a session, so the session needs no test of its own here.
        Owners().session->ClearCompanionCommand(which);
        if (Owners().game) Owners().game->CommandCompanionAi(which);
        return true;
    }
    case 129:
        // An open window closes whether or not there is a party; only opening it asks for members.
        if (basicInfo && !CloseWindowById(window_ids::kPartySettingWnd) && Owners().session && Owners().session->PartyHasMembers())
            OpenWindowById(window_ids::kPartySettingWnd);
        return true;
    case 131:
        // The input bar changes only when no window has the focus or the focus lies inside the
        // chat window, so typing elsewhere is not disturbed.
        if (basicInfo && m_bCanSetChatMode && chat && (!m_focusWnd || m_focusWnd->GetTopWindow() == chat)) {
            m_chatInputShown = !m_chatInputShown;
            if (Owners().chat) Owners().chat->LayOutInputBar(chat);
            if (m_focusWnd) m_focusWnd->SendMsg(nullptr, kMsgEnter);
        }
        return true;
    case 132:
        if (basicInfo) {
            if (Owners().windows) Owners().windows->ToggleBasicInfoDisplay(basicInfo);
            basicInfo->SendMsg(nullptr, kMsgBasicInfoDisplay);
        }
        return true;
    case 135:
        if (Owners().session) Owners().session->ToggleDisplaySwitch();
        return true;
    case 139:
    case 140:
    case 141: {
        UIWindow* control = FindWindowById(window_ids::kReplayControlWnd);
        if (!IsReplayPlaying() || !control) return true;
        if (b == 139) {
            const bool playing = Owners().replay && Owners().replay->State() == IWindowMgrReplayNeighbours::kPlaying;
            control->SendMsg(nullptr, kMsgCommand, playing ? 364 : 365);
            control->SendMsg(nullptr, kMsgReplayRefresh);
        } else {
            control->SendMsg(nullptr, kMsgCommand, b == 140 ? 368 : 369);
        }
        return true;
    }
    default: return false;
    }
}

void UIWindowMgr::ToggleChatWindow(UIWindow* chat) {
    if (!chat) return;
    if (chat->IsShow()) {
        chat->SendMsg(nullptr, kMsgLeaveChat);
        // The state is read after the leave message, which the window receives even if it then
        // stays shown because it is busy or the replay forbids the change.
        const bool busy = Owners().chat && Owners().chat->ChatWindowState(chat) != 0;
        if (busy || !ReplayAllows(kReplayShowsChat)) return;
        m_chatShown = 0;
        chat->SetShow(false);
        chat->SaveLayout();
        return;
    }
    if (!ReplayAllows(kReplayShowsChat)) return;
    m_chatShown = 1;
    OpenWindowById(window_ids::kChatWnd);
    chat->SetShow(true);
    BringToTop(chat);
    if (Owners().chat) Owners().chat->LayOutInputBar(chat);
}

void UIWindowMgr::SendChatMacro(int index) {
    if (!Owners().session) return;
    const std::string text = Owners().session->ChatMacro(index);
    if (!text.empty() && text[0] == '/') {
        if (Owners().session->IsEmotionMessage(text)) return;
        int id = 0;
        std::string args[3];
        const int rest = Owners().session->ParseChatCommand(text, id, args);
        // The parser returns where the rest of the text starts. substr throws for a start beyond
        // the end, while a start equal to the size gives an empty text; a negative result leaves
        // m_chatMsg as it was.
        if (rest >= 0 && static_cast<size_t>(rest) <= text.size()) m_chatMsg = text.substr(rest);
        if (Owners().game) Owners().game->SendChatCommand(id, args);
        return;
    }
    m_chatMsg = text;
    // Message 6 is the fallback. Target 2 becomes 129 for a guild member, but stays 6 for someone
    // without a guild, so the line is still sent.
    int message = 6;
    switch (Owners().session->ChatTarget()) {
    case 2: if (Owners().session->IsGuildMember()) message = 129; break;
    case 1: if (Owners().session->PartyHasMembers()) message = 66; break;
    case 3: if (Owners().session->IsClanMember()) message = 286; break;
    default: break;
    }
    SendModeMsg(message, 0);
}

