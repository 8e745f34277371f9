// The window manager's side of window snapping: the recorded rectangles of
// the snappable windows and the shift that pulls a moving window against the
// screen border or another window.
#include "session/session.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/window/snap_mgr.h"
#include "ui/window/ui_frame_wnd.h"

void UIWindowMgr::UpdateSnapRect(UIWindow* window) {
    if (!g_session.m_isWindowSnap || !window) return;
    m_snapRects[window].Set(window->m_x, window->m_y, window->m_w, window->m_h);
}

// Erased whether snapping is on or not: a window that is gone must not stay
// a target once snapping is switched on again.
void UIWindowMgr::RemoveSnapRect(UIWindow* window) { m_snapRects.erase(window); }

void UIWindowMgr::GetSnapOffset(UIFrameWnd* window, int* dx, int* dy, bool excludeGroup) {
    *dx = *dy = 0;
    if (!window) return;
    CRectEdges moving;
    moving.Set(window->m_x, window->m_y, window->m_w, window->m_h);
    // The screen as a frame: windows snap to its inner sides.
    CRectEdges screen;
    screen.Set(0, 0, m_screenWidth, m_screenHeight);
    screen.Mirror();
    screen.GetSnapDelta(moving, dx, dy);
    if ((*dx != 0 && *dy != 0) || !g_session.m_isWindowSnap) return;

    UIWindow* dragged = g_snapMgr.GetDraggedWindow();
    for (const auto& [other, edges] : m_snapRects) {
        if (other == window) continue;
        const bool linkedToDragged = g_snapMgr.AreLinked(other, dragged);
        if (excludeGroup) {
            if (other == dragged || linkedToDragged || g_snapMgr.AreLinked(other, window)) continue;
        } else if (window == dragged && (linkedToDragged || g_snapMgr.AreLinked(other, window) != linkedToDragged)) {
            continue;
        }
        int sx = 0, sy = 0;
        edges.GetSnapDelta(moving, &sx, &sy);
        if (*dx == 0) *dx = sx;
        if (*dy == 0) *dy = sy;
        if (*dx != 0 && *dy != 0) return;
    }
}
