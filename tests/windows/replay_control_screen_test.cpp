// The replay player on the real device (offscreen GL), drawn by the window
// manager's draw list at speed 4: its body, the play button where play and
// pause take turns, the speed buttons; its speed text. Texts draw no pixels
// here (fixed-width fonts): the text is read from the window.
#include <gtest/gtest.h>

#include "../render/gl_fixture.h"
#include "replay/replay_recorder.h"
#include "ui/fixed_width_fonts.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/window/snap_mgr.h"
#include "windows/replay/replay_control_wnd.h"
#include "windows/replay/replay_controls.h"
#include "windows/window_harness.h"

namespace {

using Gl = GlDevice;
using windows_test::WindowHarness;

class ReplayControlScreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Gl::Open(); }
    static void TearDownTestSuite() { Gl::Close(); }

    void SetUp() override {
        ASSERT_NE(Gl::Renderer(), nullptr) << Gl::Error();
        g_windowMgr.SetScreenSize(Gl::kWidth, Gl::kHeight);
        RegisterReplayWindows();
        CReplayMgr::Instance().SetSpeed(4.0f);
    }
    void TearDown() override {
        g_windowMgr.DestroyAllWindows();
        g_snapMgr.Clear();
        UnregisterReplayWindows();
        CReplayMgr::Instance().SetSpeed(1.0f);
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
};

TEST_F(ReplayControlScreenTest, AtSpeedFourThePlayButtonGivesWayToPause) {
    auto* window = dynamic_cast<UIReplayControlWnd*>(g_windowMgr.OpenWindowById(window_ids::kReplayControlWnd));
    ASSERT_NE(window, nullptr);
    window->Move(0, 0);  // the bottom right corner lies off this small screen
    window->SendMsg(nullptr, replay_control::kMsgRefresh);
    EXPECT_EQ(window->Text(1), "Speed : X 4   ");
    const std::string folder = "replay_interface\\";
    // Window points and the picture each shows, before and after the swap.
    const struct {
        int x, y;
        const char* before;
        const char* after;
    } points[] = {
        {3, 3, "replay_base.bmp", "replay_base.bmp"},
        {27, 99, "replay_start_a.bmp", "replay_pause_a.bmp"},
        {75, 99, "replay_speedadd_a.bmp", "replay_speedadd_a.bmp"},
        {75, 121, "replay_speedmin_a.bmp", "replay_speedmin_a.bmp"},
    };
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "play shown" : "pause shown");
        const std::vector<uint32_t> px = Frame();
        for (const auto& p : points) {
            const std::string picture = folder + (pass == 0 ? p.before : p.after);
            const int x = window->m_x + p.x, y = window->m_y + p.y;
            EXPECT_TRUE(NearRgb(Gl::At(px, x, y), WindowHarness::ColourOf(picture)))
                << picture << " at " << x << "," << y << ": " << std::hex << Gl::At(px, x, y);
        }
        window->SendMsg(nullptr, replay_wnd::kMsgSwapPlayPause);
    }
}

} // namespace
