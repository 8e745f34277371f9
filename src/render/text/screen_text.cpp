/*
 * Draws a text over the render target, once or in several passes, and measures texts without a
 * target. DrawScreenTextPasses measures the text, takes one area that covers all passes and writes
 * each pass into it through a CTextDC; DrawScreenText is the case of a single pass.
 */
#include "render/text/screen_text.h"

#include "render/dc_surface.h"
#include "render/renderer.h"
#include "render/text/text_dc.h"

#include <cstring>
#include <memory>

#include <algorithm>

namespace {

// Room around the measured text for glyphs that reach past their advance.
constexpr int kTextMargin = 4;

} // namespace

int DrawScreenText(CRenderer& renderer, int x, int y, const char* text, uint32_t color) {
    const ScreenTextPass pass{x, y, color};
    DrawScreenTextPasses(renderer, text, &pass, 1);
    return 0;
}

void DrawScreenTextPasses(CRenderer& renderer, const char* text, const ScreenTextPass* passes, int count) {
    if (!text || !*text || !passes || count <= 0) return;
    const int length = static_cast<int>(std::strlen(text));
    // Kind, size and weight have to match the SetFont call below, or the area would be sized for
    // another font.
    const TextSize size = MeasureScreenText(text, length, 0, 12, false);
    // Only the origins are spanned here, as the passes share one text size. Origins 10 and 11 with
    // a width of 50 give left 6 and right 65.
    int left = passes[0].x, top = passes[0].y, right = left, bottom = top;
    for (int i = 1; i < count; ++i) {
        left = std::min(left, passes[i].x);
        top = std::min(top, passes[i].y);
        right = std::max(right, passes[i].x);
        bottom = std::max(bottom, passes[i].y);
    }
    left -= kTextMargin;
    top -= kTextMargin;
    right += size.cx + kTextMargin;
    bottom += size.cy + kTextMargin;
    RenderTargetAreaDC area(renderer, left, top, right - left, bottom - top);
    if (!area.Target()) return;
    // Declared after the area, so it gives the pixels back before the area is destroyed.
    CTextDC dc(area.Target());
    dc.SetFont(0, 12, false);
    // Passes are drawn in array order, so later ones cover earlier ones.
    for (int i = 0; i < count; ++i) {
        dc.SetTextColor(passes[i].color);
        dc.TextOutCharset(passes[i].x - area.Left(), passes[i].y - area.Top(), text, length, dc.Charset());
    }
}

TextSize MeasureScreenText(const char* text, int length, int kind, int size, bool bold) {
    if (!text || !*text) return {};
    if (length == 0) length = static_cast<int>(std::strlen(text));
    // Measuring needs a font, not the screen's pixels: a one-pixel target.
    CDCSurface scratch(1, 1, std::make_unique<SurfaceMemory>(1, 1, 4));
    CTextDC dc(&scratch);
    dc.SetFont(kind, size, bold);
    TextSize out;
    dc.GetTextExtent(text, length, &out);
    return out;
}
