// The main menu bar under the client's own wiring: the basic-information
// box opens it and keeps it directly under itself, and its buttons reach
// the window manager, which opens the windows built and logs the others.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/client_wiring.h"
#include "platform/window/null_backend.h"
#include "shell/pending_routes.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/window_id.h"
#include "windows/hud/buttons_of_basic_wnd.h"
#include "windows/window_harness.h"

namespace {

class ClientMenuBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        wiring.Install();
        SetPendingLog([this](const std::string& line) { log.push_back(line); });
        lua.Define(R"(
function GetWindowInfo(id)
  if id == 182 then return 120, 24, 0, 66 end
  return 0, 0, 0, 0
end)");
        g_windowMgr.SetScreenSize(640, 480);
    }
    void TearDown() override {
        g_windowMgr.DestroyAllWindows();
        SetPendingLog(nullptr);
        wiring.Uninstall();
    }
    bool Logged(const std::string& text) const {
        for (const std::string& line : log)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    platform::NullBackend backend;
    ClientWiring wiring{backend};
    windows_test::LuaStubs lua;
    std::vector<std::string> log;
};

TEST_F(ClientMenuBarTest, TheBarHangsUnderTheBasicInfoBoxAndReachesTheWindows) {
    UIWindow* basic = g_windowMgr.OpenWindowById(window_ids::kBasicInfoWnd);
    ASSERT_NE(basic, nullptr);
    basic->Move(10, 12);
    auto* bar = dynamic_cast<UIButtonsOfBasicWnd*>(g_windowMgr.FindWindowById(UIButtonsOfBasicWnd::kWindowId));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ((std::pair{bar->m_x, bar->m_y}), (std::pair{basic->m_x, basic->m_y + basic->m_h}));
    EXPECT_EQ(bar->m_w, 120);

    // The status button opens the status window.
    bar->SendMsg(nullptr, UIWindow::kMsgCommand, UIButtonsOfBasicWnd::kStatus);
    EXPECT_NE(g_windowMgr.FindWindowById(window_ids::kStatusWnd), nullptr);
    EXPECT_FALSE(Logged("window 11")) << ::testing::PrintToString(log);
    // Rec while the recorder is idle opens the recording window; again, it closes.
    bar->SendMsg(nullptr, UIWindow::kMsgCommand, UIButtonsOfBasicWnd::kRec);
    EXPECT_NE(g_windowMgr.FindWindowById(window_ids::kReplayRecControlWnd), nullptr);
    EXPECT_FALSE(Logged("window 198")) << ::testing::PrintToString(log);
    bar->SendMsg(nullptr, UIWindow::kMsgCommand, UIButtonsOfBasicWnd::kRec);
    g_windowMgr.PurgeDeletedWindows();
    EXPECT_EQ(g_windowMgr.FindWindowById(window_ids::kReplayRecControlWnd), nullptr);
}

} // namespace
