/*
 * Keeps two texts, the full one and the one drawn, which differ only when SetTextEllipsis has cut
 * the text. The text setters fill both and reset m_shortened, which tells the hover handler
 * whether a balloon is needed. OnDraw paints the shown text, while GetText returns the full one.
 */
#include "ui/controls/ui_static_text.h"

#include <string>

#include "ui/controls/ui_pictures.h"
#include "ui/window/text_walk.h"

UIStaticText::UIStaticText() { Invalidate(); }

int UIStaticText::TextWidth(const std::string& text) {
    return text.empty() ? 0
                        : GetTextWidth(text.c_str(), static_cast<int>(text.size()), m_fontKind, m_fontHeight, false);
}

void UIStaticText::DrawShown(int x, int y, uint32_t color) {
    TextOutWithColor(x, y, m_shownText.c_str(), static_cast<int>(m_shownText.size()), m_fontKind, m_fontHeight, color,
                     false);
}

void UIStaticText::OnDraw() {
    ClearDC(m_backColor);
    if (m_shownText.empty()) return;
    // Shadow and outline are drawn first so that the text itself lies on top of them. The outline
    // is the same text moved left, right and down by one pixel.
    if (m_shadow) DrawShown(1, 1, 0xFFFFFF);
    if (m_outline) {
        DrawShown(-1, 0, kOutlineColor);
        DrawShown(1, 0, kOutlineColor);
        DrawShown(0, 1, kOutlineColor);
    }
    // Red goes in the low byte: (255, 128, 0) gives 0x0080FF.
    const uint32_t color = static_cast<uint32_t>(m_textColor[0] & 255) |
                           static_cast<uint32_t>(m_textColor[1] & 255) << 8 |
                           static_cast<uint32_t>(m_textColor[2] & 255) << 16;
    DrawShown(0, 0, color);
}

// --- Texts ---

void UIStaticText::SetText(const char* text, bool outline) {
    m_shownText = m_fullText = text ? text : "";
    m_outline = outline ? 1 : 0;
    m_shortened = 0;
    Invalidate();
}

void UIStaticText::SetTextNumber(int number) {
    m_shownText = m_fullText = std::to_string(number);
    m_shortened = 0;
    Invalidate();
}

void UIStaticText::SetTextFitWidth(const char* text) {
    m_shortened = 0;
    m_shownText = m_fullText = text ? text : "";
    Invalidate();
    Resize(TextWidth(m_fullText) + 2, m_h);
}

void UIStaticText::SetTextEllipsis(const char* text) {
    m_fullText = text ? text : "";
    m_shortened = 0;
    m_shownText = m_fullText;
    // Without a surface the text stays whole.
    if (m_dc && TextWidth(m_fullText) > m_w) {
        m_shortened = 1;
        // Whole characters come off the end, never a single byte of one.
        std::string work = m_fullText;
        // The width is measured with the dots included. "Server" becomes "Serve...", then
        // "Serv...", until it fits.
        while (TextWidth(m_shownText) > m_w) {
            const char* start = work.c_str();
            const char* last = start;
            int characters = 0;
            ForEachTextChar(start, start + work.size(), [&](const char* ch, int) {
                last = ch;
                ++characters;
            });
            // The last character is kept even if it is still too wide; this also ends the loop in
            // a very narrow label.
            if (characters <= 1) {
                m_shownText = work + "...";
                break;
            }
            work.resize(static_cast<size_t>(last - start));
            m_shownText = work + "...";
        }
    }
    Invalidate();
}

void UIStaticText::SetTextAutoFit(const char* text, bool outline) {
    m_shownText = m_fullText = text ? text : "";
    m_shortened = 0;
    m_outline = outline ? 1 : 0;
    const int width = m_fullText.empty() ? 0 : GetTextWidth(m_fullText.c_str(), 0, 0, 12, false);
    // The label never widens here: at 100 pixels a 60-pixel text narrows it to 60, and a later one
    // of 80 is then shortened. SetTextEllipsis leaves the outline set above as it is.
    if (width > m_w)
        SetTextEllipsis(m_fullText.c_str());
    else
        Resize(width, m_h);
    Invalidate();
}

void UIStaticText::SetTextColor(int r, int g, int b) {
    m_textColor[0] = r;
    m_textColor[1] = g;
    m_textColor[2] = b;
    Invalidate();
}

void UIStaticText::SetFont(int fontKind, int fontHeight) {
    m_fontKind = fontKind;
    m_fontHeight = fontHeight;
}

// --- The mouse goes through to the parent ---

void UIStaticText::PassToParent(void (UIWindow::*handler)(int, int), int x, int y) {
    // A label at (10, 5) hit at (3, 2) passes (13, 7) to the parent.
    if (m_parent) (m_parent->*handler)(x + m_x, y + m_y);
}

void UIStaticText::OnLBtnDown(int x, int y) { PassToParent(&UIWindow::OnLBtnDown, x, y); }
void UIStaticText::OnLBtnDblClk(int x, int y) { PassToParent(&UIWindow::OnLBtnDblClk, x, y); }
void UIStaticText::OnSetCursor(int x, int y) { PassToParent(&UIWindow::OnSetCursor, x, y); }
void UIStaticText::OnLBtnUp(int x, int y) { PassToParent(&UIWindow::OnLBtnUp, x, y); }
void UIStaticText::OnRBtnDown(int x, int y) { PassToParent(&UIWindow::OnRBtnDown, x, y); }
void UIStaticText::OnRBtnUp(int x, int y) { PassToParent(&UIWindow::OnRBtnUp, x, y); }
void UIStaticText::OnWheel(int delta) {
    if (m_parent) m_parent->OnWheel(delta);
}

void UIStaticText::OnMouseMove(int x, int y) {
    OnMouseHover(x, y);
    PassToParent(&UIWindow::OnMouseMove, x, y);
}

void UIStaticText::OnMouseHover(int, int) {
    if (m_shortened) ShowBalloonAt(*this, -6, -4, m_fullText);
}
