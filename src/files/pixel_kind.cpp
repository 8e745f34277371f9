/*
 * Maps pixel kinds to GPU formats and texel sizes. A kind without a texture format leaves out
 * unchanged, yet BytesPerTexelOfKind still answers 2 for it.
 */
#include "files/pixel_kind.h"

bool TextureFormatOfKind(int kind, platform::TexFormat& out) {
    using platform::TexFormat;
    switch (kind) {
    case kPixelArgb1555: out = TexFormat::Argb1555; return true;
    case kPixelArgb4444: out = TexFormat::Argb4444; return true;
    case kPixelRgb565: out = TexFormat::Rgb565Keyed; return true;
    case kPixelArgb8888: out = TexFormat::Argb8888; return true;
    case kPixelBumpDuDv: out = TexFormat::BumpDuDv; return true;
    default: return false;
    }
}

int BytesPerTexelOfKind(int kind) { return kind == kPixelArgb8888 ? 4 : 2; }
