/*
 * Switches a window between its title bar and its full height by comparing the current height with
 * kFoldedHeight, so a window that starts folded needs a valid orgHeight.
 */
#include "windows/items/title_bar_fold.h"

#include "ui/manager/ui_window_mgr.h"
#include "ui/window/snap_mgr.h"
#include "ui/window/ui_frame_wnd.h"

namespace title_bar_fold {

void Toggle(UIFrameWnd& window, int& orgHeight, std::initializer_list<UIWindow*> bodyControls) {
    const int old = window.m_h;
    if (old == kFoldedHeight) {
        window.Resize(window.m_w, orgHeight);
    } else {
        orgHeight = old;
        window.Resize(window.m_w, kFoldedHeight);
    }
    const bool body = window.m_h != kFoldedHeight;
    for (UIWindow* control : bodyControls)
        if (control) control->SetShow(body);
    window.Invalidate();
    g_windowMgr.UpdateSnapRect(&window);
    g_windowMgr.BringToTop(&window);
    // Folding from 330 moves the windows below by 17 - 330 = -313.
    if (window.m_h != old) g_snapMgr.MoveSnapGroup(&window, 0, window.m_h - old, SNAP_BOTTOM);
}

} // namespace title_bar_fold
