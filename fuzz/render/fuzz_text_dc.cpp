// Drawing and measuring arbitrary bytes in font-escape mode with the real
// fonts: the first byte picks the font kind and bold flag, the rest is the text.
#include "render/dc_bitmap.h"
#include "render/text/font_kinds.h"
#include "render/text/text_dc.h"
#include "text/language_globals.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 4096) return 0;
    static const int kinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 20, 21, 28};
    const int kind = kinds[data[0] % std::size(kinds)];
    g_fontEscapeMode = true;
    static CDCBitmap target(64, 24);
    CTextDC dc(&target);
    dc.SetFont(kind, 10 + (data[0] >> 5), (data[0] & 0x10) != 0);
    const char* text = reinterpret_cast<const char*>(data + 1);
    const int n = static_cast<int>(size - 1);
    dc.TextOut(-3, 2, text, n);
    TextSize extent;
    dc.GetTextExtent(text, n, &extent);
    if (extent.cx < 0 || extent.cy < 0) __builtin_trap();
    return 0;
}
