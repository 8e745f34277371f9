/*
 * Shows one line of text that reacts to the mouse. SetText comes first, since the other sizing
 * methods start from its caption and font; they change only the shown text and the size, so the
 * full caption survives a shortening and can be fitted again. OnMouseMove picks the current colour
 * and OnDraw paints with it, while clicks go through the button_clicks helpers to the parent.
 */
#include "ui/controls/ui_text_button.h"

#include <cstring>

#include "ui/controls/ui_button_clicks.h"
#include "ui/window/window_services.h"

void UITextButton::SetText(const char* text, uint32_t color, int fontKind, int fontHeight, bool outlined,
                           bool underlined) {
    m_caption = text ? text : "";
    m_shownText = m_caption;
    m_currentColor = m_normalColor = m_hoverColor = color;
    m_fontKind = fontKind;
    m_fontHeight = fontHeight;
    m_outlined = outlined;
    m_underlined = underlined;
    const int bytes = static_cast<int>(m_caption.size());
    // Ten bytes at font height 12 give 12 * 10 / 2 + 16 = 76 pixels, or 72 without the outline: an
    // estimate that FitToText replaces with a measured width.
    const int w = fontHeight * bytes / 2 + 16 - (outlined ? 0 : 4), h = fontHeight + 2;
    UIWindow::Resize(w, h);
    OnCreate(w, h);
    OnSize(w, h);
}

void UITextButton::FitToText() {
    if (m_caption.empty()) return;
    m_shownText = m_caption;
    Resize(GetTextWidth(m_caption.c_str(), 0, m_fontKind, m_fontHeight, m_outlined) + 2, m_fontHeight + 2);
}

void UITextButton::LimitWidth(int maxWidth, int height) {
    if (m_caption.empty()) return;
    FitToText();
    // The fitted width includes 2 pixels of margin, so the caption is shortened once text and
    // margin together exceed the limit.
    if (m_w <= maxWidth) return;
    m_shownText = ShortenText(m_caption.c_str(), maxWidth, m_fontKind, m_fontHeight, m_outlined);
    Resize(maxWidth, height);
}

void UITextButton::AddParam(const char* text) { m_params.emplace_back(text ? text : ""); }

std::string UITextButton::GetParam(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_params.size()) return {};
    return m_params[static_cast<size_t>(index)];
}

void UITextButton::OnMouseMove(int x, int y) {
    if (m_disabled) return;
    int state = kStateUp;
    if (x >= 0 && x < m_w && y >= 0 && y < m_h) {
        IWindowServices* services = GetWindowServices();
        m_currentColor = m_hoverColor;
        state = services && services->GetCaptureWindow() == this ? kStatePressed : kStateHover;
    } else {
        m_currentColor = m_normalColor;
    }
    // Movement within the same state ends here, so a repaint is asked for only when the state
    // changes.
    if (state == m_state) return;
    m_state = state;
    Invalidate();
}

void UITextButton::OnMouseHover(int x, int y) {
    // The parent gets the point in its own coordinates, hence the added position.
    if (m_parent) m_parent->OnMouseHover(x + m_x, y + m_y);
    UIButton::OnMouseHover(x, y);
}

void UITextButton::OnLBtnUp(int x, int y) {
    button_clicks::Release(*this, x, y, [this] { button_clicks::Tell(*this, kMsgLeftClick, m_id, m_commandParam); });
}

void UITextButton::OnRBtnDown(int, int) {
    button_clicks::RightPress(*this, [this] { button_clicks::Tell(*this, kMsgRightClick, m_id, m_commandParam); });
}

void UITextButton::OnRBtnUp(int x, int y) {
    button_clicks::Release(*this, x, y, [this] { button_clicks::Tell(*this, kMsgRightClick, m_id, m_commandParam); });
}

void UITextButton::OnDraw() {
    ClearDC(kColorKey);
    // Transparent: the parent draws again under it.
    if (m_parent) m_parent->Invalidate();
    if (m_outlined)
        TextOutWithOutline(1, 1, m_shownText.c_str(), 0, m_currentColor, m_outlineColor, m_fontKind, m_fontHeight,
                           true);
    else
        TextOutWithColor(1, 1, m_shownText.c_str(), 0, m_fontKind, m_fontHeight, m_currentColor, false);
    if (m_underlined) FillBox(0, m_h - 1, m_w, 1, m_currentColor);
}
