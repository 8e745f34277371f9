// The basic information window reached as a person reaches it: platform
// events into the main window, the client's mouse read into the window
// manager, keys through the client's window input and its hot-key table. A
// double click on the title bar switches the form; the "status" hot key
// toggles the status window, which the client does not build yet and names
// once as pending.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/adapters/shell/window_input.h"
#include "app/adapters/ui/window_mgr_neighbours.h"
#include "platform/window/keys.h"
#include "platform/window/null_backend.h"
#include "platform/window/process_backend.h"
#include "shell/globals.h"
#include "shell/main_window.h"
#include "shell/mode_mgr.h"
#include "shell/mouse.h"
#include "shell/pending_routes.h"
#include "shell/recording_window_neighbours.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/window/snap_mgr.h"
#include "windows/hud/basic_info_wnd.h"
#include "windows/client_input.h"
#include "windows/window_harness.h"

namespace {

using platform::Event;
using platform::EventType;

class BasicInfoInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetPendingLog([this](const std::string& line) { pending.push_back(line); });
        ASSERT_TRUE(input.Open(harness));
        RegisterBasicInfoWnd();
        g_windowMgr.m_layout.basicInfo = {{0, 0, 220, 144}, 0};
        window = dynamic_cast<UIBasicInfoWnd*>(g_windowMgr.OpenWindowById(UIBasicInfoWnd::kWindowId));
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        g_windowMgr.DestroyAllWindows();
        g_snapMgr.Clear();
        UnregisterBasicInfoWnd();
        input.Close();
        SetPendingLog(nullptr);
    }
    // One frame: the event, the mouse read and the manager's mouse pass.
    void Frame(const Event& e) { input.Frame(e); }
    static Event Mouse(EventType type, int x, int y) { return windows_test::ClientInput::Mouse(type, x, y); }

    windows_test::WindowHarness harness;
    windows_test::BuiltInMessages messages;
    windows_test::ClientInput input;
    UIBasicInfoWnd* window = nullptr;
    std::vector<std::string> pending;
};

TEST_F(BasicInfoInputTest, ADoubleClickOnTheTitleBarSwitchesTheForm) {
    Frame(Mouse(EventType::MouseMove, 60, 8));
    for (int click = 0; click < 2; ++click) {
        Frame(Mouse(EventType::MouseDown, 60, 8));
        Frame(Mouse(EventType::MouseUp, 60, 8));
    }
    EXPECT_EQ(window->m_h, 66);
    // Lower down, in the body, a double click does nothing.
    Frame(Mouse(EventType::MouseMove, 60, 40));
    for (int click = 0; click < 2; ++click) {
        Frame(Mouse(EventType::MouseDown, 60, 40));
        Frame(Mouse(EventType::MouseUp, 60, 40));
    }
    EXPECT_EQ(window->m_h, 66);
}

TEST_F(BasicInfoInputTest, TheStatusHotKeyTogglesTheStatusWindowOrNamesItPending) {
    // Hot keys work in the game mode.
    windows_test::RecordingMode mode;
    const int previousType = g_modeMgr.m_curModeType;
    g_modeMgr.m_curModeType = CModeMgr::kGameMode;
    windows_test::LuaStubs lua;
    // The hot-key table: every key is behaviour 147, the status window.
    ASSERT_TRUE(lua.Define("function GetBehaviorOfHotKey(key, modifier) return 147 end"));
    Event key;
    key.type = EventType::KeyDown;
    key.key = 'a';
    key.modifiers = platform::kModAlt;
    input.backend.lastWindow->PushEvent(key);
    PumpWindowMessages();
    EXPECT_EQ(std::count(pending.begin(), pending.end(), "not built yet: window 11"), 1)
        << (pending.empty() ? std::string("nothing pending") : pending.back());
    EXPECT_EQ(g_windowMgr.FindWindowById(11), nullptr);
    g_modeMgr.m_curModeType = previousType;
}

} // namespace
