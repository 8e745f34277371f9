/*
 * Recognises inline markup and breaks texts into lines by byte count. Both breakers walk the text
 * with three pointers: s is the start of the open line, b the place after the last run of spaces,
 * and q the reading position. BreakLine closes a line and moves s, while q stays ahead. The
 * charset escape is looked up once at the start and put into the later lines after breaking, so it
 * does not count towards the width. The text must be NUL-terminated, because *q is also read at
 * its end.
 */
#include "text/text_markup.h"

#include <climits>
#include <cstring>

#include "render/text/code_page.h"
#include "render/text/font_escape.h"
#include "text/language.h"
#include "text/language_globals.h"

namespace {

constexpr char kItemLinkMarker[] = "^nItemID^";
constexpr int kItemLinkMarkerLength = 9;
constexpr int kColourCodeLength = 7;
constexpr int kItemIdDigits = 11;

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Without a language object the characters are stepped by the code page alone.
const char* NextChar(const char* p) {
    return g_language != nullptr ? g_language->CharNext(p) : CharNextEx(g_codePage, p);
}

// The text's charset escape in font-escape mode, else empty.
std::string FontEscapeOf(const char* text, size_t length) {
    const int n = length > INT_MAX ? INT_MAX : static_cast<int>(length);
    const int at = FindCharsetEscape(text, n, g_fontEscapeMode);
    // A position at or past the length means that the text has no escape.
    if (at >= n) return {};
    return std::string(text + at, kEscapeLength);
}

const char* SkipSpaces(const char* q) {
    while (*q == ' ') ++q;
    return q;
}

// Ends the line at the break after the last run of spaces when there is
// one in the line, else at q (cutting a word at a character boundary).
void BreakLine(std::vector<std::string>& lines, const char*& s, const char* b, const char* q) {
    // Once a line was cut at b, s equals b, so the next cut falls at q until another run of spaces
    // has been passed.
    const char* at = b > s ? b : q;
    lines.emplace_back(s, at);
    s = at;
}

} // namespace

int IsColourCode(const char* position, const char* end) {
    // The length is checked before the digits are read, so a code cut off by `end` is plain text.
    if (position >= end || *position != '^' || end - position < kColourCodeLength) return 0;
    for (int i = 1; i < kColourCodeLength; ++i)
        if (!IsHexDigit(position[i])) return 0;
    return 1;
}

int ParseItemLinkTag(const char* position, const char* end, int* linkLength, int* itemId) {
    // Asks for at least one byte after the nine of the marker.
    if (position >= end || end - position <= kItemLinkMarkerLength) return 0;
    if (std::memcmp(position, kItemLinkMarker, kItemLinkMarkerLength) != 0) return 0;
    const char* run = position + kItemLinkMarkerLength;
    const char* runEnd = run;
    while (runEnd < end && IsHexDigit(*runEnd)) ++runEnd;
    if (runEnd == run) return 0;
    long long id = 0;
    // The id stops at the first letter while the link covers the whole run: "^nItemID^12AB" has id
    // 12 and length 13. Eleven digits can exceed an int, hence the wider type and the clamp below.
    for (const char* p = run; p < runEnd && p - run < kItemIdDigits && *p >= '0' && *p <= '9'; ++p)
        id = id * 10 + (*p - '0');
    *linkLength = static_cast<int>(runEnd - position);
    *itemId = id > INT_MAX ? INT_MAX : static_cast<int>(id);
    return 1;
}

void WrapText(const char* text, std::vector<std::string>& lines, unsigned width) {
    const size_t length = std::strlen(text);
    const char* end = text + length;
    const std::string escape = FontEscapeOf(text, length);
    const char* s = text;
    const char* b = text;
    const char* q = text;
    while (q < end) {
        q = NextChar(q);
        // The spaces stay on the line they end, which may thus grow past the width. With width 4,
        // "ab cd" has b at 3, reaches the limit at 4 and gives "ab " and "cd".
        if (*q == ' ') b = q = SkipSpaces(q);
        if (static_cast<size_t>(q - s) >= width) BreakLine(lines, s, b, q);
    }
    if (q > s) lines.emplace_back(s, q);
    if (escape.empty()) return;
    for (size_t i = 1; i < lines.size(); ++i) lines[i].insert(0, escape);
}

void WrapMarkupText(const char* text, std::vector<std::string>& lines, int width, bool carriageReturnMode,
                    IItemNameSource& itemNames) {
    const size_t length = std::strlen(text);
    const char* end = text + length;
    const std::string escape = FontEscapeOf(text, length);
    const char* s = text;
    const char* b = text;
    const char* q = text;
    // The line's limit, as a byte count from s: colour codes and item links
    // widen it by their length.
    long long limit = width;
    while (q < end) {
        if (carriageReturnMode && *q == '\r') {
            lines.emplace_back(s, q);
            ++q;
            while (*q == '\n') ++q;
            // b now lies at or before s, so BreakLine will not cut at spaces of the closed line.
            s = q;
            limit = width;
            continue;
        }
        int linkLength = 0;
        int itemId = 0;
        if (IsColourCode(q, end)) {
            q += kColourCodeLength;
            limit += kColourCodeLength;
        } else if (ParseItemLinkTag(q, end, &linkLength, &itemId)) {
            // Added even when empty, so a link at the start of a line yields an empty line before
            // the item's name.
            lines.emplace_back(s, q);
            // Text before the link still uses up the width after it: with width 20 and a 12-byte
            // link at offset 5, the limit becomes 32, then 32 - 17 = 15.
            limit += linkLength;
            if (itemId != 0) lines.push_back(itemNames.GetIdentifiedItemName(itemId));
            q += linkLength;
            // The limit stays measured from the old line start.
            limit -= q - s;
            s = q;
        } else {
            q = NextChar(q);
        }
        if (*q == ' ') b = q = SkipSpaces(q);
        if (q - s >= limit || *q == '\n') {
            if (*q == '\n') {
                b = q;
                ++q;
            }
            BreakLine(lines, s, b, q);
            limit = width;
        }
    }
    if (q > s) lines.emplace_back(s, q);
    if (escape.empty() || lines.size() < 2) return;
    for (size_t i = 1; i < lines.size(); ++i) {
        std::string& line = lines[i];
        // A colour code that opens the line stays in front: the escape goes in after its seven
        // bytes.
        const bool colourFirst = IsColourCode(line.data(), line.data() + line.size()) != 0;
        line.insert(colourFirst ? kColourCodeLength : 0, escape);
    }
}
