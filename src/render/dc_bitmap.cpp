#include "render/dc_bitmap.h"

#include "render/dc_blit.h"
#include "files/pixel_kind.h"
#include "render/tex_mgr.h"
#include "render/texture.h"
#include "platform/core/address_marks.h"

#include <algorithm>
#include <cstring>
#include <new>

// The pixel loops decide nothing per pixel that an input steers: fuzzing
// builds leave them out of the comparison tracing, a call per pixel that
// would otherwise be most of a window's drawing.
#if defined(__clang__)
#define QV_PIXEL_LOOP __attribute__((no_sanitize("coverage")))
#else
#define QV_PIXEL_LOOP
#endif

namespace {

constexpr int kTileSize = 256;

// Marks the pixels of a block past its first `used` as out of bounds for the
// address checker, so that a reshaped surface is held to its size as a new
// one would be.
void MarkUnused(platform::ZeroedArray<uint32_t>& pixels, size_t used) {
    platform::MarkInBounds(pixels.data(), pixels.size() * sizeof(uint32_t));
    platform::MarkOutOfBounds(pixels.data() + used, (pixels.size() - used) * sizeof(uint32_t));
}

} // namespace

CDCBitmap* CreateDCBitmap(int width, int height) {
    auto* bitmap = new CDCBitmap(width, height);
    bitmap->FillRect(nullptr, kDcColorKey);
    return bitmap;
}

CDCBitmap::CDCBitmap(int width, int height) { CreateDIB(width, height); }

CDCBitmap::~CDCBitmap() = default;

void CDCBitmap::CreateDIB(int width, int height) {
    m_width = width;
    m_height = height;
    m_dirty = true;
    m_tiles.clear();
    m_pixels = {};
    if (width <= 0 || height <= 0) return;
    try {
        m_pixels = platform::ZeroedArray<uint32_t>(static_cast<size_t>(width) * static_cast<size_t>(height));
    } catch (const std::bad_alloc&) {
        m_pixels = {};
    }
}

bool CDCBitmap::Reshape(int width, int height) {
    if (width <= 0 || height <= 0 || m_pixels.empty()) return false;
    const size_t used = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (used > m_pixels.size()) return false;
    if (width != m_width || height != m_height) m_tiles.clear();
    m_width = width;
    m_height = height;
    MarkUnused(m_pixels, used);
    FillRect(nullptr, kDcColorKey);
    return true;
}

void CDCBitmap::Resize(int width, int height) {
    if (width > m_width || height > m_height) CreateDIB(width, height);
}

bool CDCBitmap::GetDC(DcTextTarget& out) {
    m_dirty = true;
    out = {Pixels(), m_width, m_height, m_width};
    // Without pixels there is nothing to draw text into.
    return out.pixels != nullptr;
}

void CDCBitmap::ReleaseDC(const DcTextTarget& dc) { (void)dc; }

QV_PIXEL_LOOP void CDCBitmap::PutPixels(int x, int y, int w, int h, const uint32_t* pixels, bool skipMagenta) {
    if (!Pixels() || !pixels) return;
    m_dirty = true;
    const int firstCol = std::max(0, -x), endCol = std::min(w, m_width - x);
    for (int r = std::max(0, -y); r < h && y + r < m_height; ++r) {
        const uint32_t* in = pixels + static_cast<size_t>(r) * w;
        uint32_t* out = m_pixels.data() + static_cast<size_t>(y + r) * m_width;
        for (int c = firstCol; c < endCol; ++c)
            if (!skipMagenta || in[c] != kDcColorKey) out[x + c] = in[c];
    }
}

void CDCBitmap::PutPixelsStretch(int x, int y, int sw, int sh, int dw, int dh, const uint32_t* pixels, bool flag) {
    (void)flag;
    if (!Pixels() || !pixels) return;
    m_dirty = true;
    StretchArgb(View(), x, y, sw, sh, dw, dh, pixels);
}

QV_PIXEL_LOOP void CDCBitmap::CopyDC(int x, int y, int w, int h, CDC* source) {
    auto* src = dynamic_cast<CDCBitmap*>(source);
    // A child placed at a negative position is not copied at all.
    if (!Pixels() || !src || !src->Pixels() || x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    w = std::min({w, m_width - x, src->m_width});
    h = std::min({h, m_height - y, src->m_height});
    m_dirty = true;
    // Every pixel of the row is written, the key ones with what they cover:
    // a row is copied whole, several pixels at a time.
    for (int r = 0; r < h; ++r) {
        const uint32_t* in = src->m_pixels.data() + static_cast<size_t>(r) * src->m_width;
        uint32_t* out = m_pixels.data() + static_cast<size_t>(y + r) * m_width + x;
        for (int c = 0; c < w; ++c) out[c] = in[c] != kDcColorKey ? in[c] : out[c];
    }
}

void CDCBitmap::DrawMotion(int x, int y, const IDcSprite* sprite, const IDcMotion* motion, const uint32_t* palette) {
    if (!Pixels() || !sprite || !motion || !palette) return;
    for (int i = 0; i < motion->LayerCount(); ++i) {
        const DcMotionLayer layer = motion->Layer(i);
        if (layer.imageIndex == -1 || layer.imageKind != 0) continue;  // true-colour images are not drawn here
        DcPaletteImage image;
        if (!sprite->PaletteImage(layer.imageIndex, image)) continue;
        DrawPaletteImage(View(), x, y, image, palette, layer.flags != 0);
    }
}

void CDCBitmap::CopyDCScaled(int x, int y, CTexture* texture, int sx, int sy, int w, int h, bool mirror, int bw,
                             int bh) {
    if (!texture || !Pixels() || y < 0 || !texture->Memory()) return;
    m_dirty = true;
    texture->Lock();
    if (texture->m_pixelKind == kPixelArgb4444) {
        ForEachTexelBlock(View(), x, y, *texture, sx, sy, w, h, mirror, bw, bh, [](uint32_t& dst, uint16_t t) {
            const int nibble = t >> 12;
            if (nibble == 0) return;
            float a = static_cast<float>(nibble) * 0.06666667f;
            if (a > 0.97f) a = 1.0f;
            const TexelRgb c = Rgb444(t);
            auto mix = [&](int shift, int channel) {
                const float d = static_cast<float>((dst >> shift) & 255);
                return static_cast<uint32_t>(d * (1.0f - a) + static_cast<float>(channel) * a) << shift;
            };
            dst = mix(16, c.red) | mix(8, c.green) | mix(0, c.blue);
        });
    } else if (texture->m_pixelKind == kPixelArgb1555) {
        ForEachTexelBlock(View(), x, y, *texture, sx, sy, w, h, mirror, bw, bh, [](uint32_t& dst, uint16_t t) {
            if (!(t & 0x8000)) return;
            const TexelRgb c = Rgb555(t);
            dst = 0xFF000000u | static_cast<uint32_t>(c.red) << 16 | static_cast<uint32_t>(c.green) << 8 |
                  static_cast<uint32_t>(c.blue);
        });
    }
    texture->Unlock();
}

QV_PIXEL_LOOP void CDCBitmap::FillRect(const SurfaceRect* rect, uint32_t color) {
    if (!Pixels()) return;
    m_dirty = true;
    const uint32_t argb = (color & 0xFF00FF00u) | (color & 255) << 16 | ((color >> 16) & 255);
    const SurfaceRect r = ClipRect(rect ? *rect : SurfaceRect{0, 0, m_width, m_height}, m_width, m_height);
    if (r.Empty()) return;
    // The first row pixel by pixel, the others copied from it.
    uint32_t* first = m_pixels.data() + static_cast<size_t>(r.top) * m_width + r.left;
    std::fill(first, first + (r.right - r.left), argb);
    const size_t rowBytes = static_cast<size_t>(r.right - r.left) * sizeof(uint32_t);
    for (int row = r.top + 1; row < r.bottom; ++row)
        std::memcpy(m_pixels.data() + static_cast<size_t>(row) * m_width + r.left, first, rowBytes);
}

void CDCBitmap::UploadToTextures() {
    if (!m_dirty || !Pixels()) return;
    if (m_tiles.empty() && g_texMgr) {
        for (int ty = 0; ty < m_height; ty += kTileSize)
            for (int tx = 0; tx < m_width; tx += kTileSize)
                m_tiles.emplace_back(g_texMgr->CreateTexture(std::min(m_width - tx, kTileSize),
                                                             std::min(m_height - ty, kTileSize), kPixelArgb1555,
                                                             nullptr));
    }
    if (m_tiles.empty()) return;  // nothing to upload into yet: stays dirty
    // Text leaves the alpha byte 0: every pixel is shown opaque, the colour
    // key becomes transparent texels.
    uint32_t* const pixels = m_pixels.data();
    std::for_each(pixels, pixels + static_cast<size_t>(m_width) * static_cast<size_t>(m_height),
                  [](uint32_t& p) { p |= 0xFF000000u; });
    size_t next = 0;
    for (int ty = 0; ty < m_height; ty += kTileSize)
        for (int tx = 0; tx < m_width; tx += kTileSize) {
            CTexture& tile = *m_tiles[next++];
            tile.Update(0, 0, std::min(m_width - tx, kTileSize), std::min(m_height - ty, kTileSize),
                        m_pixels.data() + static_cast<size_t>(ty) * m_width + tx, false, m_width);
        }
    m_dirty = false;
}

void CDCBitmap::DrawToScreen(int x, int y, int w, int h, uint32_t color) {
    (void)w;
    (void)h;  // the bitmap is always drawn at its own size
    if (!Pixels()) return;
    UploadToTextures();
    if (m_tiles.empty()) return;
    size_t next = 0;
    for (int ty = 0; ty < m_height; ty += kTileSize)
        for (int tx = 0; tx < m_width; tx += kTileSize)
            m_tiles[next++]->DrawSurface(x + tx, y + ty, std::min(m_width - tx, kTileSize),
                                         std::min(m_height - ty, kTileSize), color);
}
