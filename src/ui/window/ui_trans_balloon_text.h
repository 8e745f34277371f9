#pragma once
// Placeholder for the toolkit's translucent text balloon: it keeps its
// lines (broken at a character count) and sizes itself to them with a
// fixed cell of 7 x 14 pixels and a 4-pixel margin.
#include "ui/window/ui_window.h"

#include <cstdint>
#include <string>
#include <vector>

class UITransBalloonText : public UIWindow {
public:
    static constexpr int kCellWidth = 7, kCellHeight = 14, kMargin = 4;

    // Breaks the text into lines of at most `maxChars` bytes (a two-byte
    // character is never split) and resizes the balloon.
    void SetText(const char* text, int maxChars);
    void SetBackColor(uint32_t argb) { m_backColor = argb; }

    const std::vector<std::string>& Lines() const { return m_lines; }
    uint32_t m_textColor = 0;  // 0x00RRGGBB
    uint32_t m_backColor = 0;

private:
    std::vector<std::string> m_lines;
};
