#pragma once
// A drawing target over a display-format surface (32-bit 0x00RRGGBB pixels
// with magenta as the colour key). The renderer opens one over the read-back
// of its render target for the length of a text call (RenderTargetDC).
#include "render/dc.h"

#include <memory>

class CRenderer;

class CDCSurface : public CDC {
public:
    // Wraps the given pixel memory (may be null), owned from now on.
    CDCSurface(int width, int height, std::unique_ptr<SurfaceMemory> memory);

    void Resize(int width, int height) override;
    bool GetDC(DcTextTarget& out) override;
    void ReleaseDC(const DcTextTarget& dc) override;
    void PutPixels(int x, int y, int w, int h, const uint32_t* pixels, bool skipMagenta) override;
    // Not scaled: the sw x sh block is written as it is.
    void PutPixelsStretch(int x, int y, int sw, int sh, int dw, int dh, const uint32_t* pixels, bool flag) override;
    void CopyDC(int x, int y, int w, int h, CDC* source) override;
    void DrawMotion(int x, int y, const IDcSprite* sprite, const IDcMotion* motion, const uint32_t* palette) override;
    // A1R5G5B5 textures only.
    void CopyDCScaled(int x, int y, CTexture* texture, int sx, int sy, int w, int h, bool mirror, int bw,
                      int bh) override;
    void FillRect(const SurfaceRect* rect, uint32_t color) override;
    void DrawToScreen(int x, int y, int w, int h, uint32_t color) override;
    void DrawTextureImage(int cx, int cy, int cw, int ch, CTexture* texture, int imageW, int imageH, float scaleX,
                          float scaleY, uint32_t color, bool mirror, int dx, int dy, int tx, int ty) override;
    void DrawMotionScaled(int cx, int cy, int cw, int ch, const IDcSprite* sprite, const IDcMotion* motion,
                          float offsetX, float offsetY, float scale) override;

    CSurface& Surface() { return m_surface; }

private:
    CSurface m_surface;
};

// The render target as a drawing target: opening reads it back, closing
// writes what was drawn back onto it.
class RenderTargetDC {
public:
    explicit RenderTargetDC(CRenderer& renderer);
    ~RenderTargetDC();
    RenderTargetDC(const RenderTargetDC&) = delete;
    RenderTargetDC& operator=(const RenderTargetDC&) = delete;

    // Null when the render target could not be read.
    CDCSurface* Target() { return m_dc.get(); }

private:
    CRenderer& m_renderer;
    std::unique_ptr<CDCSurface> m_dc;
};

// A rectangle of the render target as a drawing target: only its pixels are
// read back when it opens and written when it closes, so a few words of
// text cost a few rows, not the whole screen. The DC's (0, 0) is the
// target's (Left(), Top()). The rectangle is clamped to the target;
// Target() is null when nothing of it is left or it could not be read.
class RenderTargetAreaDC {
public:
    RenderTargetAreaDC(CRenderer& renderer, int x, int y, int w, int h);
    ~RenderTargetAreaDC();
    RenderTargetAreaDC(const RenderTargetAreaDC&) = delete;
    RenderTargetAreaDC& operator=(const RenderTargetAreaDC&) = delete;

    CDCSurface* Target() { return m_dc.get(); }
    int Left() const { return m_left; }
    int Top() const { return m_top; }

private:
    CRenderer& m_renderer;
    std::unique_ptr<CDCSurface> m_dc;
    int m_left = 0, m_top = 0;
};
