// The status window reached as a person reaches it: platform events into
// the main window, the client's mouse read into the window manager. A click
// on a raise button asks the current mode to raise the statistic, and the
// game mode sends the raise request (0x00BB) byte for byte.
#include <gtest/gtest.h>

#include "../game/fake_move_services.h"
#include "../game/game_services_fixture.h"
#include "session/session.h"
#include "windows/hud/status_wnd.h"
#include "windows/client_input_fixture.h"
#include "windows/window_harness.h"

namespace {

class StatusWndInputTest : public gametest::GameServicesTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(input.Open(harness));
        for (int i = 0; i < 6; ++i) g_session.m_statRaiseValue[i] = 2;
        g_session.m_statusPoint = 3;
        RegisterStatusWnd();
        g_windowMgr.m_layout.status = {{{0, 0, 280, 120}, 120, 0}};
        ASSERT_NE(g_windowMgr.OpenWindowById(UIStatusWnd::kWindowId), nullptr);
    }
    void TearDown() override {
        input.Close();
        UnregisterStatusWnd();
    }

    gametest::FakeMoveServices moves;
    windows_test::WindowHarness harness;
    windows_test::BuiltInMessages messages;
    windows_test::ClientInput input;
};

TEST_F(StatusWndInputTest, AClickOnARaiseButtonSendsTheRaiseRequest) {
    // The fourth raise button (parameter 16): 11 x 11 at (79, 17 + 54).
    input.Click(84, 76);
    using Msg = FakeWindowServices::ModeMsg;
    ASSERT_EQ(harness.services.modeMessagesWith, (std::vector<Msg>{{30, 16, 1}}));
    // The client's window services hand it to the current mode: the game mode.
    Sent();
    for (const Msg& m : harness.services.modeMessagesWith) mode->SendMsg(m.message, m.a, m.b);
    EXPECT_EQ(Sent(), (std::vector<uint8_t>{0xBB, 0x00, 16, 0x00, 1}));
    // A click beside the buttons asks nothing.
    harness.services.modeMessagesWith.clear();
    input.Click(120, 76);
    EXPECT_TRUE(harness.services.modeMessagesWith.empty());
}

} // namespace
