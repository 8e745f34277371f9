#pragma once
// One FreeType face at one pixel size, drawn monochrome.
#include "render/text/font_engine.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <unordered_map>
#include <vector>

class FreeTypeFace final : public IFontFace {
public:
    // Takes the face; `data` keeps memory font bytes alive, `library` the
    // library the face was made in.
    FreeTypeFace(std::shared_ptr<FT_LibraryRec_> library, FT_Face face, std::shared_ptr<std::vector<uint8_t>> data,
                 int height, bool bold);
    ~FreeTypeFace() override;
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    TextSize Measure(std::u16string_view text) override;
    void Draw(const DcTextTarget& target, int x, int y, std::u16string_view text, uint32_t color) override;

private:
    // What a character's glyph gave, kept: loading and hinting a glyph costs
    // far more than drawing it, and the same texts are measured and drawn
    // every frame.
    struct Glyph {
        enum class State : uint8_t { Unknown, Ok, Failed };
        State loaded = State::Unknown;    // outline loaded (measuring)
        State rendered = State::Unknown;  // bitmap rendered (drawing)
        int advance = 0;
        int left = 0, top = 0;  // bitmap place from the pen and the baseline
        unsigned width = 0, rows = 0, stride = 0;
        std::vector<unsigned char> bits;  // one bit a pixel, rows of `stride` bytes
    };
    static constexpr size_t kMaxGlyphs = 4096;  // a face forgets them all past this

    // The character's glyph, loaded (and rendered when asked) on first use.
    const Glyph& GlyphFor(char32_t c, bool render);
    // Loads a character's outline into the face's slot (emboldened for a
    // bold face); false when it has no glyph.
    bool LoadGlyph(char32_t c);
    int Advance() const;

    std::unordered_map<char32_t, Glyph> m_glyphs;

    std::shared_ptr<FT_LibraryRec_> m_library;
    FT_Face m_face;
    std::shared_ptr<std::vector<uint8_t>> m_data;
    bool m_bold;
    int m_ascent = 0;
    int m_cellHeight = 0;
};
