// What the manager does through the owners of windows, actors and replay
// that it does not hold itself: the replay's window records, the hot keys
// that reach the chat window, the companions and the replay player, the
// chat macros, hiding the interface, and the sub-chat windows.
#include "ui/manager/ui_window_mgr.h"

#include <algorithm>

namespace {

constexpr int kBasicInfoId = 0, kChatWndId = 1, kShortcutBarId = 36, kReplayControlId = 187;
constexpr int kMsgCommand = 6, kMsgEnter = 0, kMsgLeaveChat = 2, kMsgShortcutShow = 14, kMsgReplayRefresh = 35,
              kMsgBasicInfoDisplay = 60;
constexpr int kButtonHideWindows = 185;
constexpr int kReplayShowsMessenger = 5, kReplayShowsChat = 6, kReplayShowsShortcuts = 7;
constexpr int kRecordKind = 42;  // '*'
constexpr uint16_t kWindowOpenEvent = 0x08AE, kWindowOpenCode = 909, kWindowOpenLength = 10;

void PutLe(uint8_t* out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
}

} // namespace

// --- Replay records ---

void UIWindowMgr::RecordWindowOpen(int id) {
    IWindowMgrReplayNeighbours* replay = m_owners.replay;
    if (!replay || replay->State() != IWindowMgrReplayNeighbours::kRecording) return;
    uint8_t event[kWindowOpenLength];
    PutLe(event, kWindowOpenEvent, 2);
    PutLe(event + 2, kWindowOpenCode, 2);
    PutLe(event + 4, kWindowOpenLength, 2);
    PutLe(event + 6, static_cast<uint32_t>(id), 4);
    replay->WritePacket(event, sizeof event, kRecordKind);
}

void UIWindowMgr::ApplyReplayUiState(const uint8_t* record) {
    for (const char* name : {"ITEMWNDINFO", "QUESTWNDINFO", "STATUSWNDINFO", "EQUIPWNDINFO", "OPTIONWNDINFO",
                             "SHORTENITEMWNDINFO", "MESSENGERGROUPWNDINFO", "SKILLLISTWNDINFO"})
        LayoutEntry(name).show = 0;
    m_chatShown = record[6];
    LayoutEntry("SHORTCUTWNDINFO").show = record[7];
}

bool UIWindowMgr::ReplayAllows(int displayFlag) const {
    if (!IsReplayPlaying()) return true;
    return m_owners.replay && m_owners.replay->DisplayFlag(displayFlag);
}

void UIWindowMgr::NotifyFocusLost() {
    if (m_focusWnd) m_focusWnd->OnKillFocus();
}

// --- The basic-info window brings back the windows left open ---

void UIWindowMgr::ReopenSavedWindows(UIWindow* basicInfo) {
    const bool shown = !IsReplayPlaying() || (m_owners.replay && m_owners.replay->ShowsBasicInfo());
    basicInfo->SetShow(shown);
    if (IsReplayPlaying())
        if (UIWindow* buttons = FindWindowById(182)) buttons->SetShow(shown);
    static constexpr struct {
        int id;
        const char* entry;
    } kSaved[] = {{8, "ITEMWNDINFO"},    {10, "EQUIPWNDINFO"},      {11, "STATUSWNDINFO"},
                  {13, "OPTIONWNDINFO"}, {37, "SKILLLISTWNDINFO"}, {205, "QUESTWNDINFO"}};
    for (const auto& saved : kSaved)
        if (LayoutEntry(saved.entry).show) OpenWindowById(saved.id);
    if (m_owners.game && m_owners.game->IsMinimapZoomOn()) OpenWindowById(14);
    SetWindowVisible(kChatWndId, m_chatShown);
    SetWindowVisible(kShortcutBarId, LayoutEntry("SHORTCUTWNDINFO").show);
    SetWindowVisible(15, 0);
    if (LayoutEntry("MESSENGERGROUPWNDINFO").show) OpenWindowById(69);
    if (m_owners.session && m_owners.session->WantsDetailLevelWindow()) OpenWindowById(57);
}

bool UIWindowMgr::HasCompanion(Companion which) const {
    return m_owners.session && m_owners.session->HasCompanion(which);
}

// --- Hot keys of the owners ---

bool UIWindowMgr::IsHotKeyAllowedInReplay(int b) const {
    auto flag = [this](int index) { return m_owners.replay && m_owners.replay->DisplayFlag(index); };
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
    UIWindow* basicInfo = FindWindowById(kBasicInfoId);
    UIWindow* chat = FindWindowById(kChatWndId);
    auto toggle = [this](int id) {
        if (!CloseWindowById(id)) OpenWindowById(id);
    };
    if (b >= 200 && b <= 209) {
        if (m_input && m_input->HasCurrentMode()) SendChatMacro(b - 200);
        return true;
    }
    switch (b) {
    case 104:
    case 105: {
        if (!basicInfo) return true;
        int32_t& radio = LayoutEntry("MESSENGERGROUPWNDINFO").value;
        const int32_t before = radio;
        radio = b == 104 ? 0 : 1;
        if (CloseWindowById(69) && before == radio) return true;
        OpenWindowById(69);
        return true;
    }
    case 110:
        if (basicInfo) toggle(m_owners.session && m_owners.session->IsGuildMember() ? 59 : 212);
        return true;
    case 113:
        if (FindWindowById(140) || !m_owners.game || !m_owners.game->IsMinimapZoomOn()) return true;
        if (m_minimapArgb == -1) {
            m_minimapArgb = static_cast<int32_t>(0xAAFFFFFF);
        } else if (!CloseWindowById(14)) {
            OpenWindowById(14);
            m_minimapArgb = -1;
        }
        return true;
    case 116: ToggleHideWindows(); return true;
    case 117: {
        auto it = m_windowMap.find(kShortcutBarId);
        if (it != m_windowMap.end() && it->second)
            it->second->SendMsg(nullptr, kMsgShortcutShow, 3, LayoutEntry("SHORTCUTWNDINFO").show);
        return true;
    }
    case 118:
        if (basicInfo) SetWindowVisible(kChatWndId, !m_chatShown);
        return true;
    case 119: ToggleChatWindow(chat); return true;
    case 124:
    case 125: {
        const Companion which = b == 124 ? Companion::Homunculus : Companion::Mercenary;
        if (basicInfo && HasCompanion(which)) toggle(b == 124 ? 113 : 125);
        return true;
    }
    case 126:
    case 127: {
        const Companion which = b == 126 ? Companion::Homunculus : Companion::Mercenary;
        if (!HasCompanion(which)) return true;
        m_owners.session->ClearCompanionCommand(which);
        if (m_owners.game) m_owners.game->CommandCompanionAi(which);
        return true;
    }
    case 129:
        if (basicInfo && !CloseWindowById(53) && m_owners.session && m_owners.session->PartyHasMembers())
            OpenWindowById(53);
        return true;
    case 131:
        if (basicInfo && m_bCanSetChatMode && chat && (!m_focusWnd || m_focusWnd->GetTopWindow() == chat)) {
            m_chatInputShown = !m_chatInputShown;
            if (m_owners.chat) m_owners.chat->LayOutInputBar(chat);
            if (m_focusWnd) m_focusWnd->SendMsg(nullptr, kMsgEnter);
        }
        return true;
    case 132:
        if (basicInfo) {
            if (m_owners.windows) m_owners.windows->ToggleBasicInfoDisplay(basicInfo);
            basicInfo->SendMsg(nullptr, kMsgBasicInfoDisplay);
        }
        return true;
    case 135:
        if (m_owners.session) m_owners.session->ToggleDisplaySwitch();
        return true;
    case 139:
    case 140:
    case 141: {
        UIWindow* control = FindWindowById(kReplayControlId);
        if (!IsReplayPlaying() || !control) return true;
        if (b == 139) {
            const bool playing = m_owners.replay && m_owners.replay->State() == IWindowMgrReplayNeighbours::kPlaying;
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
        const bool busy = m_owners.chat && m_owners.chat->ChatWindowState(chat) != 0;
        if (busy || !ReplayAllows(kReplayShowsChat)) return;
        m_chatShown = 0;
        chat->SetShow(false);
        chat->SaveLayout();
        return;
    }
    if (!ReplayAllows(kReplayShowsChat)) return;
    m_chatShown = 1;
    OpenWindowById(kChatWndId);
    chat->SetShow(true);
    BringToTop(chat);
    if (m_owners.chat) m_owners.chat->LayOutInputBar(chat);
}

void UIWindowMgr::SendChatMacro(int index) {
    if (!m_owners.session) return;
    const std::string text = m_owners.session->ChatMacro(index);
    if (!text.empty() && text[0] == '/') {
        if (m_owners.session->IsEmotionMessage(text)) return;
        int id = 0;
        std::string args[3];
        const int rest = m_owners.session->ParseChatCommand(text, id, args);
        if (rest >= 0 && static_cast<size_t>(rest) <= text.size()) m_chatMsg = text.substr(rest);
        if (m_owners.game) m_owners.game->SendChatCommand(id, args);
        return;
    }
    m_chatMsg = text;
    int message = 6;
    switch (m_owners.session->ChatTarget()) {
    case 2: if (m_owners.session->IsGuildMember()) message = 129; break;
    case 1: if (m_owners.session->PartyHasMembers()) message = 66; break;
    case 3: if (m_owners.session->IsClanMember()) message = 286; break;
    default: break;
    }
    SendModeMsg(message, 0);
}

// --- Hiding the interface ---

void UIWindowMgr::ToggleHideWindows() {
    m_hiddenWindows.remove_if([this](UIWindow* window) { return !IsInDrawList(window); });
    UIWindow* basicInfo = FindWindowById(kBasicInfoId);
    auto tellBasicInfo = [&] {
        if (basicInfo) basicInfo->SendMsg(nullptr, kMsgCommand, kButtonHideWindows);
    };
    auto remember = [this](UIWindow* window) {
        if (std::find(m_hiddenWindows.begin(), m_hiddenWindows.end(), window) == m_hiddenWindows.end())
            m_hiddenWindows.push_back(window);
    };
    auto modeOwn = [this](UIWindow* window) { return m_owners.game && m_owners.game->IsModeOwnWindow(window); };
    auto remembered = [this](UIWindow* window) {
        return std::find(m_hiddenWindows.begin(), m_hiddenWindows.end(), window) != m_hiddenWindows.end();
    };
    const std::list<UIWindow*> windows = m_drawList;

    if (m_uiHideState == 0) {
        tellBasicInfo();
        if (m_hiddenWindows.empty())
            for (UIWindow* window : windows)
                if (window->m_show) remember(window);
        m_uiHideState = 1;
    }
    if (m_uiHideState == 1) {
        bool closed = false;
        for (UIWindow* window : windows) {
            if (!IsInDrawList(window) || !window->m_show) continue;
            if (IsTransientWindowId(window->m_id)) remember(window);
            else closed = CloseWindowById(window->m_id) || closed;
        }
        if (closed) return tellBasicInfo();
        for (UIWindow* window : m_drawList)
            if (!modeOwn(window)) window->SetShow(false);
        CloseWindowById(14);
        if (m_owners.game) m_owners.game->TellInterfaceShown(false);
        m_uiHideState = 2;
        return;
    }
    bool any = false;
    for (UIWindow* window : windows) {
        if (!IsInDrawList(window) || !window->m_show || modeOwn(window)) continue;
        any = true;
        if (remembered(window)) window->SetShow(false);
        else CloseWindowById(window->m_id);
    }
    if (any) return tellBasicInfo();
    for (UIWindow* window : m_hiddenWindows) window->SetShow(true);
    OpenWindowById(14);
    if (m_owners.game) m_owners.game->TellInterfaceShown(true);
    m_uiHideState = 1;
}

// --- Sub-chat windows ---

UIWindow* UIWindowMgr::OpenSubChatWindow(int index, int x, int y, int w, int h) {
    if (x == -1 && y == -1) {
        x = 10 * index + 100;
        y = 20 * index + 100;
    }
    if (w == 0 || w > m_screenWidth) w = 300;
    if (h == 0 || h > m_screenHeight) h = 95;
    if (x > m_screenWidth) x = m_screenWidth - w;
    if (y > m_screenHeight) y = 100;
    UIWindow*& window = m_subChatWindows[index];
    if (!window) {
        window = m_owners.chat ? m_owners.chat->NewSubChatWindow(index) : nullptr;
        if (!window) {
            m_subChatWindows.erase(index);
            return nullptr;
        }
        window->Create(w, h);
        window->Move(x, y);
        AddWindow(window);
    }
    window->SetShow(true);
    return window;
}

void UIWindowMgr::CloseSubChatWindow(int index) {
    auto it = m_subChatWindows.find(index);
    if (it == m_subChatWindows.end()) return;
    QueueWindowDelete(it->second);
    m_subChatWindows.erase(it);
}
