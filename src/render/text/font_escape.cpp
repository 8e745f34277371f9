/*
 * Finds charset escapes and decodes them: in "ab|81" the search returns 2, and the digits there
 * give 8 * 16 + 1 = 129.
 */
#include "render/text/font_escape.h"

#include <cstring>

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

int FindCharsetEscape(const char* text, int n, bool escapeMode) {
    if (!escapeMode || !text) return n;
    const int length = static_cast<int>(strnlen(text, n > 0 ? static_cast<size_t>(n) : 0));
    for (int i = 0; i < length - 2; ++i)
        if (text[i] == '|' && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) return i;
    return n;
}

// Call only where FindCharsetEscape found an escape; the digits are not checked again.
int EscapeCharset(const char* text) { return HexValue(text[1]) * 16 + HexValue(text[2]); }
