/*
 * Draws and measures byte strings on a borrowed drawing target. SetFont stores the font choice,
 * and each run of text is then converted with its charset's code page and handed to the cached
 * font for that charset. TextOutCharset and GetTextExtentCharset do this for one run; the other
 * methods cut the text at charset escapes and place the runs side by side by their measured
 * widths.
 */
#include "render/text/text_dc.h"

#include "render/text/charset.h"
#include "render/text/font_escape.h"
#include "render/text/font_kinds.h"
#include "render/text/language_values.h"
#include "render/text/text_codec.h"

#include <algorithm>

namespace {

// Swaps red and blue and makes the pixel opaque: 0x000000FF (red) becomes 0xFFFF0000.
uint32_t PixelOfColorRef(uint32_t c) {
    return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

std::u16string Convert(const char* text, int n, int charset) {
    return text::CodePageToUtf16(GetCodePageFromCharset(charset), std::string_view(text, static_cast<size_t>(n)));
}

} // namespace

bool FontEscapeMode() { return g_fontEscapeMode; }

// When no pixels can be borrowed, m_dc is emptied, and its null pixel pointer makes the drawing
// and measuring methods do nothing.
CTextDC::CTextDC(CDC* target, CFontCache& cache) : m_target(target), m_cache(cache) {
    if (m_target) m_hasDc = m_target->GetDC(m_dc);
    if (!m_hasDc) m_dc = {};
}

CTextDC::~CTextDC() {
    if (m_target && m_hasDc) m_target->ReleaseDC(m_dc);
}

void CTextDC::SetFont(int kind, int height, bool bold) {
    // No language selected yet: no user language (see language_values.h).
    const int userLanguage =
        shell::Has<IFontLanguage>() ? text::PrimaryLanguage(shell::Need<IFontLanguage>().GetUserLanguage()) : 0;
    const FontChoice c = ChooseFont(kind, height, g_languageKind, g_serviceType, userLanguage);
    // The answer of ChooseFont is kept, so Kind() and Height() report it rather than what was
    // asked for.
    m_kind = c.kind;
    m_height = c.height;
    m_charset = c.charset;
    m_bold = bold;
}

IFontFace* CTextDC::Font(int charset) { return m_cache.GetFont(m_kind, m_height, charset, m_bold); }

void CTextDC::TextOutCharset(int x, int y, const char* text, int n, int charset) {
    if (!text || n <= 0 || !m_dc.pixels) return;
    const std::u16string wide = Convert(text, n, charset);
    if (wide.empty()) return;
    IFontFace* font = Font(charset);
    if (!font) return;
    if (m_bkMode == kOpaque) {
        const TextSize size = font->Measure(wide);
        const uint32_t bk = PixelOfColorRef(m_bkColor);
        // The fill is cut to the target here, before the glyphs are drawn over it.
        for (int row = std::max(0, y); row < std::min(m_dc.height, y + size.cy); ++row)
            for (int col = std::max(0, x); col < std::min(m_dc.width, x + size.cx); ++col)
                m_dc.pixels[static_cast<ptrdiff_t>(row) * m_dc.pitch + col] = bk;
    }
    font->Draw(m_dc, x, y, wide, PixelOfColorRef(m_textColor));
}

TextSize CTextDC::GetTextExtentCharset(const char* text, int n, int charset) {
    // Measuring also needs a target with pixels; without one the size is zero.
    if (!text || n <= 0 || !m_dc.pixels) return {};
    const std::u16string wide = Convert(text, n, charset);
    if (wide.empty()) return {};
    IFontFace* font = Font(charset);
    return font ? font->Measure(wide) : TextSize{};
}

void CTextDC::TextOutEscaped1(int x, int y, const char* text, int n) {
    if (!text || n <= 0) return;
    // With "ab|81cd" in escape mode, e is 2: "ab" is drawn in the current charset, then "cd" in
    // charset 0x81 to its right. When the text starts with the escape, the first run is empty and
    // adds no width.
    const int e = FindCharsetEscape(text, n, g_fontEscapeMode);
    TextOutCharset(x, y, text, e, m_charset);
    if (e >= n) return;
    const int width = GetTextExtentCharset(text, e, m_charset).cx;
    TextOutCharset(x + width, y, text + e + kEscapeLength, n - e - kEscapeLength, EscapeCharset(text + e));
}

void CTextDC::GetTextExtent(const char* text, int n, TextSize* out) {
    *out = {};
    if (!text || n <= 0) return;
    const int e = FindCharsetEscape(text, n, g_fontEscapeMode);
    *out = GetTextExtentCharset(text, e, m_charset);
    if (e >= n) return;
    const TextSize rest =
        GetTextExtentCharset(text + e + kEscapeLength, n - e - kEscapeLength, EscapeCharset(text + e));
    out->cx += rest.cx;
    // The runs stand side by side, so widths add up and the taller run gives the height.
    out->cy = std::max(out->cy, rest.cy);
}

void CTextDC::TextOut(int x, int y, const char* text, int n) {
    if (!g_fontEscapeMode) {
        TextOutEscaped1(x, y, text, n);
        return;
    }
    if (!text || n <= 0) return;
    int pen = x;
    int start = 0;
    int next = FindCharsetEscape(text, n, true);
    // Each piece after the first begins with its own escape, which TextOutEscaped1 reads. For
    // "ab|81cd|86ef" the pieces are "ab", "|81cd" and "|86ef".
    for (;;) {
        const int length = next - start;
        TextOutEscaped1(pen, y, text + start, length);
        TextSize size;
        GetTextExtent(text + start, length, &size);
        pen += size.cx;
        // An escape with no text behind it ends the drawing.
        if (next >= n || next + kEscapeLength >= n) return;
        start = next;
        const int after = start + kEscapeLength;
        // The search starts behind the piece's own escape, or it would find the same one again and
        // never move on.
        next = after + FindCharsetEscape(text + after, n - after, true);
    }
}
