// The status window reached as a person reaches it: platform events into
// the main window, the client's mouse read into the window manager. A click
// on a raise button asks the current mode to raise the statistic, and the
// game mode sends the raise request (0x00BB) byte for byte.
#include <gtest/gtest.h>

#include "../game/fake_move_services.h"
#include "../game/game_services_fixture.h"
#include "app/adapters/shell/window_input.h"
#include "app/adapters/ui/window_mgr_neighbours.h"
#include "platform/window/null_backend.h"
#include "platform/window/process_backend.h"
#include "session/session.h"
#include "shell/globals.h"
#include "shell/main_window.h"
#include "shell/mode_mgr.h"
#include "shell/mouse.h"
#include "shell/recording_window_neighbours.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/window/snap_mgr.h"
#include "windows/hud/status_wnd.h"
#include "windows/window_harness.h"

namespace {

using platform::Event;
using platform::EventType;

class StatusWndInputTest : public gametest::GameServicesTest {
protected:
    void SetUp() override {
        platform::SetProcessBackend(&backend);
        g_isQuitRequested = g_isRestoreNeeded = g_isAppActive = 0;
        targets.textInput = false;
        ASSERT_TRUE(CreateMainWindow(backend, {}, "Quorvane", {targets, windowInput, targets, targets, targets}));
        g_mouse.SetClock(&harness.clock);
        g_mouse.Init(backend.lastWindow, false);
        shell::Install<IWindowMgrNeighbours>(&neighbours);
        shell::Install<IWindowMgrInputNeighbours>(&neighbours);
        g_windowMgr.SetScreenSize(640, 480);
        for (int i = 0; i < 6; ++i) g_session.m_statRaiseValue[i] = 2;
        g_session.m_statusPoint = 3;
        RegisterStatusWnd();
        g_windowMgr.m_layout.status = {{{0, 0, 280, 120}, 120, 0}};
        ASSERT_NE(g_windowMgr.OpenWindowById(UIStatusWnd::kWindowId), nullptr);
    }
    void TearDown() override {
        g_windowMgr.DestroyAllWindows();
        g_snapMgr.Clear();
        UnregisterStatusWnd();
        shell::Install<IWindowMgrInputNeighbours>(nullptr);
        shell::Install<IWindowMgrNeighbours>(nullptr);
        DestroyMainWindow();
        g_mouse.Exit();
        g_mouse.SetClock(nullptr);
        platform::SetProcessBackend(nullptr);
        g_isQuitRequested = g_isRestoreNeeded = g_isAppActive = 0;
    }
    // One frame: the event, the mouse read and the manager's mouse pass.
    void Frame(EventType type, int x, int y) {
        Event e;
        e.type = type;
        e.x = x, e.y = y;
        e.button = platform::MouseButton::Left;
        e.clicks = 1;
        backend.lastWindow->PushEvent(e);
        PumpWindowMessages();
        g_mouse.ReadState();
        g_windowMgr.HandleMouseInput();
        harness.AdvanceMs(40);
    }

    gametest::FakeMoveServices moves;
    windows_test::WindowHarness harness;
    windows_test::BuiltInMessages messages;
    platform::NullBackend backend;
    RecordingTargets targets;
    ClientWindowMgr windowInput;
    ClientWindowMgrNeighbours neighbours;
};

TEST_F(StatusWndInputTest, AClickOnARaiseButtonSendsTheRaiseRequest) {
    // The fourth raise button (parameter 16): 11 x 11 at (79, 17 + 54).
    Frame(EventType::MouseMove, 84, 76);
    Frame(EventType::MouseDown, 84, 76);
    Frame(EventType::MouseUp, 84, 76);
    using Msg = FakeWindowServices::ModeMsg;
    ASSERT_EQ(harness.services.modeMessagesWith, (std::vector<Msg>{{30, 16, 1}}));
    // The client's window services hand it to the current mode: the game mode.
    Sent();
    for (const Msg& m : harness.services.modeMessagesWith) mode->SendMsg(m.message, m.a, m.b);
    EXPECT_EQ(Sent(), (std::vector<uint8_t>{0xBB, 0x00, 16, 0x00, 1}));
    // A click beside the buttons asks nothing.
    harness.services.modeMessagesWith.clear();
    Frame(EventType::MouseMove, 120, 76);
    Frame(EventType::MouseDown, 120, 76);
    Frame(EventType::MouseUp, 120, 76);
    EXPECT_TRUE(harness.services.modeMessagesWith.empty());
}

} // namespace
