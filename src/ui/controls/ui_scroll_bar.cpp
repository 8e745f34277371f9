/*
 * Maps mouse positions on a bar to arrows, track and thumb, and asks the parent to scroll on
 * presses and drags. The thumb's size comes from page and total and its offset from the position;
 * hit tests and drags rest on both. Clicks and drags leave the bar's own position alone, so the
 * parent has to call SetPos. While the maximum is 0, button and move events go on to the parent
 * instead.
 */
#include "ui/controls/ui_scroll_bar.h"

#include <algorithm>

#include "ui/window/window_services.h"

namespace {

constexpr int kMinThumb = 8;
constexpr int kHandCursor = 2;

} // namespace

void UIScrollBar::CreateAt(int x, int y, int orientation, int length) {
    m_orientation = orientation;
    int w = length, h = length;
    if (orientation == kHorizontal) h = m_thickness;
    if (orientation == kVertical) w = m_thickness;
    UIWindow::Resize(w, h);
    Move(x, y);
    OnCreate(w, h);
    OnSize(w, h);
}

void UIScrollBar::SetRange(int maxPos, int page, int total) {
    m_maxPos = maxPos;
    m_page = page;
    m_total = total;
    Invalidate();
    // Only the upper end is enforced: lowering the maximum from 30 to 20 pulls position 25 back to
    // 20.
    if (m_pos > m_maxPos) m_pos = m_maxPos;
}

int UIScrollBar::GetFreeTrackLength() { return Length() - 2 * m_arrowSize - GetThumbSize(); }

// A maximum of 0 would divide by zero. With a free track of 75, position 15 of 30 gives 37.
int UIScrollBar::GetThumbOffset() { return m_maxPos == 0 ? 0 : GetFreeTrackLength() * m_pos / m_maxPos; }

int UIScrollBar::GetThumbSize() {
    int size = Length() - 2 * m_arrowSize;
    // A length of 126 with arrows of 13 leaves 100, and page 10 of total 40 makes 25 of it. With a
    // total of 0 the thumb fills the track.
    if (m_total != 0) size = static_cast<int>(static_cast<long long>(size) * m_page / m_total);
    if (m_minThumb && size < kMinThumb) size = kMinThumb;
    return size;
}

int UIScrollBar::HitTestPart(int x, int y) {
    if (m_maxPos == 0 || x < 0 || x >= m_w || y < 0 || y >= m_h) return kNone;
    if (m_orientation != kHorizontal && m_orientation != kVertical) return kNone;
    // With length 126, arrows 13, offset 37 and thumb 25, the thumb takes 50 to 74 and the second
    // arrow starts at 113.
    const int p = Axis(x, y), offset = GetThumbOffset(), thumb = GetThumbSize();
    if (p < m_arrowSize) return kFirstArrow;
    if (p < m_arrowSize + offset) return kTrackBefore;
    if (p < m_arrowSize + thumb + offset) return kThumb;
    if (p < Length() - m_arrowSize) return kTrackAfter;
    return kSecondArrow;
}

void UIScrollBar::Resize(int cx, int cy) {
    Invalidate();
    if (m_orientation == kHorizontal)
        cy = m_thickness;
    else
        cx = m_thickness;
    UIWindow::Resize(cx, cy);
    OnSize(cx, cy);
}

bool UIScrollBar::IsClickThrough() {
    if (IsActive()) return false;
    return m_parent && m_parent->IsClickThrough();
}

void UIScrollBar::OnLBtnDown(int x, int y) {
    if (!IsActive()) {
        // The bar's position is added to turn the point into the parent's coordinates.
        if (m_parent) m_parent->OnLBtnDown(x + m_x, y + m_y);
        return;
    }
    const int part = HitTestPart(x, y);
    m_dragStartX = x;
    m_dragStartY = y;
    m_stepsSent = 0;
    const bool vertical = m_orientation == kVertical;
    switch (part) {
    case kFirstArrow:
        if (m_parent) m_parent->SendMsg(this, LineMsg(), -1);
        break;
    case kTrackBefore:
        if (m_parent) m_parent->SendMsg(this, vertical ? kMsgPageUpV : kMsgPageUpH, 0);
        break;
    case kThumb:
        // The capture keeps the moves coming after the pointer has left the bar.
        if (IWindowServices* services = GetWindowServices()) services->SetCaptureWindow(this);
        break;
    case kTrackAfter:
        if (m_parent) m_parent->SendMsg(this, vertical ? kMsgPageDownV : kMsgPageDownH, 0);
        break;
    case kSecondArrow:
        if (m_parent) m_parent->SendMsg(this, LineMsg(), 1);
        break;
    default:
        break;
    }
}

void UIScrollBar::OnLBtnDblClk(int x, int y) {
    // An active bar takes a double click as one more press; an inactive one gives the parent the
    // press and then the double click.
    UIScrollBar::OnLBtnDown(x, y);
    if (!IsActive() && m_parent) m_parent->OnLBtnDblClk(x + m_x, y + m_y);
}

void UIScrollBar::OnMouseMove(int x, int y) {
    if (!IsActive()) {
        if (m_parent) m_parent->OnMouseMove(x + m_x, y + m_y);
        return;
    }
    if (Length() - 2 * m_arrowSize == GetThumbSize()) return;
    const int part = HitTestPart(x, y);
    const int hover = part == kFirstArrow ? 1 : part == kSecondArrow ? 2 : part == kThumb ? 3 : 0;
    if (hover != m_hoverPart) {
        m_hoverPart = hover;
        Invalidate();
    }
    IWindowServices* services = GetWindowServices();
    if (!services || services->GetCaptureWindow() != this || !m_parent) return;
    const int freeTrack = GetFreeTrackLength();
    if (freeTrack == 0) return;  // no track to travel along
    const long long travel = Axis(x, y) - Axis(m_dragStartX, m_dragStartY);
    // The free track stands for maximum + 1 steps: 25 pixels on a track of 75 with maximum 30 give
    // 775 / 75, so 10.
    const int target = static_cast<int>(travel * (m_maxPos + 1LL) / freeTrack);
    const int delta = target - m_stepsSent;
    // Only the steps the parent reports are counted: if it moves 8 of 10, the next move at the
    // same point asks for the other 2.
    if (delta != 0) m_stepsSent += static_cast<int>(m_parent->SendMsg(this, LineMsg(), delta));
}

void UIScrollBar::OnSetCursor(int, int) {
    if (IWindowServices* services = GetWindowServices()) services->SetCursorAction(IsActive() ? kHandCursor : 0);
}

void UIScrollBar::OnLBtnUp(int x, int y) {
    if (!IsActive()) {
        if (m_parent) m_parent->OnLBtnUp(x + m_x, y + m_y);
        return;
    }
    IWindowServices* services = GetWindowServices();
    if (services && services->GetCaptureWindow() == this) services->ReleaseCaptureWindow();
}

void UIScrollBar::OnRBtnUp(int x, int y) {
    if (!IsActive() && m_parent) m_parent->OnRBtnUp(x + m_x, y + m_y);
}

void UIScrollBar::OnWheel(int delta) {
    if (m_parent) m_parent->OnWheel(delta);
}
