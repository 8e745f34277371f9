// The sound option window on the real device (offscreen GL), drawn by the
// window manager's draw list: a click on the music bar's track moves the
// thumb ten steps along.
#include <gtest/gtest.h>

#include "../render/gl_fixture.h"
#include "shell/neighbour_slot.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/fake_window_mgr_input.h"
#include "ui/fixed_width_fonts.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/window/snap_mgr.h"
#include "windows/hud/option_wnd.h"
#include "windows/window_harness.h"

namespace {

using Gl = GlDevice;

// Only the music volume is kept here; the other getters answer constants and the other setters
// drop what they are told. The number a click on the music bar hands over can so be read back from
// music.
struct QuietSound final : ISoundOptionNeighbours {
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

class OptionWndScreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Gl::Open(); }
    static void TearDownTestSuite() { Gl::Close(); }

    OptionWndScreenTest() {
        mgr.SetScreenSize(Gl::kWidth, Gl::kHeight);
        // The lambda holds this and gives each window the fixture's own manager, so the
        // registration has to end with the fixture, as the destructor sees to.
        RegisterWindowConstructor(UIOptionWnd::kWindowId, [this](int) -> UIWindow* { return new UIOptionWnd(mgr); });
    }
    ~OptionWndScreenTest() override {
        // The windows go while the manager, the fonts and the installed neighbours still stand,
        // since the members are destroyed only after this body.
        mgr.DestroyAllWindows();
        g_snapMgr.Clear();
        UnregisterWindowConstructor(UIOptionWnd::kWindowId);
    }
    void SetUp() override { ASSERT_NE(Gl::Renderer(), nullptr) << Gl::Error(); }
    void TearDown() override {
        Gl::Renderer()->ClearRenderList();
        Gl::Renderer()->FlushRenderList();
    }
    // The pixels are read back only after the scene is drawn, and they come as a separate vector.
    // A frame taken before a click therefore has to be taken anew to show its effect.
    std::vector<uint32_t> Frame() {
        Gl::Renderer()->Clear(true);
        mgr.DrawAllWindows();
        EXPECT_TRUE(Gl::Renderer()->DrawScene());
        return Gl::ReadBack();
    }
    static uint32_t Picture(const char* name) { return windows_test::WindowHarness::ColourOf(name); }

    windows_test::WindowHarness harness;
    windows_test::BuiltInMessages messages;
    FakeWindowMgrModes neighbours;
    shell::ScopedInstall<IWindowMgrNeighbours> installed{&neighbours};
    QuietSound sound;
    shell::ScopedInstall<ISoundOptionNeighbours> soundInstalled{&sound};
    FixedWidthFonts fonts;
    UIWindowMgr mgr;
};

TEST_F(OptionWndScreenTest, ATrackClickMovesTheVolumeThumb) {
    auto* window = dynamic_cast<UIOptionWnd*>(mgr.OpenWindowById(UIOptionWnd::kWindowId));
    ASSERT_NE(window, nullptr);
    window->Move(0, 0);  // the default place lies off this small screen
    // The music bar runs from (58, 21); at volume 0 its 8-pixel thumb starts
    // after the 13-pixel arrow.
    const uint32_t thumb = Picture("scroll1bar_left.bmp"), track = Picture("scroll1mid.bmp");
    std::vector<uint32_t> px = Frame();
    // The thumb covers x 71 to 78 (58 + 13, 8 wide), so 72 lies on it and 82 on the bare track.
    EXPECT_TRUE(NearRgb(Gl::At(px, 72, 27), thumb)) << std::hex << Gl::At(px, 72, 27);
    EXPECT_TRUE(NearRgb(Gl::At(px, 82, 27), track)) << std::hex << Gl::At(px, 82, 27);

    // Ten steps on: 115 x 10 / 127 = 9 pixels along.
    window->m_bgmVolumeBar->OnLBtnDown(110, 5);
    // The press at 110, counted from the bar's own left edge, lies past the thumb, so the volume
    // goes up from 0 to 10. The pixel checks below rest on that value, hence the fatal check.
    ASSERT_EQ(sound.music, 10);
    px = Frame();
    // Nine pixels along, the thumb covers 80 to 87, so the two sample points have changed places.
    EXPECT_TRUE(NearRgb(Gl::At(px, 82, 27), thumb)) << std::hex << Gl::At(px, 82, 27);
    EXPECT_TRUE(NearRgb(Gl::At(px, 72, 27), track)) << std::hex << Gl::At(px, 72, 27);
}

} // namespace
