// Pixel-width line breaking of the window base (font kind 0, height 12).
#include <cstring>
#include <string>

#include "ui/window/text_walk.h"
#include "ui/window/ui_window.h"

namespace {

struct Line {
    size_t bytes = 0;       // including the break's bytes
    size_t breakBytes = 0;  // carriage return (and line feed) of a hard break
};

// Characters are measured one by one in the wrapping font.
int CharWidth(const char* p, size_t n) { return MeasureTextWidth(p, static_cast<int>(n), 0, 12, false); }

bool IsColorCaret(const char* p) {
    if (*p != '^') return false;
    uint32_t color = 0;
    UIWindow::ParseColorCode(p, &color);
    return color != 0 || std::strncmp(p + 1, "000000", 6) == 0;
}

// One line from p: at most `width` pixels, ending at a carriage return or at
// the text's end; a character wider than the line goes on a line of its own.
Line NextLine(const char* p, int width, bool colorCodes, int codeWidth) {
    Line line;
    int sum = 0;
    while (p[line.bytes] != '\0') {
        const char* c = p + line.bytes;
        const size_t bytes = static_cast<size_t>(NextTextChar(c) - c);
        sum += CharWidth(c, bytes);
        if (bytes == 1 && *c == '\r') {
            line.breakBytes = c[1] == '\n' ? 2 : 1;
            line.bytes += line.breakBytes;
            return line;
        }
        if (colorCodes && IsColorCaret(c)) sum -= codeWidth;
        if (sum > width) {
            if (line.bytes == 0) line.bytes = bytes;
            return line;
        }
        line.bytes += bytes;
    }
    return line;
}

template <typename Append>
void Wrap(const char* text, int width, bool colorCodes, Append&& append) {
    if (!text || CharWidth(text, std::strlen(text)) < 1) return;
    const int codeWidth = colorCodes ? CharWidth("^000000", 7) : 0;
    const size_t length = std::strlen(text);
    for (size_t p = 0; p < length;) {
        const Line line = NextLine(text + p, width, colorCodes, codeWidth);
        append(text + p, line);
        p += line.bytes;
    }
}

} // namespace

void UIWindow::WrapText(const char* text, std::vector<std::string>& lines, int width) {
    Wrap(text, width, true, [&](const char* p, const Line& line) {
        std::string shown(p, line.bytes - line.breakBytes);
        lines.push_back(shown.empty() ? " " : shown);
    });
}

void UIWindow::WrapTextPlain(const char* text, std::vector<std::string>& lines, std::vector<bool>& hardBreaks,
                             int width) {
    Wrap(text, width, false, [&](const char* p, const Line& line) {
        lines.emplace_back(p, line.bytes);
        hardBreaks.push_back(line.breakBytes > 0);
    });
}
