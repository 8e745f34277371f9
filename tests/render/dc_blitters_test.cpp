// What the bitmap target's blitters write: colour keys, colour orders,
// stretching, texel blocks, tinted texture images and sprite motions.
#include "dc_fixtures.h"

#include "render/dc_bitmap.h"

#include <gtest/gtest.h>

namespace {

// Pixels lie row by row without a gap. Nothing checks the range, so x and y must be inside the
// bitmap.
uint32_t At(const CDCBitmap& dc, int x, int y) { return dc.Pixels()[y * dc.Width() + x]; }

TEST(DcBitmap, ColourKeyIsSkippedOnlyWhereAskedAndOnlyExactly) {
    // The first pixel is the key itself. The next two have its colour with another alpha, so they
    // show that alpha takes part in the comparison.
    const uint32_t src[4] = {0xFFFF00FF, 0xFEFF00FF, 0x00FF00FF, 0xFF123456};
    CDCBitmap put(4, 1);
    put.FillRect(nullptr, 0xFF000000);
    put.PutPixels(0, 0, 4, 1, src, true);
    EXPECT_EQ(At(put, 0, 0), 0xFF000000u) << "the key leaves the pixel";
    for (int x = 1; x < 4; ++x) EXPECT_EQ(At(put, x, 0), src[x]) << "only the exact key is skipped";
    put.PutPixels(0, 0, 4, 1, src, false);
    EXPECT_EQ(At(put, 0, 0), 0xFFFF00FFu) << "unskipped, the key is written";

    // CopyDC always leaves the source's key pixels out.
    CDCBitmap source(4, 1), target(4, 1);
    // Written without skipping, so the source really holds a key pixel for CopyDC to leave out.
    source.PutPixels(0, 0, 4, 1, src, false);
    target.FillRect(nullptr, 0xFF000000);
    target.CopyDC(0, 0, 4, 1, &source);
    EXPECT_EQ(At(target, 0, 0), 0xFF000000u);
    for (int x = 1; x < 4; ++x) EXPECT_EQ(At(target, x, 0), src[x]);
}

TEST(DcBitmap, PutPixelsWritesEveryRowOverBlackWithoutAlpha) {
    // A new bitmap is all 0, as text drawn in black leaves pixels: every row
    // of the block still arrives.
    CDCBitmap dc(3, 3);
    const uint32_t block[4] = {1, 2, 3, 4};
    dc.PutPixels(1, 1, 2, 2, block, false);
    EXPECT_EQ(At(dc, 1, 1), 1u);
    EXPECT_EQ(At(dc, 2, 1), 2u);
    EXPECT_EQ(At(dc, 1, 2), 3u);
    EXPECT_EQ(At(dc, 2, 2), 4u);
    EXPECT_EQ(At(dc, 0, 0), 0u);
}

TEST(DcBitmap, FillRectTakesRedInTheLowByte) {
    CDCBitmap dc(4, 2);
    dc.FillRect(nullptr, 0xFF0000FF);  // opaque red as 0xAABBGGRR
    // Pixels are kept as 0xAARRGGBB, so red and blue change places on the way in while alpha and
    // green stay.
    EXPECT_EQ(At(dc, 3, 1), 0xFFFF0000u);
    const SurfaceRect r{1, 0, 3, 1};
    dc.FillRect(&r, 0x80FF0000);  // half-alpha blue
    // The half alpha is stored as given; nothing of the red below is mixed in.
    EXPECT_EQ(At(dc, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(At(dc, 1, 0), 0x800000FFu);
    EXPECT_EQ(At(dc, 2, 0), 0x800000FFu);
    EXPECT_EQ(At(dc, 3, 0), 0xFFFF0000u) << "right edge exclusive";
    EXPECT_EQ(At(dc, 1, 1), 0xFFFF0000u) << "bottom edge exclusive";
}

TEST(DcBitmap, StretchAveragesWhenShrinkingAndRepeatsWhenEnlarging) {
    // Shrinking averages each group channel by channel, rounds down and sets alpha to FF: 0x10 and
    // 0x31 are 16 and 49, and 65 / 2 gives 32, or 0x20. Enlarging and copying take whole source
    // pixels, alpha included.
    struct Case {
        const char* what;
        int sw, sh, dw, dh;
        std::vector<uint32_t> src, want;
    } cases[] = {
        {"4 to 2 columns averages 0-1 and 2-3", 4, 1, 2, 1,
         {0x00100000, 0x00300000, 0x00000010, 0x00000031}, {0xFF200000, 0xFF000020}},
        {"2 to 5 columns: 0, 0, 1, 1, 1", 2, 1, 5, 1, {0x11, 0x22}, {0x11, 0x11, 0x22, 0x22, 0x22}},
        {"enlarging keeps alpha", 1, 1, 2, 1, {0x12345678}, {0x12345678, 0x12345678}},
        {"4 to 2 rows averages 0-1 and 2-3", 1, 4, 1, 2, {0x10, 0x30, 0x1000, 0x3000}, {0xFF000020, 0xFF002000}},
        {"3 to 2 columns: groups 0-1 and 2", 3, 1, 2, 1, {0x10, 0x20, 0x40}, {0xFF000018, 0xFF000040}},
        {"same size copies", 2, 1, 2, 1, {0x01, 0x02}, {0x01, 0x02}},
        {"2 x 2 to 1 x 1 averages all four", 2, 2, 1, 1, {0x10, 0x20, 0x30, 0x40}, {0xFF000028}},
    };
    for (const Case& c : cases) {
        CDCBitmap dc(c.dw, c.dh);
        dc.PutPixelsStretch(0, 0, c.sw, c.sh, c.dw, c.dh, c.src.data(), false);
        // The bitmap is exactly as large as the stretched image, so want lists all of its pixels
        // row by row.
        for (int i = 0; i < c.dw * c.dh; ++i) EXPECT_EQ(dc.Pixels()[i], c.want[static_cast<size_t>(i)]) << c.what << ", pixel " << i;
    }
}

TEST(DcBitmap, StretchFromOrToNothingDrawsNothing) {
    const uint32_t px[4] = {1, 2, 3, 4};
    // Source width and height, then target width and height. Each has one size of zero or less,
    // and the fill must survive in all 16 pixels.
    const int sizes[][4] = {{0, 2, 2, 2}, {2, 0, 2, 2}, {2, 2, 0, 2}, {2, 2, 2, 0}, {-2, 2, 2, 2}};
    for (const auto& s : sizes) {
        CDCBitmap dc(4, 4);
        dc.FillRect(nullptr, 0xFF000000);
        dc.PutPixelsStretch(0, 0, s[0], s[1], s[2], s[3], px, false);
        for (int i = 0; i < 16; ++i) EXPECT_EQ(dc.Pixels()[i], 0xFF000000u) << s[0] << "x" << s[1] << " to " << s[2] << "x" << s[3];
    }
}

TEST(DcBitmap, TexelBlocksOfBothKinds) {
    // Channels are moved up to 8 bits without being stretched to 255: a full 1555 red is 31 * 8 =
    // 248 (0xF8), a full 4444 red 15 * 16 = 240 (0xF0). Alpha ends as FF under an opaque 1555
    // texel and stays 0 under the 4444 ones.
    struct Case {
        const char* what;
        int kind;
        uint16_t texel;
        uint32_t want;  // over 0x00646464 (100 in each channel)
    } cases[] = {
        {"1555 opaque", kPixelArgb1555, 0xFC00, 0xFFF80000},
        {"1555 without the alpha bit is skipped", kPixelArgb1555, 0x7C00, 0x00646464},
        {"4444 nibble 15 covers completely", kPixelArgb4444, 0xFF00, 0x00F00000},
        // a = 14 * 0.06666667: red 100 * 0.0667 + 240 * 0.9333, others 100 * 0.0667.
        {"4444 nibble 14 blends", kPixelArgb4444, 0xEF00, 0x00E60606},
        {"4444 nibble 0 is skipped", kPixelArgb4444, 0x0F00, 0x00646464},
        {"a 32-bit kind draws nothing", kPixelArgb8888, 0xFFFF, 0x00646464},
    };
    for (const Case& c : cases) {
        auto tex = FilledTexture(1, 1, c.kind, c.texel);
        CDCBitmap dc(3, 3);
        dc.FillRect(nullptr, 0x00646464);
        // One texel drawn as a 2 x 2 block at (0, 1) covers columns 0 and 1 of rows 1 and 2. The
        // checks take two opposite corners of the block and a pixel beside and above it.
        dc.CopyDCScaled(0, 1, tex.get(), 0, 0, 1, 1, false, 2, 2);
        EXPECT_EQ(At(dc, 0, 1), c.want) << c.what;
        EXPECT_EQ(At(dc, 1, 2), c.want) << c.what << ": the whole 2 x 2 block";
        EXPECT_EQ(At(dc, 2, 1), 0x00646464u) << c.what << ": nothing past the block";
        EXPECT_EQ(At(dc, 0, 0), 0x00646464u) << c.what << ": nothing above it";
    }
}

TEST(DcBitmap, TexelBlocksMirrorTakesTheRightmostFirst) {
    // 0x8000 has only the alpha bit set: opaque black, so the middle texel is drawn as well.
    auto tex = FilledTexture(3, 1, kPixelArgb1555, 0x8000);
    SetTexel(*tex, 0, 0, 0xFC00);  // red
    SetTexel(*tex, 2, 0, 0x801F);  // blue
    CDCBitmap dc(3, 1);
    dc.CopyDCScaled(0, 0, tex.get(), 0, 0, 3, 1, true, 1, 1);
    EXPECT_EQ(At(dc, 0, 0), 0xFF0000F8u);
    EXPECT_EQ(At(dc, 2, 0), 0xFFF80000u);
}

TEST(DcBitmap, TextureImageTintsScalesAndMirrors) {
    auto white = FilledTexture(2, 2, kPixelArgb1555, 0xFFFF);
    CDCBitmap dc(4, 4);
    dc.FillRect(nullptr, 0xFF000000);
    dc.DrawTextureImage(0, 0, 4, 4, white.get(), 1, 1, 1.0f, 1.0f, 0x80FFFFFF, false, 0, 0, 0, 0);
    EXPECT_EQ(At(dc, 0, 0), 0xFF7C7C7Cu) << "248 x 128 / 255 = 124 over black";
    dc.DrawTextureImage(0, 0, 4, 4, white.get(), 1, 1, 1.0f, 1.0f, 0, false, 1, 1, 0, 0);
    EXPECT_EQ(At(dc, 1, 1), 0xFF000000u) << "colour 0 draws nothing";

    // A red-blue texel pair doubled, then mirrored.
    auto pair = FilledTexture(2, 1, kPixelArgb1555, 0xFC00);
    SetTexel(*pair, 1, 0, 0x801F);
    CDCBitmap scaled(4, 2);
    // At scale 2 the 2 x 1 image fills the 4 x 2 bitmap: texel 0 covers columns 0 and 1, texel 1
    // columns 2 and 3. A tint of all FF leaves the colours as they are.
    scaled.DrawTextureImage(0, 0, 4, 2, pair.get(), 2, 1, 2.0f, 2.0f, 0xFFFFFFFF, false, 0, 0, 0, 0);
    const uint32_t red = 0xFFF80000, blue = 0xFF0000F8;
    EXPECT_EQ(At(scaled, 1, 1), red);
    EXPECT_EQ(At(scaled, 2, 0), blue);
    // Drawn over the first picture: the texels are opaque, so nothing of it shows through and no
    // new fill is needed.
    scaled.DrawTextureImage(0, 0, 4, 2, pair.get(), 2, 1, 2.0f, 2.0f, 0xFFFFFFFF, true, 0, 0, 0, 0);
    EXPECT_EQ(At(scaled, 1, 1), blue);
    EXPECT_EQ(At(scaled, 3, 0), red);
}

TEST(DcBitmap, TextureImageStaysInsideItsClipRectangle) {
    auto white = FilledTexture(8, 8, kPixelArgb1555, 0xFFFF);
    CDCBitmap dc(6, 6);
    dc.FillRect(nullptr, 0xFF000000);
    // Clip (1, 1, 3, 2); the image starts one pixel left of and above it.
    dc.DrawTextureImage(1, 1, 3, 2, white.get(), 8, 8, 1.0f, 1.0f, 0xFFFFFFFF, false, -1, -1, 0, 0);
    // The position counts from the clip rectangle's corner, so (-1, -1) puts the image at (0, 0)
    // of the bitmap. Its 8 x 8 pixels would cover all 36, and only the clip keeps those outside
    // columns 1 to 3 and rows 1 to 2 black.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(At(dc, x, y) != 0xFF000000u, x >= 1 && x < 4 && y >= 1 && y < 3) << x << "," << y;
    // A clip rectangle not inside the bitmap, or a scale of 0, draws nothing.
    CDCBitmap other(6, 6);
    other.FillRect(nullptr, 0xFF000000);
    // Columns 4 to 6 reach past the width of 6. The call is refused as a whole, not trimmed, so
    // columns 4 and 5 stay black too.
    other.DrawTextureImage(4, 0, 3, 2, white.get(), 2, 2, 1.0f, 1.0f, 0xFFFFFFFF, false, 0, 0, 0, 0);
    other.DrawTextureImage(0, 0, 3, 2, white.get(), 2, 2, 0.0f, 1.0f, 0xFFFFFFFF, false, 0, 0, 0, 0);
    for (int i = 0; i < 36; ++i) EXPECT_EQ(other.Pixels()[i], 0xFF000000u);
}

TEST(DcBitmap, MotionLayersDecodeRunsMirrorAndSkip) {
    // The entries are 32 bits wide but hold 1555 colours in their low half, so red comes out as
    // 0xF8 here as well.
    uint32_t palette[256] = {};
    palette[1] = 0xFC00;  // red
    palette[2] = 0x801F;  // blue
    // Index 0 is no colour: the number after it is the length of a transparent run, and a length
    // of 0 counts as one pixel. Rows follow each other without a mark, so the first ends after 1 +
    // 2 + 1 = 4 pixels. Where the data stops early, the rest of the row is left alone.
    FakeSprite sprite;
    // 4 x 2: red, a run of two transparent, blue / "0,0" (one transparent), red, and the data ends.
    sprite.images.push_back({4, 2, {1, 0, 2, 2, 0, 0, 1}});
    FakeMotion motion;
    motion.layers = {{-1, 0, 0}, {0, 1, 0}, {0, 0, 0}};  // no image, a true-colour image, the image
    CDCBitmap dc(4, 2);
    dc.FillRect(nullptr, 0xFF000000);
    // The position is the image's middle: a 4 x 2 image at (2, 1) starts at (2 - 2, 1 - 1) = (0,
    // 0).
    dc.DrawMotion(2, 1, &sprite, &motion, palette);
    const uint32_t k = 0xFF000000, r = 0xFFF80000, b = 0xFF0000F8;
    const uint32_t plain[8] = {r, k, k, b, k, r, k, k};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(dc.Pixels()[i], plain[i]) << "pixel " << i;
    EXPECT_TRUE(dc.IsDirty()) << "still dirty from the fill";

    motion.layers = {{0, 0, 1}};  // mirrored
    dc.FillRect(nullptr, 0xFF000000);
    dc.DrawMotion(2, 1, &sprite, &motion, palette);
    // Column x goes to 3 - x, in the unfinished second row too: its red moves from column 1 to
    // column 2. Mirroring goes by the image's width, not by how much data the row has.
    const uint32_t mirrored[8] = {b, k, k, r, k, k, r, k};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(dc.Pixels()[i], mirrored[i]) << "mirrored pixel " << i;
}

TEST(DcBitmap, MirroredMotionClippedAtTheLeftShowsItsLeftEnd) {
    // A 4-pixel row 1 2 2 2 mirrored reads 2 2 2 1; placed two columns off
    // the left edge, the visible part is its right end "2 1".
    uint32_t palette[256] = {};
    palette[1] = 0xFC00;
    palette[2] = 0x801F;
    FakeSprite sprite;
    sprite.images.push_back({4, 1, {1, 2, 2, 2}});
    FakeMotion motion;
    motion.layers = {{0, 0, 1}};
    CDCBitmap dc(4, 1);
    // The mirrored row lies on columns -2 to 1, so the two pixels cut off must be counted in
    // mirrored order. Dropping the first two stored ones would lose the red.
    dc.DrawMotion(0, 0, &sprite, &motion, palette);  // left = 0 - 2
    EXPECT_EQ(At(dc, 0, 0), 0xFF0000F8u);
    EXPECT_EQ(At(dc, 1, 0), 0xFFF80000u);
    // Past the image's right end the new bitmap keeps its 0.
    EXPECT_EQ(At(dc, 2, 0), 0u);
}

TEST(DcBitmap, ScaledMotionPlacesEachLayerAtItsOffsetScaleAndTint) {
    // An atlas page with a red-blue pair at texel (2, 1).
    auto page = FilledTexture(8, 8, kPixelArgb1555, 0);
    SetTexel(*page, 2, 1, 0xFC00);
    SetTexel(*page, 3, 1, 0x801F);
    FakeSprite sprite;
    // The start in the page is given in 256ths whatever the page's real size: 2 / 256 and 1 / 256
    // mean texel (2, 1) although this page is only 8 x 8.
    sprite.textures = {{page.get(), 2, 1, 2.0f / 256, 1.0f / 256}, {nullptr, 2, 1, 0, 0}};
    FakeMotion motion;
    DcMotionLayer layer;
    layer.imageIndex = 0;
    layer.x = 1;
    layer.y = 2;
    layer.color = 0xFFFFFFFF;
    // Copies of the layer that can be drawn, so the image index alone makes them drop out: no
    // image, an image without a texture, and an index past the sprite's two.
    DcMotionLayer none = layer, noTexture = layer, missing = layer;
    none.imageIndex = -1;
    noTexture.imageIndex = 1;
    missing.imageIndex = 5;
    // The good layer comes last, so it appears only if the skipped ones do not end the drawing.
    motion.layers = {none, noTexture, missing, layer};

    CDCBitmap dc(8, 6);
    dc.FillRect(nullptr, 0xFF000000);
    // Scale 2 from (1, 0): the layer lands at (1 * 2 + 1, 2 * 2 + 0), 4 x 2.
    dc.DrawMotionScaled(0, 0, 8, 6, &sprite, &motion, 1.0f, 0.0f, 2.0f);
    const uint32_t k = 0xFF000000, r = 0xFFF80000, b = 0xFF0000F8;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            // The 2 x 1 image doubled covers columns 3 to 6 of rows 4 and 5, two columns for each
            // texel: red at 3 and 4, blue at 5 and 6.
            const bool inside = y >= 4 && x >= 3 && x < 7;
            EXPECT_EQ(At(dc, x, y), inside ? (x < 5 ? r : b) : k) << x << "," << y;
        }
    EXPECT_TRUE(dc.IsDirty()) << "from the fill; the motion leaves it";

    // Mirrored, tinted to half alpha and clipped to the left half.
    motion.layers = {layer};
    motion.layers[0].flags = 1;
    motion.layers[0].color = 0x80FFFFFF;
    dc.FillRect(nullptr, 0xFF000000);
    // The clip is 4 wide, so of columns 3 to 6 only column 3 remains. Mirrored, it shows blue, and
    // 248 * 128 / 255 over black gives 124, or 0x7C.
    dc.DrawMotionScaled(0, 0, 4, 6, &sprite, &motion, 1.0f, 0.0f, 2.0f);
    EXPECT_EQ(At(dc, 3, 4), 0xFF00007Cu) << "blue first, at half strength";
    EXPECT_EQ(At(dc, 4, 4), k) << "outside the clip rectangle";
}

} // namespace
