// The status, minimap zoom and sound option windows on the real device
// (offscreen GL), drawn by the window manager's draw list: a raise button
// shows while the free points cover its cost and is gone once the zone
// server reports the last point spent; a facility's button shows its icon
// where the game mode's minimap places it, and is gone once the facilities
// are switched off; a click on the sound option window's music bar moves
// its thumb; the level-up button fills its corner, the item notice strip
// stands at the top, an illustration shows its picture where it is placed,
// the homunculus window its background and buttons; the guild storage log
// marks each row put in or taken out, and the clan window shows its emblem
// in its box; the merge window's grid shows the ticks of the stacks held.
// Texts draw no pixels here (fixed-width fonts).
#include <gtest/gtest.h>

#include <cstring>

#include "../game/fake_move_services.h"
#include "../game/game_services_fixture.h"
#include "../render/gl_fixture.h"
#include "actors/player.h"
#include "app/adapters/game/client_minimap_canvas.h"
#include "data/tables/clan_info_mgr.h"
#include "data/tables/town_info_mgr.h"
#include "../game/fake_route_finder.h"
#include "packets/character_packets_params.h"
#include "session/session.h"
#include "shell/mode_mgr.h"
#include "shell/neighbour_slot.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/fixed_width_fonts.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/window/snap_mgr.h"
#include "../ui/fake_window_mgr_owners.h"
#include "windows/hud/creature_info_wnds.h"
#include "windows/hud/guild_storage_log_wnd.h"
#include "windows/hud/illust_wnd.h"
#include "windows/hud/minimap_zoom_wnd.h"
#include "windows/hud/notify_wnds.h"
#include "windows/hud/option_wnd.h"
#include "windows/hud/status_wnd.h"
#include "windows/social/guild/clan_info_wnd.h"
#include "windows/items/merge_item_wnd.h"
#include "windows/window_harness.h"

namespace {

using Gl = GlDevice;

class HudWindowsScreenTest : public gametest::GameServicesTest {
protected:
    static void SetUpTestSuite() { Gl::Open(); }
    static void TearDownTestSuite() { Gl::Close(); }

    HudWindowsScreenTest() {
        m_previousMode = g_modeMgr.m_curMode, m_previousModeType = g_modeMgr.m_curModeType;
        g_modeMgr.m_curMode = mode.get(), g_modeMgr.m_curModeType = CModeMgr::kGameMode;
        mgr.SetScreenSize(Gl::kWidth, Gl::kHeight);
        RegisterWindowConstructor(UIStatusWnd::kWindowId, [this](int) -> UIWindow* { return new UIStatusWnd(mgr); });
        RegisterWindowConstructor(UIMinimapZoomWnd::kWindowId, [this](int) -> UIWindow* {
            return new UIMinimapZoomWnd(mgr, [this] { return std::string(mode->m_worldName); }, navi);
        });
    }
    ~HudWindowsScreenTest() override {
        mgr.DestroyAllWindows();
        g_snapMgr.Clear();
        UnregisterWindowConstructor(UIStatusWnd::kWindowId);
        UnregisterWindowConstructor(UIMinimapZoomWnd::kWindowId);
        g_modeMgr.m_curMode = m_previousMode, g_modeMgr.m_curModeType = m_previousModeType;
    }
    void SetUp() override { ASSERT_NE(Gl::Renderer(), nullptr) << Gl::Error(); }
    void TearDown() override {
        Gl::Renderer()->ClearRenderList();
        Gl::Renderer()->FlushRenderList();
    }
    std::vector<uint32_t> Frame() {
        Gl::Renderer()->Clear(true);
        mgr.DrawAllWindows();
        EXPECT_TRUE(Gl::Renderer()->DrawScene());
        return Gl::ReadBack();
    }
    static bool Is(uint32_t pixel, uint32_t colour) { return NearRgb(pixel, colour); }
    static uint32_t Picture(const char* name) { return windows_test::WindowHarness::ColourOf(name); }

    gametest::FakeMoveServices moves;
    windows_test::WindowHarness harness;
    windows_test::BuiltInMessages messages;
    FixedWidthFonts fonts;
    gametest::FakeRouteFinder navi;
    UIWindowMgr mgr;
    CMode* m_previousMode = nullptr;
    int m_previousModeType = 0;
};

TEST_F(HudWindowsScreenTest, ARaiseButtonIsGoneOnceTheLastPointIsSpent) {
    for (int i = 0; i < 6; ++i) g_session.m_statRaiseValue[i] = 2;
    g_session.m_statusPoint = 3;
    auto* window = dynamic_cast<UIStatusWnd*>(mgr.OpenWindowById(UIStatusWnd::kWindowId));
    ASSERT_NE(window, nullptr);
    window->Move(0, 0);  // the default place lies off this small screen
    // The first raise button: 11 x 11 at (79, 23).
    const uint32_t arrow = Picture("basic_interface\\arw_right.bmp");
    std::vector<uint32_t> px = Frame();
    EXPECT_TRUE(Is(Gl::At(px, 84, 28), arrow)) << std::hex << Gl::At(px, 84, 28);
    EXPECT_TRUE(Is(Gl::At(px, 60, 28), Picture("basic_interface\\statwin_bg.bmp"))) << std::hex << Gl::At(px, 60, 28);
    EXPECT_TRUE(Is(Gl::At(px, 60, 8), Picture("basic_interface\\titlebar_fix.bmp"))) << std::hex << Gl::At(px, 60, 8);

    // The raise is granted: the points left (one) no longer cover a cost.
    windows.open = {UIStatusWnd::kWindowId};
    Deliver(packets::ParamChange(9, 1));
    mode->PumpPackets();
    ASSERT_EQ(g_session.m_statusPoint, 1);
    ASSERT_FALSE(windows.windowMsgs.empty());
    // The client's window adapter hands the game mode's refresh on.
    const auto [id, message] = windows.windowMsgs.back();
    EXPECT_EQ(id, UIStatusWnd::kWindowId);
    EXPECT_EQ(message, UIStatusWnd::kMsgRefreshRaise);
    window->SendMsg(nullptr, message);
    px = Frame();
    EXPECT_FALSE(Is(Gl::At(px, 84, 28), arrow)) << std::hex << Gl::At(px, 84, 28);
    EXPECT_TRUE(Is(Gl::At(px, 84, 28), Picture("basic_interface\\statwin_bg.bmp"))) << std::hex << Gl::At(px, 84, 28);
}

TEST_F(HudWindowsScreenTest, AFacilityIconShowsWhereTheMinimapPlacesItUntilSwitchedOff) {
    ASSERT_TRUE(CTownInfoMgr::CreateInstance());
    CTownInfoMgr::GetInstance()->AddTownInfo("tarnwick01", "Tarnwick Inn", 16, 12, 5);
    std::strncpy(mode->m_worldName, "tarnwick01.rsw", sizeof mode->m_worldName - 1);
    SetGrid(24, 24);
    if (!mode->World()->m_player) mode->World()->CreatePlayer();
    float wx = 0, wz = 0;
    mode->CellToWorld(4, 4, wx, wz);  // far from the inn
    mode->World()->m_player->m_position[0] = wx, mode->World()->m_player->m_position[2] = wz;
    ClientMinimapCanvas canvas{mgr};
    shell::ScopedInstall<game::IMinimapCanvas> installed{&canvas};
    mgr.m_layout.minimapZoom = 1.0f;  // the whole map
    auto* window = dynamic_cast<UIMinimapZoomWnd*>(mgr.OpenWindowById(UIMinimapZoomWnd::kWindowId));
    ASSERT_NE(window, nullptr);
    windows.open = {UIMinimapZoomWnd::kWindowId};

    // At zoom 1 the 24-cell map fills the 128-pixel square from (-16, 16):
    // the inn's 12 x 12 box is centred on (69, 80).
    mode->DrawMinimap();
    UIBitmapButton* inn = window->m_facilityButtons.at(0);
    ASSERT_TRUE(inn->IsShow());
    EXPECT_EQ(inn->m_x + window->m_x, 63);
    EXPECT_EQ(inn->m_y + window->m_y, 74);
    const uint32_t icon = Picture("Information\\Inn.bmp");
    std::vector<uint32_t> px = Frame();
    EXPECT_TRUE(Is(Gl::At(px, 69, 80), icon)) << std::hex << Gl::At(px, 69, 80);
    // Elsewhere the window shows what lies under it: its surface is the transparent key.
    EXPECT_FALSE(Is(Gl::At(px, 30, 40), 0xFF00FF)) << std::hex << Gl::At(px, 30, 40);
    EXPECT_TRUE(Is(Gl::At(px, 30, 40), 0)) << std::hex << Gl::At(px, 30, 40);

    window->SendMsg(nullptr, UIWindow::kMsgCommand, UIMinimapZoomWnd::kCmdFacilities);
    mode->DrawMinimap();
    px = Frame();
    EXPECT_FALSE(Is(Gl::At(px, 69, 80), icon)) << std::hex << Gl::At(px, 69, 80);
    CTownInfoMgr::DestroyInstance();
}

// The sound manager as the sound option window sees it: the music volume
// only.
struct MusicVolumeOnly final : ISoundOptionNeighbours {
    int MusicVolume() override { return music; }
    int EffectVolume() override { return 100; }
    bool MusicOn() override { return true; }
    bool EffectsOn() override { return true; }
    void SetMusicVolume(int v) override { music = v; }
    void SetEffectVolume(int) override {}
    void SetMusicOn(bool) override {}
    void SetEffectsOn(bool) override {}
    int music = 0;
};

TEST_F(HudWindowsScreenTest, ATrackClickMovesTheVolumeThumb) {
    MusicVolumeOnly sound;
    shell::ScopedInstall<ISoundOptionNeighbours> installed{&sound};
    RegisterWindowConstructor(UIOptionWnd::kWindowId, [this](int) -> UIWindow* { return new UIOptionWnd(mgr); });
    auto* window = dynamic_cast<UIOptionWnd*>(mgr.OpenWindowById(UIOptionWnd::kWindowId));
    ASSERT_NE(window, nullptr);
    window->Move(0, 0);  // the default place lies off this small screen
    // The music bar runs from (58, 21); at volume 0 its 8-pixel thumb starts
    // after the 13-pixel arrow.
    const uint32_t thumb = Picture("scroll1bar_left.bmp"), track = Picture("scroll1mid.bmp");
    std::vector<uint32_t> px = Frame();
    EXPECT_TRUE(Is(Gl::At(px, 72, 27), thumb)) << std::hex << Gl::At(px, 72, 27);
    EXPECT_TRUE(Is(Gl::At(px, 82, 27), track)) << std::hex << Gl::At(px, 82, 27);

    // Ten steps on: 115 x 10 / 127 = 9 pixels along.
    window->m_bgmVolumeBar->OnLBtnDown(110, 5);
    EXPECT_EQ(sound.music, 10);
    px = Frame();
    EXPECT_TRUE(Is(Gl::At(px, 82, 27), thumb)) << std::hex << Gl::At(px, 82, 27);
    EXPECT_TRUE(Is(Gl::At(px, 72, 27), track)) << std::hex << Gl::At(px, 72, 27);
    mgr.DestroyAllWindows();
    UnregisterWindowConstructor(UIOptionWnd::kWindowId);
}

// The level-up button in the bottom-right corner, the item notice strip near
// the top (its system box, its item picture), and a bare illustration where
// the game mode places it, its picture's own colour over the map.
TEST_F(HudWindowsScreenTest, TheNoticesAndTheIllustrationShowWhereTheyStand) {
    RegisterNotifyWindows(mgr);
    RegisterIllustWnd();
    UIWindow* button = mgr.OpenWindowById(window_ids::kLevelUpWnd);
    ASSERT_NE(button, nullptr);
    std::vector<uint32_t> px = Frame();
    const uint32_t levelUp = Picture("basic_interface\\lv_up_off.bmp");
    EXPECT_TRUE(Is(Gl::At(px, Gl::kWidth - 20, Gl::kHeight - 20), levelUp)) << std::hex << Gl::At(px, Gl::kWidth - 20, Gl::kHeight - 20);
    EXPECT_FALSE(Is(Gl::At(px, Gl::kWidth - 50, Gl::kHeight - 20), levelUp));
    mgr.CloseWindowById(window_ids::kLevelUpWnd);
    mgr.PurgeDeletedWindows();

    UIWindow* notice = mgr.OpenWindowById(UINotifyItemObtainWnd::kWindowId);
    ASSERT_NE(notice, nullptr);
    notice->SendMsg(nullptr, UINotifyItemObtainWnd::kMsgText, 1, 40, 0);
    notice->Move(4, 51);
    px = Frame();
    EXPECT_TRUE(Is(Gl::At(px, 6, 53), Picture("sysbox_lu.bmp"))) << std::hex << Gl::At(px, 6, 53);
    EXPECT_FALSE(Is(Gl::At(px, 6, 45), Picture("sysbox_lu.bmp")));
    mgr.CloseWindowById(UINotifyItemObtainWnd::kWindowId);
    mgr.PurgeDeletedWindows();

    UIWindow* illust = mgr.OpenWindowById(UIIllustWnd::kWindowId);
    ASSERT_NE(illust, nullptr);
    illust->SendMsg(nullptr, UIIllustWnd::kMsgMode, UIIllustWnd::kModeReset);
    illust->SendMsg(nullptr, UIIllustWnd::kMsgPicture, reinterpret_cast<intptr_t>("lantern_keeper.bmp"));
    illust->Move(Gl::kWidth / 2 - illust->m_w / 2, Gl::kHeight - illust->m_h);
    px = Frame();
    const uint32_t keeper = Picture("Illust\\lantern_keeper.bmp");
    EXPECT_TRUE(Is(Gl::At(px, Gl::kWidth / 2, Gl::kHeight - 10), keeper)) << std::hex << Gl::At(px, Gl::kWidth / 2, Gl::kHeight - 10);
    EXPECT_FALSE(Is(Gl::At(px, 2, 2), keeper));
    UnregisterNotifyWindows();
    UnregisterIllustWnd();
}

// The homunculus window draws its background picture under its values, with
// the skill and feed buttons where they stand; the small screen shows its
// middle part.
TEST_F(HudWindowsScreenTest, TheHomunculusWindowShowsItsPictureAndButtons) {
    FakeWindowMgrOwners owners;
    owners.companions = {Companion::Homunculus};
    InstallWindowMgrOwners(owners.All());
    RegisterCreatureInfoWnds({});
    g_session.m_homunId = 110004, g_session.m_homunHp = 60, g_session.m_homunMaxHp = 120;
    UIWindow* homun = mgr.OpenWindowById(UIHomunInfoWnd::kWindowId);
    ASSERT_NE(homun, nullptr);
    homun->m_x = -150, homun->m_y = -40;
    const std::vector<uint32_t> px = Frame();
    const auto at = [&](int x, int y) { return Gl::At(px, x - 150, y - 40); };  // window points
    EXPECT_TRUE(Is(at(180, 100), Picture("basic_interface\\homuninfo_bg.bmp"))) << std::hex << at(180, 100);
    EXPECT_TRUE(Is(at(240, 50), Picture("btn_skill.bmp"))) << std::hex << at(240, 50);
    EXPECT_TRUE(Is(at(220, 162), Picture("btn_feed.bmp"))) << std::hex << at(220, 162);
    EXPECT_FALSE(Is(at(180, 100), Picture("btn_feed.bmp")));
    mgr.CloseWindowById(UIHomunInfoWnd::kWindowId);
    mgr.PurgeDeletedWindows();
    UnregisterCreatureInfoWnds();
    InstallWindowMgrOwners({});
    g_session.m_homunId = 0;
}

TEST_F(HudWindowsScreenTest, TheStorageLogMarksItsRowsAndTheClanShowsItsEmblem) {
    RegisterGuildStorageLogWnd(mgr);
    RegisterClanInfoWnd(mgr);
    auto& logs = g_session.m_guildStorageLogs;
    for (uint8_t kind : {1, 2, 1}) {
        GUILD_STORAGE_LOG entry;
        entry.m_kind = kind;
        entry.m_itemDisplayName = "Lantern Oil";
        logs[0].push_back(entry);
    }
    UIWindow* log = mgr.OpenWindowById(UIGuildStorageLogWnd::kWindowId);
    ASSERT_NE(log, nullptr);
    log->Move(0, 0);
    Frame();  // the first drawing fills the page, the next shows its marks
    std::vector<uint32_t> px = Frame();
    const uint32_t in = Picture("basic_interface\\in.bmp"), out = Picture("basic_interface\\out.bmp");
    for (int row = 0; row < 4; ++row) {
        const uint32_t pixel = Gl::At(px, 10, 64 + 15 * row);
        EXPECT_EQ(Is(pixel, in), row == 0 || row == 2) << row << std::hex << " " << pixel;
        EXPECT_EQ(Is(pixel, out), row == 1) << row << std::hex << " " << pixel;
    }
    mgr.CloseWindowById(UIGuildStorageLogWnd::kWindowId);
    mgr.PurgeDeletedWindows();

    CClanInfoMgr::CreateInstance();
    CClanInfoMgr& clan = *CClanInfoMgr::GetInstance();
    clan.Clear();
    clan.m_hasClan = true;
    clan.m_clanId = 9101;  // no pictures of its own: emblem 01
    UIWindow* window = mgr.OpenWindowById(UIClanInfoManageWnd::kWindowId);
    ASSERT_NE(window, nullptr);
    window->Move(-250, 0);  // the emblem box (280, 65) on the small screen
    px = Frame();
    const uint32_t emblem = Picture("clan_system\\clan_emblem01.bmp");
    EXPECT_TRUE(Is(Gl::At(px, 42, 77), emblem)) << std::hex << Gl::At(px, 42, 77);
    EXPECT_FALSE(Is(Gl::At(px, 42, 120), emblem));
    clan.Clear();
    UnregisterGuildStorageLogWnd();
    UnregisterClanInfoWnd();
}

// The merge window's grid: each offered stack still held shows its box,
// ticked or not, under its cell; a stack gone leaves its cell empty.
TEST_F(HudWindowsScreenTest, TheMergeGridShowsTheTicksOfTheStacksHeld) {
    RegisterMergeItemWnd();
    g_session.m_inventoryList.clear();
    for (int32_t index : {2, 3}) {
        ITEM_INFO tart;
        tart.m_itemIndex = index;
        tart.SetItemId(7001);
        tart.m_num = index;
        tart.m_isIdentified = 1;
        g_session.AddInventoryItem(tart);
    }
    auto* window = static_cast<CMergeItemWnd*>(mgr.OpenWindowById(CMergeItemWnd::kWindowId));
    ASSERT_NE(window, nullptr);
    std::vector<int16_t> offered = {2, 3, 9};
    window->SendMsg(nullptr, CMergeItemWnd::kMsgFillList, intptr_t(offered.data()), int(offered.size()));
    window->m_checkBoxes[0]->SetCheck(1);
    window->Move(0, 0);
    Frame();
    const std::vector<uint32_t> px = Frame();
    const uint32_t ticked = Picture("checkbox_1.bmp"), unticked = Picture("checkbox_0.bmp");
    // Boxes at (10 + 35 column, 40), window and screen alike.
    EXPECT_TRUE(Is(Gl::At(px, 12, 42), ticked)) << std::hex << Gl::At(px, 12, 42);
    EXPECT_TRUE(Is(Gl::At(px, 47, 42), unticked)) << std::hex << Gl::At(px, 47, 42);
    EXPECT_FALSE(Is(Gl::At(px, 82, 42), unticked)) << std::hex << Gl::At(px, 82, 42);
    EXPECT_FALSE(Is(Gl::At(px, 82, 42), ticked));
    mgr.CloseWindowById(CMergeItemWnd::kWindowId);
    mgr.PurgeDeletedWindows();
    g_session.m_inventoryList.clear();
    UnregisterMergeItemWnd();
}

} // namespace
