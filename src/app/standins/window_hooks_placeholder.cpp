#include "app/standins/window_hooks_placeholder.h"

#include "render/dc_bitmap.h"
#include "ui/window/ui_window.h"

void WindowHooksPlaceholder::DrawBasicButtons(UIWindow* window) {
    if (CDCBitmap* surface = window->GetSurface())
        surface->DrawToScreen(window->m_x, window->m_y, window->m_w, window->m_h, window->GetColor());
}
