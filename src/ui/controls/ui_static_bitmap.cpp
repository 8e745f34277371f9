/*
 * Looks its picture up by name at each draw and shows the tooltip in a balloon on hover; a state
 * other than 0 or 1 draws nothing.
 */
#include "ui/controls/ui_static_bitmap.h"

#include "files/formats/bitmap_res.h"
#include "ui/controls/ui_pictures.h"

void UIStaticBitmap::OnDraw() {
    if (m_bitmapName.empty()) return;
    if (m_state == 0)
        DrawBitmap(0, 0, FindUIPicture(m_bitmapName), false);
    else if (m_state == 1)
        ClearDC(kColorKey);
}

void UIStaticBitmap::OnMouseHover(int x, int y) {
    OnMouseMove(x, y);
    if (!m_tooltip.empty()) ShowBalloonAt(*this, 0, -20, m_tooltip);
}

void UIStaticBitmap::SetBitmap(const char* name) {
    // A null name is stored as an empty one, which OnDraw skips.
    m_bitmapName = name ? name : "";
    if (CBitmapRes* picture = FindUIPictureForSize(m_bitmapName)) {
        m_w = picture->m_width;
        m_h = picture->m_height;
    }
}

void UIStaticBitmap::SetToolTip(const char* text) {
    if (text) m_tooltip = text;
}
