#pragma once
// 2D drawing targets: something text can be drawn into, that takes blocks of
// ARGB pixels, sprite motions and texture images, and that is finally put on
// screen. CDCBitmap (dc_bitmap.h) is a window's pixel buffer, CDCSurface
// (dc_surface.h) wraps a display-format surface such as the render target.
#include "render/surface.h"

#include <cstdint>

class CTexture;
class IDcSprite;
class IDcMotion;

// What a target lends for text drawing: its pixels (0xAARRGGBB words, top-down
// rows of pitch words). The text drawer writes into it between GetDC and
// ReleaseDC.
struct DcTextTarget {
    uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int pitch = 0;  // in pixels
};

// The transparent colour of the bitmap targets.
constexpr uint32_t kDcColorKey = 0xFFFF00FF;

class CDC {
public:
    virtual ~CDC() = default;

    virtual void Resize(int width, int height) = 0;
    virtual bool GetDC(DcTextTarget& out) = 0;
    virtual void ReleaseDC(const DcTextTarget& dc) = 0;
    // A w x h block of ARGB pixels at (x, y); with skipMagenta, kDcColorKey
    // pixels leave the target as it is.
    virtual void PutPixels(int x, int y, int w, int h, const uint32_t* pixels, bool skipMagenta) = 0;
    // An sw x sh block scaled to dw x dh at (x, y).
    virtual void PutPixelsStretch(int x, int y, int sw, int sh, int dw, int dh, const uint32_t* pixels,
                                  bool flag) = 0;
    // The top-left w x h pixels of a target of the same class, at (x, y).
    virtual void CopyDC(int x, int y, int w, int h, CDC* source) = 0;
    // Every layer of a motion, centred on (x, y), through a palette of 256
    // A1R5G5B5 words.
    virtual void DrawMotion(int x, int y, const IDcSprite* sprite, const IDcMotion* motion,
                            const uint32_t* palette) = 0;
    // The texels (sx, sy, w, h) of a 16-bit texture, each as a bw x bh block.
    virtual void CopyDCScaled(int x, int y, CTexture* texture, int sx, int sy, int w, int h, bool mirror, int bw,
                              int bh) = 0;
    // The rectangle (right and bottom exclusive; null: everything) in a
    // colour given as 0xAABBGGRR.
    virtual void FillRect(const SurfaceRect* rect, uint32_t color) = 0;
    virtual void DrawToScreen(int x, int y, int w, int h, uint32_t color) = 0;
    // An image of a texture at (tx, ty), scaled, tinted and optionally
    // mirrored, at (dx, dy) inside the clip rectangle (cx, cy, cw, ch).
    virtual void DrawTextureImage(int cx, int cy, int cw, int ch, CTexture* texture, int imageW, int imageH,
                                  float scaleX, float scaleY, uint32_t color, bool mirror, int dx, int dy, int tx,
                                  int ty) = 0;
    // Every layer of a motion at its own offset, scale and tint, times the
    // given scale, from (offsetX, offsetY), inside the clip rectangle.
    virtual void DrawMotionScaled(int cx, int cy, int cw, int ch, const IDcSprite* sprite, const IDcMotion* motion,
                                  float offsetX, float offsetY, float scale) = 0;
};
