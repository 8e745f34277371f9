// What the modes' frames and the controls ask of the manager: pictures drawn
// straight to the screen, and the keyboard focus.
#include "ui/manager/ui_window_mgr.h"

#include "files/formats/bitmap_source.h"
#include "render/dc_bitmap.h"
#include "shell/mode.h"
#include "shell/mode_mgr.h"

#include <memory>

void UIWindowMgr::DrawBitmapAt(int x, int y, const char* bitmapName) {
    TexBitmap picture;
    if (!Bitmaps() || !Bitmaps()->LoadBitmap(bitmapName, picture) || picture.pixels.empty()) return;
    // A window-like surface: the colour key where the picture is transparent.
    std::unique_ptr<CDCBitmap> target(CreateDCBitmap(picture.width, picture.height));
    target->PutPixels(0, 0, picture.width, picture.height, picture.pixels.data(), true);
    target->DrawToScreen(x, y, picture.width, picture.height, 0xFFFFFFFF);
}

void UIWindowMgr::SetFocusWindow(UIWindow* window) {
    if (window == m_focusWnd) return;
    UIWindow* old = m_focusWnd;
    m_focusWnd = window;
    if (old) old->OnKillFocus();
    if (window) window->OnSetFocus();
}

void UIWindowMgr::FocusNextSibling() {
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
