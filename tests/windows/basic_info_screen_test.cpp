// The basic information window on the real device (offscreen GL), drawn by
// the window manager's draw list: the HP gauge fills its part and shows its
// background past it, and its edge moves when the zone server's HP
// parameter (0x00B0 type 5) comes through the game mode's packet pump; the
// compact form shows the title bar over a body in the skin's colours. Texts
// draw no pixels here (fixed-width fonts), so they hide nothing.
#include <gtest/gtest.h>

#include "../game/fake_move_services.h"
#include "../game/game_services_fixture.h"
#include "../render/gl_fixture.h"
#include "app/adapters/session/client_session_windows.h"
#include "packets/character_packets_params.h"
#include "session/session.h"
#include "shell/mode_mgr.h"
#include "shell/neighbour_slot.h"
#include "ui/fixed_width_fonts.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_id.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/snap_mgr.h"
#include "windows/hud/basic_info_wnd.h"
#include "windows/window_harness.h"

namespace {

constexpr int32_t kOwn = 2000001;
constexpr uint32_t kBodyInside = 0x30A050, kBodyFrame = 0x203040;  // 0xRRGGBB

// The device of the GL fixture, opened once for this file's tests.
using Gl = GlDevice;

// The skin's colour chip: one colour inside the body box, another for its frame.
struct BodyChips final : ISkinResources {
    void UnloadBitmaps() override {}
    uint32_t ColorChipPixel(int x, int y) override {
        return 0xFF000000 | (x == 2 && y == 2 ? kBodyInside : x == 14 && y == 6 ? kBodyFrame : 0xFFFFFF);
    }
};

class BasicInfoScreenTest : public gametest::GameServicesTest {
protected:
    static void SetUpTestSuite() { Gl::Open(); }
    static void TearDownTestSuite() { Gl::Close(); }

    BasicInfoScreenTest() {
        g_session.m_aid = kOwn;
        if (!mode->World()->m_player) mode->World()->CreatePlayer();
        g_session.m_hp = 60, g_session.m_maxHp = 120, g_session.m_sp = 40, g_session.m_maxSp = 40;
        g_session.m_level = 5, g_session.m_jobLevel = 3;
        m_previousMode = g_modeMgr.m_curMode, m_previousModeType = g_modeMgr.m_curModeType;
        g_modeMgr.m_curMode = mode.get(), g_modeMgr.m_curModeType = CModeMgr::kGameMode;
        mgr.SetScreenSize(Gl::kWidth, Gl::kHeight);
        RegisterWindowConstructor(window_ids::kBasicInfoWnd, [this](int) -> UIWindow* { return new UIBasicInfoWnd(mgr); });
    }
    ~BasicInfoScreenTest() override {
        mgr.DestroyAllWindows();
        g_snapMgr.Clear();
        UnregisterWindowConstructor(window_ids::kBasicInfoWnd);
        g_modeMgr.m_curMode = m_previousMode, g_modeMgr.m_curModeType = m_previousModeType;
    }
    void SetUp() override { ASSERT_NE(Gl::Renderer(), nullptr) << Gl::Error(); }
    void TearDown() override {
        Gl::Renderer()->ClearRenderList();
        Gl::Renderer()->FlushRenderList();
    }
    // The window at the top-left corner in the full form (the 128-pixel
    // screen is narrower than the window: its record resets to that), then
    // switched to the compact one when asked.
    UIBasicInfoWnd& Open(bool compact) {
        auto* window = dynamic_cast<UIBasicInfoWnd*>(mgr.OpenWindowById(window_ids::kBasicInfoWnd));
        EXPECT_NE(window, nullptr);
        if (compact) window->SendMsg(nullptr, UIWindow::kMsgCommand, UIBasicInfoWnd::kCmdSwitchForm);
        EXPECT_EQ(window->m_h, compact ? 66 : 144);
        return *window;
    }
    std::vector<uint32_t> Frame() {
        Gl::Renderer()->Clear(true);
        mgr.DrawAllWindows();
        EXPECT_TRUE(Gl::Renderer()->DrawScene());
        return Gl::ReadBack();
    }
    static uint32_t At(const std::vector<uint32_t>& px, int x, int y) { return Gl::At(px, x, y); }
    static bool Is(uint32_t pixel, uint32_t colour) { return NearRgb(pixel, colour); }
    static uint32_t Picture(const char* name) { return windows_test::WindowHarness::ColourOf(name); }

    gametest::FakeMoveServices moves;
    windows_test::WindowHarness harness;
    windows_test::BuiltInMessages messages;
    FixedWidthFonts fonts;
    BodyChips chips;
    shell::ScopedInstall<ISkinResources> skin{&chips};
    UIWindowMgr mgr;
    ClientSessionWindows sessionWindows{mgr};
    shell::ScopedInstall<ISessionWindows> session{&sessionWindows};
    CMode* m_previousMode = nullptr;
    int m_previousModeType = 0;
};

TEST_F(BasicInfoScreenTest, TheHpGaugeEdgeFollowsTheHpParameterThroughThePump) {
    Open(false);
    // The gauge is 135 x 9 at (35, 53); its middle pieces start 4 pixels in
    // and cover (135 - 8) x HP% / 100 pixels.
    const uint32_t fill = Picture("basic_interface\\gzeblue_mid.bmp");
    const uint32_t back = Picture("basic_interface\\gze_bg1.bmp");
    const int row = 57;
    std::vector<uint32_t> px = Frame();
    EXPECT_TRUE(Is(At(px, 35 + 10, row), fill)) << std::hex << At(px, 45, row);
    EXPECT_TRUE(Is(At(px, 35 + 4 + 62, row), fill)) << std::hex << At(px, 101, row);  // 63 pixels at 50 %
    EXPECT_TRUE(Is(At(px, 35 + 4 + 63 + 4 + 2, row), back)) << std::hex << At(px, 108, row);
    EXPECT_TRUE(Is(At(px, 120, row), back)) << std::hex << At(px, 120, row);
    EXPECT_TRUE(Is(At(px, 20, row), Picture("basic_interface\\basewin_bg2.bmp"))) << "left of the gauge";

    Deliver(packets::ParamChange(5, 30));  // 25 %: 31 pixels
    mode->PumpPackets();
    ASSERT_EQ(g_session.m_hp, 30);
    px = Frame();
    EXPECT_TRUE(Is(At(px, 35 + 4 + 30, row), fill)) << std::hex << At(px, 69, row);
    EXPECT_TRUE(Is(At(px, 35 + 4 + 31 + 4 + 2, row), back)) << std::hex << At(px, 76, row);
    EXPECT_TRUE(Is(At(px, 90, row), back)) << std::hex << At(px, 90, row);

    Deliver(packets::ParamChange(5, 29));  // below a quarter: the red pieces
    mode->PumpPackets();
    px = Frame();
    EXPECT_TRUE(Is(At(px, 35 + 10, row), Picture("basic_interface\\gzered_mid.bmp"))) << std::hex << At(px, 45, row);
}

TEST_F(BasicInfoScreenTest, TheCompactFormShowsTheTitleBarOverTheSkinnedBody) {
    Open(true);
    const std::vector<uint32_t> px = Frame();
    // The title bar's middle pieces across the top, the base button at (3, 3).
    EXPECT_TRUE(Is(At(px, 60, 8), Picture("basic_interface\\titlebar_mid.bmp"))) << std::hex << At(px, 60, 8);
    EXPECT_TRUE(Is(At(px, 5, 5), Picture("basic_interface\\sys_base_off.bmp"))) << std::hex << At(px, 5, 5);
    // The body: its inside below the title bar, the frame at its left edge.
    EXPECT_TRUE(Is(At(px, 60, 45), kBodyInside)) << std::hex << At(px, 60, 45);
    EXPECT_TRUE(Is(At(px, 0, 40), kBodyFrame)) << std::hex << At(px, 0, 40);
    // Nothing of the window below its 66 pixels; no gauge in sight.
    EXPECT_TRUE(Is(At(px, 60, 80), 0)) << std::hex << At(px, 60, 80);
    for (int x = 30; x < 128; x += 7)
        EXPECT_FALSE(Is(At(px, x, 57), Picture("basic_interface\\gzeblue_mid.bmp"))) << x;
}

} // namespace
