// The browser windows the manager keeps: up to five, the shared one of the
// links and the chat command among them, found by their handle.
#include "text/msg_str.h"
#include "ui/manager/ui_window_mgr.h"
#include "shell/ui_messages.h"

namespace {
constexpr int kTooManyBrowsersText = 1578;
constexpr intptr_t kRed = 0xFF;  // 0x00BBGGRR
} // namespace

CWebBrowser* UIWindowMgr::OpenBrowserWindow(int width, int height) {
    if (m_browsers.size() >= kMaxBrowsers) {
        DispatchUiMessage(ui_msg::kShowChat, 0, 0);
        DispatchUiMessage(ui_msg::kChatLine, reinterpret_cast<intptr_t>(MsgStr(kTooManyBrowsersText)), kRed);
        return nullptr;
    }
    auto browser = std::make_unique<CWebBrowser>();
    if (!browser->Create(width, height)) return nullptr;
    CWebBrowser* made = browser.get();
    m_browsers[made->Handle()] = std::move(browser);
    return made;
}

CWebBrowser* UIWindowMgr::GetSharedBrowser(int width, int height) {
    if (m_sharedBrowser) return m_sharedBrowser;
    auto browser = std::make_unique<CWebBrowser>();
    m_sharedBrowser = browser.get();
    // A failed making is not tried again: the next call answers the same object.
    if (browser->Create(width, height)) m_browsers[browser->Handle()] = std::move(browser);
    else m_unmadeSharedBrowser = std::move(browser);
    return m_sharedBrowser;
}

CWebBrowser* UIWindowMgr::FindBrowserByHwnd(intptr_t hwnd) const {
    const auto it = m_browsers.find(hwnd);
    return it == m_browsers.end() ? nullptr : it->second.get();
}

void UIWindowMgr::CloseBrowser(intptr_t hwnd) {
    const auto it = m_browsers.find(hwnd);
    if (it == m_browsers.end()) return;
    if (it->second.get() == m_sharedBrowser) m_sharedBrowser = nullptr;
    m_browsers.erase(it);
}

void UIWindowMgr::DestroyAllBrowsers() {
    m_browsers.clear();
    m_unmadeSharedBrowser.reset();
    m_sharedBrowser = nullptr;
}

bool UIWindowMgr::IsAnyBrowserActive() const {
    for (const auto& [handle, browser] : m_browsers)
        if (browser->IsActive()) return true;
    return false;
}

void UIWindowMgr::UpdateBrowsers() {
    for (auto& [handle, browser] : m_browsers) browser->Update();
}
