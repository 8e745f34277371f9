// The minimap zoom window: its zoom steps, the facility switch and the
// facility buttons the game mode places and hides, the world map button,
// navigation to a facility, and the zoom and colour kept over a restart.
#include "windows/hud/minimap_zoom_wnd.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "data/tables/town_info_mgr.h"
#include "../game/fake_route_finder.h"
#include "shell/neighbour_slot.h"
#include "shell/pending_routes.h"
#include "ui/controls/ui_button.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/fake_window_mgr_input.h"
#include "windows/window_harness.h"

namespace {

constexpr int kCommand = UIWindow::kMsgCommand;

// The window gets its map name through a callback that reads `world`, so a test can change the map
// before it calls Open. `navi` and `world` are declared above the manager and so outlive its
// windows.
class MinimapZoomWndTest : public ::testing::Test {
protected:
    MinimapZoomWndTest() {
        EXPECT_TRUE(CTownInfoMgr::CreateInstance());
        // The table is keyed by the bare map name, without the extension `world` has. The order of
        // adding gives the facility its index: the inn is 0 and the tools shop 1.
        CTownInfoMgr::GetInstance()->AddTownInfo("tarnwick01", "Tarnwick Inn", 16, 12, 5);
        CTownInfoMgr::GetInstance()->AddTownInfo("tarnwick01", "Fieldmarch Tools", 20, 8, 0);
        RegisterWindowConstructor(UIMinimapZoomWnd::kWindowId, [this](int) -> UIWindow* {
            return new UIMinimapZoomWnd(mgr, [this] { return world; }, navi);
        });
        mgr.SetScreenSize(640, 480);
    }
    ~MinimapZoomWndTest() override {
        mgr.DestroyAllWindows();
        // The registered constructor captures this fixture, so it must not stay registered once
        // the fixture is gone.
        UnregisterWindowConstructor(UIMinimapZoomWnd::kWindowId);
        CTownInfoMgr::DestroyInstance();
    }
    UIMinimapZoomWnd& Open() {
        auto* window = dynamic_cast<UIMinimapZoomWnd*>(mgr.OpenWindowById(UIMinimapZoomWnd::kWindowId));
        EXPECT_NE(window, nullptr);
        return *window;
    }

    windows_test::WindowHarness harness;
    FakeWindowMgrModes neighbours;  // no Lua window table
    shell::ScopedInstall<IWindowMgrNeighbours> installed{&neighbours};
    // Records the requests made to it, so a test can read what the window asked for.
    gametest::FakeRouteFinder navi;
    std::string world = "tarnwick01.rsw";
    UIWindowMgr mgr;
};

TEST_F(MinimapZoomWndTest, ZoomStepsOutToOneAndBackInToFour) {
    UIMinimapZoomWnd& window = Open();
    // The zoom lives in the manager's layout and not in the window. This reference follows each
    // step and can also set a starting value.
    float& zoom = mgr.m_layout.minimapZoom;
    ASSERT_EQ(zoom, 4.0f);
    window.SendMsg(nullptr, kCommand, UIMinimapZoomWnd::kCmdZoomIn);
    EXPECT_EQ(zoom, 4.0f);  // at most 4
    // Each step out multiplies by 3/4: 4, 3, 2.25, 1.6875, 1.265625. The next would be about 0.949
    // and is held at 1. These values are exact in binary, so they can be compared for equality.
    for (float expected : {3.0f, 2.25f, 1.6875f, 1.265625f, 1.0f, 1.0f}) {
        window.SendMsg(nullptr, kCommand, UIMinimapZoomWnd::kCmdZoomOut);
        EXPECT_EQ(zoom, expected);
    }
    // Each step in multiplies by 4/3. After 256 / 81, about 3.16, the next would be 4.21 and is
    // held at 4. Thirds are not exact in a float, hence the tolerance.
    for (double expected : {4.0 / 3, 16.0 / 9, 64.0 / 27, 256.0 / 81, 4.0, 4.0}) {
        window.SendMsg(nullptr, kCommand, UIMinimapZoomWnd::kCmdZoomIn);
        EXPECT_NEAR(zoom, expected, 1e-5);
    }
    // A step in and a step out come back where neither clamps.
    zoom = 2.0f;
    window.SendMsg(nullptr, kCommand, UIMinimapZoomWnd::kCmdZoomIn);
    window.SendMsg(nullptr, kCommand, UIMinimapZoomWnd::kCmdZoomOut);
    EXPECT_NEAR(zoom, 2.0f, 1e-6);
}

TEST_F(MinimapZoomWndTest, ControlsSitAtTheRightEdgeAndFacilitiesWaitHidden) {
    UIMinimapZoomWnd& window = Open();
    // The window's corner is therefore (495, 17), which the placement test subtracts from screen
    // positions.
    EXPECT_EQ(window.m_x, 640 - 145);
    EXPECT_EQ(window.m_y, 17);
    // Facility buttons are children too, with ids from 1000 up, so they are filtered out. What
    // remains is compared as id, x and y, in the order of the children.
    std::vector<std::array<int, 3>> controls;
    for (UIWindow* child : window.m_children)
        if (child->m_id < UIMinimapZoomWnd::kFirstFacilityCommand) controls.push_back({child->m_id, child->m_x, child->m_y});
    EXPECT_EQ(controls, (std::vector<std::array<int, 3>>{{179, 133, 0}, {180, 133, 12}, {415, 133, 24}, {417, 133, 40}}));
    ASSERT_EQ(window.m_facilityButtons.size(), 2u);
    EXPECT_EQ(window.m_facilityButtons[0]->m_tooltip, "Tarnwick Inn");
    EXPECT_EQ(window.m_facilityButtons[1]->m_tooltip, "Fieldmarch Tools");
    EXPECT_EQ(window.m_facilityButtons[1]->m_id, 1001);
    // The buttons exist as soon as the window opens, but stay hidden until the game mode places
    // them.
    for (const auto& [index, button] : window.m_facilityButtons) EXPECT_FALSE(button->IsShow()) << index;
}

TEST_F(MinimapZoomWndTest, TheGameModePlacesAndHidesFacilitiesAndInfoHidesThemAll) {
    UIMinimapZoomWnd& window = Open();
    UIBitmapButton* inn = window.m_facilityButtons[0];
    UIBitmapButton* tools = window.m_facilityButtons[1];
    // The parameters are the facility's index and a screen position. The button stores it relative
    // to the window: 600 - 495 = 105 and 60 - 17 = 43.
    window.SendMsg(nullptr, UIMinimapZoomWnd::kMsgPlaceFacility, 0, 600, 60);
    window.SendMsg(nullptr, UIMinimapZoomWnd::kMsgPlaceFacility, 1, 560, 30);
    window.SendMsg(nullptr, UIMinimapZoomWnd::kMsgPlaceFacility, 7, 560, 30);  // no such facility
    EXPECT_TRUE(inn->IsShow() && tools->IsShow());
    EXPECT_EQ(inn->m_x, 600 - 495);
    EXPECT_EQ(inn->m_y, 60 - 17);
    window.SendMsg(nullptr, UIMinimapZoomWnd::kMsgHideFacility, 1);
    EXPECT_TRUE(inn->IsShow());
    EXPECT_FALSE(tools->IsShow());
    // The switch hides every facility and tells the minimap; again shows them.
    window.SendMsg(nullptr, kCommand, UIMinimapZoomWnd::kCmdFacilities);
    EXPECT_EQ(mgr.m_showMinimapFacilities, 0);
    EXPECT_FALSE(inn->IsShow() || tools->IsShow());
    window.SendMsg(nullptr, kCommand, UIMinimapZoomWnd::kCmdFacilities);
    EXPECT_EQ(mgr.m_showMinimapFacilities, 1);
    // The tools button shows again although it was hidden by its own message before: switching on
    // shows every facility and does not bring back the former state.
    EXPECT_TRUE(inn->IsShow() && tools->IsShow());
}

TEST_F(MinimapZoomWndTest, AFacilityClickAsksToNavigateThere) {
    world = "tarnwick01.gat.rsw";  // the map name is cut at its first dot
    UIMinimapZoomWnd& window = Open();
    // Command 1001 is facility 1001 - 1000 = 1, the tools shop at (20, 8).
    window.SendMsg(nullptr, kCommand, 1001);
    window.SendMsg(nullptr, kCommand, 1002);  // no such facility: nothing
    window.SendMsg(nullptr, kCommand, 999);   // below the facilities: nothing
    // Fatal on failure, because the next line reads the first request.
    ASSERT_EQ(navi.m_requests.size(), 1u);
    const NAVI_REQUEST& r = navi.m_requests[0];
    EXPECT_EQ(r.m_mapName, "tarnwick01");
    EXPECT_EQ(r.m_type, 0);
    EXPECT_EQ(r.m_flags, 5);
    EXPECT_EQ(r.m_flagByte, 1);
    EXPECT_EQ(r.m_x, 20);
    EXPECT_EQ(r.m_y, 8);
    // The request's id is one more than the command of the button pressed.
    EXPECT_EQ(r.m_id, 1002);
}

TEST_F(MinimapZoomWndTest, AMapWithoutTownInformationGetsNoFacilityButtons) {
    world = "mirefen.rsw";
    EXPECT_TRUE(Open().m_facilityButtons.empty());
    // The first window was built for the other map, so it has to go before the next Open can build
    // one for the new map.
    mgr.DestroyAllWindows();
    CTownInfoMgr::DestroyInstance();  // no town table at all
    world = "tarnwick01.rsw";
    UIMinimapZoomWnd& window = Open();
    EXPECT_TRUE(window.m_facilityButtons.empty());
    window.SendMsg(nullptr, kCommand, 1000);
    EXPECT_TRUE(navi.m_requests.empty());
    // Puts back an instance for the fixture's destructor, which destroys it.
    EXPECT_TRUE(CTownInfoMgr::CreateInstance());
}

TEST_F(MinimapZoomWndTest, TheWorldMapButtonOpensAndClosesTheWorldMap) {
    std::vector<std::string> pending;
    // The log callback writes into a local vector, so it is taken out again before the test ends.
    SetPendingLog([&pending](const std::string& line) { pending.push_back(line); });
    UIMinimapZoomWnd& window = Open();
    // The world map is built: no class registered here opens nothing, and
    // it is not named pending.
    window.SendMsg(nullptr, kCommand, UIMinimapZoomWnd::kCmdWorldMap);
    window.SendMsg(nullptr, kCommand, UIMinimapZoomWnd::kCmdWorldMap);
    // Checked after two presses, so neither the opening nor the closing one may leave a window
    // behind.
    EXPECT_EQ(mgr.FindWindowById(UIMinimapZoomWnd::kWorldMapWnd), nullptr);
    EXPECT_TRUE(pending.empty());
    SetPendingLog(nullptr);
    // A world map class: the first press opens it, the second closes it.
    RegisterWindowConstructor(UIMinimapZoomWnd::kWorldMapWnd, [](int) -> UIWindow* { return new UIWindow; });
    window.SendMsg(nullptr, kCommand, UIMinimapZoomWnd::kCmdWorldMap);
    EXPECT_NE(mgr.FindWindowById(UIMinimapZoomWnd::kWorldMapWnd), nullptr);
    window.SendMsg(nullptr, kCommand, UIMinimapZoomWnd::kCmdWorldMap);
    EXPECT_EQ(mgr.FindWindowById(UIMinimapZoomWnd::kWorldMapWnd), nullptr);
    // The fixture unregisters only its own window, so this one is taken out here.
    UnregisterWindowConstructor(UIMinimapZoomWnd::kWorldMapWnd);
}

TEST_F(MinimapZoomWndTest, ZoomAndColourSurviveASecondSession) {
    windows_test::TempSettings settings;
    const std::string key = "HKEY_LOCAL_MACHINE\\Software\\Quorvane\\UIRectInfo";
    {
        UIMinimapZoomWnd& window = Open();
        // Two steps out: 4 to 3, then to 2.25, a value unlike the default, so a load that did
        // nothing would show.
        window.SendMsg(nullptr, kCommand, UIMinimapZoomWnd::kCmdZoomOut);
        window.SendMsg(nullptr, kCommand, UIMinimapZoomWnd::kCmdZoomOut);
        mgr.m_minimapArgb = -1;  // opaque
        mgr.SaveWindowLayout(settings.Store(), key);
    }
    ASSERT_TRUE(settings.Restart());
    // A second manager shares no memory with the first, so the values below can only come from the
    // store.
    UIWindowMgr next;
    next.SetScreenSize(640, 480);
    next.LoadWindowLayout(settings.Store(), key);
    EXPECT_EQ(next.m_layout.minimapZoom, 2.25f);
    // -1 has all 32 bits set, which read as unsigned is 0xFFFFFFFF.
    EXPECT_EQ(static_cast<uint32_t>(next.m_minimapArgb), 0xFFFFFFFFu);
}

} // namespace
