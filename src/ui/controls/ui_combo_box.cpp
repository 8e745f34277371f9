/*
 * This list makes the line under the mouse its selection. Mouse moves and the up and down messages
 * change m_curSel; a left release or kMsgEnter sends it as kMsgChoice to the window named by
 * m_targetWndId and then closes the drop-down window. Its owner fills and sets it up by messages
 * too, and UpdateScrollBar keeps the selected line in view.
 */
#include <algorithm>

#include "files/formats/bitmap_res.h"
#include "ui/controls/ui_list_box_forms.h"
#include "ui/controls/ui_pictures.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"

namespace {

// "유저인터페이스\basic_interface\" in the client code page.
constexpr const char* kCornerLeftUp = QV_BASIC_INTERFACE "sysboxs_lu.bmp";
constexpr const char* kCornerLeftDown = QV_BASIC_INTERFACE "sysboxs_ld.bmp";
constexpr const char* kCornerRightUp = QV_BASIC_INTERFACE "sysboxs_ru.bmp";
constexpr const char* kCornerRightDown = QV_BASIC_INTERFACE "sysboxs_rd.bmp";
constexpr int kBarStrip = 16;

// A skin colour chip as an opaque fill colour.
uint32_t Chip(int column, int row) {
    uint8_t r = 0, g = 0, b = 0;
    GetSkinMgr().GetColorChip(column, row, r, g, b);
    return 0xFF000000u | UIListBox::Rgb(r, g, b);
}

} // namespace

void UIComboBox::Resize(int cx, int cy) {
    UIListBox::Resize(cx, cy);
    if (!m_vertBar) return;
    m_vertBar->Move(cx - kBarOffset, 0);
    if (m_vertBarOn) m_vertBar->Invalidate();
}

void UIComboBox::UpdateScrollBar() {
    SetBarRange();
    if (!m_vertBarOn) return;
    const int extra = GetItemCount() - Visible();
    if (m_curSel < m_firstLine)
        m_firstLine = m_curSel;
    else if (static_cast<long long>(m_curSel) >= static_cast<long long>(m_firstLine) + Visible())
        m_firstLine = m_curSel - Visible() + 1;
    m_firstLine = std::clamp(m_firstLine, 0, std::max(extra, 0));
    if (m_vertBar) m_vertBar->SetPos(m_firstLine);
}

void UIComboBox::DrawCorners() {
    CBitmapRes* leftUp = FindUIPicture(kCornerLeftUp);
    CBitmapRes* leftDown = FindUIPicture(kCornerLeftDown);
    CBitmapRes* rightUp = FindUIPicture(kCornerRightUp);
    CBitmapRes* rightDown = FindUIPicture(kCornerRightDown);
    if (leftUp) DrawBitmap(0, 0, leftUp, true);
    if (leftDown) DrawBitmap(0, m_h - leftDown->m_height, leftDown, true);
    if (rightUp) DrawBitmap(m_w - rightUp->m_width, 0, rightUp, true);
    if (rightDown) DrawBitmap(m_w - rightDown->m_width, m_h - rightDown->m_height, rightDown, true);
}

void UIComboBox::OnDraw() {
    // The first colour fills the whole box and the second all but the outer pixel, which leaves a
    // one-pixel frame.
    ClearDC(Chip(6, 6));
    FillBox(1, 1, m_w - 2, m_h - 2, Chip(2, 2));
    DrawCorners();
    const int last = LastDrawnLine();
    for (int i = std::max(m_firstLine, 0); i < last; ++i) {
        const int y = (i - m_firstLine) * m_lineHeight;
        if (i == m_curSel) FillBox(3, y + 1, m_w - 6, m_lineHeight - 2, Chip(6, 2));
        TextOutWithColor(3 - m_scrollX, y + 2, m_items[static_cast<size_t>(i)].c_str(), 0, 0, kFontHeight,
                         LineColor(i), false);
    }
    // Painted after the lines, so that long texts do not show under the scroll bar.
    if (m_vertBarOn) FillBox(m_w - kBarStrip, 0, kBarStrip, m_h, Chip(2, 2));
    if (m_parent) m_parent->Invalidate();
}

void UIComboBox::OnMouseMove(int x, int y) {
    const int line = HitTestLine(x, y);
    // Most moves stay on the same line and need no redraw.
    if (line == m_curSel) return;
    m_curSel = line;
    Invalidate();
}

void UIComboBox::OnLBtnUp(int x, int y) {
    m_curSel = HitTestLine(x, y);
    IWindowServices* services = GetWindowServices();
    UIWindow* target = services ? services->FindWindowById(m_targetWndId) : nullptr;
    // With no target window found, the parent gets the choice; kMsgEnter has no such fallback. The
    // hit test's result is sent as it is, so the receiver has to cope with a negative line.
    if (!target) target = m_parent;
    if (target) target->SendMsg(nullptr, kMsgChoice, m_curSel, 0, 0, 0);
    // The drop-down window holds this list: nothing of it is touched after.
    if (services) services->CloseWindowById(kDropDownWndId);
}

intptr_t UIComboBox::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    IWindowServices* services = GetWindowServices();
    const int count = GetItemCount();
    switch (message) {
    case kMsgEnter:
        if (UIWindow* target = services ? services->FindWindowById(m_targetWndId) : nullptr)
            target->SendMsg(nullptr, kMsgChoice, m_curSel, 0, 0, 0);
        // Closing comes last because the drop-down window may hold this list; after it, no member
        // is used.
        if (services && services->FindWindowById(kDropDownWndId)) services->CloseWindowById(kDropDownWndId);
        return 0;
    case kMsgUp:
        if (count == 0) return 0;
        m_curSel = static_cast<int>(std::max<long long>(static_cast<long long>(m_curSel) - 1, 0));
        if (m_curSel < m_firstLine) m_firstLine = m_curSel;
        break;
    case kMsgDown: {
        if (count == 0) return 0;
        m_curSel = static_cast<int>(std::min<long long>(static_cast<long long>(m_curSel) + 1, count - 1));
        const long long below = static_cast<long long>(m_curSel) + m_horzBarOn - Visible();
        if (below >= m_firstLine) m_firstLine = static_cast<int>(below + 1);
        break;
    }
    case kMsgAddLine:
        // A null text adds nothing.
        if (a) AddItem(reinterpret_cast<const char*>(a));
        Invalidate();
        return 0;
    case kMsgSelect: {
        long long line = a;
        // In a list of 10 lines, 99 becomes 9 and -1 becomes 0. An empty list has no upper limit,
        // so a selection sent before the lines is kept.
        if (count > 0) line = std::min<long long>(line, count - 1);
        m_curSel = static_cast<int>(std::max<long long>(line, 0));
        break;
    }
    case kMsgSetTarget: m_targetWndId = static_cast<int>(a); return 0;
    default: return UIListBox::SendMsg(sender, message, a, b, c, d);
    }
    // The cases that move the selection leave the switch with break to get here; the others have
    // already returned.
    UpdateScrollBar();
    Invalidate();
    return 0;
}
