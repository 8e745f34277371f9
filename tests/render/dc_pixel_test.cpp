// A window bitmap put on screen through the real device: its pixels arrive
// where they belong across two tiles, the colour key shows what was behind,
// and pixels text left without alpha show opaque.
#include "gl_fixture.h"

#include "render/dc_bitmap.h"

#include <memory>

namespace {

void ExpectColor(uint32_t got, int r, int g, int b, const char* what) {
    constexpr int kTolerance = 8;
    EXPECT_NEAR(static_cast<int>((got >> 16) & 255), r, kTolerance) << what << std::hex << ", pixel " << got;
    EXPECT_NEAR(static_cast<int>((got >> 8) & 255), g, kTolerance) << what << std::hex << ", pixel " << got;
    EXPECT_NEAR(static_cast<int>(got & 255), b, kTolerance) << what << std::hex << ", pixel " << got;
}

using DcPixelTest = GlDeviceTest;

TEST_F(DcPixelTest, UploadedBitmapShowsItsPixelsAcrossTiles) {
    // 300 x 40 drawn at (-200, 10): its first tile ends at screen column 56,
    // where the second (44 wide) begins.
    std::unique_ptr<CDCBitmap> dc(CreateDCBitmap(300, 40));
    const SurfaceRect red{240, 10, 250, 20}, blue{260, 10, 270, 20};
    dc->FillRect(&red, 0xFF0000FF);   // colours as 0xAABBGGRR
    dc->FillRect(&blue, 0xFFFF0000);
    const std::vector<uint32_t> text(10 * 5, 0x0000FF00);  // green without alpha, as text leaves it
    dc->PutPixels(250, 25, 10, 5, text.data(), false);

    m_renderer->Clear(true);
    dc->DrawToScreen(-200, 10, 300, 40, 0xFFFFFFFF);
    ASSERT_EQ(dc->Tiles().size(), 2u);
    ASSERT_TRUE(m_renderer->DrawScene());
    const auto px = ReadBack();

    ExpectColor(At(px, 40, 20), 255, 0, 0, "red, first tile");
    ExpectColor(At(px, 49, 29), 255, 0, 0, "red, its last pixel");
    ExpectColor(At(px, 60, 20), 0, 0, 255, "blue, second tile");
    ExpectColor(At(px, 69, 29), 0, 0, 255, "blue, its last pixel");
    ExpectColor(At(px, 55, 37), 0, 255, 0, "text pixel across the tile seam");
    ExpectColor(At(px, 56, 37), 0, 255, 0, "text pixel across the tile seam");
    ExpectColor(At(px, 52, 22), 0, 0, 0, "the key shows the cleared screen");
    ExpectColor(At(px, 70, 20), 0, 0, 0, "the key right of blue");
    ExpectColor(At(px, 45, 5), 0, 0, 0, "above the bitmap");
    ExpectColor(At(px, 110, 20), 0, 0, 0, "right of the bitmap");
}

} // namespace
