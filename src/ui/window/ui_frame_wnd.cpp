/*
 * Drags a framed window with the mouse, snapping it to edges, and turns Enter and Esc into
 * commands. A press captures the mouse and saves the grab point and the origins; each move then
 * computes the whole shift from these instead of adding steps, so snapping and clamping leave no
 * drift. Release gives up the capture and has the links recomputed. Moves and releases do nothing
 * unless this window holds the capture. The window services supply the snap shifts, and g_snapMgr
 * brings in the group when this window is its anchor.
 */
#include "ui/window/ui_frame_wnd.h"

#include "ui/window/snap_mgr.h"
#include "ui/window/window_services.h"

void UIFrameWnd::Move(int x, int y) {
    m_x = x;
    m_y = y;
    SnapToEdges();
}

void UIFrameWnd::SaveDragOrigin() {
    m_originX = m_x;
    m_originY = m_y;
}

void UIFrameWnd::MoveFromDragOrigin(int dx, int dy) {
    m_x = m_originX + dx;
    m_y = m_originY + dy;
}

void UIFrameWnd::SnapToEdges() {
    IWindowServices* services = GetWindowServices();
    if (!services) return;
    int dx = 0, dy = 0;
    services->GetSnapOffset(this, &dx, &dy, false);
    m_x += dx;
    m_y += dy;
    services->UpdateSnapRect(this);
}

intptr_t UIFrameWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    if (message != kMsgEnter && message != kMsgEsc) return UIWindow::SendMsg(sender, message, a, b, c, d);
    const int id = message == kMsgEnter ? m_defaultId : m_cancelId;
    // The virtual call lets a derived window's handler see the command; being neither key message,
    // it does not enter this branch again.
    if (id != 0) SendMsg(this, kMsgCommand, id, 0, 0, 0);
    return 0;
}

// --- Dragging ---

void UIFrameWnd::OnLBtnDown(int x, int y) {
    IWindowServices* services = GetWindowServices();
    if (!services) return;
    if (services->GetLastPressedFrameId() != m_id) {
        services->BringIdToFront(m_id);
        services->SetLastPressedFrameId(m_id);
    }
    services->SetCaptureWindow(this);
    // The grab point is kept in screen coordinates, because client ones shift as the window itself
    // moves.
    ClientToScreen(&x, &y);
    m_grabX = x;
    m_grabY = y;
    m_originX = m_x;
    m_originY = m_y;
    FadeTo(kDragAlpha);
    g_snapMgr.SaveGroupOrigins(this);
}

namespace {

// A shift of the span [low, high) held so that the span stays within
// [0, size); a span larger than that keeps its low end at 0.
int ShiftWithin(int shift, int low, int high, int size) {
    // The span 700 to 780 in a size of 800 with shift 50 would end at 830, so the shift becomes
    // 20. The low end is tested last and so wins when both cannot fit.
    if (high + shift > size) shift = size - high;
    if (low + shift < 0) shift = -low;
    return shift;
}

} // namespace

void UIFrameWnd::KeepDragOnScreen(int* dx, int* dy) {
    IWindowServices* services = GetWindowServices();
    const int width = services ? services->GetScreenWidth() : 0, height = services ? services->GetScreenHeight() : 0;
    if (width <= 0 || height <= 0) return;
    int left = m_originX, top = m_originY, right = m_originX + m_w, bottom = m_originY + m_h;
    g_snapMgr.AddGroupOrigins(this, &left, &top, &right, &bottom);
    *dx = ShiftWithin(*dx, left, right, width);
    *dy = ShiftWithin(*dy, top, bottom, height);
}

void UIFrameWnd::OnMouseMove(int x, int y) {
    IWindowServices* services = GetWindowServices();
    if (!services || services->GetCaptureWindow() != this) return;
    ClientToScreen(&x, &y);
    // A dragged window (with its group) stays whole on the screen.
    int dx = x - m_grabX, dy = y - m_grabY;
    KeepDragOnScreen(&dx, &dy);
    if (!g_snapMgr.IsRegistered(this)) {
        Move(m_originX + dx, m_originY + dy);
        // The snap to another window's edge must not lean it out again.
        int sx = m_x - m_originX, sy = m_y - m_originY;
        KeepDragOnScreen(&sx, &sy);
        if (sx != m_x - m_originX || sy != m_y - m_originY) {
            MoveFromDragOrigin(sx, sy);
            services->UpdateSnapRect(this);
        }
        return;
    }
    // The snap query gets the window but no drag, so the window must stand at its unsnapped place
    // first.
    MoveFromDragOrigin(dx, dy);
    int ownX = 0, ownY = 0;
    services->GetSnapOffset(this, &ownX, &ownY, false);
    int groupX = dx, groupY = dy;
    // For a registered window that is not the anchor this gives 0, 0, leaving only its own snap.
    g_snapMgr.GetGroupSnapOffset(this, &groupX, &groupY);
    // On each axis the group's shift stands unless the window's own is
    // strictly larger.
    auto larger = [](int own, int group) { return (own < 0 ? -own : own) > (group < 0 ? -group : group); };
    if (larger(ownX, groupX)) groupX = ownX;
    if (larger(ownY, groupY)) groupY = ownY;
    // A drag of 10 with an own snap of -3 and a group snap of 5 gives 15; the sum is clamped
    // because the snap could push past the screen.
    int shiftX = dx + groupX, shiftY = dy + groupY;
    KeepDragOnScreen(&shiftX, &shiftY);
    MoveFromDragOrigin(shiftX, shiftY);
    services->UpdateSnapRect(this);
    g_snapMgr.MoveGroup(this, shiftX, shiftY);
}

void UIFrameWnd::OnMouseHover(int, int) {}

void UIFrameWnd::OnLBtnUp(int, int) {
    IWindowServices* services = GetWindowServices();
    if (!services || services->GetCaptureWindow() != this) return;
    services->SetLastPressedFrameId(kNoFramePressed);
    FadeTo(255);
    services->ReleaseCaptureWindow();
    g_snapMgr.RelinkAll(this);
}

CBitmapRes* UIFrameWnd::UIPicture(const char* path) {
    IWindowServices* services = GetWindowServices();
    return services ? services->GetUIBitmap(path) : nullptr;
}
