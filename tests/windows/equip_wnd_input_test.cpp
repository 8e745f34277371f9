// The equipment window reached as a person reaches it: platform events into
// the main window, the client's mouse read into the window manager, and the
// window's mode messages into a game mode on an entered map. A double click
// on the worn cap sends the take-off request (0x00AB) with its index.
#include <gtest/gtest.h>

#include <vector>

#include "../data/data_test_env.h"
#include "../game/game_services_fixture.h"
#include "app/adapters/shell/window_input.h"
#include "app/adapters/ui/window_mgr_neighbours.h"
#include "app/adapters/windows/equip_wnd_neighbours.h"
#include "data/items/item_info.h"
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
#include "windows/hud/equip_wnd.h"
#include "windows/client_input.h"
#include "windows/window_harness.h"

namespace {

using platform::Event;
using platform::EventType;

// The fake services hand the window's mode messages on to the current mode.
struct ModeServices final : FakeWindowServices {
    void SendModeMsg(int message, intptr_t a, intptr_t b) override {
        FakeWindowServices::SendModeMsg(message, a, b);
        if (g_modeMgr.m_curMode) g_modeMgr.m_curMode->SendMsg(message, a, b);
    }
};

class EquipWndInputTest : public gametest::GameServicesTest {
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
        previousMode = g_modeMgr.m_curMode, previousModeType = g_modeMgr.m_curModeType;
        g_modeMgr.m_curMode = mode.get(), g_modeMgr.m_curModeType = CModeMgr::kGameMode;
        g_windowMgr.SetScreenSize(640, 480);
        RegisterEquipWindows();
        g_windowMgr.m_layout.equip = {};
        g_session.ClearEquipment();
        ITEM_INFO cap;
        cap.m_itemIndex = 5, cap.m_type = 4, cap.m_wearableLocation = cap.m_location = 0x100, cap.m_num = 1;
        cap.m_isIdentified = 1;
        cap.SetItemId(7201);
        g_session.SetEquipItem(cap);
        window = dynamic_cast<UIEquipWnd*>(g_windowMgr.OpenWindowById(UIEquipWnd::kOwnWindowId));
        ASSERT_NE(window, nullptr);
        clock.Advance(5000);  // past the request spacing
        Sent();
    }
    void TearDown() override {
        g_windowMgr.DestroyAllWindows();
        g_snapMgr.Clear();
        UnregisterEquipWindows();
        g_session.ClearEquipment();
        g_modeMgr.m_curMode = previousMode, g_modeMgr.m_curModeType = previousModeType;
        shell::Install<IWindowMgrInputNeighbours>(nullptr);
        shell::Install<IWindowMgrNeighbours>(nullptr);
        DestroyMainWindow();
        g_mouse.Exit();
        g_mouse.SetClock(nullptr);
        platform::SetProcessBackend(nullptr);
        g_isQuitRequested = g_isRestoreNeeded = g_isAppActive = 0;
    }
    void Frame(const Event& e) { windows_test::InputFrame(backend, harness, e); }
    static Event Mouse(EventType type, int x, int y) { return windows_test::MouseEvent(type, x, y); }

    windows_test::WindowHarness harness;
    ModeServices services;
    shell::ScopedInstall<IWindowServices> installServices{&services};
    windows_test::BuiltInMessages messages;
    datatest::FakeText text;  // item names read the service type
    ClientEquipWndNeighbours equipNeighbours;
    shell::ScopedInstall<IEquipWndNeighbours> installEquip{&equipNeighbours};
    platform::NullBackend backend;
    RecordingTargets targets;
    ClientWindowMgr windowInput;
    ClientWindowMgrNeighbours neighbours;
    UIEquipWnd* window = nullptr;
    CMode* previousMode = nullptr;
    int previousModeType = 0;
};

TEST_F(EquipWndInputTest, ADoubleClickOnTheWornCapSendsItsTakeOff) {
    // The cap's cell: left column, first row, below the tabs.
    const int x = window->m_x + 15, y = window->m_y + window->m_topOffset + 25;
    Frame(Mouse(EventType::MouseMove, x, y));
    for (int click = 0; click < 2; ++click) {
        Frame(Mouse(EventType::MouseDown, x, y));
        Frame(Mouse(EventType::MouseUp, x, y));
    }
    bool takeOff = false;
    for (const auto& sent : services.modeMessagesWith) takeOff = takeOff || (sent.message == 20 && sent.a == 8);
    EXPECT_TRUE(takeOff);
    const std::vector<uint8_t> packets = Sent();
    EXPECT_EQ(packets, (std::vector<uint8_t>{0xAB, 0x00, 0x05, 0x00}));
}

} // namespace
