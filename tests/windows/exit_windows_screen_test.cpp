// The escape window of a dead character on the real device (offscreen GL),
// drawn by the window manager's draw list: its two buttons, restart and
// cancel, stand in their rows under the title bar, and nothing of the
// living form's buttons shows. Texts draw no pixels here (fixed-width
// fonts).
#include <gtest/gtest.h>

#include "../render/gl_fixture.h"
#include "shell/neighbour_slot.h"
#include "ui/fixed_width_fonts.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/window/snap_mgr.h"
#include "windows/exit_windows_fakes.h"
#include "windows/hud/exit_boxes.h"
#include "windows/hud/exit_esc_option_wnd.h"
#include "windows/window_harness.h"

namespace {

using Gl = GlDevice;
using windows_test::WindowHarness;

class ExitWindowsScreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Gl::Open(); }
    static void TearDownTestSuite() { Gl::Close(); }

    void SetUp() override {
        ASSERT_NE(Gl::Renderer(), nullptr) << Gl::Error();
        g_windowMgr.SetScreenSize(Gl::kWidth, Gl::kHeight);
        RegisterExitWindows();
    }
    void TearDown() override {
        g_windowMgr.DestroyAllWindows();
        g_snapMgr.Clear();
        UnregisterExitWindows();
        Gl::Renderer()->ClearRenderList();
        Gl::Renderer()->FlushRenderList();
    }
    std::vector<uint32_t> Frame() {
        Gl::Renderer()->Clear(true);
        g_windowMgr.DrawAllWindows();
        EXPECT_TRUE(Gl::Renderer()->DrawScene());
        return Gl::ReadBack();
    }

    WindowHarness harness;
    windows_test::BuiltInMessages messages;
    FixedWidthFonts fonts;
    windows_test::FakeExitNeighbours game;
    shell::ScopedInstall<IExitWindowNeighbours> installed{&game};
};

TEST_F(ExitWindowsScreenTest, TheDeadFormShowsRestartAndCancelInTheirRows) {
    game.dead = true;
    UIWindow* window = g_windowMgr.OpenWindowById(UIEscOptionWnd::kWindowId);
    ASSERT_NE(window, nullptr);
    window->Move(0, 0);  // the default place lies off this small screen
    const std::vector<uint32_t> px = Frame();
    // Restart ("esc_10") from y 22, cancel ("esc_02") from y 45, both from x 29.
    const struct {
        int x, y;
        const char* picture;
    } rows[] = {{40, 30, "esc_10a.bmp"}, {100, 41, "esc_10a.bmp"}, {40, 50, "esc_02a.bmp"}, {100, 64, "esc_02a.bmp"}};
    for (const auto& row : rows)
        EXPECT_TRUE(NearRgb(Gl::At(px, row.x, row.y), WindowHarness::ColourOf(row.picture)))
            << row.picture << " at " << row.x << "," << row.y << ": " << std::hex << Gl::At(px, row.x, row.y);
    // Beside the buttons, between them and below the window: none of the bars.
    for (const auto& [x, y] : {std::pair{15, 30}, std::pair{40, 43}, std::pair{40, 80}})
        for (const char* picture : {"esc_10a.bmp", "esc_02a.bmp", "esc_01a.bmp", "esc_05a.bmp"})
            EXPECT_FALSE(NearRgb(Gl::At(px, x, y), WindowHarness::ColourOf(picture), 4))
                << picture << " at " << x << "," << y << ": " << std::hex << Gl::At(px, x, y);
}

} // namespace
