/*
 * Writes scaled ARGB blocks and enlarged 16-bit texels into a pixel buffer, clipped to its edges.
 * StretchArgb resamples every source row to the new width into a scratch block, then each visible
 * column of that block to the new height. ForEachTexelBlock only pairs texels with target pixels
 * and leaves the colour rule to the caller's function, for which Rgb555 and Rgb444 unpack a texel.
 */
#include "render/dc_blit.h"

#include "render/texture.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace {

// One line of n pixels (step apart) scaled to m pixels. Shrinking: each
// destination pixel is the average of the source pixels l with
// trunc(l * m / n) on it, opaque. Enlarging (or the same size): source pixel
// k - 1 fills destinations trunc((k - 1) * r) up to trunc(k * r).
void ResampleLine(const uint32_t* src, size_t srcStep, int n, uint32_t* dst, int m) {
    const float r = static_cast<float>(m) / static_cast<float>(n);
    if (r >= 1.0f) {
        for (int k = 1; k <= n; ++k) {
            // Two pixels to three: r is 1.5, so source 0 fills pixel 0 and source 1 fills pixels 1
            // and 2.
            const int from = std::min(static_cast<int>(static_cast<float>(k - 1) * r), m);
            const int to = std::min(static_cast<int>(static_cast<float>(k) * r), m);
            std::fill(dst + from, dst + std::max(from, to), src[(k - 1) * srcStep]);
        }
        return;
    }
    int group = -1, count = 0, red = 0, green = 0, blue = 0;
    // The count check skips the first call, where group is still -1, and so prevents both a write
    // before the line and a division by zero.
    auto finish = [&] {
        if (count > 0 && group < m)
            dst[group] = 0xFF000000u | static_cast<uint32_t>(red / count) << 16 |
                         static_cast<uint32_t>(green / count) << 8 | static_cast<uint32_t>(blue / count);
        count = red = green = blue = 0;
    };
    for (int l = 0; l < n; ++l) {
        // Five pixels to two: r is 0.4, so sources 0 to 2 average into pixel 0, 3 and 4 into pixel
        // 1.
        const int d = static_cast<int>(static_cast<float>(l) * r);
        if (d != group) {
            finish();
            group = d;
        }
        const uint32_t p = src[l * srcStep];
        red += (p >> 16) & 255;
        green += (p >> 8) & 255;
        blue += p & 255;
        ++count;
    }
    // The last group has no successor to close it.
    finish();
}

} // namespace

void StretchArgb(DcPixels target, int x, int y, int sw, int sh, int dw, int dh, const uint32_t* pixels) {
    if (!target.pixels || !pixels || sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
    // Columns and rows that land outside the target are not worked out.
    const int firstCol = std::max(0, -x), endCol = std::min(dw, target.width - x);
    if (firstCol >= endCol || y >= target.height || y + dh <= 0) return;
    std::vector<uint32_t> rows, column(static_cast<size_t>(dh));
    try {
        rows.assign(static_cast<size_t>(dw) * sh, 0);
    } catch (const std::bad_alloc&) {
        return;
    }
    for (int r = 0; r < sh; ++r)
        ResampleLine(pixels + static_cast<size_t>(r) * sw, 1, sw, rows.data() + static_cast<size_t>(r) * dw, dw);
    for (int c = firstCol; c < endCol; ++c) {
        // Clears the previous column, which would show wherever rounding leaves a row unfilled.
        std::fill(column.begin(), column.end(), 0);
        ResampleLine(rows.data() + c, static_cast<size_t>(dw), sh, column.data(), dh);
        for (int j = std::max(0, -y); j < dh && y + j < target.height; ++j)
            target.pixels[static_cast<size_t>(y + j) * target.width + x + c] = column[static_cast<size_t>(j)];
    }
}

void ForEachTexelBlock(DcPixels target, int x, int y, const CTexture& texture, int sx, int sy, int w, int h,
                       bool mirror, int bw, int bh, const std::function<void(uint32_t&, uint16_t)>& put) {
    const SurfaceMemory* mem = texture.Memory();
    if (!target.pixels || !mem || mem->bytesPerPixel != 2 || bw <= 0 || bh <= 0) return;
    // Only texels that exist are visited, however large the rectangle.
    const int64_t firstRow = std::max<int64_t>(sy, 0), endRow = std::min<int64_t>(int64_t{sy} + h, mem->height);
    const int64_t firstCol = std::max<int64_t>(sx, 0), endCol = std::min<int64_t>(int64_t{sx} + w, mem->width);
    for (int64_t ty = firstRow; ty < endRow; ++ty) {
        for (int64_t tx = firstCol; tx < endCol; ++tx) {
            uint16_t texel;
            std::memcpy(&texel, mem->Row(static_cast<int>(ty)) + tx * 2, 2);
            // Counted from sx and sy, not from the clipped start, so missing texels keep their
            // place empty. Mirrored with sx 10 and w 4, texel 10 goes to column 3 and texel 13 to
            // column 0.
            const int64_t r = ty - sy, c = mirror ? int64_t{sx} + w - 1 - tx : tx - sx;
            const int64_t left = x + c * bw, top = y + r * bh;
            for (int64_t py = std::max<int64_t>(top, 0); py < std::min<int64_t>(top + bh, target.height); ++py)
                for (int64_t px = std::max<int64_t>(left, 0); px < std::min<int64_t>(left + bw, target.width); ++px)
                    put(target.pixels[py * target.width + px], texel);
        }
    }
}

// Shifting leaves the low bits 0, so a full 31 becomes 248, not 255; the top bit is ignored.
TexelRgb Rgb555(uint16_t t) { return {((t >> 10) & 31) << 3, ((t >> 5) & 31) << 3, (t & 31) << 3}; }

TexelRgb Rgb444(uint16_t t) { return {((t >> 8) & 15) << 4, ((t >> 4) & 15) << 4, (t & 15) << 4}; }
