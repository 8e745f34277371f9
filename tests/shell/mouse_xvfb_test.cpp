// Real pointer input through a private X server (see scripts/with-xvfb.sh):
// xdotool moves and clicks, the window procedure feeds the system mouse, and
// the per-frame read sees it.
#include "platform/core/clock.h"
#include "platform/core/process.h"
#include "platform/window/window.h"
#include "shell/globals.h"
#include "shell/main_window.h"
#include "shell/mouse.h"
#include "shell/recording_window_neighbours.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

bool Xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    return platform::WaitProcess(platform::StartProcess(args)) == 0;
}

// Pumps and reads the mouse once per 10 ms until `done` or 5 s pass.
bool FramesUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 500; ++i) {
        PumpWindowMessages();
        g_mouse.ReadState();
        if (done()) return true;
        platform::SleepMs(10);
    }
    return false;
}

class MouseXvfbTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        m_backend = platform::CreateSdlBackend(&error);
        ASSERT_TRUE(m_backend) << error;
        ASSERT_TRUE(CreateMainWindow(*m_backend, {}, "Quorvane", m_neighbours.Wire())) << "window";
        ASSERT_TRUE(FramesUntil([] { return g_mainWindow->HasFocus(); })) << "no focus";
    }
    void TearDown() override {
        g_mouse.Exit();
        DestroyMainWindow();
        m_backend.reset();
        g_isAppActive = 0;
    }
    std::unique_ptr<platform::Backend> m_backend;
    RecordingTargets m_neighbours;  // the shared-mouse option: the cursor position is read
};

TEST_F(MouseXvfbTest, SharedModeFollowsTheCursorAndSeesClicks) {
    g_mouse.Init(g_mainWindow, false);
    int x = 0, y = 0;
    g_mainWindow->Position(x, y);
    ASSERT_TRUE(Xdotool({"mousemove", std::to_string(x + 100), std::to_string(y + 50)}));
    EXPECT_TRUE(FramesUntil([] { return g_mouse.GetXPos() == 100 && g_mouse.GetYPos() == 50; }))
        << g_mouse.GetXPos() << "," << g_mouse.GetYPos();
    // The pointer's arrival settles (the window takes it in) before the press.
    FramesUntil([start = platform::NowMs()] { return platform::NowMs() - start >= 200; });
    ASSERT_TRUE(Xdotool({"mousedown", "1"}));
    EXPECT_TRUE(FramesUntil([] { return g_mouse.GetLBtn() == CMouse::kPressed; }));
    ASSERT_TRUE(Xdotool({"mouseup", "1"}));
    EXPECT_TRUE(FramesUntil([] { return g_mouse.GetLBtn() == CMouse::kReleased; }));
    ASSERT_TRUE(Xdotool({"click", "5"}));  // wheel towards the user
    EXPECT_TRUE(FramesUntil([] { return g_mouse.GetWheel() < 0; }));
}

TEST_F(MouseXvfbTest, ExclusiveModeFollowsAbsoluteAndRelativeMoves) {
    g_isAppActive = 1;
    g_mouse.SetScreenSize(640, 480);
    g_mouse.Init(g_mainWindow, true);
    ASSERT_TRUE(g_mouse.IsAcquired());
    int x = 0, y = 0;
    g_mainWindow->Position(x, y);
    // An absolute move, as a tablet or a remote desktop makes it.
    ASSERT_TRUE(Xdotool({"mousemove", std::to_string(x + 100), std::to_string(y + 50)}));
    EXPECT_TRUE(FramesUntil([] { return g_mouse.GetXPos() == 100 && g_mouse.GetYPos() == 50; }))
        << g_mouse.GetXPos() << "," << g_mouse.GetYPos();
    ASSERT_TRUE(Xdotool({"mousemove_relative", "--", "40", "0"}));
    EXPECT_TRUE(FramesUntil([] { return g_mouse.GetXPos() == 140; })) << g_mouse.GetXPos();
    // A far push stays inside the window.
    for (int i = 0; i < 5; ++i) Xdotool({"mousemove_relative", "--", "300", "300"});
    EXPECT_TRUE(FramesUntil([] { return g_mouse.GetXPos() == 639 && g_mouse.GetYPos() == 479; }))
        << g_mouse.GetXPos() << "," << g_mouse.GetYPos();
}

} // namespace
