/*
 * Measures and draws text through one cached font face per height. DrawCaption measures first,
 * centres the result in its box and hands the position to DrawCaptionAt; both paths get their face
 * from Face, whose font bytes and FreeType library are loaded once, on first use. A missing font
 * therefore shows up as an empty size or a false return.
 */
#include "bitmaps/caption_writer.h"

#include <memory>
#include <string>
#include <vector>

#include "fonts/eot_writer.h"
#include "render/text/freetype_face.h"

namespace bitmaps {

namespace {

// The face of one size, made once from the installed sans font and drawn
// as the client draws its text; null when that font cannot be read. The
// faces live as long as the process.
IFontFace* Face(int height) {
    static const std::shared_ptr<std::vector<uint8_t>> bytes = [] {
        const std::string path = fonttools::InstalledFontPath("sans");
        return std::make_shared<std::vector<uint8_t>>(path.empty() ? std::vector<uint8_t>{}
                                                                   : fonttools::ReadFileBytes(path));
    }();
    static const std::shared_ptr<FT_LibraryRec_> library = [] {
        FT_Library made = nullptr;
        return FT_Init_FreeType(&made) == 0 ? std::shared_ptr<FT_LibraryRec_>(made, FT_Done_FreeType) : nullptr;
    }();
    if (!library || bytes->empty()) return nullptr;
    static std::vector<std::pair<int, std::unique_ptr<IFontFace>>> faces;
    for (auto& [size, face] : faces)
        if (size == height) return face.get();
    FT_Face face = nullptr;
    // FreeType reads from this buffer without copying it, so the bytes must outlive the face; the
    // shared pointer is passed on below.
    if (FT_New_Memory_Face(library.get(), bytes->data(), static_cast<FT_Long>(bytes->size()), 0, &face) != 0)
        return nullptr;
    // Holding faces by unique_ptr keeps pointers already handed out valid when the vector grows.
    faces.emplace_back(height, std::make_unique<FreeTypeFace>(library, face, bytes, height, false));
    return faces.back().second.get();
}

std::u16string Wide(std::string_view text) { return {text.begin(), text.end()}; }

}  // namespace

CaptionBox MeasureCaption(std::string_view text, const CaptionStyle& style) {
    IFontFace* face = Face(style.height);
    if (!face) return {};
    const TextSize size = face->Measure(Wide(text));
    return {0, 0, size.cx, size.cy};
}

bool DrawCaptionAt(Picture& picture, int x, int y, std::string_view text, const CaptionStyle& style) {
    IFontFace* face = Face(style.height);
    if (!face || picture.pixels.size() != static_cast<size_t>(picture.width) * picture.height) return false;
    const DcTextTarget target{picture.pixels.data(), picture.width, picture.height, picture.width};
    face->Draw(target, x, y, Wide(text), 0xFF000000u | style.colour);
    return true;
}

bool DrawCaption(Picture& picture, const CaptionBox& box, std::string_view text, const CaptionStyle& style) {
    const CaptionBox size = MeasureCaption(text, style);
    // Width 0 covers a missing font. Height is not tested, so text of height 14 in a box of height
    // 10 starts 2 pixels above it.
    if (size.width == 0 || size.width > box.width) return false;
    return DrawCaptionAt(picture, box.x + (box.width - size.width) / 2, box.y + (box.height - size.height) / 2, text,
                         style);
}

}  // namespace bitmaps
