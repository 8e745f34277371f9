#include "render/text/screen_text.h"

#include "render/dc_surface.h"
#include "render/renderer.h"
#include "render/text/text_dc.h"

#include <cstring>
#include <memory>

int DrawScreenText(CRenderer& renderer, int x, int y, const char* text, uint32_t color) {
    if (!text) return 0;
    RenderTargetDC target(renderer);
    if (!target.Target()) return 0;
    CTextDC dc(target.Target());
    dc.SetFont(0, 12, false);
    dc.SetTextColor(color);
    dc.TextOutCharset(x, y, text, static_cast<int>(std::strlen(text)), dc.Charset());
    return 0;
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
