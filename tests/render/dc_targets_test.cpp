// The life of the drawing targets: sizes and resizing, the upload into
// tiles of at most 256 x 256 and when it happens, the quads that put a
// bitmap on screen, and the surface target over the render target.
#include "dc_fixtures.h"
#include "recording_fixture.h"

#include "render/dc_bitmap.h"
#include "render/dc_surface.h"
#include "render/tex_mgr.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Reads one 16-bit texel by byte offset, two bytes per column from the start of the row. Nothing
// checks the range, so x and y must lie inside the tile and count from the tile's own corner, not
// the bitmap's.
uint16_t Texel(const CTexture& t, int x, int y) {
    uint16_t v;
    std::memcpy(&v, t.Memory()->Row(y) + x * 2, 2);
    return v;
}

TEST(DcBitmapLife, ResizeKeepsContentsWhenSmallerAndClearsWhenLarger) {
    std::unique_ptr<CDCBitmap> dc(CreateDCBitmap(4, 4));
    EXPECT_EQ(dc->Pixels()[15], kDcColorKey) << "made filled with the key";
    dc->Resize(2, 3);
    EXPECT_EQ(dc->Width(), 4);
    EXPECT_EQ(dc->Pixels()[15], kDcColorKey);
    // 5 x 3 needs 15 pixels, fewer than the 16 already held, yet the buffer is replaced: growing
    // in one direction is enough. Index 14 below is the last pixel of the new size.
    dc->Resize(5, 3);  // wider only: the new size is taken as given
    EXPECT_EQ(dc->Width(), 5);
    EXPECT_EQ(dc->Height(), 3);
    EXPECT_EQ(dc->Pixels()[14], 0u) << "a new buffer, not refilled";
}

TEST(DcBitmapLife, ReshapeWithinThePixelsHeldClearsToTheKeyAndTakesTheNewSize) {
    std::unique_ptr<CDCBitmap> dc(CreateDCBitmap(6, 4));
    // Kept to show that an accepted Reshape reuses the same buffer, so a pointer taken earlier
    // stays good.
    const uint32_t* held = dc->Pixels();
    dc->FillRect(nullptr, 0x00112233);
    struct Case {
        int width, height;
        bool kept;
    };
    // Same size, narrower and taller within the 24 pixels, exactly 24, one
    // past them, and sizes that are not positive.
    const Case cases[] = {{6, 4, true}, {3, 8, true}, {2, 12, true}, {5, 5, false}, {0, 3, false}, {3, -1, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(dc->Reshape(c.width, c.height), c.kept) << c.width << " x " << c.height;
        if (!c.kept) continue;
        EXPECT_EQ(dc->Pixels(), held);
        EXPECT_EQ(dc->Width(), c.width);
        EXPECT_EQ(dc->Height(), c.height);
        EXPECT_TRUE(dc->IsDirty());
        for (int i = 0; i < c.width * c.height; ++i) ASSERT_EQ(dc->Pixels()[i], kDcColorKey) << i;
        // Paints over the key again, so that the next accepted case has something to clear.
        dc->FillRect(nullptr, 0x00112233);
    }
    EXPECT_EQ(dc->Width(), 2) << "a refused size leaves the surface as it was";
    EXPECT_EQ(dc->Height(), 12);
}

// A width of 0 leaves the bitmap with no buffer at all, whatever its height. The calls below have
// no result to compare; they pass by returning without touching the null pixels.
TEST(DcBitmapLife, WithoutPixelsEveryOperationDoesNothing) {
    CDCBitmap dc(0, 5);
    EXPECT_EQ(dc.Pixels(), nullptr);
    const uint32_t px[4] = {1, 2, 3, 4};
    CDCBitmap src(2, 2);
    dc.PutPixels(0, 0, 2, 2, px, false);
    dc.PutPixelsStretch(0, 0, 2, 2, 4, 4, px, false);
    dc.CopyDC(0, 0, 2, 2, &src);
    dc.FillRect(nullptr, 0);
    dc.DrawToScreen(0, 0, 0, 0, 0xFFFFFFFF);
    DcTextTarget text;
    EXPECT_FALSE(dc.GetDC(text)) << "no pixels to lend for text";
    EXPECT_TRUE(dc.Tiles().empty());
}

TEST(DcBitmapLife, GetDCLendsThePixelsAndMarksThemChanged) {
    CDCBitmap dc(3, 2);
    DcTextTarget text;
    ASSERT_TRUE(dc.GetDC(text));
    EXPECT_EQ(text.pixels, dc.Pixels());
    EXPECT_EQ(text.width, 3);
    EXPECT_EQ(text.height, 2);
    // The pitch counts pixels, not bytes: a row of three 4-byte pixels gives 3, not 12.
    EXPECT_EQ(text.pitch, 3);
    EXPECT_TRUE(dc.IsDirty());
}

using DcUpload = RecordingTest;

TEST_F(DcUpload, SixHundredByThreeHundredMakesSixTilesDrawnInPlace) {
    CDCBitmap dc(600, 300);
    // No upload is asked for beforehand: drawing makes the tiles itself. The 1 x 1 size passed
    // here does not scale the quads, which keep the size of their tiles.
    dc.DrawToScreen(10, 20, 1, 1, 0xFFFFFFFF);
    ASSERT_EQ(dc.Tiles().size(), 6u);
    // Tiles run left to right, then down: 600 splits into 256 + 256 + 88 and 300 into 256 + 44, so
    // the last column and row are cut short.
    const int sizes[6][2] = {{256, 256}, {256, 256}, {88, 256}, {256, 44}, {256, 44}, {88, 44}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(dc.Tiles()[i]->m_imageWidth, sizes[i][0]) << "tile " << i;
        EXPECT_EQ(dc.Tiles()[i]->m_imageHeight, sizes[i][1]) << "tile " << i;
        EXPECT_EQ(dc.Tiles()[i]->m_pixelKind, kPixelArgb1555);
    }
    // One screen quad per tile at the tile's place, the bitmap's own size.
    ASSERT_EQ(r->m_lateBlendList.size(), 6u);
    // Each place is the draw position plus the tile's offset: columns at 10, 10 + 256 and 10 +
    // 512, rows at 20 and 20 + 256.
    const int at[6][2] = {{10, 20}, {266, 20}, {522, 20}, {10, 276}, {266, 276}, {522, 276}};
    for (int i = 0; i < 6; ++i) {
        const auto* quad = static_cast<CRenderQuad*>(r->m_lateBlendList[i].second);
        EXPECT_EQ(quad->m_texture, dc.Tiles()[i].get());
        EXPECT_FLOAT_EQ(quad->m_quadVertices[0].x, static_cast<float>(at[i][0])) << "tile " << i;
        EXPECT_FLOAT_EQ(quad->m_quadVertices[0].y, static_cast<float>(at[i][1])) << "tile " << i;
        // Vertices 0 and 3 are opposite corners, so their difference gives the quad's width and
        // height.
        EXPECT_FLOAT_EQ(quad->m_quadVertices[3].x - quad->m_quadVertices[0].x, static_cast<float>(sizes[i][0]));
        EXPECT_FLOAT_EQ(quad->m_quadVertices[3].y - quad->m_quadVertices[0].y, static_cast<float>(sizes[i][1]));
    }
}

TEST_F(DcUpload, TheKeyBecomesTransparentAndTextWithoutAlphaOpaque) {
    std::unique_ptr<CDCBitmap> dc(CreateDCBitmap(300, 2));
    const uint32_t px[2] = {0x00FF0000, 0xFF0000FF};  // red as text leaves it, blue
    // Column 257 falls in the second tile at its column 1. Red 255 drops to 31 in five bits,
    // 0x7C00, and the alpha bit makes it 0xFC00; blue likewise becomes 0x801F.
    dc->PutPixels(257, 1, 2, 1, px, false);
    dc->UploadToTextures();
    EXPECT_FALSE(dc->IsDirty());
    ASSERT_EQ(dc->Tiles().size(), 2u);
    EXPECT_EQ(Texel(*dc->Tiles()[0], 0, 0), 0) << "key: transparent";
    EXPECT_EQ(Texel(*dc->Tiles()[1], 1, 1), 0xFC00) << "the second tile starts at column 256";
    EXPECT_EQ(Texel(*dc->Tiles()[1], 2, 1), 0x801F);
    // Row 1 of a bitmap 300 wide starts at index 300. The opaque alpha is found in the bitmap's
    // own pixels, not just in the uploaded texel.
    EXPECT_EQ(dc->Pixels()[300 + 257], 0xFFFF0000u) << "alpha made opaque";
}

TEST_F(DcUpload, OnlyChangesThatMarkTheBitmapAreUploaded) {
    std::unique_ptr<CDCBitmap> dc(CreateDCBitmap(2, 1));
    // This first upload clears the changed mark, so that a mark seen later must come from the
    // calls in between.
    dc->UploadToTextures();
    ASSERT_EQ(dc->Tiles().size(), 1u);
    const CTexture* tile = dc->Tiles()[0].get();
    auto white = FilledTexture(1, 1, kPixelArgb1555, 0xFFFF);
    FakeSprite sprite;
    sprite.images.push_back(SolidImage(1, 1, 1));
    FakeMotion motion;
    motion.layers = {{0, 0, 0}};
    uint32_t palette[256] = {};
    palette[1] = 0xFC00;

    // The sprite blitters draw without marking: the old upload stays.
    dc->DrawMotion(0, 0, &sprite, &motion, palette);
    dc->DrawTextureImage(0, 0, 2, 1, white.get(), 1, 1, 1, 1, 0xFFFFFFFF, false, 1, 0, 0, 0);
    EXPECT_FALSE(dc->IsDirty());
    // With no mark set this sends nothing, so both texels still show the transparent key although
    // the bitmap's pixels have been drawn over.
    dc->UploadToTextures();
    EXPECT_EQ(Texel(*tile, 0, 0), 0);
    EXPECT_EQ(Texel(*tile, 1, 0), 0);

    // Any marking operation sends everything, sprites included.
    const SurfaceRect none{0, 0, 0, 0};
    // An empty rectangle alters no pixel but still sets the mark. The colours found after the next
    // upload therefore come from the two sprite calls above.
    dc->FillRect(&none, 0);
    EXPECT_TRUE(dc->IsDirty());
    dc->UploadToTextures();
    EXPECT_EQ(dc->Tiles()[0].get(), tile) << "tiles are kept while the size stays";
    EXPECT_EQ(Texel(*tile, 0, 0), 0xFC00);
    EXPECT_EQ(Texel(*tile, 1, 0), 0xFFFF);

    dc->Resize(3, 1);
    EXPECT_TRUE(dc->Tiles().empty()) << "a new buffer drops the tiles";
}

TEST_F(DcUpload, SurfaceTargetKeysCopiesAndDrawsOnlyOpaqueTexels) {
    CDCSurface target(4, 2, std::make_unique<SurfaceMemory>(4, 2, 4));
    CDCSurface source(2, 2, std::make_unique<SurfaceMemory>(2, 2, 4));
    const uint32_t px[4] = {0x00FF00FF, 0x00112233, 0x00445566, 0x00FF00FF};
    source.PutPixels(0, 0, 2, 2, px, false);
    target.FillRect(nullptr, 0x00000080);  // dark red as 0xAABBGGRR
    // Just the source's left column fits, at target column 3: its upper pixel is the key and its
    // lower one is 0x00445566.
    target.CopyDC(3, 0, 2, 2, &source);    // cut at the right edge
    // The rows are read as lying end to end, four pixels each, so index 4 + x is row 1. The copies
    // below write into this same memory, so the pointer is taken once.
    const auto* mem = reinterpret_cast<const uint32_t*>(target.Surface().Memory()->bits.data());
    EXPECT_EQ(mem[3], 0x00800000u) << "the key is left out";
    EXPECT_EQ(mem[4 + 3], 0x00445566u);

    auto tex = FilledTexture(2, 1, kPixelArgb1555, 0xFC00);
    SetTexel(*tex, 1, 0, 0x7C00);  // no alpha bit
    // The last two arguments scale across and down: the single texel row is doubled to fill rows 0
    // and 1. Five-bit red 31 widens to 31 * 8 = 0xF8, and the texel without alpha leaves column 1
    // as it was.
    target.CopyDCScaled(0, 0, tex.get(), 0, 0, 2, 1, false, 1, 2);
    EXPECT_EQ(mem[0], 0x00F80000u);
    EXPECT_EQ(mem[4], 0x00F80000u);
    EXPECT_EQ(mem[1], 0x00800000u);
    // This texel has full alpha, so it is the texture's format, not transparency, that keeps it
    // from being drawn.
    auto soft = FilledTexture(1, 1, kPixelArgb4444, 0xFF00);
    target.CopyDCScaled(1, 0, soft.get(), 0, 0, 1, 1, false, 1, 1);
    EXPECT_EQ(mem[1], 0x00800000u) << "only A1R5G5B5 textures";
}

TEST_F(DcUpload, RenderTargetTextWritesBackOnClose) {
    gpu->WritePixels(0, 0, 1, 1, std::vector<uint32_t>{0x00ABCDEF}.data(), 1, false);
    {
        RenderTargetDC scope(*r);
        ASSERT_NE(scope.Target(), nullptr);
        DcTextTarget text;
        ASSERT_TRUE(scope.Target()->GetDC(text));
        EXPECT_EQ(text.width, g_3dDevice->m_width);
        EXPECT_EQ(text.pixels[0] & 0xFFFFFF, 0x00ABCDEFu) << "opened on what the target shows";
        text.pixels[1] = 0x00123456;
        scope.Target()->ReleaseDC(text);
    }
    uint32_t back[2] = {};
    ASSERT_TRUE(gpu->ReadPixels(0, 0, 2, 1, back, 2));
    EXPECT_EQ(back[1] & 0xFFFFFF, 0x00123456u);
    EXPECT_EQ(r->m_backBufferPixels, nullptr) << "unlocked";
}

TEST_F(DcUpload, AreaTargetReadsAndWritesOnlyItsRectangle) {
    const int w = g_3dDevice->m_width;
    std::vector<uint32_t> fill(static_cast<size_t>(w) * 8, 0x00102030);
    gpu->WritePixels(0, 0, w, 8, fill.data(), w, false);
    // Target pixel (3, 2) is (1, 1) within the rectangle whose corner is (2, 1), hence index 1 * 3
    // + 1 in a buffer three pixels wide.
    gpu->WritePixels(3, 2, 1, 1, std::vector<uint32_t>{0x00ABCDEF}.data(), 1, false);
    {
        RenderTargetAreaDC area(*r, 2, 1, 3, 2);
        ASSERT_NE(area.Target(), nullptr);
        EXPECT_EQ(area.Left(), 2);
        EXPECT_EQ(area.Top(), 1);
        DcTextTarget text;
        ASSERT_TRUE(area.Target()->GetDC(text));
        EXPECT_EQ(text.width, 3);
        EXPECT_EQ(text.pixels[1 * 3 + 1] & 0xFFFFFF, 0x00ABCDEFu) << "the DC's origin is the rectangle's corner";
        for (int i = 0; i < 6; ++i) text.pixels[i] = 0x00445566;
        area.Target()->ReleaseDC(text);
    }
    std::vector<uint32_t> back(static_cast<size_t>(w) * 4);
    ASSERT_TRUE(gpu->ReadPixels(0, 0, w, 4, back.data(), w));
    // The rows and columns looked at reach past the 3 x 2 rectangle on all sides, so a write
    // spilling over any edge would show.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool inside = x >= 2 && x < 5 && y >= 1 && y < 3;
            EXPECT_EQ(back[static_cast<size_t>(y) * w + x] & 0xFFFFFF, inside ? 0x00445566u : 0x00102030u)
                << x << "," << y;
        }
}

TEST_F(DcUpload, AreaTargetIsClampedToTheTarget) {
    const int w = g_3dDevice->m_width, h = g_3dDevice->m_height;
    {
        // Columns -5 to 2 are cut to 0 to 2, leaving a width of 3, and ten rows starting at h - 2
        // are cut to the last two. Left and Top report the clamped corner, not the one asked for.
        RenderTargetAreaDC area(*r, -5, h - 2, 8, 10);
        ASSERT_NE(area.Target(), nullptr);
        EXPECT_EQ(area.Left(), 0);
        EXPECT_EQ(area.Top(), h - 2);
        EXPECT_EQ(area.Target()->Surface().Memory()->width, 3);
        EXPECT_EQ(area.Target()->Surface().Memory()->height, 2);
    }
    // When nothing is left after clamping, Target() is null, so callers must test it before
    // drawing. Column w is already one past the last, and rows -10 to -7 end above row 0.
    EXPECT_EQ(RenderTargetAreaDC(*r, w, 0, 4, 4).Target(), nullptr) << "right of the target";
    EXPECT_EQ(RenderTargetAreaDC(*r, 0, -10, 4, 4).Target(), nullptr) << "above the target";
    EXPECT_EQ(RenderTargetAreaDC(*r, 1, 1, 0, 4).Target(), nullptr) << "empty";
}

} // namespace
