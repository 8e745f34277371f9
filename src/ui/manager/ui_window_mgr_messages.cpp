// UI messages: the numbered events the packet handlers, modes and windows
// report to the interface, forwarded to the windows that care. Chat lines
// that come before the chat window wait for it.
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/private_text_log.h"

#include "platform/core/log.h"
#include "shell/ui_messages.h"
#include "ui/manager/window_id.h"

#include <cstring>

namespace {
// The replay option byte that says the chat was shown as it was recorded.
constexpr int kReplayChatFlag = 6;

// Window messages of the receiving windows.
constexpr int kWndChatLine = 37, kWndChatLineAlt = 115, kWndShowChat = 16, kWndChatNotice = 15,
              kWndLoadingText = 17, kWndCandidates = 65;
constexpr int kWhite = 0xFFFFFF;

bool IsEmptyMarker(const char* text) { return std::strcmp(text, "No Msg") == 0 || std::strcmp(text, "NO MSG") == 0; }

} // namespace

int UIWindowMgr::DispatchUiMessage(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    Record(message, a, b);
    const char* text = reinterpret_cast<const char*>(a);
    switch (message) {
    case ui_msg::kChatLine:
    case ui_msg::kChatLineAlt: ChatLine(message, text, static_cast<int>(b), static_cast<int>(c), static_cast<int>(d)); break;
    case ui_msg::kChatNotice:
        if (UIWindow* chat = FindWindowById(window_ids::kChatWnd)) chat->SendMsg(nullptr, kWndChatNotice, a);
        break;
    case ui_msg::kShowChat: ShowChatWindow(); break;
    case ui_msg::kLoadingProgress:
        if (UIWindow* loading = FindWindowById(window_ids::kLoadingWnd)) loading->SendMsg(nullptr, kWndLoadingText, a);
        break;
    case ui_msg::kChatRoomLine:
        if (UIWindow* room = FindWindowById(window_ids::kChatRoomWnd)) room->SendMsg(nullptr, kWndChatLine, a, b);
        break;
    case ui_msg::kSaveChatLog:
        if (UIWindow* chat = FindWindowById(window_ids::kChatWnd); chat && Owners().chat) Owners().chat->SaveChatLog(chat);
        break;
    case ui_msg::kSaveChatRoomLog:
        if (UIWindow* room = FindWindowById(window_ids::kChatRoomWnd); room && Owners().chat) Owners().chat->SaveChatRoomLog(room);
        break;
    case ui_msg::kImeCandidatesOpen:
    case ui_msg::kImeCandidatesChange:
        if (UIWindow* candidates = OpenWindowById(window_ids::kCandidateWnd)) candidates->SendMsg(nullptr, kWndCandidates, a, b);
        break;
    case ui_msg::kImeCandidatesClose: CloseWindowById(window_ids::kCandidateWnd); break;
    case ui_msg::kOpenWhisper: return OpenWhisperWindow(text, reinterpret_cast<const char*>(b), reinterpret_cast<const char*>(c));
    default: break;
    }
    return 0;
}

void UIWindowMgr::Record(int message, intptr_t a, intptr_t b) {
    UiMessage m{message, a, b, {}};
    if (message == ui_msg::kChatLine && a) {
        m.text = reinterpret_cast<const char*>(a);
        m.a = 0;  // the text is the caller's: only the copy is kept
        if (IsPrivateTextLogOn()) platform::LogLine("quorvane: chat: " + m.text);
    }
    m_uiMessages.push_back(std::move(m));
    if (m_uiMessages.size() > 64) m_uiMessages.pop_front();
}

void UIWindowMgr::ChatLine(int message, const char* text, int colour, int channel, int extra) {
    // A replay shows its chat lines when it was recorded with the chat shown.
    if (!text || !ReplayAllows(kReplayChatFlag)) return;
    if (IsEmptyMarker(text)) return;
    PendingChatLine line{message == ui_msg::kChatLineAlt ? kWndChatLineAlt : kWndChatLine, text,
                         colour ? colour : kWhite, channel, extra};
    UIWindow* chat = FindWindowById(window_ids::kChatWnd);
    if (!chat) {
        m_pendingChatLines.push_back(std::move(line));
        if (m_pendingChatLines.size() > kMaxPendingChatLines) m_pendingChatLines.pop_front();
        return;
    }
    SendChatLine(chat, line);
}

void UIWindowMgr::SendChatLine(UIWindow* chat, const PendingChatLine& line) {
    chat->SendMsg(nullptr, line.windowMessage, reinterpret_cast<intptr_t>(line.text.c_str()), line.colour,
                  line.channel, line.extra);
}

void UIWindowMgr::DeliverPendingChatLines(UIWindow* chat) {
    std::deque<PendingChatLine> lines;
    lines.swap(m_pendingChatLines);
    for (const PendingChatLine& line : lines) SendChatLine(chat, line);
}

void UIWindowMgr::ShowChatWindow() {
    if (!IsReplayPlaying()) {
        m_chatShown = 1;
        // Shown where it lies in the drawing order: a line that asks for the
        // chat window must not lay it over the windows opened since.
        UIWindow* chat = FindWindowById(window_ids::kChatWnd);
        if (!chat) chat = OpenWindowById(window_ids::kChatWnd);
        if (chat) chat->SetShow(true);
    }
    if (UIWindow* chat = FindWindowById(window_ids::kChatWnd)) chat->SendMsg(nullptr, kWndShowChat);
}
