#pragma once
// Web pages open in the desktop's browser. The browser object keeps what a
// link asks of it (the address and whether the address bar is wanted) and
// hands the address to the platform's opener. Only "http://" and
// "https://" addresses without blanks or control bytes are opened; anything
// else (a local file, a script address) is refused, and the first refusal
// is logged. No shell ever sees the address.
#include <string>

class CWebBrowser {
public:
    // Opens the address; false when it was refused or could not be opened.
    bool Navigate(const std::string& address);
    // Kept for the page; the desktop's browser shows its own bar.
    void ShowAddressBar(bool show) { m_addressBarShown = show; }

    bool m_addressBarShown = false;
    std::string m_lastAddress;
    // The window size the last link asked for; the desktop's browser
    // window keeps its own.
    int m_askedWidth = 0, m_askedHeight = 0;
};

// The one browser links open their pages in; the size is only recorded.
CWebBrowser* GetSharedBrowser(int width, int height);
