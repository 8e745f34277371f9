#pragma once
// Words drawn into pictures at build time: a caption in the sample world's
// own sans font (the installed font its first embedded font is made from),
// monochrome like the client's text, centred in a box of the picture.
#include <cstdint>
#include <string_view>

#include "bitmaps/bitmap_writer.h"

namespace bitmaps {

struct CaptionBox {
    int x = 0, y = 0, width = 0, height = 0;
};

// The caption's pixel size (cell height) and colour (0xRRGGBB).
struct CaptionStyle {
    int height = 12;
    uint32_t colour = 0xFFFFFF;
};

// The width and height `text` (ASCII) takes; {0, 0} without a font.
CaptionBox MeasureCaption(std::string_view text, const CaptionStyle& style);

// Draws `text` centred in `box` (clipped to the picture); false when no
// font can be had or the text does not fit the box's width.
bool DrawCaption(Picture& picture, const CaptionBox& box, std::string_view text, const CaptionStyle& style);

// Draws `text` with its cell's top left corner at (x, y); false without a font.
bool DrawCaptionAt(Picture& picture, int x, int y, std::string_view text, const CaptionStyle& style);

}  // namespace bitmaps
