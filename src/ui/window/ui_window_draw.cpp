// Filling, boxes, the triangle and bitmap copies of the window base.
#include <algorithm>
#include <string>
#include <vector>

#include "files/formats/bitmap_res.h"
#include "render/dc_bitmap.h"
#include "render/surface.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/ui_folder.h"
#include "ui/window/ui_window.h"
#include "ui/window/window_services.h"

void UIWindow::ClearDC(uint32_t color) {
    if (m_dc) m_dc->FillRect(nullptr, color);
}

void UIWindow::ClearDCRect(uint32_t color, int left, int top, int right, int bottom) {
    if (!m_dc) return;
    // Clipped to the window's size, with right and bottom exclusive; a rectangle wholly outside is
    // dropped here.
    const SurfaceRect rect = ClipRect({left, top, right, bottom}, m_w, m_h);
    if (!rect.Empty()) m_dc->FillRect(&rect, color);
}

// Turns a size into exclusive edges: (2, 3) with 4 x 5 becomes left 2, top 3, right 6, bottom 8.
void UIWindow::FillBox(int x, int y, int w, int h, uint32_t color) { ClearDCRect(color, x, y, x + w, y + h); }

// The lines lie inside the given size: for x = 0 and w = 10 the right one is column 9.
void UIWindow::DrawBox(int x, int y, int w, int h, uint32_t color) {
    FillBox(x, y, w, 1, color);
    FillBox(x, y + h - 1, w, 1, color);
    FillBox(x, y, 1, h, color);
    FillBox(x + w - 1, y, 1, h, color);
}

void UIWindow::DrawRoundBox(int x, int y, int w, int h, uint32_t color) {
    // Edges shortened by three pixels at each end.
    ClearDCRect(color, x + 3, y, x + w - 3, y + 1);
    ClearDCRect(color, x + 3, y + h - 1, x + w - 3, y + h);
    ClearDCRect(color, x, y + 3, x + 1, y + h - 3);
    ClearDCRect(color, x + w - 1, y + 3, x + w, y + h - 3);
    // Three pixels round off each corner.
    const int corners[12][2] = {{x + 1, y + 1},         {x + 2, y + 1},         {x + 1, y + 2},
                                {x + w - 3, y + 1},     {x + w - 2, y + 1},     {x + w - 2, y + 2},
                                {x + 1, y + h - 2},     {x + 2, y + h - 2},     {x + 1, y + h - 3},
                                {x + w - 3, y + h - 2}, {x + w - 2, y + h - 2}, {x + w - 2, y + h - 3}};
    // At the top left these are (1, 1), (2, 1) and (1, 2) from the box's corner, joining the edges
    // that start at 3; the other corners mirror them.
    for (const auto& p : corners) FillBox(p[0], p[1], 1, 1, color);
}

// The inner fill reaches all but the outermost rows and columns. The outline then adds those,
// except for three pixels at each end, which keep what was there before.
void UIWindow::FillRoundBox(int x, int y, int w, int h, uint32_t color) {
    ClearDCRect(color, x + 1, y + 1, x + w - 1, y + h - 1);
    DrawRoundBox(x, y, w, h, color);
}

void UIWindow::FillTriangle(int x1, int y1, int x2, int y2, int x3, int y3, uint32_t color) {
    if (!m_dc) return;
    const uint32_t brush = 0xFF000000u | color;  // a solid brush is opaque
    // Winding-rule fill sampled at pixel centres, as a polygon region fills:
    // a centre exactly on an edge counts as inside.
    const long long xs[3] = {2LL * x1, 2LL * x2, 2LL * x3};
    const long long ys[3] = {2LL * y1, 2LL * y2, 2LL * y3};
    // Only pixels within both the triangle's bounds and the window are tested. The largest
    // coordinate is exclusive because the centre of that pixel lies half a pixel beyond it.
    const int left = std::max(0, std::min({x1, x2, x3}));
    const int right = std::min(m_w, std::max({x1, x2, x3}));
    const int top = std::max(0, std::min({y1, y2, y3}));
    const int bottom = std::min(m_h, std::max({y1, y2, y3}));
    for (int py = top; py < bottom; ++py) {
        for (int px = left; px < right; ++px) {
            // Doubled coordinates put every centre on a whole number: pixel 3 has its centre at
            // 3.5, here 7. The test therefore needs no rounding.
            const long long cx = 2LL * px + 1, cy = 2LL * py + 1;
            bool positive = false, negative = false;
            for (int i = 0; i < 3; ++i) {
                const int j = (i + 1) % 3;
                // The sign tells on which side of the edge from corner i to corner j the centre
                // lies; zero means on its line.
                const long long e = (xs[j] - xs[i]) * (cy - ys[i]) - (ys[j] - ys[i]) * (cx - xs[i]);
                positive |= e > 0;
                negative |= e < 0;
            }
            // Mixed signs mean outside; accepting either sign alone lets the corners come in any
            // turning direction. For (0, 0), (4, 0), (0, 4), pixel (1, 1) gives 24, 16, 24 and is
            // filled, while pixel (3, 3) gives 56, -48, 56 and is not.
            if (!(positive && negative)) FillBox(px, py, 1, 1, brush);
        }
    }
}

namespace {

// Copies the part of a w x h picture at (x, y) that lies on the surface.
void PutClipped(CDCBitmap& dc, int x, int y, int w, int h, const uint32_t* pixels, bool keyed) {
    // Clips against the surface's own size rather than the window's, as the pixels go straight to
    // the surface.
    const SurfaceRect visible = ClipRect({x, y, x + w, y + h}, dc.Width(), dc.Height());
    if (visible.Empty() || !pixels) return;
    const int cw = visible.right - visible.left, ch = visible.bottom - visible.top;
    // The visible part is packed into a buffer of its own because PutPixels gets only a width and
    // height, with no row length for a larger source.
    std::vector<uint32_t> part(static_cast<size_t>(cw) * static_cast<size_t>(ch));
    for (int row = 0; row < ch; ++row) {
        // Skips the source rows and columns that were cut off: a picture at x = -3 has
        // visible.left = 0, so each row starts at its fourth pixel.
        const uint32_t* in = pixels + static_cast<size_t>(visible.top - y + row) * static_cast<size_t>(w) +
                             (visible.left - x);
        std::copy(in, in + cw, part.begin() + static_cast<ptrdiff_t>(row) * cw);
    }
    dc.PutPixels(visible.left, visible.top, cw, ch, part.data(), keyed);
}

// PutClipped trusts the stated size when it reads, so the pixel array must really hold width x
// height entries. The signs are tested first, before the casts to an unsigned type.
bool HasPicture(const CBitmapRes* bitmap) {
    return bitmap && bitmap->m_width > 0 && bitmap->m_height > 0 &&
           bitmap->m_pixels.size() >= static_cast<size_t>(bitmap->m_width) * static_cast<size_t>(bitmap->m_height);
}

} // namespace

// A null or incomplete picture draws nothing, so callers can pass the result of a lookup without
// testing it.
void UIWindow::DrawBitmap(int x, int y, CBitmapRes* bitmap, bool keyed) {
    if (!m_dc || !HasPicture(bitmap)) return;
    PutClipped(*m_dc, x, y, bitmap->m_width, bitmap->m_height, bitmap->m_pixels.data(), keyed);
}

// Scales the whole picture into a temporary buffer before clipping, so the cost follows the full
// target size even when little of it is visible.
void UIWindow::DrawBitmapStretch(int x, int y, int w, int h, CBitmapRes* bitmap, bool keyed) {
    if (!m_dc || !HasPicture(bitmap) || w <= 0 || h <= 0) return;
    std::vector<uint32_t> stretched(static_cast<size_t>(w) * static_cast<size_t>(h));
    StretchPixels(bitmap->m_pixels.data(), bitmap->m_width, bitmap->m_height, bitmap->m_width, stretched.data(), w,
                  h, w);
    PutClipped(*m_dc, x, y, w, h, stretched.data(), keyed);
}

void UIWindow::DrawBitmapTinted(int tint, int x, int y, CBitmapRes* bitmap, bool keyed, bool rebuild) {
    if (!m_dc || !HasPicture(bitmap)) return;
    if (rebuild) bitmap->FreeTintedCopy();
    bitmap->MakeTintedCopy(tint);
    // A tinted copy shorter than the picture is not drawn, since PutClipped would read past its
    // end.
    if (bitmap->m_tinted.size() < bitmap->m_pixels.size()) return;
    PutClipped(*m_dc, x, y, bitmap->m_width, bitmap->m_height, bitmap->m_tinted.data(), keyed);
}

void UIWindow::DrawNewItemMark(int x, int y) {
    static const char* const kNewItemMark = QV_BASIC_INTERFACE "new_item.bmp";
    IWindowServices* services = GetWindowServices();
    if (!services) return;
    // Goes through the unkeyed copy; a mark that cannot be loaded leaves the window as it was.
    if (CBitmapRes* mark = services->GetUIBitmap(kNewItemMark)) DrawBitmap(x, y, mark, false);
}

// --- The system box ---

namespace {

constexpr int kSysBoxTile = 14;  // the system box's corner and edge size

// Edge tiles of the system box along a span: the span less both corners
// over the tile size, rounded up from the truncated quotient (so a span of
// 15 to 27 still gets one).
int SysBoxTileCount(int span) {
    const int inner = span - 2 * kSysBoxTile;
    // Division cuts toward zero. A span of 100 leaves 72, so 5 and a remainder make 6 tiles; 20
    // leaves -8, so 0 + 1 gives 1; 10 leaves -18, so -1 + 1 gives 0.
    const int n = inner / kSysBoxTile + (inner % kSysBoxTile != 0 ? 1 : 0);
    return n > 0 ? n : 0;
}

int PictureWidth(const CBitmapRes* picture) { return picture ? picture->m_width : 0; }
int PictureHeight(const CBitmapRes* picture) { return picture ? picture->m_height : 0; }

} // namespace

void UIWindow::DrawSysBoxAt(const char* prefix, int x, int y, int width, int height, uint32_t color, bool useColor) {
    if (width == 0) width = m_w;
    if (height == 0) height = m_h;
    const std::string base = prefix ? prefix : QV_UI_FOLDER "sysbox_";
    IWindowServices* services = GetWindowServices();
    // Without services every picture is null, and only the fill of the inside at the end still
    // draws.
    auto tile = [&](const char* name) { return services ? services->GetUIBitmap((base + name).c_str()) : nullptr; };
    CBitmapRes* mu = tile("mu.bmp");
    CBitmapRes* md = tile("md.bmp");
    CBitmapRes* lm = tile("lm.bmp");
    CBitmapRes* rm = tile("rm.bmp");
    CBitmapRes* lu = tile("lu.bmp");
    CBitmapRes* ru = tile("ru.bmp");
    CBitmapRes* ld = tile("ld.bmp");
    CBitmapRes* rd = tile("rd.bmp");
    const int across = SysBoxTileCount(width), down = SysBoxTileCount(height);
    // The edge goes before the corners because its last tile can run into the right one: at a
    // width of 100 six tiles end at 98, while a 14-pixel corner starts at 86 and must cover the
    // excess.
    for (int i = 0; i < across; ++i) DrawBitmap(x + kSysBoxTile * (i + 1), y, mu, false);
    DrawBitmap(x, y, lu, false);
    // Right and bottom pieces are placed by their pictures' real size, so they end flush with the
    // box even when that size is not 14.
    DrawBitmap(x + width - PictureWidth(ru), y, ru, false);
    // The side tiles can likewise run into the lower corners, so the bottom edge and its corners
    // are drawn after them.
    for (int j = 0; j < down; ++j) {
        DrawBitmap(x, y + kSysBoxTile * (j + 1), lm, false);
        DrawBitmap(x + width - PictureWidth(rm), y + kSysBoxTile * (j + 1), rm, false);
    }
    for (int i = 0; i < across; ++i) DrawBitmap(x + kSysBoxTile * (i + 1), y + height - PictureHeight(md), md, false);
    DrawBitmap(x, y + height - PictureHeight(ld), ld, false);
    DrawBitmap(x + width - PictureWidth(rd), y + height - PictureHeight(rd), rd, false);
    // Comes last, so whatever edge pictures larger than 14 pixels have put inside is covered by
    // the fill.
    FillBox(x + kSysBoxTile, y + kSysBoxTile, width - 2 * kSysBoxTile, height - 2 * kSysBoxTile,
            useColor ? color : OpaqueColorChip(2, 2));
}
