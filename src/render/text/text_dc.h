#pragma once
// A text scope over a 2D drawing target: it borrows the target's pixels,
// keeps a font choice and draws or measures byte strings of the client's
// code pages (converted with the code page of the charset drawn in). In
// font-escape mode "|xx" (hexadecimal) switches the following characters
// to charset xx (font_escape.h).
#include "render/text/font_cache.h"

class CDC;

class CTextDC {
public:
    static constexpr int kTransparent = 1;
    static constexpr int kOpaque = 2;

    explicit CTextDC(CDC* target, CFontCache& cache = g_fontCache);
    ~CTextDC();
    CTextDC(const CTextDC&) = delete;
    CTextDC& operator=(const CTextDC&) = delete;

    // Chooses kind, height and charset (font_kinds.h); makes no font yet.
    void SetFont(int kind, int height, bool bold);
    // Colours as 0x00BBGGRR.
    void SetTextColor(uint32_t color) { m_textColor = color; }
    void SetBkColor(uint32_t color) { m_bkColor = color; }
    void SetBkMode(int mode) { m_bkMode = mode; }

    // No escape handling.
    void TextOutCharset(int x, int y, const char* text, int n, int charset);
    TextSize GetTextExtentCharset(const char* text, int n, int charset);
    // Only the first escape is honoured.
    void TextOutEscaped1(int x, int y, const char* text, int n);
    void GetTextExtent(const char* text, int n, TextSize* out);
    // Every escape is honoured.
    void TextOut(int x, int y, const char* text, int n);

    bool HasTarget() const { return m_dc.pixels != nullptr; }
    int Kind() const { return m_kind; }
    int Height() const { return m_height; }
    int Charset() const { return m_charset; }
    bool Bold() const { return m_bold; }

private:
    IFontFace* Font(int charset);

    CDC* m_target;
    CFontCache& m_cache;
    DcTextTarget m_dc;
    bool m_hasDc = false;
    int m_kind = 0, m_height = 0, m_charset = 0;
    bool m_bold = false;
    uint32_t m_textColor = 0, m_bkColor = 0xFFFFFF;
    int m_bkMode = kTransparent;
};

// Whether texts carry charset escapes (the language's setting).
bool FontEscapeMode();
