#pragma once
// Pixel kinds of the display and of textures.
#include "platform/gl/gpu.h"

enum PixelKind : int {
    kPixelUnsupported = -1,
    kPixelArgb1555 = 0,
    kPixelArgb4444 = 1,
    kPixelRgb565 = 2,   // textures of this kind are colour-keyed on magenta
    kPixelRgb555 = 3,   // display only
    kPixelArgb8888 = 4,
    kPixelBumpDuDv = 5, // signed du, dv bytes (water)
};

// The GPU storage format of a texture kind; false for kinds no texture has.
bool TextureFormatOfKind(int kind, platform::TexFormat& out);
int BytesPerTexelOfKind(int kind);
