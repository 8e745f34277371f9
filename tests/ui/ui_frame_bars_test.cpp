// The title bar, body box and button bar of framed windows, drawn from
// solid test pictures and read back from the window's surface.
#include <gtest/gtest.h>

#include <string>

#include "fake_window_services.h"
#include "fixed_width_fonts.h"
#include "frame_pictures.h"
#include "render/dc_bitmap.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/ui_frame_wnd.h"

namespace {

// Colour chips that differ by cell.
struct CellChips final : ISkinResources {
    void UnloadBitmaps() override {}
    uint32_t ColorChipPixel(int x, int y) override { return 0xFF000000u | static_cast<uint32_t>(x) << 16 | static_cast<uint32_t>(y) << 8 | 0x55u; }
};

constexpr uint32_t kLeft = 0xFF110000, kMid = 0xFF002200, kRight = 0xFF000033;

class UIFrameBarsTest : public ::testing::Test {
protected:
    void SetUp() override {
        shell::Install<IWindowServices>(&services);
        shell::Install<ISkinResources>(&chips);
        AddPicture(services, kBasicFolder + "titlebar_left.bmp", 10, 17, kLeft);
        AddPicture(services, kBasicFolder + "titlebar_mid.bmp", 8, 17, kMid);
        AddPicture(services, kBasicFolder + "titlebar_right.bmp", 12, 17, kRight);
        AddPicture(services, kBasicFolder + "btnbar_left.bmp", 10, 20, kLeft);
        AddPicture(services, kBasicFolder + "btnbar_mid.bmp", 8, 21, kMid);
        AddPicture(services, kBasicFolder + "btnbar_right.bmp", 12, 20, kRight);
    }
    void TearDown() override {
        shell::Install<ISkinResources>(nullptr);
        shell::Install<IWindowServices>(nullptr);
    }

    // One character a pixel of row y: l, m, r for the pieces, '.' else.
    std::string Row(UIFrameWnd& w, int y) {
        std::string row;
        for (int x = 0; x < w.m_w; ++x) {
            const uint32_t p = w.GetSurface()->Pixels()[y * w.m_w + x];
            row += p == kLeft ? 'l' : p == kMid ? 'm' : p == kRight ? 'r' : '.';
        }
        return row;
    }

    FixedWidthFonts fonts;
    FakeWindowServices services;
    CellChips chips;
};

} // namespace

TEST_F(UIFrameBarsTest, TitleBarRepeatsItsMiddleOverTheRightPiece) {
    UIFrameWnd w;
    w.Create(40, 40);
    w.ClearDC(UIWindow::kColorKey);
    EXPECT_EQ(w.DrawTitleBar(false, "Fenrow"), 17);
    // 40 - 10 - 12 = 18 pixels of middle: three tiles, the last over 6 of the right piece.
    EXPECT_EQ(Row(w, 0), std::string(10, 'l') + std::string(24, 'm') + std::string(6, 'r'));
    EXPECT_EQ(fonts.runs, (std::vector<TextRun>{{19, 4, u"Fenrow", 0xFFFFFF}, {18, 3, u"Fenrow", 0x000000}}));

    // Exactly left + right wide: no middle tile; an empty title still draws the bar.
    UIFrameWnd narrow;
    narrow.Create(22, 20);
    narrow.ClearDC(UIWindow::kColorKey);
    fonts.runs.clear();
    EXPECT_EQ(narrow.DrawTitleBar(false, ""), 17);
    EXPECT_EQ(Row(narrow, 16), std::string(10, 'l') + std::string(12, 'r'));
    EXPECT_TRUE(fonts.runs.empty());
}

TEST_F(UIFrameBarsTest, ButtonBarRowsStackUpFromTheBottom) {
    UIFrameWnd w;
    w.Create(30, 60);
    w.ClearDC(UIWindow::kColorKey);
    EXPECT_EQ(w.DrawButtonBar(0, 0, 2), 21);
    const std::string row = std::string(10, 'l') + std::string(8, 'm') + std::string(12, 'r');
    EXPECT_EQ(Row(w, 59), row);
    EXPECT_EQ(Row(w, 40), row);  // the lower row starts at 40
    EXPECT_EQ(Row(w, 20), row);  // the upper 20 pixels higher, its middle 21 high
    EXPECT_EQ(Row(w, 19), std::string(30, '.'));
    // Style 2 looks for numbered pictures; without a middle picture the answer is 0.
    EXPECT_EQ(w.DrawButtonBar(2, 0, 1), 0);
    EXPECT_EQ(services.pictureRequests.back(), kBasicFolder + "btnbar_mid2.bmp");
    EXPECT_EQ(w.DrawButtonBar(0, 0, 0), 21) << "no rows: nothing drawn, the height still answered";
}

TEST_F(UIFrameBarsTest, BodyBoxInTheSkinColoursOrAPicture) {
    UIFrameWnd w;
    w.Create(30, 40);
    w.ClearDC(UIWindow::kColorKey);
    w.DrawBodyBox(10);
    auto chip = [](int column, int row) {
        uint8_t r = 0, g = 0, b = 0;
        GetSkinMgr().GetColorChip(column, row, r, g, b);
        return 0xFF000000u | r << 16 | g << 8 | b;
    };
    const uint32_t* px = w.GetSurface()->Pixels();
    EXPECT_EQ(px[9 * 30 + 5], UIWindow::kColorKey);  // above the box
    EXPECT_EQ(px[20 * 30 + 0], chip(14, 6));         // the frame's side
    EXPECT_EQ(px[20 * 30 + 15], chip(2, 2));         // inside
    EXPECT_NE(chip(14, 6), chip(2, 2));

    AddPicture(services, "body.bmp", 30, 5, kMid);
    w.DrawBodyBox(30, 0, "body.bmp");
    EXPECT_EQ(Row(w, 34), std::string(30, 'm'));
}
