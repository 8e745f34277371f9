/*
 * Keeps blocks of 32-bit pixels in memory and copies them to the render target through the global
 * device. Update and ClearSurface pack incoming colours with the device's channel losses and
 * shifts, so both need a live device, and the draw calls hand the stored pixels to its GPU object.
 * Without memory or a device these calls return quietly. The wallpaper variant first converts an
 * image in a temporary surface, then stretches it over its own memory.
 */
#include "render/surface.h"

#include "render/device.h"

#include <algorithm>
#include <cstring>

void StretchPixels(const uint32_t* src, int srcW, int srcH, int srcPitch, uint32_t* dst, int dstW, int dstH,
                   int dstPitch) {
    if (srcW <= 0 || srcH <= 0 || dstW <= 0 || dstH <= 0) return;
    for (int y = 0; y < dstH; ++y) {
        // The source row is the rounded-down ratio, so the last one stays below srcH: stretching 4
        // rows to 8, y = 5 reads row 2 and y = 7 reads row 3. The product is formed in 64 bits
        // because y * srcH can exceed an int.
        const uint32_t* row = src + static_cast<size_t>(srcPitch) * (static_cast<int64_t>(y) * srcH / dstH);
        uint32_t* out = dst + static_cast<size_t>(dstPitch) * y;
        for (int x = 0; x < dstW; ++x) out[x] = row[static_cast<int64_t>(x) * srcW / dstW];
    }
}

// A rectangle wholly outside comes back with its edges crossed, which Empty() reports, so callers
// test that before using it.
SurfaceRect ClipRect(const SurfaceRect& r, int width, int height) {
    return {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, width), std::min(r.bottom, height)};
}

SurfaceRect UnionRect(const SurfaceRect& a, const SurfaceRect& b) {
    // An empty rectangle must be dropped first, or its corner coordinates would still enlarge the
    // result.
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

CSurface::CSurface(int width, int height) { CreateSurface(width, height); }

CSurface::CSurface(int width, int height, std::unique_ptr<SurfaceMemory> surface)
    : m_width(width), m_height(height), m_surface(std::move(surface)) {}

CSurface::~CSurface() = default;

bool CSurface::CreateSurface(int width, int height) {
    // Sizes round up to a multiple of four: 5 becomes 8, 8 stays 8, and zero or negative becomes
    // 0. The old memory is released even when the new size is empty, and the members then hold
    // that size with no memory behind it.
    m_width = (std::max(width, 0) + 3) & ~3;
    m_height = (std::max(height, 0) + 3) & ~3;
    m_surface.reset();
    if (m_width == 0 || m_height == 0) return false;
    m_surface = std::make_unique<SurfaceMemory>(m_width, m_height, 4);
    return true;
}

void CSurface::Update(int x, int y, int w, int h, const uint32_t* pixels, bool flag, int pitch) {
    (void)flag;
    // Surfaces are written in the device's display format: without a device
    // (outside the render system's life) there is nothing to write for.
    if (!m_surface || !g_3dDevice || w <= 0 || h <= 0 || !pixels) return;
    if (pitch == 0) pitch = w;
    const C3dDevice& dev = *g_3dDevice;
    const bool convert = dev.m_displayBits == 16;
    // The key is compared after packing, so at 16 bits a colour that loses its difference from
    // magenta in the dropped low bits is skipped too, leaving the old pixel in place.
    const uint32_t magenta = dev.PackColor(255, 0, 255);
    // Only the part inside the surface is written.
    for (int r = std::max(0, -y); r < h && y + r < m_surface->height; ++r) {
        uint32_t* out = reinterpret_cast<uint32_t*>(m_surface->Row(y + r));
        const uint32_t* in = pixels + static_cast<size_t>(pitch) * r;
        for (int c = std::max(0, -x); c < w && x + c < m_surface->width; ++c) {
            uint32_t p = in[c];
            if (convert) {
                // Each channel drops its low bits, then moves to its place. With a loss of 3 and a
                // shift of 11, red 255 becomes 31 << 11 = 63488.
                p = (((p >> 16) & 255) >> dev.m_lossR << dev.m_shiftR) + (((p >> 8) & 255) >> dev.m_lossG << dev.m_shiftG) +
                    ((p & 255) >> dev.m_lossB << dev.m_shiftB);
                if (p == magenta) continue;
            }
            out[x + c] = p;
        }
    }
}

void CSurface::ClearSurface(const SurfaceRect* rect, uint32_t color) {
    if (!m_surface || !g_3dDevice) return;
    const C3dDevice& dev = *g_3dDevice;
    // Red is the low byte here, the reverse of Update's pixel order, and the alpha byte is
    // dropped.
    const uint32_t packed = ((color & 255) >> dev.m_lossR << dev.m_shiftR) +
                            (((color >> 8) & 255) >> dev.m_lossG << dev.m_shiftG) +
                            (((color >> 16) & 255) >> dev.m_lossB << dev.m_shiftB);
    const SurfaceRect whole{0, 0, m_surface->width, m_surface->height};
    const SurfaceRect r = ClipRect(rect ? *rect : whole, whole.right, whole.bottom);
    if (r.Empty()) return;
    for (int y = r.top; y < r.bottom; ++y) {
        uint32_t* out = reinterpret_cast<uint32_t*>(m_surface->Row(y));
        std::fill(out + r.left, out + r.right, packed);
    }
}

void CSurface::DrawSurface(int x, int y, int w, int h, uint32_t color) {
    (void)color;
    if (!m_surface || !g_3dDevice || !g_3dDevice->Gpu()) return;
    const C3dDevice& dev = *g_3dDevice;
    // The right and bottom edges are cut while x and y may still be negative, so w and h remain
    // measured from the surface's own corner. With x = -10 and w = 64, srcLeft becomes 10 and 54
    // columns are left to copy. Moving x to 0 first would cut at the wrong column.
    if (x + w > dev.m_width) w = dev.m_width - x;
    if (y + h > dev.m_height) h = dev.m_height - y;
    int srcLeft = 0, srcTop = 0;
    if (x < 0) {
        srcLeft = -x;
        x = 0;
    }
    if (y < 0) {
        srcTop = -y;
        y = 0;
    }
    if (srcLeft >= w || srcTop >= h) return;
    // The source rectangle (srcLeft, srcTop, w, h) lands at (x, y), its
    // magenta pixels keyed out; it never reaches past the surface.
    const int cw = std::min(w, m_surface->width) - srcLeft;
    const int ch = std::min(h, m_surface->height) - srcTop;
    if (cw <= 0 || ch <= 0) return;
    const uint32_t* src = reinterpret_cast<const uint32_t*>(m_surface->Row(srcTop)) + srcLeft;
    g_3dDevice->Gpu()->WritePixels(x, y, cw, ch, src, m_surface->width, true);
}

void CSurface::DrawSurfaceStretch(int x, int y, int w, int h) {
    (void)x;
    (void)y;
    if (!m_surface || !g_3dDevice || !g_3dDevice->Gpu() || w <= 0 || h <= 0) return;
    // The whole surface is scaled into a temporary block first, as WritePixels is given pixels
    // already at their final size.
    std::vector<uint32_t> scaled(static_cast<size_t>(w) * h);
    StretchPixels(reinterpret_cast<const uint32_t*>(m_surface->bits.data()), m_surface->width, m_surface->height,
                  m_surface->width, scaled.data(), w, h, w);
    g_3dDevice->Gpu()->WritePixels(0, 0, w, h, scaled.data(), w, false);
}

CSurfaceWallpaper::CSurfaceWallpaper(int width, int height) : CSurface(width, height) {}

void CSurfaceWallpaper::Update(int x, int y, int w, int h, const uint32_t* pixels, bool flag, int pitch) {
    (void)x;
    (void)y;
    (void)flag;
    (void)pitch;
    if (!m_surface || w <= 0 || h <= 0 || !pixels) return;
    // The temporary surface rounds its size up to a multiple of four, so the stretch below must
    // use its members for size and pitch, not w and h. The input rows must follow each other
    // without gaps, since pitch is not used.
    CSurface temp(w, h);
    temp.Update(0, 0, w, h, pixels, false, 0);
    if (!temp.Memory()) return;
    StretchPixels(reinterpret_cast<const uint32_t*>(temp.Memory()->bits.data()), temp.m_width, temp.m_height,
                  temp.m_width, reinterpret_cast<uint32_t*>(m_surface->bits.data()), m_surface->width,
                  m_surface->height, m_surface->width);
}
