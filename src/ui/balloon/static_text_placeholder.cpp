/*
 * Keeps one line of text and its font; the setters store and invalidate, and OnDraw paints from
 * the stored values.
 */
#include "ui/balloon/static_text_placeholder.h"

void UIStaticTextPlaceholder::SetText(const std::string& text) {
    m_text = text;
    Invalidate();
}

void UIStaticTextPlaceholder::SetFont(int fontKind, int fontHeight) {
    m_fontKind = fontKind;
    m_fontHeight = fontHeight;
    Invalidate();
}

void UIStaticTextPlaceholder::SetTextEllipsis(bool on) {
    m_ellipsis = on;
    Invalidate();
}

void UIStaticTextPlaceholder::OnDraw() {
    ClearDC(kColorKey);
    // Shortening is done at draw time, so m_text keeps the full string and a new width needs no
    // new SetText.
    const char* shown = m_ellipsis ? ShortenText(m_text.c_str(), m_w, m_fontKind, m_fontHeight, false) : m_text.c_str();
    TextOutWithColor(0, 0, shown, 0, m_fontKind, m_fontHeight, 0, false);
}
