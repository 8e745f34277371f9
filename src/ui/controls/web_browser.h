#pragma once
// Web pages open in the desktop's browser. A browser object keeps what a
// link asks of it (the address and whether the address bar is wanted) and
// hands the address to the platform's opener. Only "http://" and
// "https://" addresses without blanks or control bytes are opened; anything
// else (a local file, a script address) is refused, and the first refusal
// is logged. No shell ever sees the address: it is one argument of the
// opener.
//
// The window manager keeps the browsers by handle (at most five, the
// shared one included); the desktop's browser draws its own window, so a
// browser object is never drawn by the interface.
#include <cstdint>
#include <string>

class CWebBrowser {
public:
    // Takes a handle of its own; the asked size is only recorded (the
    // desktop's browser window keeps its own). False when it cannot be made.
    bool Create(int width, int height);
    // Opens the address; false when it was refused or could not be opened.
    // A page handed over makes the browser active until its next step.
    bool Navigate(const std::string& address);
    // Kept for the page; the desktop's browser shows its own bar.
    void ShowAddressBar(bool show) { m_addressBarShown = show; }
    // The per-frame step: the desktop's browser runs on its own, so the
    // interface keeps the mouse through the frame after the one that handed
    // a page over (the click's release does not reach the world), then lets
    // it go.
    void Update() {
        if (m_activeSteps > 0) --m_activeSteps;
    }
    bool IsActive() const { return m_activeSteps > 0; }
    void SetActive(bool active) { m_activeSteps = active ? 2 : 0; }
    intptr_t Handle() const { return m_handle; }

    bool m_addressBarShown = false;
    std::string m_lastAddress;
    int m_askedWidth = 0, m_askedHeight = 0;

private:
    intptr_t m_handle = 0;
    int m_activeSteps = 0;
};

// Who keeps the browsers: the window manager. Reached through
// shell::Need<IBrowserWindows>().
class IBrowserWindows {
public:
    virtual ~IBrowserWindows() = default;
    // The one browser links and the chat command open their pages in.
    virtual CWebBrowser* GetSharedBrowser(int width, int height) = 0;
};

// The shared browser of the installed keeper.
CWebBrowser* GetSharedBrowser(int width, int height);
