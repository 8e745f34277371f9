/*
 * Wraps a single picture menu in a pop-up window that paints only the colour key itself. Messages
 * go straight to the menu and not to the frame, size changes apply to both, and Move keeps the
 * pop-up on the screen. RegisterImgMenuWnd makes the window available by its id.
 */
#include "windows/items/img_menu_wnd.h"

#include "ui/controls/ui_small_controls.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"

namespace {

constexpr uint32_t kColourKey = 0xFFFF00FF;
constexpr int kGrow = 3;
constexpr char kDefaultPicture[] = QV_BASIC_INTERFACE "auction_menu";

} // namespace

void UIImgMenuWnd::OnCreate(int cx, int cy) {
    m_menu = new UIImgMenu;
    m_menu->Create(cx, cy, 0, 0, kDefaultPicture);
    m_menu->Move(0, 0);
    AddChild(m_menu);
}

void UIImgMenuWnd::OnDraw() { ClearDC(kColourKey); }

void UIImgMenuWnd::Resize(int cx, int cy) {
    // Asked for 100 by 80, both window and menu become 103 by 83.
    UIFrameWnd::Resize(cx + kGrow, cy + kGrow);
    if (!m_menu) return;
    m_menu->Resize(cx + kGrow, cy + kGrow);
    m_menu->Invalidate();
}

void UIImgMenuWnd::Move(int x, int y) {
    if (IWindowServices* services = GetWindowServices()) {
        const int right = services->GetScreenWidth() - m_w, bottom = services->GetScreenHeight() - m_h;
        // On a screen 800 wide, a window of 103 has its limit at 697: x = 750 becomes 687, while
        // 690 still fits and stays.
        if (x > right) x = right - kEdgeMargin;
        if (y > bottom) y = bottom - kEdgeMargin;
    }
    UIFrameWnd::Move(x, y);
}

intptr_t UIImgMenuWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    return m_menu ? m_menu->SendMsg(sender, message, a, b, c, d) : 0;
}

void RegisterImgMenuWnd() {
    RegisterWindowConstructor(UIImgMenuWnd::kWindowId, [](int) -> UIWindow* { return new UIImgMenuWnd; });
}

void UnregisterImgMenuWnd() { UnregisterWindowConstructor(UIImgMenuWnd::kWindowId); }
