// The manager's small chat, guild and name operations: the chat window's two
// edit controls (its message line and its whisper-name box) and the focus,
// the letter keys that reach the shortcut bar while the chat line has the
// focus, the name request, and the guild and clan windows' refresh.
#include <algorithm>
#include <cstring>

#include "session/session.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_messages.h"

namespace {

constexpr int kMsgShortcutSlot = 41;
constexpr uint16_t kNameRequestId = 0x89B;
constexpr int kNameRequestSize = 26;

// The letter keys of the shortcut bar's three rows, by scan code, in
// column order 0..8: Z..period, Q..O and A..L.
constexpr int kLetterRows[3][9] = {
    {0x2C, 0x2D, 0x2E, 0x2F, 0x30, 0x31, 0x32, 0x33, 0x34},
    {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18},
    {0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26},
};

} // namespace

bool UIWindowMgr::LetterKeySlot(int lParam, int* column, int* row) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 9; ++c)
            // Only a first press of the plain key: no repeat count above 1,
            // no extended-key or previous-state bit.
            if (lParam == ((kLetterRows[r][c] << 16) | 1)) {
                *column = c;
                *row = r;
                return true;
            }
    return false;
}

UIWindow* UIWindowMgr::ChatMessageLine(UIWindow* chat) const {
    IWindowMgrChatWindows* windows = Owners().chat;
    return chat && windows ? windows->MessageLine(chat) : nullptr;
}

UIWindow* UIWindowMgr::ChatWhisperNameEdit(UIWindow* chat) const {
    IWindowMgrChatWindows* windows = Owners().chat;
    return chat && windows ? windows->WhisperNameEdit(chat) : nullptr;
}

bool UIWindowMgr::IsChatEditFocused() const {
    UIWindow* chat = FindWindowById(window_ids::kChatWnd);
    if (!chat || !m_focusWnd) return false;
    return m_focusWnd == ChatMessageLine(chat) || m_focusWnd == ChatWhisperNameEdit(chat);
}

void UIWindowMgr::FocusChatLine() {
    UIWindow* chat = FindWindowById(window_ids::kChatWnd);
    UIWindow* line = ChatMessageLine(chat);
    if (!line) return;
    if (m_focusWnd) m_focusWnd->OnKillFocus();
    m_focusWnd = line;
    line->OnSetFocus();
}

void UIWindowMgr::ResetChatEditText() {
    UIWindow* chat = FindWindowById(window_ids::kChatWnd);
    if (!chat || !m_focusWnd) return;
    if (m_focusWnd == ChatMessageLine(chat)) {
        if (auto* edit = dynamic_cast<UIEditCtrl*>(m_focusWnd)) edit->SetText("");
    } else if (m_focusWnd == ChatWhisperNameEdit(chat)) {
        // Set again to its own text: the control drops what the key left half-typed.
        if (auto* edit = dynamic_cast<UIEditCtrl*>(m_focusWnd)) {
            const std::string text = edit->GetText();
            edit->SetText(text.c_str());
        }
    }
}

void UIWindowMgr::HideChatWindow() {
    if (UIWindow* chat = FindWindowById(window_ids::kChatWnd)) chat->SetShow(false);
}

bool UIWindowMgr::HandleLetterShortcutKey(int vk, int lParam) {
    (void)vk;  // the scan code decides, so the keys act under any layout
    if (!g_session.m_isLetterKeyShortcutOn || g_session.m_isLetterKeyShortcutPaused) return false;
    UIWindow* bar = FindWindowById(window_ids::kShortcutBarWnd);
    int column = 0, row = 0;
    if (bar && LetterKeySlot(lParam, &column, &row)) bar->SendMsg(nullptr, kMsgShortcutSlot, column, row);
    return false;  // the key goes on to the focused control
}

void UIWindowMgr::SendNameRequest(const char (&name)[24]) {
    uint8_t packet[kNameRequestSize] = {};
    packet[0] = uint8_t(kNameRequestId & 0xFF);
    packet[1] = uint8_t(kNameRequestId >> 8);
    std::memcpy(packet + 2, name, sizeof name);
    if (IWindowMgrInputNeighbours* input = Input()) input->SendPacket(packet, kNameRequestSize);
}

void UIWindowMgr::SendNameRequest(const std::string& name) {
    char buffer[24] = {};
    std::memcpy(buffer, name.data(), std::min(name.size(), sizeof buffer));
    SendNameRequest(buffer);
}

bool UIWindowMgr::IsFriendName(const std::string& name) const { return g_session.HasFriendNamed(name); }

void UIWindowMgr::RefreshGuildWindows() {
    for (int id = window_ids::kGuildInfoPageWnd; id <= window_ids::kGuildTotalInfoPageWnd; ++id)
        if (UIWindow* guild = FindWindowById(id)) guild->SendMsg(nullptr, window_msg::kRefresh, 0, 0, 0, 0);
}

void UIWindowMgr::RefreshClanWindow() {
    if (UIWindow* clan = FindWindowById(window_ids::kClanWnd)) clan->SendMsg(nullptr, window_msg::kRefresh, 0, 0, 0, 0);
}
