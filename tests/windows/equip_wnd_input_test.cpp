// The equipment window reached as a person reaches it: platform events into
// the main window, the client's mouse read into the window manager, and the
// window's mode messages into a game mode on an entered map. A double click
// on the worn cap sends the take-off request (0x00AB) with its index.
#include <gtest/gtest.h>

#include <vector>

#include "../data/data_test_env.h"
#include "../game/game_services_fixture.h"
#include "app/adapters/windows/client_equip_wnd_neighbours.h"
#include "data/items/item_info.h"
#include "session/session.h"
#include "shell/mode_mgr.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/window/snap_mgr.h"
#include "windows/hud/equip_wnd.h"
#include "windows/client_input_fixture.h"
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
        ASSERT_TRUE(input.Open(harness));
        previousMode = g_modeMgr.m_curMode, previousModeType = g_modeMgr.m_curModeType;
        g_modeMgr.m_curMode = mode.get(), g_modeMgr.m_curModeType = CModeMgr::kGameMode;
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
        input.Close();
    }
    void Frame(const Event& e) { input.Frame(e); }
    static Event Mouse(EventType type, int x, int y) { return windows_test::ClientInput::Mouse(type, x, y); }

    windows_test::WindowHarness harness;
    ModeServices services;
    shell::ScopedInstall<IWindowServices> installServices{&services};
    windows_test::BuiltInMessages messages;
    datatest::FakeText text;  // item names read the service type
    ClientEquipWndNeighbours equipNeighbours;
    shell::ScopedInstall<IEquipWndNeighbours> installEquip{&equipNeighbours};
    windows_test::ClientInput input;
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
