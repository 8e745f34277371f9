/*
 * Turns a mouse drag on a grip into size requests to the parent window. The press takes the mouse
 * capture and records the screen point and the parent's size; each move works from those two, and
 * the release snaps the parent and gives the capture back. Moves and releases without the capture
 * are ignored.
 */
#include "ui/controls/ui_resizer.h"

#include "files/formats/bitmap_res.h"
#include "ui/controls/ui_pictures.h"
#include "ui/window/window_services.h"

bool UIResizer::HoldsCapture() const {
    IWindowServices* services = GetWindowServices();
    return services && services->GetCaptureWindow() == this;
}

void UIResizer::OnLBtnDown(int x, int y) {
    if (IWindowServices* services = GetWindowServices()) services->SetCaptureWindow(this);
    m_startX = x;
    m_startY = y;
    m_startWidth = m_parent ? m_parent->m_w : 0;
    m_startHeight = m_parent ? m_parent->m_h : 0;
    // Kept as a screen point because the grip may move along with the parent's edge, which would
    // shift client coordinates during the drag.
    ClientToScreen(&m_startX, &m_startY);
}

void UIResizer::OnMouseMove(int x, int y) {
    if (!HoldsCapture() || !m_parent) return;
    ClientToScreen(&x, &y);
    // Dragging a top-left grip 10 left and 5 down gives dx -10 and dy 5: the width grows by 10 and
    // the height shrinks by 5.
    const int dx = x - m_startX, dy = y - m_startY;
    int width = m_startWidth, height = m_startHeight;
    switch (m_kind) {
    case kLeft: case kTopLeft: case kBottomLeft: width -= dx; break;
    case kRight: case kTopRight: case kBottomRight: width += dx; break;
    default: break;
    }
    switch (m_kind) {
    case kTop: case kTopLeft: case kTopRight: height -= dy; break;
    case kBottom: case kBottomLeft: case kBottomRight: height += dy; break;
    default: break;
    }
    m_parent->SendMsg(this, kMsgResize, m_kind, width, height);
}

void UIResizer::OnLBtnUp(int, int) {
    if (!HoldsCapture()) return;
    if (m_parent) m_parent->SnapToEdges();
    // HoldsCapture returned true, so the services are not null here.
    GetWindowServices()->ReleaseCaptureWindow();
}

void UIResizer::OnSetCursor(int x, int y) {
    IWindowServices* services = GetWindowServices();
    if (!services) return;
    const bool onGrip = x >= 0 && x < m_w && y >= 0 && y <= m_h;
    services->SetCursorAction(HoldsCapture() || onGrip ? kCursorResize : 0);
}

void UIResizer::OnDraw() {
    if (!m_bitmapName.empty()) {
        DrawBitmap(0, 0, FindUIPicture(m_bitmapName), false);
        return;
    }
    ClearDC(m_fillColor);
    FillBox(0, 0, m_w, 2, m_lineColor);
}

void UIResizer::SetColors(uint32_t line, uint32_t fill) {
    Invalidate();
    m_lineColor = line;
    m_fillColor = fill;
}

void UIResizer::SetBitmap(const char* name) {
    m_bitmapName = name ? name : "";
    if (CBitmapRes* picture = FindUIPictureForSize(m_bitmapName)) {
        m_w = picture->m_width;
        m_h = picture->m_height;
    }
}
