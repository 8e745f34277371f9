#pragma once
// One FreeType face at one pixel size, drawn monochrome.
#include "render/text/font_engine.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>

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
    // Loads and renders a character; false when it has no glyph to draw.
    bool LoadGlyph(char32_t c, bool render);
    int Advance() const;

    std::shared_ptr<FT_LibraryRec_> m_library;
    FT_Face m_face;
    std::shared_ptr<std::vector<uint8_t>> m_data;
    bool m_bold;
    int m_ascent = 0;
    int m_cellHeight = 0;
};
