/*
 * Stores lines of text, sizes the balloon to them and paints them. In the translucent class,
 * adding lines or changing the font height ends in Measure, which goes through the virtual Resize
 * and so keeps m_box, the backing box, as large as the window; Move does the same for its
 * position. m_lineColors runs beside m_lines by index and may be shorter.
 */
#include "ui/balloon/ui_balloon_text.h"

#include <algorithm>

#include "text/text_markup.h"
#include "ui/balloon/font_selector.h"

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int kTextX = 6, kTextY = 4, kLineGap = 4;
constexpr int kSelectorFontHeight = 12;
constexpr int kSelectorWithOwnLineHeight = 3;

} // namespace

void UIBalloonText::OnDraw() {
    ClearDC(kOpaque | kWhite);
    int y = kTextY;
    for (const std::string& line : m_lines) {
        TextOutWithColor(kTextX, y, line.c_str(), 0, 0, m_fontHeight, m_textColor, false);
        y += GetTextHeight(line.c_str(), 0, 0, m_fontHeight, false) + kLineGap;
    }
}

void UITransBalloonText::SetText(const char* text, int maxBytes) {
    if (!text || !*text) return;
    m_lines.clear();
    ::WrapText(text, m_lines, static_cast<unsigned>(std::max(maxBytes, 1)));  // bytes, not pixels
    Measure();
}

void UITransBalloonText::AddText(const char* text) {
    m_lines.emplace_back(text ? text : "");
    Measure();
}

void UITransBalloonText::SetColorText(const char* text, uint32_t color) {
    m_lines.assign(1, text ? text : "");
    m_lineColors.assign(1, color);
    Measure();
}

// The new line is already in m_lines, so size() - 1 counts the earlier ones. After three plain
// lines the colours are padded to three zeros and this colour lands at index 3, beside its line.
void UITransBalloonText::AddColorText(const char* text, uint32_t color) {
    m_lines.emplace_back(text ? text : "");
    m_lineColors.resize(m_lines.size() - 1, 0);
    m_lineColors.push_back(color);
    Measure();
}

void UITransBalloonText::ReplaceLine(const char* text, int index) {
    // The empty test must come first, since size() - 1 would wrap round on an empty list.
    if (m_lines.empty() || !text || !*text) return;
    const size_t at = index == -1 ? m_lines.size() - 1 : static_cast<size_t>(index);
    // An index below -1 or past the end changes nothing.
    if (index < -1 || at >= m_lines.size()) return;
    m_lines[at] = text;
    Invalidate();
}

void UITransBalloonText::SetFontHeight(int height) {
    m_fontHeight = height;
    Measure();
}

int UITransBalloonText::LineHeight(const std::string& line) {
    const int kind = m_fontSelector == kSelectorWithOwnLineHeight ? FontKindOfSelector(m_fontSelector) : 0;
    return GetTextHeight(line.c_str(), 0, kind, m_fontHeight, false);
}

void UITransBalloonText::Measure() {
    const int kind = FontKindOfSelector(m_fontSelector);
    int width = 0, height = kTextY;
    for (const std::string& line : m_lines) {
        width = std::max(width, GetTextWidth(line.c_str(), 0, kind, m_fontHeight, false));
        height += LineHeight(line) + kLineGap;
    }
    Resize(width + 2 * kTextX, height);
    Invalidate();
}

void UITransBalloonText::Resize(int cx, int cy) {
    UIBalloonText::Resize(cx, cy);
    m_box.w = cx;
    m_box.h = cy;
}

void UITransBalloonText::Move(int x, int y) {
    UIBalloonText::Move(x, y);
    m_box.x = x;
    m_box.y = y;
}

bool UITransBalloonText::GetTransBox(UITransBox& box) {
    box = m_box;
    return true;
}

// Resets the backing box to the default colour and the font selector to 0, so SetBackColor and the
// selector have to be set after this call.
void UITransBalloonText::OnCreate(int cx, int cy) {
    m_box = {m_x, m_y, cx, cy, 0, kDefaultBackColor, 0};
    m_fontSelector = 0;
}

void UITransBalloonText::OnDraw() {
    ClearDC(kColorKey);
    DrawRoundBox(0, 0, m_w, m_h, kOpaque | m_frameColor);
    const int kind = FontKindOfSelector(m_fontSelector);
    const int fontHeight = m_fontSelector != 0 ? kSelectorFontHeight : m_fontHeight;
    int y = kTextY;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        // Colour 0 stands for "none given" and falls back to m_textColor, so a line cannot ask for
        // black through its own colour.
        const uint32_t own = i < m_lineColors.size() ? m_lineColors[i] : 0;
        TextOutWithShadow(kTextX, y, m_lines[i].c_str(), 0, own != 0 ? own : m_textColor, m_shadowColor, kind,
                          fontHeight);
        y += GetTextHeight(m_lines[i].c_str(), 0, 0, m_fontHeight, false) + kLineGap;
    }
}

void UIColorTransBalloonText::OnDraw() {
    ClearDC(kColorKey);
    // front() needs at least one line. Further lines are not drawn here, though Measure still
    // counts them in the size.
    if (m_lines.empty()) return;
    uint32_t color = kWhite;
    TextOutWithColorCodes(kTextX, kTextY, m_lines.front().c_str(), 0, &color, 0, kSelectorFontHeight);
}
