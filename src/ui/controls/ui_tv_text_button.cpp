/*
 * Turns mouse events on a tree row into messages for its parent through Tell, each carrying
 * m_rowKey, and paints the caption. m_caption keeps the full text and m_shownText what is painted,
 * so LimitWidth can bring back a shortened caption. m_pressed pairs a press with its release,
 * apart from m_state, which also follows the pointer.
 */
#include "ui/controls/ui_tv_text_button.h"

#include "ui/controls/ui_button_clicks.h"

using button_clicks::Tell;

int UITVTextButton::CaptionWidth() { return GetTextWidth(m_caption.c_str(), 0, m_fontKind, m_fontHeight, m_outlined); }

void UITVTextButton::SetText(const char* text) {
    m_caption = text ? text : "";
    FitToText();
}

void UITVTextButton::SetSelected(bool selected, uint32_t color) {
    m_selected = selected;
    m_selectedTextColor = color;
    Invalidate();
}

void UITVTextButton::FitToText() {
    if (m_caption.empty()) return;
    m_shownText = m_caption;
    const int margin = m_frame ? 4 : 2;
    Resize(CaptionWidth() + margin, m_fontHeight + margin);
}

// Without a frame, a 60-wide caption in a 62-wide button limited to 50 is shortened to fit 48 and
// the button becomes 50; a later limit of 80 restores the caption and gives 60 + 4 - 2 = 62, not
// 80.
void UITVTextButton::LimitWidth(int maxWidth, int height) {
    if (maxWidth == m_w || m_caption.empty()) return;
    m_shownText = m_caption;
    const int unframed = m_frame ? 0 : 2;
    int width = 0;
    if (maxWidth < m_w) {
        m_shownText = ShortenText(m_caption.c_str(), maxWidth - 2, m_fontKind, m_fontHeight, m_outlined);
        width = maxWidth + 2 - unframed;
    } else {
        width = CaptionWidth() + 4 - unframed;
    }
    Resize(width, height);
}

void UITVTextButton::OnLBtnDown(int, int) {
    if (m_disabled) return;
    m_state = kStatePressed;
    Invalidate();
    Tell(*this, kMsgPress, m_rowKey);
    m_pressed = true;
}

void UITVTextButton::OnLBtnUp(int x, int y) {
    if (m_disabled) return;
    if (m_pressed)
        Tell(*this, kMsgRelease, m_rowKey, x, y);
    else
        Tell(*this, kMsgStrayRelease, m_rowKey);
    m_pressed = false;
    Invalidate();
}

// Leaves m_pressed alone, so after a finished click the release ending the double click is told as
// kMsgStrayRelease.
void UITVTextButton::OnLBtnDblClk(int x, int y) {
    if (m_disabled) return;
    m_state = kStateHover;
    Tell(*this, kMsgDoubleClick, m_rowKey, x, y);
    Invalidate();
}

void UITVTextButton::OnRBtnDown(int x, int y) {
    if (m_disabled) return;
    Tell(*this, kMsgRightClick, m_rowKey, x, y);
    Invalidate();
}

void UITVTextButton::OnRBtnUp(int x, int y) { OnRBtnDown(x, y); }

void UITVTextButton::OnMouseMove(int x, int y) {
    if (m_disabled) return;
    if (x >= 0 && x < m_w && y >= 0 && y < m_h) {
        if (m_state == kStateHover) return;
        m_state = kStateHover;
        // The first move after a press gets here too, since the state is then kStatePressed;
        // m_pressed stops it being told as an entry.
        if (!m_pressed) Tell(*this, kMsgEnter, m_rowKey);
        return;
    }
    if (m_state == kStateUp) return;
    m_state = kStateUp;
    Invalidate();
    m_box = false;
    m_selected = false;
}

// The arrow in every state.
void UITVTextButton::OnSetCursor(int x, int y) { UIWindow::OnSetCursor(x, y); }

void UITVTextButton::OnDraw() {
    ClearDC(kColorKey);
    if (m_parent) m_parent->Invalidate();
    // With a frame, a row 100 wide is filled from x = 1 for 98, inside the outline.
    const int o = m_frame ? 1 : 0;
    if (m_box) {
        if (m_frame) DrawRoundBox(0, 0, m_w, m_h, m_frameColor);
        if (m_fill) FillBox(o, 1, m_w - 2 * o, m_h - 2, m_fillColor);
    }
    const uint32_t color = m_selected ? m_selectedTextColor : m_textColor;
    if (m_outlined)
        TextOutWithOutline(o + 1, 2, m_shownText.c_str(), 0, color, m_outlineColor, m_fontKind, m_fontHeight, true);
    else
        TextOutWithColor(o + 1, 2, m_shownText.c_str(), 0, m_fontKind, m_fontHeight, color, false);
}
