#pragma once
// A window's drawing target: a CPU buffer of 0xAARRGGBB pixels (top-down
// rows). Putting it on screen uploads it into textures of at most 256 x 256,
// only when something marked it dirty since the last upload.
#include "render/dc.h"
#include "render/dc_motion.h"
#include "platform/core/zeroed_memory.h"

#include <memory>
#include <vector>

class CDCBitmap : public CDC {
public:
    CDCBitmap(int width, int height);
    ~CDCBitmap() override;

    // New pixels of w x h (zero-filled; none when the size is not positive or
    // the memory cannot be had); drops the upload textures.
    void CreateDIB(int width, int height);

    void Resize(int width, int height) override;
    // Takes the size w x h in the pixels already held when they are enough,
    // filled with the colour key as a new surface is (the upload tiles stay
    // only when the size does); false, and nothing changed, when they are
    // not. Pixels held past the new size are out of bounds as if they were
    // not there.
    bool Reshape(int width, int height);
    bool GetDC(DcTextTarget& out) override;
    void ReleaseDC(const DcTextTarget& dc) override;
    void PutPixels(int x, int y, int w, int h, const uint32_t* pixels, bool skipMagenta) override;
    void PutPixelsStretch(int x, int y, int sw, int sh, int dw, int dh, const uint32_t* pixels, bool flag) override;
    void CopyDC(int x, int y, int w, int h, CDC* source) override;
    void DrawMotion(int x, int y, const IDcSprite* sprite, const IDcMotion* motion, const uint32_t* palette) override;
    void CopyDCScaled(int x, int y, CTexture* texture, int sx, int sy, int w, int h, bool mirror, int bw,
                      int bh) override;
    void FillRect(const SurfaceRect* rect, uint32_t color) override;
    void DrawToScreen(int x, int y, int w, int h, uint32_t color) override;
    void DrawTextureImage(int cx, int cy, int cw, int ch, CTexture* texture, int imageW, int imageH, float scaleX,
                          float scaleY, uint32_t color, bool mirror, int dx, int dy, int tx, int ty) override;
    void DrawMotionScaled(int cx, int cy, int cw, int ch, const IDcSprite* sprite, const IDcMotion* motion,
                          float offsetX, float offsetY, float scale) override;

    // Uploads the pixels into the tiles when dirty (made on first need).
    void UploadToTextures();

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    uint32_t* Pixels() { return m_pixels.empty() ? nullptr : m_pixels.data(); }
    const uint32_t* Pixels() const { return m_pixels.empty() ? nullptr : m_pixels.data(); }
    bool IsDirty() const { return m_dirty; }
    const std::vector<std::unique_ptr<CTexture>>& Tiles() const { return m_tiles; }

private:
    DcPixels View() { return {Pixels(), m_width, m_height}; }

    int m_width = 0, m_height = 0;
    platform::ZeroedArray<uint32_t> m_pixels;  // empty when there are none
    bool m_dirty = false;
    std::vector<std::unique_ptr<CTexture>> m_tiles;
};

// A new w x h bitmap filled with the colour key (how every window surface is made).
CDCBitmap* CreateDCBitmap(int width, int height);
