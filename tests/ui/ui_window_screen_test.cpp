// A window with a child box, a bitmap and wrapped colour-coded text,
// composed with DrawTree and put on a real screen with its fading colour.
#include <algorithm>
#include <string>
#include <vector>

#include "files/formats/bitmap_res.h"
#include "render/dc_bitmap.h"
#include "render/gl_fixture.h"
#include "ui/window/ui_window.h"
#include "ui/window/window_services.h"
#include "fake_window_services.h"

namespace {

struct FixedClock final : FakeWindowServices {
    FixedClock() { now = 5000; }
};

class Panel : public UIWindow {
public:
    void OnCreate(int, int) override {
        auto* box = new Box;
        box->Create(20, 20);
        box->Move(10, 10);
        AddChild(box);
        bitmap.m_width = 10;
        bitmap.m_height = 10;
        bitmap.m_pixels.assign(100, 0xFF00FF00);  // green
        bitmap.m_pixels[55] = kColorKey;          // (5, 5) keyed
    }
    void OnDraw() override {
        ClearDC(kColorKey);
        FillBox(0, 0, 40, 40, 0xFFFF0000);  // blue behind the box
        DrawBitmap(50, 10, &bitmap, true);
        std::vector<std::string> lines;
        WrapText("^FF0000MMMM ^00FF00MMMM", lines, 200);
        uint32_t color = 0;
        int y = 60;
        for (const std::string& line : lines) {
            TextOutWithColorCodes(2, y, line.c_str(), 0, &color, 0, 16);
            y += 18;
        }
    }

private:
    struct Box : UIWindow {
        void OnDraw() override {
            ClearDC(0xFF0000FF);            // red
            FillBox(0, 0, 4, 4, kColorKey);  // a transparent corner shows the parent
        }
    };
    CBitmapRes bitmap;
};

class UIWindowScreenTest : public GlDeviceTest {
protected:
    void SetUp() override {
        GlDeviceTest::SetUp();
        shell::Install<IWindowServices>(&clock);
    }
    void TearDown() override { shell::Install<IWindowServices>(nullptr); }
    FixedClock clock;
};

bool AnyPixel(const std::vector<uint32_t>& px, int x0, int y0, int x1, int y1, int r, int g, int b) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (Near(px[static_cast<size_t>(y) * 128 + x] & 0xFFFFFF, r, g, b, 40)) return true;
    return false;
}

} // namespace

TEST_F(UIWindowScreenTest, ComposedWindowOnTheScreen) {
    Panel panel;
    panel.Create(120, 100);
    panel.DrawTree(false);

    m_renderer->Clear(true);
    panel.GetSurface()->DrawToScreen(0, 0, panel.m_w, panel.m_h, panel.GetColor());
    ASSERT_TRUE(m_renderer->DrawScene());
    auto px = ReadBack();
    EXPECT_TRUE(Near(At(px, 20, 20), 255, 0, 0)) << std::hex << At(px, 20, 20);  // the child box
    EXPECT_TRUE(Near(At(px, 11, 11), 0, 0, 255)) << std::hex << At(px, 11, 11);  // its key shows the parent
    EXPECT_TRUE(Near(At(px, 5, 5), 0, 0, 255));                                   // the parent's own fill
    EXPECT_TRUE(Near(At(px, 52, 12), 0, 255, 0));                                 // the bitmap
    EXPECT_TRUE(Near(At(px, 55, 15), 0, 0, 0));  // its keyed pixel shows the cleared screen
    EXPECT_TRUE(Near(At(px, 100, 20), 0, 0, 0));  // the window's own key
    const int redWidth = panel.GetTextWidth("MMMM ", 0, 0, 16, false);
    EXPECT_TRUE(AnyPixel(px, 2, 58, 2 + redWidth, 80, 255, 0, 0));  // text colours
    EXPECT_TRUE(AnyPixel(px, 2 + redWidth, 58, 126, 80, 0, 255, 0));
    EXPECT_FALSE(AnyPixel(px, 2 + redWidth, 58, 126, 80, 255, 0, 0));

    // Faded to half: the screen shows the window at half strength.
    panel.FadeTo(128);
    clock.now += 10000;
    const uint32_t color = panel.GetColor();
    EXPECT_EQ(color, 0x80FFFFFFu);
    m_renderer->Clear(true);
    panel.GetSurface()->DrawToScreen(0, 0, panel.m_w, panel.m_h, color);
    ASSERT_TRUE(m_renderer->DrawScene());
    px = ReadBack();
    EXPECT_TRUE(Near(At(px, 20, 20), 128, 0, 0)) << std::hex << At(px, 20, 20);
}
