/*
 * Turns UTF-16 text into sizes and monochrome pixels through one FreeType face. The constructor
 * fixes the pixel size, ascent and cell height; Measure and Draw then walk the text character by
 * character and ask GlyphFor for each glyph. GlyphFor keeps a cache filled from the face's single
 * glyph slot, copying the results out because the next load overwrites them. Measuring needs only
 * the advance, while drawing also needs the rendered bitmap.
 */
#include "render/text/freetype_face.h"

#include FT_OUTLINE_H

#include <cmath>
#include <cstring>

namespace {

constexpr int kDefaultHeight = 12;

// Characters of a UTF-16 text, surrogate pairs joined.
template <class F>
void ForEachChar(std::u16string_view text, F&& f) {
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A surrogate without its partner
            // fails the test above and is passed on as it stands.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        f(c);
    }
}

} // namespace

FreeTypeFace::FreeTypeFace(std::shared_ptr<FT_LibraryRec_> library, FT_Face face,
                           std::shared_ptr<std::vector<uint8_t>> data, int height, bool bold)
    : m_library(std::move(library)), m_face(face), m_data(std::move(data)), m_bold(bold) {
    // Height 0 becomes 12 and, being positive, counts as a cell height; a negative height gives
    // the em size directly.
    if (height == 0) height = kDefaultHeight;
    int pixels = std::abs(height);
    if (height > 0 && FT_IS_SCALABLE(m_face)) {
        // A cell height: the em is the part of the cell the font's ascender
        // and descender leave for it.
        const int cellUnits = m_face->ascender - m_face->descender;
        // With height 12, an em of 1000 units and a cell of 1200, this gives 12 * 1000 / 1200 = 10
        // pixels.
        if (cellUnits > 0) pixels = std::max(1, static_cast<int>(std::lround(double(height) * m_face->units_per_EM / cellUnits)));
    }
    FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(pixels));
    // Size metrics come in 1/64 pixel, hence the shift by 6.
    m_ascent = static_cast<int>(m_face->size->metrics.ascender >> 6);
    m_cellHeight = static_cast<int>((m_face->size->metrics.ascender - m_face->size->metrics.descender) >> 6);
    if (height > 0) m_cellHeight = height;
}

// The body runs before the members are destroyed, so the face is closed while its font bytes and
// its library are still held.
FreeTypeFace::~FreeTypeFace() { FT_Done_Face(m_face); }

bool FreeTypeFace::LoadGlyph(char32_t c) {
    // A character the font lacks gives index 0, the font's missing-glyph shape, which loads like
    // any other glyph.
    const FT_UInt index = FT_Get_Char_Index(m_face, c);
    if (FT_Load_Glyph(m_face, index, FT_LOAD_TARGET_MONO | FT_LOAD_NO_BITMAP) != 0) return false;
    FT_GlyphSlot slot = m_face->glyph;
    // 64 is one pixel in 1/64 units, added sideways only; Advance() widens the step by the same
    // pixel.
    if (m_bold && slot->format == FT_GLYPH_FORMAT_OUTLINE) FT_Outline_EmboldenXY(&slot->outline, 64, 0);
    return true;
}

const FreeTypeFace::Glyph& FreeTypeFace::GlyphFor(char32_t c, bool render) {
    // Clearing ends the life of references handed out earlier, so a caller must be done with one
    // glyph before asking for the next.
    if (m_glyphs.size() >= kMaxGlyphs && m_glyphs.find(c) == m_glyphs.end()) m_glyphs.clear();
    Glyph& g = m_glyphs[c];
    using State = Glyph::State;
    // A failure is remembered and not tried again. A glyph measured first and drawn later is
    // loaded a second time, since the slot may hold another character by then.
    if (g.loaded == State::Unknown || (render && g.rendered == State::Unknown)) {
        // Loading alone, or loading and rendering: what the face's slot then
        // holds is copied out.
        const bool loaded = LoadGlyph(c);
        g.loaded = loaded ? State::Ok : State::Failed;
        if (loaded) g.advance = Advance();
        if (render) {
            const bool rendered = loaded && FT_Render_Glyph(m_face->glyph, FT_RENDER_MODE_MONO) == 0;
            g.rendered = rendered ? State::Ok : State::Failed;
            if (rendered) {
                const FT_GlyphSlot slot = m_face->glyph;
                const FT_Bitmap& bitmap = slot->bitmap;
                g.left = slot->bitmap_left;
                g.top = slot->bitmap_top;
                g.width = bitmap.width;
                g.rows = bitmap.rows;
                g.stride = (bitmap.width + 7) / 8;
                g.bits.assign(static_cast<size_t>(g.stride) * g.rows, 0);
                for (unsigned row = 0; row < bitmap.rows; ++row)
                    std::memcpy(g.bits.data() + static_cast<size_t>(row) * g.stride,
                                bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch, g.stride);
            }
        }
    }
    return g;
}

int FreeTypeFace::Advance() const {
    // Adding 32 rounds to the nearest pixel: an advance of 490/64 becomes 522 >> 6 = 8.
    return static_cast<int>((m_face->glyph->advance.x + 32) >> 6) + (m_bold ? 1 : 0);
}

TextSize FreeTypeFace::Measure(std::u16string_view text) {
    TextSize size{0, m_cellHeight};
    ForEachChar(text, [&](char32_t c) {
        const Glyph& g = GlyphFor(c, false);
        if (g.loaded == Glyph::State::Ok) size.cx += g.advance;
    });
    return size;
}

void FreeTypeFace::Draw(const DcTextTarget& target, int x, int y, std::u16string_view text, uint32_t color) {
    if (!target.pixels) return;
    // y is the top of the text cell, while glyph bitmaps are placed from the baseline.
    const int baseline = y + m_ascent;
    int pen = x;
    ForEachChar(text, [&](char32_t c) {
        const Glyph& g = GlyphFor(c, true);
        if (g.rendered != Glyph::State::Ok) return;
        const int left = pen + g.left;
        const int top = baseline - g.top;
        for (unsigned row = 0; row < g.rows; ++row) {
            const int ty = top + static_cast<int>(row);
            if (ty < 0 || ty >= target.height) continue;
            const unsigned char* bits = g.bits.data() + static_cast<size_t>(row) * g.stride;
            for (unsigned col = 0; col < g.width; ++col) {
                const int tx = left + static_cast<int>(col);
                if (tx < 0 || tx >= target.width) continue;
                // The highest bit is the leftmost pixel: column 10 is byte 1, mask 0x20. Clear
                // bits leave the target as it was.
                if (bits[col >> 3] & (0x80 >> (col & 7)))
                    target.pixels[static_cast<ptrdiff_t>(ty) * target.pitch + tx] = color;
            }
        }
        pen += g.advance;
    });
}
