/*
 * Keeps a texture's texels in system memory and tracks which part of them the GPU copy still
 * lacks. The writing methods (WriteRows, ClearSurface, UpdateFromRLE, CopyFrom) change the memory
 * and then mark a rectangle, which TakeChanged hands out once and clears. Creating a surface or a
 * bump map first drops the GPU copy together with any pending change. The draw methods touch no
 * texels: they queue a screen quad that refers to the texture. Most methods do nothing when there
 * is no surface, which is the state after a failed creation.
 */
#include "render/texture.h"

#include "render/device.h"
#include "render/render_hooks.h"
#include "render/render_prim.h"
#include "render/renderer.h"
#include "render/texel_convert.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// "LFC 를 구동할 수 없는 비디오시스템입니다" in the client's code page (949).
const char kNoVideoSystem[] =
    "LFC \xb8\xa6 \xb1\xb8\xb5\xbf\xc7\xd2 \xbc\xf6 \xbe\xf8\xb4\xc2 "
    "\xba\xf1\xb5\xf0\xbf\xc0\xbd\xc3\xbd\xba\xc5\xdb\xc0\xd4\xb4\xcf\xb4\xd9";

// Halves until the value fits: 640 with a limit of 512 gives 320. A limit of 0 ends at 0.
int HalveToFit(int v, int limit) {
    while (v > limit && v > 0) v /= 2;
    return v;
}

// Smallest step s >= 2 with size / s not above limit (1 when it already fits).
int StepToFit(int size, int limit) {
    // A size of 600 with a limit of 256 needs step 3, because 600 / 2 = 300 is still too large and
    // 600 / 3 = 200 fits.
    if (size <= limit) return 1;
    int s = 2;
    while (limit > 0 && size / s > limit) ++s;
    // Without room the step is larger than the size, so size / step is 0 and the caller writes
    // nothing.
    return limit > 0 ? s : size + 1;
}

// Has no bounds check of its own: x and y must lie inside the surface. Surfaces that do not have 4
// bytes a texel take the low 16 bits of v.
void WriteTexel(SurfaceMemory& m, int x, int y, uint32_t v) {
    uint8_t* p = m.Row(y) + static_cast<size_t>(x) * m.bytesPerPixel;
    if (m.bytesPerPixel == 4) {
        std::memcpy(p, &v, 4);
    } else {
        const uint16_t w = static_cast<uint16_t>(v);
        std::memcpy(p, &w, 2);
    }
}

// Sizes follow the device's limits; outside the render system's life there
// is no device and they stay as asked.
void FitToDevice(int& width, int& height) {
    if (g_3dDevice) g_3dDevice->AdjustTextureSize(width, height);
}

} // namespace

CTexture::CTexture(int width, int height, int kind) {
    if (kind == kPixelBumpDuDv) {
        CreateBumpMap(width, height);
        return;
    }
    CreateSurface(width, height, kind);
    // The device may have changed the texture's size, so this records how much of it the picture
    // takes up; DrawSurfaceStretch shows just that part.
    m_imageWidth = HalveToFit(width, m_width);
    m_imageHeight = HalveToFit(height, m_height);
}

CTexture::CTexture(int width, int height, int kind, std::unique_ptr<SurfaceMemory> surface) {
    m_width = width;
    m_height = height;
    m_pixelKind = kind;
    if (kind == kPixelBumpDuDv) {
        // The surface serves only as a height picture here and is freed when the constructor
        // returns; the texture builds its own bump surface from it.
        CreateBumpMapFromSurface(width, height, surface.get());
        return;
    }
    m_surface = std::move(surface);
}

CTexture::~CTexture() { ReleaseGpu(); }

void CTexture::ReleaseGpu() {
    // Without a device its GPU copies are gone already.
    if (m_gpuTexture && g_3dDevice) g_3dDevice->ReleaseGpuTexture(m_gpuTexture, m_gpuGeneration);
    m_gpuTexture = 0;
    // A new GPU copy is made whole at the next bind: no change is pending.
    std::lock_guard<std::mutex> lock(m_changedLock);
    m_changedRect = {};
    m_changed = false;
}

void CTexture::MarkChanged(const SurfaceRect& rect) {
    if (!m_surface) return;
    // Clipped before it is merged, so a rectangle wholly outside the texture leaves no change
    // pending.
    const SurfaceRect r = ClipRect(rect, m_surface->width, m_surface->height);
    if (r.Empty()) return;
    std::lock_guard<std::mutex> lock(m_changedLock);
    // One rectangle stands for all pending changes. Marking columns 0 to 8 and then 24 to 32 of
    // the same rows leaves 0 to 32 pending, with the untouched middle included.
    m_changedRect = UnionRect(m_changedRect, r);
    m_changed = true;
}

bool CTexture::TakeChanged(SurfaceRect& rect) {
    // With nothing pending the answer comes without taking the lock.
    if (!m_changed || !m_surface) return false;
    std::lock_guard<std::mutex> lock(m_changedLock);
    rect = ClipRect(m_changedRect, m_surface->width, m_surface->height);
    // The rectangle and the flag are cleared under the same lock that read them, so a change
    // marked meanwhile is either in this answer or kept for the next.
    m_changedRect = {};
    m_changed = false;
    return !rect.Empty();
}

bool CTexture::CreateSurface(int width, int height, int kind) {
    m_width = width;
    m_height = height;
    m_pixelKind = kind;
    FitToDevice(m_width, m_height);
    // The old GPU copy and the old texels go before the kind is checked, so an unsupported kind
    // leaves the texture without a surface, though with its new size and kind.
    ReleaseGpu();
    m_surface.reset();
    const bool supported = kind == kPixelArgb1555 || kind == kPixelArgb4444 || kind == kPixelRgb565 ||
                           kind == kPixelArgb8888;
    if (!supported) {
        RenderErrorBox("Create Texture::Unsupported pixelformat");
        RenderErrorBox(kNoVideoSystem);  // no texture format fits the kind
        return false;
    }
    m_mipLevels = 1;
    if (g_textureMipFlags[0] != 0 && m_width > 2) {
        // The shorter side decides: 256 x 64 gives 6 levels, as 1 << 6 is the first power that is
        // not below 64.
        int n = 1;
        while ((1 << n) < m_height && (1 << n) < m_width) ++n;
        m_mipLevels = n;
    }
    m_surface = std::make_unique<SurfaceMemory>(m_width, m_height, BytesPerTexelOfKind(kind));
    return true;
}

// Counts users and notes the time of the last use; it does not keep other threads out. Each call
// needs its own Unlock.
void CTexture::Lock() {
    m_lastUse = RenderClock().NowMs();
    ++m_lockCount;
}

void CTexture::Unlock() { --m_lockCount; }

void CTexture::Update(int x, int y, int w, int h, const uint32_t* pixels, bool flag, int pitch) {
    WriteRows(x, y, w, h, h, pixels, flag, pitch);
}

void CTexture::UpdateNew(int w, int h, int rows, const uint32_t* pixels, bool flag) {
    // h still sets the scale while rows says how many source rows pixels really holds, so a partly
    // filled picture keeps its proportions and the texels below it stay as they were.
    WriteRows(0, 0, w, h, std::clamp(rows, 0, h), pixels, flag, 0);
}

void CTexture::WriteRows(int x, int y, int w, int h, int given, const uint32_t* pixels, bool flag, int pitch) {
    // Set before the checks below, so the image size and the flag change even when no texels are
    // written.
    m_imageWidth = HalveToFit(w, m_width);
    m_imageHeight = HalveToFit(h, m_height);
    m_blackIsTransparent = flag;
    if (!m_surface || !pixels || w <= 0 || h <= 0) return;
    // The pitch counts texels, not bytes; 0 means that the rows follow each other without a gap.
    if (pitch == 0) pitch = w;
    SurfaceMemory& mem = *m_surface;
    // A picture larger than the texture is thinned by whole steps, not filtered. At a width of 600
    // in a 256 texture every third texel is taken, giving 200 columns, and a position x of 30
    // becomes 10.
    const int t = StepToFit(w, mem.width), u = StepToFit(h, mem.height);
    const int cols = w / t, rows = h / u;
    if (cols == 0 || rows == 0) return;
    const int left = x / t, top = y / u;
    // Stops before the first source row that was not given, which keeps the reads inside pixels.
    for (int j = 0; j < rows && u * j < given; ++j) {
        const int dy = top + j;
        if (dy < 0 || dy >= mem.height) continue;  // confined to the texture
        const uint32_t* src = pixels + static_cast<size_t>(pitch) * u * j;
        for (int i = 0; i < cols; ++i) {
            const int dx = left + i;
            if (dx < 0 || dx >= mem.width) continue;
            uint32_t v;
            // A texel for which ConvertTexel returns false is left as it was.
            if (ConvertTexel(m_pixelKind, src[static_cast<size_t>(i) * t], flag, v)) WriteTexel(mem, dx, dy, v);
        }
    }
    // Only the written rectangle changed; the smaller levels follow it.
    GenerateMipMaps({left, top, left + cols, top + rows});
}

void CTexture::ClearSurface(const SurfaceRect* rect, uint32_t color) {
    if (!m_surface) return;
    SurfaceMemory& mem = *m_surface;
    // The colour comes as 0xAABBGGRR; it is packed into this texture's kind.
    const uint32_t argb = (color & 0xFF00FF00) | (color & 255) << 16 | ((color >> 16) & 255);
    uint32_t v = 0;
    // When the kind has no conversion the rectangle is cleared to zero bits.
    if (!ConvertTexel(m_pixelKind, argb, false, v)) v = 0;
    const SurfaceRect r = ClipRect(rect ? *rect : SurfaceRect{0, 0, mem.width, mem.height}, mem.width, mem.height);
    if (r.Empty()) return;
    // The first row texel by texel, the others copied from it.
    for (int x = r.left; x < r.right; ++x) WriteTexel(mem, x, r.top, v);
    const size_t rowBytes = static_cast<size_t>(r.right - r.left) * mem.bytesPerPixel;
    const uint8_t* first = mem.Row(r.top) + static_cast<size_t>(r.left) * mem.bytesPerPixel;
    for (int y = r.top + 1; y < r.bottom; ++y)
        std::memcpy(mem.Row(y) + static_cast<size_t>(r.left) * mem.bytesPerPixel, first, rowBytes);
    MarkChanged(r);
}

void CTexture::DrawSurface(int x, int y, int w, int h, uint32_t color) {
    if (!g_renderer) return;
    CRenderQuad* quad = g_renderer->AllocRenderQuad();
    // The quad points at this texture, so the texture has to live until the renderer is done with
    // the quad.
    quad->m_texture = this;
    const float sw = static_cast<float>(m_width), sh = static_cast<float>(m_height);
    const float u0 = g_texelOffsetU / sw, v0 = g_texelOffsetV / sh;
    // Texels map one to one to pixels: with no offset, a width of 64 in a 256 texture ends at u =
    // 0.25.
    const float u1 = (g_texelOffsetU + static_cast<float>(w)) / sw, v1 = (g_texelOffsetV + static_cast<float>(h)) / sh;
    quad->SetScreenQuad(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h),
                        color, u0, v0, u1, v1);
    g_renderer->AddRenderPrim(quad, kRenderLate | kRenderBlended);
}

void CTexture::DrawSurfaceStretch(int x, int y, int w, int h) {
    if (!g_renderer) return;
    CRenderQuad* quad = g_renderer->AllocRenderQuad();
    quad->m_texture = this;
    const float sw = static_cast<float>(m_width), sh = static_cast<float>(m_height);
    const float u0 = g_texelOffsetU / sw, v0 = g_texelOffsetV / sh;
    // The picture's own part of the texture is stretched over the whole w x h, whatever its size,
    // and drawn in plain white so its colours stay unchanged.
    const float u1 = (g_texelOffsetU + static_cast<float>(m_imageWidth)) / sw;
    const float v1 = (g_texelOffsetV + static_cast<float>(m_imageHeight)) / sh;
    quad->SetScreenQuad(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h),
                        0xFFFFFFFF, u0, v0, u1, v1);
    g_renderer->AddRenderPrim(quad, kRenderLate | kRenderBlended);
}

int32_t CTexture::GenerateMipMaps(const SurfaceRect& rect) {
    MarkChanged(rect);  // the GPU rebuilds every level from the top one
    return 0;
}

// Unpacks a run-length coded sprite into a slot of the texture. A nonzero byte is a palette index;
// a zero byte is followed by the number of empty texels. So 5, 0, 3, 7 gives palette[5], three
// empty texels and palette[7]. The part of the slot that the image does not cover is written as
// zero, which removes whatever was there before.
void CTexture::UpdateFromRLE(int x, int y, int slotWidth, int slotHeight, const SpriteImageView& image,
                             const uint32_t* palette) {
    if (!m_surface || !palette || slotWidth <= 0 || slotHeight <= 0) return;
    SurfaceMemory& mem = *m_surface;
    const uint8_t* rle = image.rle;
    const size_t rleSize = rle ? image.rleSize : 0;
    // Writes land only inside the slot and inside the texture: the columns
    // of the slot that lie in the texture, rows likewise.
    const int colBegin = std::max(0, -x), colEnd = std::min(slotWidth, mem.width - x);
    // A slot at y = -3 starts writing at its row 3, the first one inside the texture.
    const int rowBegin = std::max(0, -y), rowEnd = std::min(slotHeight, mem.height - y);
    if (colBegin < colEnd && rowBegin < rowEnd) {
        std::vector<uint32_t> line(static_cast<size_t>(slotWidth));
        std::vector<uint16_t> line16(mem.bytesPerPixel == 2 ? static_cast<size_t>(slotWidth) : 0);
        const int width = std::max(image.width, 0);
        size_t pos = 0;
        int run = 0;  // zeros still to come; a run may go on into the next row
        // Starts at row 0 even when the first rows are not written: the stream has no row index,
        // so they must be decoded to find where the next row begins.
        for (int row = 0; row < rowEnd; ++row) {
            std::fill(line.begin(), line.end(), 0u);
            if (row < image.height) {
                // Runs over the image's full width for the same reason; columns beyond the slot
                // are decoded and dropped.
                for (int col = 0; col < width; ++col) {
                    uint32_t v = 0;
                    if (run > 0) {
                        --run;
                    } else {
                        // Past the end of the data this reads a zero with a run of one, so a short
                        // stream leaves the remaining texels empty.
                        const uint8_t index = pos < rleSize ? rle[pos] : 0;
                        ++pos;
                        if (index != 0) {
                            // Only the low 16 bits of a palette entry are used, also on a surface
                            // with 4 bytes a texel.
                            v = palette[index] & 0xFFFF;
                        } else {
                            const int count = pos < rleSize ? rle[pos] : 1;
                            ++pos;
                            // The current texel is the first of the run, so one less remains. A
                            // count of 0 is treated as 1.
                            run = (count == 0 ? 1 : count) - 1;
                        }
                    }
                    if (col < slotWidth) line[static_cast<size_t>(col)] = v;
                }
            }
            if (row < rowBegin) continue;
            uint8_t* out = mem.Row(y + row) + static_cast<size_t>(x + colBegin) * mem.bytesPerPixel;
            const size_t n = static_cast<size_t>(colEnd - colBegin);
            if (mem.bytesPerPixel == 2) {
                for (size_t i = 0; i < n; ++i) line16[i] = static_cast<uint16_t>(line[colBegin + i]);
                std::memcpy(out, line16.data(), n * 2);
            } else {
                std::memcpy(out, line.data() + colBegin, n * 4);
            }
        }
    }
    // The slot may reach outside the texture; MarkChanged clips it.
    GenerateMipMaps({x, y, x + slotWidth, y + slotHeight});
}

// Copies a rectangle scaled to the target size by taking the nearest lower source texel. Texels
// are copied bit for bit without conversion, and only their byte size is compared. Texels that
// fall outside either texture are skipped, and the result is still true.
bool CTexture::CopyFrom(const CTexture& src, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh) {
    const SurfaceMemory* in = src.Memory();
    if (!m_surface || !in || in->bytesPerPixel != m_surface->bytesPerPixel || sw <= 0 || sh <= 0 || dw <= 0 ||
        dh <= 0)
        return false;
    SurfaceMemory& out = *m_surface;
    const int bpp = out.bytesPerPixel;
    for (int j = 0; j < dh; ++j) {
        // Scaling 4 rows to 8 takes source row 5 * 4 / 8 = 2 for j = 5. The product is formed in
        // 64 bits so that large sizes do not overflow.
        const int ty = dy + j, fy = sy + static_cast<int>(static_cast<int64_t>(j) * sh / dh);
        if (ty < 0 || ty >= out.height || fy < 0 || fy >= in->height) continue;
        for (int i = 0; i < dw; ++i) {
            const int tx = dx + i, fx = sx + static_cast<int>(static_cast<int64_t>(i) * sw / dw);
            if (tx < 0 || tx >= out.width || fx < 0 || fx >= in->width) continue;
            std::memcpy(out.Row(ty) + static_cast<size_t>(tx) * bpp, in->Row(fy) + static_cast<size_t>(fx) * bpp, bpp);
        }
    }
    GenerateMipMaps({0, 0, out.width, out.height});
    return true;
}

// Fills the map with a computed ripple that depends on the row alone: two waves across the height
// plus one that fades away from the middle.
bool CTexture::CreateBumpMap(int width, int height) {
    m_width = width;
    m_height = height;
    m_pixelKind = kPixelBumpDuDv;
    FitToDevice(m_width, m_height);
    ReleaseGpu();
    m_surface = std::make_unique<SurfaceMemory>(m_width, m_height, 2);
    for (int i = 0; i < m_height; ++i) {
        // Runs from -0.5 at the top row to just below 0.5 at the bottom, with 0 in the middle.
        const double fy = static_cast<double>(i) / m_height - 0.5;
        const double r = std::fabs(fy);
        // The three amplitudes add up to at most 32 + 16 + 7 = 55, reached in the middle row, so
        // the sum fits a signed byte.
        const int du = static_cast<int>(std::cos(300 * r) * 32 * std::exp(-5 * r)) +
                       static_cast<int>(std::cos(150 * fy) * 16) + static_cast<int>(std::cos(-140 * fy) * 7);
        const int dv = static_cast<int>(std::sin(300 * r) * 32 * std::exp(-5 * r)) +
                       static_cast<int>(std::sin(150 * fy) * 16) + static_cast<int>(std::sin(-140 * fy) * 7);
        uint8_t* row = m_surface->Row(i);
        for (int x = 0; x < m_width; ++x) {
            // Negative offsets are stored in two's complement: -5 becomes 251.
            row[x * 2] = static_cast<uint8_t>(du);
            row[x * 2 + 1] = static_cast<uint8_t>(dv);
        }
    }
    std::strcpy(m_name, "WATERBUMPMAP");
    return true;
}

bool CTexture::CreateBumpMapFromSurface(int width, int height, const SurfaceMemory* heights) {
    m_width = width;
    m_height = height;
    m_pixelKind = kPixelBumpDuDv;
    ReleaseGpu();
    // The old surface is freed before heights is read, so heights must not be this texture's own
    // memory.
    m_surface.reset();
    // On failure the texture keeps the size passed in but has no surface; on success the height
    // picture's size replaces it.
    if (!heights || heights->bytesPerPixel != 4 || heights->width <= 0 || heights->height <= 0) return false;
    const int w = heights->width, h = heights->height;
    m_width = w;
    m_height = h;
    m_surface = std::make_unique<SurfaceMemory>(w, h, 2);
    auto H = [&](int x, int y) {
        // Outside positions take the nearest edge texel, so the slopes at the border need no
        // special case.
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        return static_cast<int>(heights->Row(y)[static_cast<size_t>(x) * 4]);  // blue byte
    };
    for (int y = 0; y < h; ++y) {
        uint8_t* row = m_surface->Row(y);
        for (int x = 0; x < w; ++x) {
            const int left = H(x - 1, y), right = H(x + 1, y), centre = H(x, y);
            // The slope is normally left minus right. In a dip that would cancel out, so the left
            // side's depth is used: heights 90, 50, 90 give 40 instead of 0.
            const int du = (centre < left && centre < right) ? left - centre : left - right;
            const int dv = H(x, y - 1) - H(x, y + 1);
            row[x * 2] = static_cast<uint8_t>(du);
            row[x * 2 + 1] = static_cast<uint8_t>(dv);
        }
    }
    std::strcpy(m_name, "WATERBUMPMAP");
    return true;
}
