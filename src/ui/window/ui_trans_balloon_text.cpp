/*
 * Breaks a text into lines of limited byte length, then recreates the balloon's surface to fit
 * them. The breaking comes first because the longest line and the number of lines decide the size.
 */
#include "ui/window/ui_trans_balloon_text.h"

#include <algorithm>
#include <cstring>

void UITransBalloonText::SetText(const char* text, int maxChars) {
    m_lines.clear();
    if (!text) text = "";
    const size_t n = std::strlen(text);
    // A limit below 2 could never take a two-byte character, and the outer loop would stand still.
    const size_t limit = static_cast<size_t>(std::max(maxChars, 2));
    size_t start = 0;
    while (start < n) {
        size_t end = start;
        while (end < n && end - start < limit) {
            const size_t step = (static_cast<unsigned char>(text[end]) & 0x80) && end + 1 < n ? 2 : 1;
            if (end + step - start > limit) break;
            end += step;
        }
        m_lines.emplace_back(text + start, end - start);
        start = end;
    }
    size_t widest = 0;
    for (const std::string& line : m_lines) widest = std::max(widest, line.size());
    // An empty text still gets the height of one line: 8 x 22 pixels with the margins.
    Create(static_cast<int>(widest) * kCellWidth + 2 * kMargin,
           static_cast<int>(std::max<size_t>(m_lines.size(), 1)) * kCellHeight + 2 * kMargin);
}
