/*
 * Draws the basic window's buttons through that window's own method, and other windows by putting
 * their surface on the screen.
 */
#include "app/standins/window_hooks_placeholder.h"

#include "render/dc_bitmap.h"
#include "ui/window/ui_window.h"
#include "windows/hud/buttons_of_basic_wnd.h"

void WindowHooksPlaceholder::DrawBasicButtons(UIWindow* window) {
    if (auto* bar = dynamic_cast<UIButtonsOfBasicWnd*>(window)) {
        bar->DrawButtonsToScreen();
        return;
    }
    // A window without a surface draws nothing.
    if (CDCBitmap* surface = window->GetSurface())
        surface->DrawToScreen(window->m_x, window->m_y, window->m_w, window->m_h, window->GetColor());
}
