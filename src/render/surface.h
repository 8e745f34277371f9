#pragma once
// Surfaces: blocks of pixels in memory that the client uploads into, fills,
// and draws onto the render target. CSurface holds display-format (32-bit
// 0x00RRGGBB) pixels with magenta as its colour key; CTexture (texture.h)
// holds texels of one pixel kind and is drawn as a screen quad.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/zeroed_memory.h"

struct SurfaceRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return left >= right || top >= bottom; }
};

// The part of r inside a width x height surface (possibly empty).
SurfaceRect ClipRect(const SurfaceRect& r, int width, int height);
// The smallest rectangle holding both; an empty one adds nothing.
SurfaceRect UnionRect(const SurfaceRect& a, const SurfaceRect& b);

// The pixel memory behind a surface or texture. It starts zeroed without
// being written (platform/core/zeroed_memory.h): the renderer makes dozens of
// large textures at once that may stay unused for long.
struct SurfaceMemory {
    int width = 0, height = 0;
    int bytesPerPixel = 4;
    int pitch = 0;  // bytes per row
    platform::ZeroedBytes bits;

    SurfaceMemory(int w, int h, int bpp) : width(w), height(h), bytesPerPixel(bpp), pitch(w * bpp),
        bits(static_cast<size_t>(w) * h * bpp) {}
    uint8_t* Row(int y) { return bits.data() + static_cast<size_t>(pitch) * y; }
    const uint8_t* Row(int y) const { return bits.data() + static_cast<size_t>(pitch) * y; }
};

class CSurface {
public:
    CSurface() = default;
    CSurface(int width, int height);
    // Adopts existing pixel memory (may be null).
    CSurface(int width, int height, std::unique_ptr<SurfaceMemory> surface);
    virtual ~CSurface();
    CSurface(const CSurface&) = delete;
    CSurface& operator=(const CSurface&) = delete;

    bool CreateSurface(int width, int height);

    // Uploads w x h ARGB pixels at (x, y); pitch in pixels, 0 for w.
    virtual void Update(int x, int y, int w, int h, const uint32_t* pixels, bool flag, int pitch);
    // Fills the rectangle (the whole surface for null); colour 0xAABBGGRR.
    virtual void ClearSurface(const SurfaceRect* rect, uint32_t color);
    virtual void DrawSurface(int x, int y, int w, int h, uint32_t color);
    virtual void DrawSurfaceStretch(int x, int y, int w, int h);

    SurfaceMemory* Memory() { return m_surface.get(); }
    const SurfaceMemory* Memory() const { return m_surface.get(); }

    int m_width = 0, m_height = 0;

protected:
    std::unique_ptr<SurfaceMemory> m_surface;
};

// A screen-sized surface that stretches an image of any size over itself.
class CSurfaceWallpaper : public CSurface {
public:
    CSurfaceWallpaper(int width, int height);
    void Update(int x, int y, int w, int h, const uint32_t* pixels, bool flag, int pitch) override;
};

// Nearest-texel stretch of a block of 32-bit pixels (pitches in pixels).
void StretchPixels(const uint32_t* src, int srcW, int srcH, int srcPitch, uint32_t* dst, int dstW, int dstH,
                   int dstPitch);
