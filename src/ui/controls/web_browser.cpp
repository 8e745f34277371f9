#include "ui/controls/web_browser.h"

#include <atomic>

#include "platform/core/log.h"
#include "platform/core/process.h"

bool CWebBrowser::Navigate(const std::string& address) {
    if (!platform::IsWebUrl(address)) {
        static std::atomic<bool> s_reported{false};
        // The address itself is not logged: it may hold anything.
        if (!s_reported.exchange(true))
            platform::LogLine("web link refused: only http and https addresses are opened");
        return false;
    }
    m_lastAddress = address;
    return platform::OpenUrl(address);
}

CWebBrowser* GetSharedBrowser(int width, int height) {
    static CWebBrowser s_browser;
    s_browser.m_askedWidth = width;
    s_browser.m_askedHeight = height;
    return &s_browser;
}
