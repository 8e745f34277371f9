// Whisper windows: one per partner, found by name, cascaded from the
// layout's place; whispered lines go to the partner's open window.
#include "ui/manager/ui_window_mgr.h"

#include <cstring>

namespace {

constexpr int kChatWndId = 1;
constexpr int kMsgLayout = 34, kMsgChatLine = 37, kMsgWhisperNotice = 48;
constexpr int kWhisperWidth = 280, kWhisperHeight = 120, kCascadeStep = 17;
constexpr int kWhisperChannel = 2;

} // namespace

int UIWindowMgr::OpenWhisperWindow(const char* name, const char* info, const char* code) {
    if (!name || m_whisperWindows.count(name) || !m_owners.chat) return 0;
    UIWindow* window = m_owners.chat->NewWhisperWindow();
    if (!window) return 0;
    window->Create(kWhisperWidth, kWhisperHeight);
    AddWindow(window);
    UIWindowLayoutEntry& entry = LayoutEntry("WHISPERWNDINFO");
    window->SendMsg(nullptr, kMsgLayout, reinterpret_cast<intptr_t>(&entry));
    window->SetShow(true);
    std::string shown = name;
    if (info) shown += std::string("  (") + info + ")  *^_^*";
    m_owners.chat->SetWhisperNames(window, name, shown, code);

    const int n = kCascadeStep * static_cast<int>(m_whisperWindows.size());
    if (n > 0) {
        const int x = entry.x + n, y = entry.y + n;
        const int limitX = m_screenWidth - kCascadeStep, limitY = m_screenHeight - kCascadeStep;
        if (x > 0 && x + entry.w < limitX && y > 0 && y + entry.h < limitY)
            window->Move(x, y);
        else if (n + entry.w < limitX && n + entry.h < limitY)
            window->Move(n, n);
    }
    RegisterWhisperWindow(name, window);
    AddWhisperName(name);
    return 1;
}

bool UIWindowMgr::ReceiveWhisper(const char* name, const char* line, int colour, uint32_t number) {
    (void)number;  // the code text of a window opened here; windows open through UI message 14 only
    if (!name || !line) return false;
    if (m_owners.session && m_owners.session->PlayerName() == name) return false;
    auto it = m_whisperWindows.find(name);
    if (it == m_whisperWindows.end()) return false;
    it->second->SendMsg(nullptr, kMsgChatLine, reinterpret_cast<intptr_t>(line), colour, kWhisperChannel, 0);
    BringToTop(it->second);
    return true;
}

void UIWindowMgr::RegisterWhisperWindow(const std::string& name, UIWindow* window) {
    m_whisperWindows.emplace(name, window);
}

void UIWindowMgr::RemoveWhisperWindow(const std::string& name) { m_whisperWindows.erase(name); }

void UIWindowMgr::NotifyWhisperWindow(const char* name) {
    if (!name) return;
    auto it = m_whisperWindows.find(name);
    if (it != m_whisperWindows.end()) it->second->SendMsg(nullptr, kMsgWhisperNotice);
}

int UIWindowMgr::AddWhisperName(const char* name) {
    UIWindow* chat = FindWindowById(kChatWndId);
    if (!chat || !name || !m_owners.chat) return 0;
    return m_owners.chat->AddWhisperName(chat, name);
}
