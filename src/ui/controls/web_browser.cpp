/*
 * Passes accepted web addresses to the platform's opener and marks the browser active once one is
 * handed over.
 */
#include "ui/controls/web_browser.h"

#include <atomic>

#include "platform/core/log.h"
#include "platform/core/process.h"
#include "shell/neighbour_slot.h"

bool CWebBrowser::Create(int width, int height) {
    static intptr_t s_nextHandle = 0;
    // Counting starts at 1, so a handle of 0 means Create has not run.
    m_handle = ++s_nextHandle;
    m_askedWidth = width;
    m_askedHeight = height;
    return true;
}

bool CWebBrowser::Navigate(const std::string& address) {
    if (!platform::IsWebUrl(address)) {
        static std::atomic<bool> s_reported{false};
        // The address itself is not logged: it may hold anything.
        if (!s_reported.exchange(true))
            platform::LogLine("web link refused: only http and https addresses are opened");
        return false;
    }
    // Kept before opening, so it stays even when the opener fails.
    m_lastAddress = address;
    if (!platform::OpenUrl(address)) return false;
    SetActive(true);
    return true;
}

CWebBrowser* GetSharedBrowser(int width, int height) {
    return shell::Need<IBrowserWindows>().GetSharedBrowser(width, height);
}
