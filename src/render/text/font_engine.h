#pragma once
// The font machinery behind the text scopes: faces found by name among the
// installed fonts or the fonts the client registered from memory, drawn
// monochrome (no smoothing, no kerning) into a target's pixels.
#include "render/dc.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct TextSize {
    int cx = 0, cy = 0;
};

// One font at one size. A measured width is exactly the advance drawing
// moves by.
class IFontFace {
public:
    virtual ~IFontFace() = default;
    virtual TextSize Measure(std::u16string_view text) = 0;
    // Draws with the top of the cell at y; colour is 0xAARRGGBB.
    virtual void Draw(const DcTextTarget& target, int x, int y, std::u16string_view text, uint32_t color) = 0;
};

struct FontRequest {
    // Faces tried in order by family name (UTF-8); when none is known the
    // face is chosen by the language of `charset`.
    std::vector<std::string> faces;
    int charset = 0;
    int height = 0;  // > 0: cell height, < 0: character height, 0: a default size
    bool bold = false;
    bool embeddedOnly = false;  // only fonts registered from memory answer
};

// Result of registering font data.
enum FontAddStatus { kFontAdded = 1, kFontNameExists = 2, kFontUnreadable = -4 };

class IFontEngine {
public:
    virtual ~IFontEngine() = default;
    // Null when no face at all can be had.
    virtual std::unique_ptr<IFontFace> CreateFace(const FontRequest& request) = 0;
    // Registers TrueType/OpenType data under a family name (compared
    // without case); the data is checked before it is kept.
    virtual int AddMemoryFont(const std::string& family, std::vector<uint8_t> data) = 0;
    // Forgets every registered font.
    virtual void ClearMemoryFonts() = 0;
};

// The FreeType and fontconfig engine of the process.
IFontEngine& SystemFontEngine();
