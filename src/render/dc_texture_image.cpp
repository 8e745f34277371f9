// CDCBitmap::DrawTextureImage: an image held in a 16-bit texture, scaled,
// tinted by a colour and optionally mirrored, drawn inside a clip rectangle;
// and CDCBitmap::DrawMotionScaled, which draws a motion's layers that way.
#include "render/dc_bitmap.h"

#include "render/dc_blit.h"
#include "files/pixel_kind.h"
#include "render/texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Whether a texel is drawn and its colour, for the two 16-bit kinds.
bool TexelColor(int kind, uint16_t texel, TexelRgb& out) {
    // One bit decides here: 0xFFFF is drawn, 0x7FFF is skipped.
    if (kind == kPixelArgb1555 && (texel & 0x8000)) {
        out = Rgb555(texel);
        return true;
    }
    // Any alpha above zero counts as drawn, and its strength is not passed on: 0x1F00 is drawn
    // like 0xFF00, while 0x0F00 is skipped.
    if (kind == kPixelArgb4444 && (texel >> 12) != 0) {
        out = Rgb444(texel);
        return true;
    }
    // Texels of other kinds also end here. The colour is not set then, so callers must test the
    // result first.
    return false;
}

// A float position as a pixel, truncated; far-off values are held where
// they still lie far outside any target.
int TruncToPixel(float v) {
    // Written as a negated comparison so that NaN is caught too; converting NaN or an out-of-range
    // float to int is undefined. Values in range lose their fraction towards zero: -2.7 becomes
    // -2.
    if (!(v > -1e8f)) return -100000000;
    if (!(v < 1e8f)) return 100000000;
    return static_cast<int>(v);
}

} // namespace

// Layers are drawn in index order, so later ones cover earlier ones. A layer that has no image or
// texture is skipped and the rest still drawn.
void CDCBitmap::DrawMotionScaled(int cx, int cy, int cw, int ch, const IDcSprite* sprite, const IDcMotion* motion,
                                 float offsetX, float offsetY, float scale) {
    if (!sprite || !motion) return;
    for (int i = 0; i < motion->LayerCount(); ++i) {
        const DcMotionLayer layer = motion->Layer(i);
        DcImageTexture image;
        if (layer.imageIndex == -1 || !sprite->ImageTexture(layer.imageKind, layer.imageIndex, image) ||
            !image.texture)
            continue;
        const float sx = layer.scaleX * scale, sy = layer.scaleY * scale;
        // The layer's offset is scaled by its own scale as well as the motion's: x = 10 with
        // scaleX = 2 and scale = 0.5 lands 10 pixels from offsetX. Texture coordinates become
        // texels of a 256-texel page, so u = 0.5 is column 128.
        DrawTextureImage(cx, cy, cw, ch, image.texture, image.width, image.height, sx, sy, layer.color,
                         layer.flags != 0, TruncToPixel(layer.x * sx + offsetX), TruncToPixel(layer.y * sy + offsetY),
                         TruncToPixel(image.u * 256), TruncToPixel(image.v * 256));
    }
}

// Walks the destination pixels and looks up the nearest source texel for each, so enlarging leaves
// no holes. (dx, dy) is the image's top-left corner relative to the clip rectangle, and (tx, ty)
// its corner in the texture.
void CDCBitmap::DrawTextureImage(int cx, int cy, int cw, int ch, CTexture* texture, int imageW, int imageH,
                                 float scaleX, float scaleY, uint32_t color, bool mirror, int dx, int dy, int tx,
                                 int ty) {
    if (!texture || !Pixels()) return;
    // The clip rectangle must lie wholly inside the bitmap, or nothing is drawn; the writes below
    // have no other bounds check. Subtracting cx from m_width, instead of adding it to cw, avoids
    // overflow.
    const bool clipInside = cx >= 0 && cy >= 0 && cw >= 0 && ch >= 0 && cx <= m_width && cy <= m_height &&
                            cw <= m_width - cx && ch <= m_height - cy;
    // The negated comparisons also refuse NaN scales, and the steps below divide by these values.
    if (!clipInside || !(scaleX > 0) || !(scaleY > 0) || color == 0 || imageW <= 0 || imageH <= 0) return;
    const SurfaceMemory* mem = texture->Memory();
    if (!mem || mem->bytesPerPixel != 2) return;
    texture->Lock();

    // The tint's alpha is multiplied into the channel factors once here. For 0x80FFFFFF each
    // factor is about 0.502 and inverse about 0.498, so a white texel over black gives 128.
    const float a = static_cast<float>(color >> 24) / 255.0f;
    const float redFactor = static_cast<float>((color >> 16) & 255) * a / 255.0f;
    const float greenFactor = static_cast<float>((color >> 8) & 255) * a / 255.0f;
    const float blueFactor = static_cast<float>(color & 255) * a / 255.0f;
    const float inverse = 1.0f - a;
    // Source texels per destination pixel: at scale 2 the step is 0.5, so pixels 0 and 1 take
    // texel 0, and pixels 2 and 3 take texel 1.
    const float stepX = 1.0f / scaleX, stepY = 1.0f / scaleY;
    const int64_t pitch = mem->pitch / 2;
    const int64_t texels = pitch * mem->height;
    const int64_t origin = static_cast<int64_t>(ty) * pitch + tx;

    // Only the columns and rows inside the clip rectangle are visited.
    const double cols = std::floor(static_cast<double>(imageW) * scaleX);
    const double rows = std::floor(static_cast<double>(imageH) * scaleY);
    const int64_t firstI = std::max<int64_t>(0, -static_cast<int64_t>(dx));
    // An image 10 wide at scale 1.5 covers 15 columns; with dx = 8 in a clip 20 wide, the loop
    // ends at 12. The 1e9 cap keeps a huge scale within what the integer conversion can hold.
    const int64_t endI = std::min<int64_t>(static_cast<int64_t>(std::min(cols, 1e9)), static_cast<int64_t>(cw) - dx);
    const int64_t firstJ = std::max<int64_t>(0, -static_cast<int64_t>(dy));
    const int64_t endJ = std::min<int64_t>(static_cast<int64_t>(std::min(rows, 1e9)), static_cast<int64_t>(ch) - dy);
    for (int64_t j = firstJ; j < endJ; ++j) {
        const int64_t srcRow = static_cast<int64_t>(static_cast<float>(j) * stepY);
        uint32_t* out = m_pixels.data() + static_cast<size_t>(cy + dy + j) * m_width;
        for (int64_t i = firstI; i < endI; ++i) {
            const int64_t col = static_cast<int64_t>(static_cast<float>(i) * stepX);
            const int64_t index = srcRow * pitch + (mirror ? imageW - 1 - col : col);
            // Indices count from the image's own corner, so this rejects texels before its first
            // one or beyond its last row.
            if (index < 0 || index >= pitch * imageH) continue;
            const int64_t at = origin + index;
            if (at < 0 || at >= texels) continue;  // never past the texture's texels
            uint16_t texel;
            std::memcpy(&texel, mem->bits.data() + at * 2, 2);
            TexelRgb c;
            if (!TexelColor(texture->m_pixelKind, texel, c)) continue;
            uint32_t& dst = out[cx + dx + i];
            // Reads the old destination pixel, which is replaced only after all three channels are
            // mixed. The factor never exceeds the tint's alpha, so the sum stays within 8 bits.
            auto mix = [&](int shift, int channel, float factor) {
                const float d = static_cast<float>((dst >> shift) & 255);
                return static_cast<uint32_t>(static_cast<float>(channel) * factor + d * inverse) << shift;
            };
            dst = 0xFF000000u | mix(16, c.red, redFactor) | mix(8, c.green, greenFactor) | mix(0, c.blue, blueFactor);
        }
    }
    texture->Unlock();
}
