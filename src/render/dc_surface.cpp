/*
 * Draws text, pixel blocks and textures straight into the memory of a 32-bit surface, and lends
 * the renderer's target out as such a surface. Direct drawing goes through a raw pixel view taken
 * afresh for each call, so nothing is drawn when the surface has no 32-bit memory. The two render
 * target holders copy pixels in when constructed and copy the result back when destroyed. In
 * between, the drawing exists only in the copy, so a holder must end before its text can appear on
 * the target.
 */
#include "render/dc_surface.h"

#include "render/dc_blit.h"
#include "files/pixel_kind.h"
#include "render/device.h"
#include "render/renderer.h"
#include "render/texture.h"

#include <algorithm>
#include <cstring>

namespace {

// The view borrows the surface's memory and must not outlive it. Null memory or another pixel size
// gives a view with null pixels, which callers test before drawing.
DcPixels ViewOf(SurfaceMemory* mem) {
    if (!mem || mem->bytesPerPixel != 4) return {};
    return {reinterpret_cast<uint32_t*>(mem->bits.data()), mem->width, mem->height};
}

// Without a device the fixed value stands in. It equals what PackColor gives with the layout set
// by C3dDevice::Open: 255 << 16 plus 255, or 0x00FF00FF.
uint32_t DisplayColorKey() { return g_3dDevice ? g_3dDevice->PackColor(255, 0, 255) : 0x00FF00FF; }

} // namespace

CDCSurface::CDCSurface(int width, int height, std::unique_ptr<SurfaceMemory> memory)
    : m_surface(width, height, std::move(memory)) {}

// Grows only: a request that fits in both directions keeps the present surface and its pixels.
void CDCSurface::Resize(int width, int height) {
    if (width > m_surface.m_width || height > m_surface.m_height) m_surface.CreateSurface(width, height);
}

bool CDCSurface::GetDC(DcTextTarget& out) {
    const DcPixels view = ViewOf(m_surface.Memory());
    if (!view.pixels) return false;
    out = {view.pixels, view.width, view.height, view.width};
    return true;
}

// Nothing to copy back, because GetDC hands out the surface's own pixels.
void CDCSurface::ReleaseDC(const DcTextTarget& dc) { (void)dc; }

void CDCSurface::PutPixels(int x, int y, int w, int h, const uint32_t* pixels, bool skipMagenta) {
    m_surface.Update(x, y, w, h, pixels, skipMagenta, 0);
}

void CDCSurface::PutPixelsStretch(int x, int y, int sw, int sh, int dw, int dh, const uint32_t* pixels, bool flag) {
    (void)dw;
    (void)dh;
    m_surface.Update(x, y, sw, sh, pixels, flag, 0);
}

void CDCSurface::CopyDC(int x, int y, int w, int h, CDC* source) {
    // A null source, or a CDC of another class, ends up as an empty view and nothing is copied.
    auto* src = dynamic_cast<CDCSurface*>(source);
    const DcPixels out = ViewOf(m_surface.Memory());
    const DcPixels in = src ? ViewOf(src->m_surface.Memory()) : DcPixels{};
    if (!out.pixels || !in.pixels) return;
    // The source's top-left w x h, its colour-key pixels left out.
    const uint32_t key = DisplayColorKey();
    w = std::min(w, in.width);
    h = std::min(h, in.height);
    // Starting at -y and -x skips the source pixels that would land above or left of the target.
    // With x = -3 and w = 10, columns 3 to 9 are copied to 0 to 6.
    for (int r = std::max(0, -y); r < h && y + r < out.height; ++r)
        for (int c = std::max(0, -x); c < w && x + c < out.width; ++c) {
            const uint32_t p = in.pixels[static_cast<size_t>(r) * in.width + c];
            if (p != key) out.pixels[static_cast<size_t>(y + r) * out.width + x + c] = p;
        }
}

void CDCSurface::CopyDCScaled(int x, int y, CTexture* texture, int sx, int sy, int w, int h, bool mirror, int bw,
                              int bh) {
    const DcPixels out = ViewOf(m_surface.Memory());
    // A negative y draws nothing at all, while a negative x is left to ForEachTexelBlock to clip.
    if (!texture || !out.pixels || y < 0 || !texture->Memory() || !g_3dDevice) return;
    if (texture->m_pixelKind != kPixelArgb1555) return;
    const C3dDevice& dev = *g_3dDevice;
    texture->Lock();
    ForEachTexelBlock(out, x, y, *texture, sx, sy, w, h, mirror, bw, bh, [&dev](uint32_t& dst, uint16_t t) {
        // Bit 15 is the texel's alpha; where it is clear the destination keeps its pixel.
        if (!(t & 0x8000)) return;
        const TexelRgb c = Rgb555(t);
        dst = dev.PackColor(c.red, c.green, c.blue);
    });
    texture->Unlock();
}

void CDCSurface::FillRect(const SurfaceRect* rect, uint32_t color) { m_surface.ClearSurface(rect, color); }

void CDCSurface::DrawToScreen(int x, int y, int w, int h, uint32_t color) { m_surface.DrawSurface(x, y, w, h, color); }

// Sprites and texture images are drawn only into bitmap targets.
void CDCSurface::DrawMotion(int, int, const IDcSprite*, const IDcMotion*, const uint32_t*) {}

void CDCSurface::DrawTextureImage(int, int, int, int, CTexture*, int, int, float, float, uint32_t, bool, int, int, int,
                                  int) {}

void CDCSurface::DrawMotionScaled(int, int, int, int, const IDcSprite*, const IDcMotion*, float, float, float) {}

// A failed lock leaves m_dc null, which also tells the destructor that there is nothing to unlock.
// Otherwise the lock is held for the life of this object.
RenderTargetDC::RenderTargetDC(CRenderer& renderer) : m_renderer(renderer) {
    if (!renderer.LockRenderTarget()) return;
    const int w = renderer.m_device->m_width, h = renderer.m_device->m_height;
    auto memory = std::make_unique<SurfaceMemory>(w, h, 4);
    // Copied row by row, since the back buffer has a pitch of its own.
    for (int y = 0; y < h; ++y)
        std::memcpy(memory->Row(y), renderer.m_backBufferPixels + static_cast<size_t>(y) * renderer.m_backBufferPitch,
                    static_cast<size_t>(w) * 4);
    m_dc = std::make_unique<CDCSurface>(w, h, std::move(memory));
}

RenderTargetDC::~RenderTargetDC() {
    if (!m_dc) return;
    const SurfaceMemory* memory = m_dc->Surface().Memory();
    // The rows go back while the lock is still held; the unlock follows even if there was nothing
    // to copy.
    if (memory && m_renderer.m_backBufferPixels)
        for (int y = 0; y < memory->height; ++y)
            std::memcpy(m_renderer.m_backBufferPixels + static_cast<size_t>(y) * m_renderer.m_backBufferPitch,
                        memory->Row(y), static_cast<size_t>(memory->width) * 4);
    m_renderer.UnlockRenderTarget(true);
}

RenderTargetAreaDC::RenderTargetAreaDC(CRenderer& renderer, int x, int y, int w, int h) : m_renderer(renderer) {
    if (!renderer.m_device || !renderer.m_device->Gpu()) return;
    // The right and bottom edges come from the unclamped x and y, so cutting off the left part
    // also narrows the area. With x = -5 and w = 20 the area is columns 0 to 14, 15 wide.
    const int right = std::min(x + w, renderer.m_device->m_width);
    const int bottom = std::min(y + h, renderer.m_device->m_height);
    m_left = std::max(x, 0);
    m_top = std::max(y, 0);
    if (right <= m_left || bottom <= m_top) return;
    const int width = right - m_left, height = bottom - m_top;
    auto memory = std::make_unique<SurfaceMemory>(width, height, 4);
    // On a failed read m_dc stays null, so the destructor does not write unread memory over the
    // target.
    if (!renderer.m_device->Gpu()->ReadPixels(m_left, m_top, width, height,
                                              reinterpret_cast<uint32_t*>(memory->bits.data()), width))
        return;
    m_dc = std::make_unique<CDCSurface>(width, height, std::move(memory));
}

// Writes to the same clamped corner that was read. The row length is passed in pixels, hence the
// pitch in bytes divided by 4.
RenderTargetAreaDC::~RenderTargetAreaDC() {
    if (!m_dc || !m_renderer.m_device || !m_renderer.m_device->Gpu()) return;
    const SurfaceMemory* memory = m_dc->Surface().Memory();
    if (!memory) return;
    m_renderer.m_device->Gpu()->WritePixels(m_left, m_top, memory->width, memory->height,
                                            reinterpret_cast<const uint32_t*>(memory->bits.data()),
                                            memory->pitch / 4, false);
}
