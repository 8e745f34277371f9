// Every blitter of the bitmap target at every edge: a block placed inside,
// across each edge, fully outside, and with negative sizes changes exactly
// the pixels of the block that lie inside the bitmap, and no others.
#include "dc_fixtures.h"

#include "render/dc_bitmap.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

constexpr int kW = 8, kH = 6;
constexpr uint32_t kBackground = 0xFF305030;  // the same in either colour order

struct Block {
    const char* where;
    int x, y, w, h;
};

const Block kBlocks[] = {
    {"inside", 2, 1, 4, 3},        {"across the left edge", -2, 1, 4, 3},  {"across the right edge", 6, 1, 4, 3},
    {"across the top edge", 2, -1, 4, 3}, {"across the bottom edge", 2, 4, 4, 3}, {"across a corner", -3, -2, 4, 3},
    {"left of it", -9, 1, 4, 3},   {"right of it", 9, 1, 4, 3},             {"above it", 2, -7, 4, 3},
    {"below it", 2, 6, 4, 3},      {"negative width", 2, 1, -3, 3},         {"negative height", 2, 1, 4, -3},
    {"covering it whole", -1, -1, 10, 8},
};

struct Blitter {
    const char* name;
    // Draws a w x h block of a non-background colour at (x, y).
    std::function<void(CDCBitmap&, const Block&)> draw;
    // Blocks placed left of or above the origin are not drawn at all.
    bool negativeOriginDrawsNothing = false;
    bool negativeTopDrawsNothing = false;
};

std::vector<uint32_t> Source(const Block& b) {
    return std::vector<uint32_t>(static_cast<size_t>(std::max(b.w, 0)) * std::max(b.h, 0), 0xFF445566);
}

std::vector<Blitter> Blitters() {
    static const std::unique_ptr<CTexture> opaque = FilledTexture(16, 16, kPixelArgb1555, 0xFC00);
    return {
        {"PutPixels", [](CDCBitmap& dc, const Block& b) { dc.PutPixels(b.x, b.y, b.w, b.h, Source(b).data(), false); }},
        {"PutPixelsStretch (same size)",
         [](CDCBitmap& dc, const Block& b) { dc.PutPixelsStretch(b.x, b.y, b.w, b.h, b.w, b.h, Source(b).data(), 0); }},
        {"PutPixelsStretch (doubled)",
         [](CDCBitmap& dc, const Block& b) {
             // Half the block stretched to the whole of it.
             std::vector<uint32_t> half(static_cast<size_t>(std::max(b.w, 0)) * std::max(b.h, 0), 0xFF445566);
             dc.PutPixelsStretch(b.x, b.y, b.w / 2 + (b.w > 0 && b.w % 2), b.h, b.w, b.h, half.data(), 0);
         }},
        {"CopyDC",
         [](CDCBitmap& dc, const Block& b) {
             CDCBitmap src(std::max(b.w, 1), std::max(b.h, 1));
             src.FillRect(nullptr, 0xFF665544);
             dc.CopyDC(b.x, b.y, b.w, b.h, &src);
         },
         true},
        {"FillRect",
         [](CDCBitmap& dc, const Block& b) {
             const SurfaceRect r{b.x, b.y, b.x + b.w, b.y + b.h};
             dc.FillRect(&r, 0xFF00FF00);
         }},
        {"CopyDCScaled",
         [](CDCBitmap& dc, const Block& b) { dc.CopyDCScaled(b.x, b.y, opaque.get(), 0, 0, b.w, b.h, false, 1, 1); },
         false, true},
        {"DrawTextureImage",
         [](CDCBitmap& dc, const Block& b) {
             dc.DrawTextureImage(0, 0, kW, kH, opaque.get(), b.w, b.h, 1.0f, 1.0f, 0xFFFFFFFF, false, b.x, b.y, 0, 0);
         }},
        {"DrawMotion",
         [](CDCBitmap& dc, const Block& b) {
             FakeSprite sprite;
             sprite.images.push_back(SolidImage(b.w, b.h, 1));
             FakeMotion motion;
             motion.layers.push_back({0, 0, 0});
             uint32_t palette[256] = {};
             palette[1] = 0x801F;
             // Centred on (x + w / 2, y + h / 2): the image's top left is (x, y).
             dc.DrawMotion(b.x + b.w / 2, b.y + b.h / 2, &sprite, &motion, palette);
         }},
    };
}

TEST(DcBitmapEdges, EachBlitterChangesOnlyTheBlockInsideTheBitmap) {
    for (const Blitter& blitter : Blitters())
        for (const Block& b : kBlocks) {
            CDCBitmap dc(kW, kH);
            dc.FillRect(nullptr, kBackground);
            blitter.draw(dc, b);
            const bool skipped = (blitter.negativeOriginDrawsNothing && (b.x < 0 || b.y < 0)) ||
                                 (blitter.negativeTopDrawsNothing && b.y < 0);
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    const bool inBlock = x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h;
                    const uint32_t p = dc.Pixels()[y * kW + x];
                    EXPECT_EQ(p != kBackground, inBlock && !skipped)
                        << blitter.name << ", block " << b.where << ", pixel " << x << "," << y;
                }
        }
}

TEST(DcBitmapEdges, CopyDCReadsNoFurtherThanTheSource) {
    // A 2 x 2 source asked for 5 x 4: only its own pixels arrive.
    CDCBitmap dc(kW, kH), src(2, 2);
    dc.FillRect(nullptr, kBackground);
    src.FillRect(nullptr, 0xFF0000FF);
    dc.CopyDC(1, 1, 5, 4, &src);
    int changed = 0;
    for (int i = 0; i < kW * kH; ++i) changed += dc.Pixels()[i] != kBackground;
    EXPECT_EQ(changed, 4);
    EXPECT_EQ(dc.Pixels()[1 * kW + 1], 0xFFFF0000u);
    EXPECT_EQ(dc.Pixels()[2 * kW + 2], 0xFFFF0000u);
}

TEST(DcBitmapEdges, TexelBlocksReadNoFurtherThanTheTexture) {
    // The source rectangle runs past the texture's right and bottom edges and
    // starts left of it: only texels that exist are drawn.
    auto tex = FilledTexture(4, 4, kPixelArgb1555, 0xFC00);
    CDCBitmap dc(kW, kH);
    dc.FillRect(nullptr, kBackground);
    dc.CopyDCScaled(0, 0, tex.get(), -1, 2, 6, 4, false, 1, 1);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const bool drawn = x >= 1 && x < 5 && y < 2;
            EXPECT_EQ(dc.Pixels()[y * kW + x] != kBackground, drawn) << x << "," << y;
        }
    // An image said to lie beyond the texture's last texel draws nothing.
    CDCBitmap other(kW, kH);
    other.FillRect(nullptr, kBackground);
    other.DrawTextureImage(0, 0, kW, kH, tex.get(), 4, 4, 1.0f, 1.0f, 0xFFFFFFFF, false, 0, 0, 0, 4);
    for (int i = 0; i < kW * kH; ++i) EXPECT_EQ(other.Pixels()[i], kBackground);
}

TEST(DcBitmapEdges, HugeSizesCostOnlyWhatIsThere) {
    // Sizes far beyond the data, texture and target finish at once and draw
    // only what exists.
    uint32_t palette[256] = {};
    palette[1] = 0xFC00;
    FakeSprite sprite;
    sprite.images.push_back({2000000000, 2000000000, {1}});  // one pixel of data
    FakeMotion motion;
    motion.layers = {{0, 0, 0}};
    CDCBitmap dc(kW, kH);
    dc.FillRect(nullptr, kBackground);
    dc.DrawMotion(1000000000 + 2, 1000000000 + 1, &sprite, &motion, palette);
    EXPECT_EQ(dc.Pixels()[1 * kW + 2], 0xFFF80000u);

    auto tex = FilledTexture(2, 2, kPixelArgb1555, 0xFC00);
    dc.FillRect(nullptr, kBackground);
    dc.CopyDCScaled(0, 0, tex.get(), 0, 0, 2000000000, 2000000000, true, 1, 1);
    int changed = 0;
    for (int i = 0; i < kW * kH; ++i) changed += dc.Pixels()[i] != kBackground;
    EXPECT_EQ(changed, 0) << "mirrored, the two texels lie two billion columns to the right";
    dc.DrawTextureImage(0, 0, kW, kH, tex.get(), 2, 2, 1e9f, 1e9f, 0xFFFFFFFF, false, 0, 0, 0, 0);
    for (int i = 0; i < kW * kH; ++i) EXPECT_NE(dc.Pixels()[i], kBackground);
}

} // namespace
