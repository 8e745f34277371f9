// The shortcut bar on the real device (offscreen GL): a skill at half its
// delay is dark on its left half and shows its icon on the right; the box
// under the pointer is drawn in 0xB4FFB4.
#include <gtest/gtest.h>

#include "../../render/gl_fixture.h"
#include "../quest/fake_cooltimer_clock.h"
#include "files/file_error.h"
#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "ui/fixed_width_fonts.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/window_mgr_neighbours.h"
#include "ui/window/snap_mgr.h"
#include "windows/quest/cooltimer.h"
#include "windows/skills/shortcut_wnd.h"
#include "windows/window_harness.h"
#include "support/scoped_session.h"

namespace {

using Gl = GlDevice;
using Harness = windows_test::WindowHarness;

constexpr int kDart = 40;
constexpr uint32_t kHoverRgb = 0xB4FFB4;

struct StillNeighbours final : IShortcutBarNeighbours {
    bool Ask(const std::string&) override { return false; }
    void StartSkillDrag(int, const std::string&, int, int) override {}
    void StartItemDrag(const ITEM_INFO&, int) override {}
    bool ReadDrag(const DRAG_INFO*, ShortcutDrag*) override { return false; }
    std::pair<int, int> PointerPos() override { return {-100, -100}; }
};

// The fans go to the renderer after each window, as in the client.
struct OverlayHooks final : IWindowMgrWindowHooks {
    void DrawBasicButtons(UIWindow*) override {}
    void DrawNavigationPicture(UIWindow*) override {}
    void DrawWorldMapLayer(UIWindow*) override {}
    void FlushCooltimeOverlay() override { CCooltimerMgr::GetInstance()->FlushWindowQueue(); }
    void DropItemDrag(UIWindow*) override {}
    void ResetMemorialDungeon() override {}
    void ToggleBasicInfoDisplay(UIWindow*) override {}
};

// 0xAA of black over the colour.
uint32_t Darkened(uint32_t rgb) {
    uint32_t out = 0;
    for (int shift : {16, 8, 0}) out |= uint32_t(int(rgb >> shift & 255) * (255 - 0xAA) / 255) << shift;
    return out;
}

void Quiet(const std::string&) {}

class ShortcutBarScreenTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    static void SetUpTestSuite() { Gl::Open(); }
    static void TearDownTestSuite() { Gl::Close(); }

    void SetUp() override {
        ASSERT_NE(Gl::Renderer(), nullptr) << Gl::Error();
        ASSERT_TRUE(CCooltimerMgr::CreateInstance());
        previousFileErrors = SetFileErrorHandler(&Quiet);
        g_windowMgr.SetScreenSize(Gl::kWidth, Gl::kHeight);
        g_windowMgr.m_layout.shortcut.Set(0, 0, 280, 34);
        RegisterShortcutWnd();
        SKILL_INFO dart;
        dart.m_isValid = 1, dart.m_skillId = kDart, dart.m_level = 3, dart.m_name = "QV_EMBER_DART";
        g_session.m_skillList = {dart};
        g_session.m_shortcutSlots[0] = {1, kDart, 3};
        g_session.m_shortcutPage = 0;
    }
    void TearDown() override {
        g_windowMgr.DestroyAllWindows();
        g_snapMgr.Clear();
        UnregisterShortcutWnd();
        g_session.m_skillList.clear();
        g_session.m_skillCooldownList.clear();
        g_session.m_shortcutSkillSlots.clear();
        g_session.ClearShortcutSlots();
        SetFileErrorHandler(previousFileErrors);
        CCooltimerMgr::DestroyInstance();
        Gl::Renderer()->ClearRenderList();
        Gl::Renderer()->FlushRenderList();
    }

    Harness harness;
    windows_test::BuiltInMessages messages;
    FixedWidthFonts fonts;
    StillNeighbours neighbours;
    shell::ScopedInstall<IShortcutBarNeighbours> installed{&neighbours};
    FakeCooltimerClock clock;
    shell::ScopedInstall<ICooltimerClock> installClock{&clock};
    OverlayHooks hooks;
    shell::ScopedInstall<IWindowMgrWindowHooks> installHooks{&hooks};
    FileErrorHandler previousFileErrors = nullptr;
};

TEST_F(ShortcutBarScreenTest, ASkillAtHalfItsDelayIsDarkOnTheLeftAndTheHoverBoxIsGreen) {
    clock.now = 100'000;
    SKILL_COOLDOWN delay;
    delay.m_skillId = kDart;
    delay.m_duration = 10'000;
    delay.m_endTime = clock.now + 5'000;
    g_session.m_skillCooldownList = {delay};
    auto* bar = dynamic_cast<UIShortCutWnd*>(g_windowMgr.OpenWindowById(UIShortCutWnd::kWindowId));
    ASSERT_NE(bar, nullptr);
    g_windowMgr.SetWindowVisible(UIShortCutWnd::kWindowId, 1);
    bar->Move(0, 0);
    bar->OnMouseHover(40, 10);  // over the second slot
    Gl::Renderer()->Clear(true);
    g_windowMgr.DrawAllWindows();
    ASSERT_TRUE(Gl::Renderer()->DrawScene());
    const auto px = Gl::ReadBack();
    const uint32_t icon = Harness::ColourOf("item\\QV_EMBER_DART.bmp");
    // The first slot's icon lies at (5, 4), 24 pixels square.
    for (int y : {7, 12}) {
        EXPECT_TRUE(NearRgb(Gl::At(px, 8, y), Darkened(icon))) << y << " " << std::hex << Gl::At(px, 8, y);
        EXPECT_TRUE(NearRgb(Gl::At(px, 25, y), icon)) << y << " " << std::hex << Gl::At(px, 25, y);
    }
    // The hover box's left edge beside the second slot.
    EXPECT_TRUE(NearRgb(Gl::At(px, 34, 15), kHoverRgb)) << std::hex << Gl::At(px, 34, 15);
    // The background elsewhere.
    EXPECT_TRUE(NearRgb(Gl::At(px, 150, 30), Harness::ColourOf("basic_interface\\shortitem_bg.bmp")));
}

} // namespace
