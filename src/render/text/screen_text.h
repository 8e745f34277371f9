#pragma once
// Text written straight onto the render target (the screenshot stamp), and
// the size a text would take in a font, measured without touching it.
#include "render/text/font_engine.h"

class CRenderer;

// Draws the whole text at (x, y) in font kind 0, size 12, with the colour
// 0x00BBGGRR, over a transparent background. Always 0.
int DrawScreenText(CRenderer& renderer, int x, int y, const char* text, uint32_t color);

// One text drawn several times (an outline, then the text over it), in one
// read-back of the rectangle they cover.
struct ScreenTextPass {
    int x, y;
    uint32_t color;
};
void DrawScreenTextPasses(CRenderer& renderer, const char* text, const ScreenTextPass* passes, int count);

// The size of text[0..length) (0: the whole text) in a font; zero for a
// null or empty text.
TextSize MeasureScreenText(const char* text, int length, int kind, int size, bool bold);
