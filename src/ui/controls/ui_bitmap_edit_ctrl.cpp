// The edit field drawn on a picture.
#include "files/formats/bitmap_res.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_pictures.h"

void UIBitmapEditCtrl::OnDraw() {
    ClearDC(0xFFFFFFFFu);
    DrawBitmap(0, 0, FindUIPicture(m_bitmapName), false);
    m_textTop = 3;
    DrawEditText();
}

void UIBitmapEditCtrl::SetBitmap(const char* name) {
    m_bitmapName = name ? name : "";
    // The control takes the size of its picture. When none is found, the name is still replaced
    // but the former width and height stay.
    if (CBitmapRes* picture = FindUIPicture(m_bitmapName)) {
        m_w = picture->m_width;
        m_h = picture->m_height;
    }
}
