#pragma once
// Placeholder for the window manager until it is built: only the IME
// windows are made by id, keys are not used, the layout is neither loaded
// nor saved.
#include "text/rect_edges.h"
#include "ui/window/ui_window.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

class IBitmapSource;

class UIWindowMgr {
public:
    void SetScreenSize(int width, int height) {
        m_screenWidth = width;
        m_screenHeight = height;
    }
    void LoadWindowLayout() {}
    void SaveWindowLayout() {}
    void DestroyAllWindows() {
        m_windowsById.clear();
        m_windows.clear();
    }
    void ReleaseWallpaper() {}
    // No window takes keys; the screenshot key asks the current mode for
    // a screenshot.
    bool HandleKeyInput(int key, bool firstPress);
    void ClearChatInput() {}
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

    // --- Windows and messages of the modes' frame drawing (tooltip, cursor,
    // screenshots): windows are listed, messages recorded (the last 64). ---
    struct UiMessage {
        int message;
        intptr_t a, b;
        std::string text;  // message 1: the chat line
    };
    // 1: a chat line (a: the text, b: its colour); 15: cursor action; 16: cursor frame.
    void DispatchUiMessage(int message, intptr_t a, intptr_t b);
    bool AddWindow(UIWindow* window);
    void BringToTop(UIWindow* window);
    // Deletes the window now: nothing draws windows yet.
    void QueueWindowDelete(UIWindow* window);
    // Nothing to forget: the placeholder keeps no pending-redraw list.
    void RemovePendingRedrawWindow(UIWindow*) {}
    // Draws the named picture at a screen position through a temporary
    // bitmap target; nothing when the picture cannot be read.
    void DrawBitmapAt(int x, int y, const char* bitmapName);
    void SetBitmapSource(IBitmapSource* bitmaps) { m_bitmaps = bitmaps; }
    std::deque<UiMessage> m_uiMessages;
    std::vector<std::unique_ptr<UIWindow>> m_windows;  // the last is the top
    IBitmapSource* m_bitmaps = nullptr;
    // --- end of the modes' windows and messages ---

    // --- Windows by id: the IME windows 51, 52 and 85 ---
    // The window of that id, created first at its size and place; null for
    // ids the placeholder cannot make.
    UIWindow* OpenWindowById(int id);
    UIWindow* FindWindowById(int id) const;
    // Closes the window and queues it for deletion.
    void CloseWindowById(int id);
    std::map<int, UIWindow*> m_windowsById;
    // --- end of windows by id ---

    // --- Focus, capture and snapping asked by the controls ---
    void SetCaptureWindow(UIWindow* window) { m_captureWnd = window; }
    UIWindow* GetCaptureWindow() const { return m_captureWnd; }
    void ReleaseCaptureWindow() { m_captureWnd = nullptr; }
    void SetFocusWindow(UIWindow* window);
    UIWindow* GetFocusWindow() const { return m_focusWnd; }
    void FocusNextSibling();
    void FocusFirstSibling();
    // No chat window exists yet.
    bool IsChatEditFocused() const { return false; }
    // Front first; Esc is not routed yet.
    void BringIdToFront(int windowId);
    // Window snapping (ui_window_mgr_snap.cpp).
    void UpdateSnapRect(UIWindow* window);
    void RemoveSnapRect(UIWindow* window);
    void GetSnapOffset(UIFrameWnd* window, int* dx, int* dy, bool excludeGroup);
    UIWindow* m_captureWnd = nullptr;
    UIWindow* m_focusWnd = nullptr;
    int m_lastPressedFrameId = -1;
    std::deque<int> m_recentIds;
    // --- end of focus, capture and snapping ---

    // --- Window snapping: the edges recorded per window while the session's
    // snapping is on (ui_window_mgr_snap.cpp) ---
    std::map<UIWindow*, CRectEdges> m_snapRects;
    // --- end of window snapping ---
    // --- Asked by the edit control: no chat line is on screen yet ---
    bool IsChatInputShown() const { return false; }
    // --- end of the edit control's question ---

    bool m_isTextInputOn = false;
    bool m_isSubModeChangeBlocked = false;
    std::string m_homePage;  // the client information's "viewhomepage", opened when the main window goes
    int m_screenWidth = 640, m_screenHeight = 480;
};

extern UIWindowMgr g_windowMgr;
