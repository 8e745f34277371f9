// A framed window with a title bar and a body box on a real screen: pressed,
// dragged (translucent while it moves) and released 8 pixels from the
// screen's left edge, where the manager's snapping puts it flush; read back
// from the screen's pixels.
#include <cstdlib>
#include <vector>

#include "frame_pictures.h"
#include "snap_services.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/ui_frame_wnd.h"
#include "window_screen_test.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

// Yellow inside the body box, white for its frame.
struct BodyChips final : ISkinResources {
    void UnloadBitmaps() override {}
    uint32_t ColorChipPixel(int x, int y) override {
        if (x == 2 && y == 2) return 0xFFFFFF00;
        return 0xFFFFFFFF;
    }
};

class TitledWnd : public UIFrameWnd {
public:
    void OnDraw() override {
        ClearDC(kColorKey);
        const int title = DrawTitleBar(false, "");
        DrawBodyBox(title);
    }
};

class UIFrameWndScreenTest : public WindowScreenTest {
protected:
    void SetUp() override {
        WindowScreenTest::SetUp();
        g_windowMgr.SetScreenSize(kWidth, kHeight);
        services.screenWidth = kWidth;
        services.screenHeight = kHeight;
        shell::Install<ISkinResources>(&chips);
        AddPicture(services, kBasicFolder + "titlebar_left.bmp", 10, 12, kRed);
        AddPicture(services, kBasicFolder + "titlebar_mid.bmp", 8, 12, kGreen);
        AddPicture(services, kBasicFolder + "titlebar_right.bmp", 12, 12, kBlue);
    }
    void TearDown() override {
        shell::Install<ISkinResources>(nullptr);
        WindowScreenTest::TearDown();
    }
    // The mouse at a screen point, handed to the window in its coordinates.
    static void MouseAt(UIFrameWnd& w, int x, int y, void (UIFrameWnd::*event)(int, int)) {
        (w.*event)(x - w.m_x, y - w.m_y);
    }

    SnapServices services;
    BodyChips chips;
};

} // namespace

TEST_F(UIFrameWndScreenTest, DraggedAndSnappedFlushToTheScreenEdge) {
    TitledWnd w;
    w.Create(60, 50);
    w.Move(30, 40);
    auto px = Show(w);
    EXPECT_TRUE(Near(At(px, 32, 42), 255, 0, 0)) << std::hex << At(px, 32, 42);  // title bar, left
    EXPECT_TRUE(Near(At(px, 74, 42), 0, 255, 0)) << std::hex << At(px, 74, 42);  // middle
    EXPECT_TRUE(Near(At(px, 88, 42), 0, 0, 255)) << std::hex << At(px, 88, 42);  // right
    EXPECT_TRUE(Near(At(px, 60, 70), 255, 255, 0)) << std::hex << At(px, 60, 70);  // body
    EXPECT_TRUE(Near(At(px, 30, 70), 255, 255, 255)) << std::hex << At(px, 30, 70);  // body frame

    // Pressed on the title bar and moved 20 right and 10 down: the window
    // follows, faded to half.
    MouseAt(w, 40, 45, &UIFrameWnd::OnLBtnDown);
    services.now += 10000;
    MouseAt(w, 60, 55, &UIFrameWnd::OnMouseMove);
    EXPECT_EQ(w.m_x, 50);
    EXPECT_EQ(w.m_y, 50);
    px = Show(w);
    EXPECT_TRUE(Near(At(px, 52, 52), 128, 0, 0, 12)) << std::hex << At(px, 52, 52);
    EXPECT_TRUE(Near(At(px, 32, 42), 0, 0, 0)) << "the old place is empty";

    // Moved on until its left edge is 8 pixels from the screen's: flush on release.
    MouseAt(w, 18, 55, &UIFrameWnd::OnMouseMove);
    MouseAt(w, 18, 55, &UIFrameWnd::OnLBtnUp);
    services.now += 10000;
    EXPECT_EQ(services.capture, nullptr);
    px = Show(w);
    EXPECT_TRUE(Near(At(px, 0, 52), 255, 0, 0)) << std::hex << At(px, 0, 52);
    EXPECT_TRUE(Near(At(px, 59, 52), 0, 0, 255)) << std::hex << At(px, 59, 52);
    EXPECT_TRUE(Near(At(px, 60, 52), 0, 0, 0)) << std::hex << At(px, 60, 52);
    EXPECT_TRUE(Near(At(px, 30, 80), 255, 255, 0)) << std::hex << At(px, 30, 80);
    EXPECT_EQ(w.m_x, 0);
    EXPECT_EQ(g_windowMgr.m_snapRects.at(&w).left.at, 0) << "the manager knows where it went";
}
