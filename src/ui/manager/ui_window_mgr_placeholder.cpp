/*
 * Owns the windows in stacking order and hands out raw pointers to them: by id, as the focus
 * window and as the capture window. OpenWindowById builds an IME window and files it in both the
 * list and the id map, while QueueWindowDelete takes a window out of the list, the map, the focus
 * and the capture together, so these have to change in step. Messages from the modes are not acted
 * on here but kept in a short queue. Picture drawing stands apart and needs just the bitmap
 * source.
 */
#include "ui/manager/ui_window_mgr_placeholder.h"

#include "render/bitmap_source.h"
#include "render/dc_bitmap.h"
#include "platform/window/keys.h"
#include "shell/mode.h"
#include "shell/mode_mgr.h"
#include "ui/window/ui_window.h"
#include "text/ime_windows.h"
#include "text/language_globals.h"

#include <algorithm>
#include <cstdio>

UIWindowMgr g_windowMgr;

// --- Windows and messages of the modes' frame drawing ---

bool UIWindowMgr::HandleKeyInput(int key, bool firstPress) {
    (void)firstPress;
    if (key == platform::keys::kSnapshot && g_modeMgr.m_curMode) g_modeMgr.m_curMode->SendMsg(CMode::kMsgScreenShot);
    return false;
}

void UIWindowMgr::DispatchUiMessage(int message, intptr_t a, intptr_t b) {
    UiMessage m{message, a, b, {}};
    if (message == 1 && a) {
        m.text = reinterpret_cast<const char*>(a);
        m.a = 0;  // the text is the caller's: only the copy is kept
        std::fprintf(stderr, "quorvane: chat: %s\n", m.text.c_str());
    }
    // The newest goes to the back and the oldest drops off the front, so the 65th message pushes
    // out the first.
    m_uiMessages.push_back(std::move(m));
    if (m_uiMessages.size() > 64) m_uiMessages.pop_front();
}

bool UIWindowMgr::AddWindow(UIWindow* window) {
    if (!window) return false;
    m_windows.emplace_back(window);
    return true;
}

void UIWindowMgr::BringToTop(UIWindow* window) {
    auto it = std::find_if(m_windows.begin(), m_windows.end(), [&](const auto& w) { return w.get() == window; });
    // The window moves to the end, which is the top, and the others keep their order: raising A in
    // A, B, C gives B, C, A.
    if (it != m_windows.end()) std::rotate(it, it + 1, m_windows.end());
}

void UIWindowMgr::QueueWindowDelete(UIWindow* window) {
    // The raw pointers are dropped first, because erasing from m_windows destroys the window
    // through its unique_ptr.
    if (m_captureWnd == window) m_captureWnd = nullptr;
    if (m_focusWnd == window) m_focusWnd = nullptr;
    std::erase_if(m_windowsById, [&](const auto& entry) { return entry.second == window; });
    std::erase_if(m_windows, [&](const auto& w) { return w.get() == window; });
}

void UIWindowMgr::DrawBitmapAt(int x, int y, const char* bitmapName) {
    TexBitmap picture;
    if (!m_bitmaps || !m_bitmaps->LoadBitmap(bitmapName, picture) || picture.pixels.empty()) return;
    // A window-like surface: the colour key where the picture is transparent.
    std::unique_ptr<CDCBitmap> target(CreateDCBitmap(picture.width, picture.height));
    target->PutPixels(0, 0, picture.width, picture.height, picture.pixels.data(), true);
    target->DrawToScreen(x, y, picture.width, picture.height, 0xFFFFFFFF);
}

// --- Windows by id: the IME windows 51, 52 and 85 ---

UIWindow* UIWindowMgr::OpenWindowById(int id) {
    if (UIWindow* open = FindWindowById(id)) return open;
    UIWindow* window = nullptr;
    int width = 0, height = 0, x = 0, y = 0;
    switch (id) {
    case kCandidateWndId:
        window = new UICandidateWnd;
        width = g_languageKind == 2 ? 120 : 292;
        height = g_languageKind == 2 ? 212 : 34;
        // Flush with the bottom right corner: at 640 x 480, kind 2 lands at (520, 268) and the
        // other kinds at (348, 446).
        x = m_screenWidth - width;
        y = m_screenHeight - height;
        break;
    case kCompositionWndId:
        window = new UICompositionWnd;
        width = height = 34;
        break;
    case kKeyStrokeWndId:
        window = new UIKeyStrokeWnd;
        width = 60;
        height = 18;
        // x keeps its distance from the screen's centre and y scales with the height: 800 x 600
        // gives 185 + 80 = 265 and 375 - 60 = 315.
        x = 185 + (m_screenWidth - 640) / 2;
        y = 300 * m_screenHeight / 480 - 60;
        break;
    default:
        return nullptr;
    }
    window->Create(width, height);
    window->Move(x, y);
    AddWindow(window);
    m_windowsById[id] = window;
    return window;
}

UIWindow* UIWindowMgr::FindWindowById(int id) const {
    auto it = m_windowsById.find(id);
    return it == m_windowsById.end() ? nullptr : it->second;
}

void UIWindowMgr::CloseWindowById(int id) {
    if (UIWindow* window = FindWindowById(id)) QueueWindowDelete(window);
}
// --- end of windows by id ---

// --- Focus, capture and snapping asked by the controls ---

void UIWindowMgr::SetFocusWindow(UIWindow* window) {
    if (window == m_focusWnd) return;
    UIWindow* old = m_focusWnd;
    // Switched before the two notices, so a handler that asks GetFocusWindow already gets the new
    // window.
    m_focusWnd = window;
    if (old) old->OnKillFocus();
    if (window) window->OnSetFocus();
}

void UIWindowMgr::FocusNextSibling() {
    // A focus window without a parent has no siblings, so the focus is cleared.
    if (!m_focusWnd || !m_focusWnd->m_parent) return SetFocusWindow(nullptr);
    SetFocusWindow(m_focusWnd->m_parent->GetNextFocusChild(m_focusWnd));
}

void UIWindowMgr::FocusFirstSibling() {
    if (!m_focusWnd || !m_focusWnd->m_parent) return SetFocusWindow(nullptr);
    UIWindow* first = nullptr;
    for (UIWindow* child : m_focusWnd->m_parent->m_children)
        if (child->CanGetFocus()) {
            first = child;
            break;
        }
    SetFocusWindow(first);
}

void UIWindowMgr::BringIdToFront(int windowId) {
    std::erase(m_recentIds, windowId);
    m_recentIds.push_front(windowId);
}
// --- end of focus, capture and snapping ---
