// Text output, measuring, shortening and colour codes of the window base.
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <string>

#include "render/dc_bitmap.h"
#include "render/text/font_escape.h"
#include "render/text/text_dc.h"
#include "ui/window/text_walk.h"
#include "ui/window/ui_window.h"

namespace {

// Draws and measures window text through a short-lived TextScope, which binds a font to the
// window's surface or, when there is none, to a scratch bitmap. Output methods do nothing without
// a surface, while measuring still works. Colour codes, a caret and six hex digits, are located by
// FindColorCode and turned into a colour by ParseColorCode, and text is walked by whole characters
// so that none is split. While s_fontCache is null, the global cache is used. ShortenText and
// CutTextToLength return pointers into static buffers that their next shortening or cutting call
// overwrites.
CFontCache* s_fontCache = nullptr;

CFontCache& Fonts() { return s_fontCache ? *s_fontCache : g_fontCache; }

constexpr const char* kBlackCode = "^000000";
// The caret plus six hex digits.
constexpr int kCodeLength = 7;

// A text scope on the window's surface, or on a scratch target for
// measuring when there is none.
class TextScope {
public:
    TextScope(CDCBitmap* target, int kind, int height, bool bold)
        : m_scratch(target ? 0 : 1, target ? 0 : 1),
          m_dc(target ? static_cast<CDC*>(target) : &m_scratch, Fonts()) {
        m_dc.SetFont(kind, height, bold);
        m_dc.SetBkMode(CTextDC::kTransparent);
    }
    CTextDC& operator*() { return m_dc; }
    CTextDC* operator->() { return &m_dc; }
    TextSize Measure(const char* text, int n) {
        TextSize size{};
        // A count of zero or less never reaches the text context and measures as 0 by 0.
        if (n > 0) m_dc.GetTextExtent(text, n, &size);
        return size;
    }
    void Draw(int x, int y, const char* text, int n, uint32_t color) {
        m_dc.SetTextColor(color);
        m_dc.TextOut(x, y, text, n);
    }

private:
    // Must stay declared before m_dc: members are built in this order and destroyed in reverse, so
    // the bitmap outlives the context that may point at it.
    CDCBitmap m_scratch;
    CTextDC m_dc;
};

// A len of zero or less means up to the terminating zero. A positive len is an upper limit, so 10
// on "abc" still gives 3.
int Length(const char* text, int len) {
    return len > 0 ? static_cast<int>(strnlen(text, static_cast<size_t>(len))) : static_cast<int>(std::strlen(text));
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

// The six characters after a caret as a COLORREF; characters past the text's
// zero count as 0 (they are not read).
uint32_t CodeColor(const char* caret) {
    int digits[6] = {};
    for (int i = 0; i < 6 && caret[i + 1] != '\0'; ++i) digits[i] = HexValue(caret[i + 1]);
    const uint32_t r = static_cast<uint32_t>(digits[0] * 16 + digits[1]);
    const uint32_t g = static_cast<uint32_t>(digits[2] * 16 + digits[3]);
    const uint32_t b = static_cast<uint32_t>(digits[4] * 16 + digits[5]);
    // Red sits in the lowest byte, so "^FF0000" becomes 0x0000FF. A text that ends early, such as
    // "^FF", gives the same value because the absent digits are 0.
    return r | g << 8 | b << 16;
}

// The cast matters for bytes above 127: isxdigit is undefined for a negative value other than EOF.
bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

} // namespace

void UIWindow::SetFontCache(CFontCache* cache) { s_fontCache = cache; }

// --- Colour codes ---

const char* UIWindow::ParseColorCode(const char* text, uint32_t* color) {
    if (!text || text[0] != '^') return text;
    *color = CodeColor(text);
    // Stops at the terminating zero when the code is cut short: "^FF" moves on by 3, not 7.
    return text + strnlen(text, kCodeLength);
}

// Returns the first complete code that lies wholly before `end`, or `end` when there is none; a
// null `from` gives null. Stepping with NextTextChar tests for a caret only where a character
// begins.
const char* UIWindow::FindColorCode(const char* from, const char* end) {
    if (!from) return nullptr;
    for (const char* p = from; p < end; p = NextTextChar(p)) {
        if (*p == '\0') return end;
        if (*p == '^' && end - p >= kCodeLength && std::all_of(p + 1, p + kCodeLength, IsHex)) return p;
    }
    return end;
}

// --- Output ---

void UIWindow::TextOutWithColor(int x, int y, const char* text, int len, int fontKind, int fontHeight,
                                uint32_t color, bool bold) {
    if (!m_dc || !text) return;
    TextScope(m_dc.get(), fontKind, fontHeight, bold).Draw(x, y, text, Length(text, len), color);
}

void UIWindow::TextOutOpaque(int x, int y, const char* text, int len, int fontKind, int fontHeight,
                             uint32_t color, uint32_t background) {
    if (!m_dc || !text) return;
    TextScope scope(m_dc.get(), fontKind, fontHeight, false);
    scope->SetBkMode(CTextDC::kOpaque);
    scope->SetBkColor(background);
    scope.Draw(x, y, text, Length(text, len), color);
    scope->SetBkMode(CTextDC::kTransparent);
}

void UIWindow::TextOutRightAlign(int right, int y, const char* text, int len, int fontKind, int fontHeight,
                                 uint32_t color) {
    if (!m_dc || !text) return;
    TextScope scope(m_dc.get(), fontKind, fontHeight, false);
    const int width = scope.Measure(text, Length(text, 0)).cx;
    scope.Draw(right - width, y, text, Length(text, len), color);
}

void UIWindow::TextOutWithShadow(int x, int y, const char* text, int len, uint32_t color, uint32_t shadow,
                                 int fontKind, int fontHeight) {
    if (!m_dc || !text) return;
    TextScope scope(m_dc.get(), fontKind, fontHeight, false);
    const int n = Length(text, len);
    // The shadow goes first so that the text covers it where the two overlap.
    scope.Draw(x + 1, y + 1, text, n, shadow);
    scope.Draw(x, y, text, n, color);
}

void UIWindow::TextOutWithOutline(int x, int y, const char* text, int len, uint32_t color, uint32_t outline,
                                  int fontKind, int fontHeight, bool bold) {
    if (!m_dc || !text) return;
    TextScope scope(m_dc.get(), fontKind, fontHeight, bold);
    const int n = Length(text, len);
    // Four copies, each one pixel off in one direction, form the outline; the text comes last so
    // that it stays on top.
    scope.Draw(x - 1, y, text, n, outline);
    scope.Draw(x + 1, y, text, n, outline);
    scope.Draw(x, y - 1, text, n, outline);
    scope.Draw(x, y + 1, text, n, outline);
    scope.Draw(x, y, text, n, color);
}

void UIWindow::TextOutWithSideShadow(int x, int y, const char* text, uint32_t color, uint32_t second, int len,
                                     int fontKind, int fontHeight) {
    if (!m_dc || !text) return;
    TextScope scope(m_dc.get(), fontKind, fontHeight, false);
    const int n = Length(text, len);
    scope.Draw(x, y, text, n, color);
    // Here the second colour is drawn last, so it covers the first where the copies overlap, and
    // the output reaches one pixel left of x.
    scope.Draw(x - 1, y, text, n, second);
}

void UIWindow::TextOutOutlineShifted(int x, int y, const char* text, int len, uint32_t color, uint32_t outline,
                                     int fontKind, int fontHeight, bool bold) {
    if (!m_dc || !text) return;
    // The shift to the right is the text's measured height, so it grows with the font; an empty
    // text gives 0.
    const int height = GetTextHeight(text, len, fontKind, fontHeight, bold);
    TextOutWithOutline(x + height, y, text, len, color, outline, fontKind, fontHeight, bold);
}

namespace {

// The characters of a vertical text: all of them, or those after its first
// charset escape (drawn in that charset).
struct VerticalText {
    const char* first;
    const char* end;
    int charset = -1;  // -1: no escape
};

VerticalText SplitVertical(const char* text, int n) {
    const int escape = FindCharsetEscape(text, n, FontEscapeMode());
    // A result of n or more means no escape was found, so the whole text is kept with charset -1.
    // Otherwise text before the escape is left out as well.
    if (escape >= n) return {text, text + n};
    // The limit keeps `first` from passing the end when the text stops inside the escape.
    const int after = std::min(n, escape + kEscapeLength);
    return {text + after, text + n, EscapeCharset(text + escape)};
}

TextSize MeasureChar(CTextDC& dc, const char* p, int n, int charset) {
    if (charset >= 0) return dc.GetTextExtentCharset(p, n, charset);
    TextSize size{};
    dc.GetTextExtent(p, n, &size);
    return size;
}

} // namespace

void UIWindow::TextOutVertical(int x, int y, const char* text, int len, int fontKind, int fontHeight,
                               uint32_t color) {
    if (!m_dc || !text) return;
    const int n = Length(text, len);
    TextScope scope(m_dc.get(), fontKind, fontHeight, false);
    const VerticalText drawn = SplitVertical(text, n);
    int widest = 0;
    // The widest character must be known before anything is drawn, because it sets the column in
    // which the others are centred.
    ForEachTextChar(text, text + n, [&](const char* p, int bytes) {
        widest = std::max(widest, MeasureChar(*scope, p, bytes, -1).cx);
    });
    scope->SetTextColor(color);
    ForEachTextChar(drawn.first, drawn.end, [&](const char* p, int bytes) {
        const TextSize size = MeasureChar(*scope, p, bytes, drawn.charset);
        // With a widest character of 12 pixels, one of 6 is drawn at x + 3.
        const int cx = x + (widest - size.cx) / 2;
        if (drawn.charset >= 0)
            scope->TextOutCharset(cx, y, p, bytes, drawn.charset);
        else
            scope->TextOut(cx, y, p, bytes);
        // Each character moves the pen down by its own height, so rows need not be evenly spaced.
        y += size.cy;
    });
}

// `color` is both input and output: it colours the text before the first code and holds the last
// code's colour on return, so a caller can carry it into the next line. For "A^0000FFB", A is
// drawn in the incoming colour and B in 0xFF0000, starting where A's width ends.
void UIWindow::TextOutWithColorCodes(int x, int y, const char* text, int len, uint32_t* color, int fontKind,
                                     int fontHeight) {
    if (!m_dc || !text || !color) return;
    const int n = Length(text, len);
    const char* end = text + n;
    const int escape = FindCharsetEscape(text, n, FontEscapeMode());
    // Each run is drawn by a separate call, so the text's first charset escape is put in front of
    // every run to take its charset along.
    const std::string prefix = escape < n ? std::string(text + escape, std::min(kEscapeLength, n - escape)) : "";
    TextScope scope(m_dc.get(), fontKind, fontHeight, false);
    const char* run = text;
    while (run < end) {
        const char* body = run;
        // Parsing stops only at the terminating zero, so the result is held to `end` for a len
        // that cuts a code in two. Passing at least the caret also guarantees that the loop moves
        // on.
        if (*run == '^') body = std::min(end, ParseColorCode(run, color));
        const char* next = FindColorCode(body, end);
        // Two codes in a row leave no text between them; only the colour changes then.
        if (next > body) {
            const int bytes = static_cast<int>(next - body);
            const std::string drawn = prefix + std::string(body, static_cast<size_t>(bytes));
            scope.Draw(x, y, drawn.c_str(), static_cast<int>(drawn.size()), *color);
            x += scope.Measure(body, bytes).cx;
        }
        run = next;
    }
}

// The amount only picks the colours; the text is drawn as given, in font kind 0 at height 12.
// Amounts from 1000000000 up get their own pair of draws ahead of the table.
void UIWindow::DrawAmountText(long long amount, const char* text, int x, int y) {
    struct Band {
        long long from;
        uint32_t color, second;
        bool sideShadow;
    };
    // The order must stay descending, since the first band whose `from` is not above the amount
    // wins: 2500000 passes over the first two and takes the 1000000 band. LLONG_MIN in the last
    // one catches everything below 10, negative amounts included. `second` is read only where
    // sideShadow is set.
    static constexpr Band kBands[] = {
        {100000000, 0x64C8C8, 0x000000, true}, {10000000, 0x0000FF, 0, false}, {1000000, 0x00FF00, 0x000000, true},
        {100000, 0xFF0000, 0, false},          {10000, 0xFF1EFF, 0, false},    {1000, 0x00FFFF, 0x0000FF, true},
        {100, 0xFFFF00, 0xFF0000, true},       {10, 0xC800C8, 0xFF0000, true}, {LLONG_MIN, 0xFFFF00, 0x000000, true},
    };
    if (amount >= 1000000000) {
        TextOutWithColor(x, y, text, 0, 0, 12, 0x7F00FF, false);
        TextOutWithColor(x - 1, y, text, 0, 0, 12, 0x0000FF, false);
        return;
    }
    for (const Band& band : kBands) {
        if (amount < band.from) continue;
        if (band.sideShadow)
            TextOutWithSideShadow(x, y, text, band.color, band.second, 0, 0, 12);
        else
            TextOutWithColor(x, y, text, 0, 0, 12, band.color, false);
        return;
    }
}

// --- Measuring ---

int UIWindow::GetTextWidth(const char* text, int len, int fontKind, int fontHeight, bool bold) {
    if (!text || !*text) return 0;
    return TextScope(m_dc.get(), fontKind, fontHeight, bold).Measure(text, Length(text, len)).cx;
}

int UIWindow::GetTextHeight(const char* text, int len, int fontKind, int fontHeight, bool bold) {
    if (!text || !*text) return 0;
    return TextScope(m_dc.get(), fontKind, fontHeight, bold).Measure(text, Length(text, len)).cy;
}

// Adds up the character heights by which TextOutVertical moves down, leaving out the same part of
// the text up to and including the escape.
int UIWindow::GetTextHeightVertical(const char* text, int len, int fontKind, int fontHeight, bool bold) {
    if (!text || !*text) return 0;
    const int n = Length(text, len);
    TextScope scope(m_dc.get(), fontKind, fontHeight, bold);
    const VerticalText drawn = SplitVertical(text, n);
    int height = 0;
    ForEachTextChar(drawn.first, drawn.end,
                    [&](const char* p, int bytes) { height += MeasureChar(*scope, p, bytes, drawn.charset).cy; });
    return height;
}

int UIWindow::GetColorTextWidth(const char* text, int len, int fontKind, int fontHeight, bool bold) {
    const int width = GetTextWidth(text, len, fontKind, fontHeight, bold);
    if (width == 0) return 0;
    const char* end = text + Length(text, len);
    const char* code = FindColorCode(text, end);
    if (code == end || CodeColor(code) == 0) return width;
    // The raw width includes the code characters, so two code widths come off, fitting a text with
    // one opening and one closing code, and 6 pixels are added. With a raw width of 120 and codes
    // 42 wide the result is 120 - 84 + 6 = 42. The codes are measured in font kind 0 at height 12,
    // whatever font was passed.
    return width - 2 * GetTextWidth(kBlackCode, 0, 0, 12, false) + 6;
}

const char* UIWindow::ShortenText(const char* text, int maxWidth, int fontKind, int fontHeight, bool bold) {
    static std::string s_shortened;
    if (!text) return nullptr;
    // A text that fits is returned as the caller's own pointer, so the result may be either that
    // or the static buffer.
    if (maxWidth >= GetTextWidth(text, 0, fontKind, fontHeight, bold)) return text;
    TextScope scope(m_dc.get(), fontKind, fontHeight, bold);
    const int room = maxWidth - scope.Measure("...", 3).cx;
    int sum = 0;
    const char* kept = text;
    while (*kept) {
        const char* next = NextTextChar(kept);
        const int width = scope.Measure(kept, static_cast<int>(next - kept)).cx;
        // With a maxWidth of 50 and dots 9 wide, room is 41: five characters of 8 pixels make 40,
        // and a sixth would make 48, so five are kept.
        if (sum + width > room) break;
        sum += width;
        kept = next;
    }
    // When not even the first character fits beside the dots, the full text is returned rather
    // than dots alone.
    if (kept == text) return text;
    s_shortened.assign(text, kept);
    s_shortened += "...";
    return s_shortened.c_str();
}

const char* UIWindow::CutTextToLength(const char* text, int maxBytes) {
    static std::string s_cut;
    if (!text) return nullptr;
    if (maxBytes >= static_cast<int>(std::strlen(text))) return text;
    const char* kept = text;
    while (*kept) {
        const char* next = NextTextChar(kept);
        // The limit counts bytes but only whole characters are kept: with two-byte characters and
        // a limit of 5, four bytes remain. If the first character alone exceeds the limit, the
        // text comes back uncut.
        if (next - text > maxBytes) break;
        kept = next;
    }
    if (kept == text) return text;
    s_cut.assign(text, kept);
    return s_cut.c_str();
}

// Measures without a window, on the scratch bitmap. Here n is taken as an exact byte count, so it
// must not exceed the text, and 0 means width 0, not the whole text.
int MeasureTextWidth(const char* text, int n, int kind, int height, bool bold) {
    return TextScope(nullptr, kind, height, bold).Measure(text, n).cx;
}
