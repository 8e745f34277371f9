#pragma once
// Placeholder for the window manager until it is built: no windows exist,
// keys are not used, the layout is neither loaded nor saved.
#include <string>

class UIWindowMgr {
public:
    void SetScreenSize(int width, int height) {
        m_screenWidth = width;
        m_screenHeight = height;
    }
    void LoadWindowLayout() {}
    void SaveWindowLayout() {}
    void DestroyAllWindows() {}
    void ReleaseWallpaper() {}
    bool HandleKeyInput(int key, bool firstPress) {
        (void)key, (void)firstPress;
        return false;
    }
    void ClearChatInput() {}
    bool IsChatEditFocused() const { return false; }
    // The chat line's shortcut keys: none are bound yet.
    bool HandleShortcutKey(int key) {
        (void)key;
        return false;
    }
    // The focus window's answer to a key (3: it took the key); with no
    // windows there is no focus window, which answers 0.
    int SendKeyToFocusWindow(int key) {
        (void)key;
        return 0;
    }

    bool m_isTextInputOn = false;
    bool m_isSubModeChangeBlocked = false;
    std::string m_homePage;  // the client information's "viewhomepage", opened when the main window goes
    int m_screenWidth = 640, m_screenHeight = 480;
};

extern UIWindowMgr g_windowMgr;
