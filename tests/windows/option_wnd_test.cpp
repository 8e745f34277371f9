// The sound option window: the volume bars (steps, track clicks, the ends),
// the two switches and the music's mode message, the refresh, and the
// layout record, against a sound manager that records what it is told.
#include "windows/hud/option_wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/neighbour_slot.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/fake_window_mgr_input.h"
#include "ui/fixed_width_fonts.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_layout.h"
#include "ui/window/snap_mgr.h"
#include "windows/window_harness.h"

namespace {

// The sound manager as the window sees it, recording every change.
struct RecordingSound final : ISoundOptionNeighbours {
    int MusicVolume() override { return music; }
    int EffectVolume() override { return effect; }
    bool MusicOn() override { return musicOn; }
    bool EffectsOn() override { return effectsOn; }
    // The assignment inside to_string stores the volume and yields the text in one go: a call with
    // 54 leaves music at 54 and adds "music 54".
    void SetMusicVolume(int v) override { calls.push_back("music " + std::to_string(music = v)); }
    void SetEffectVolume(int v) override { calls.push_back("effect " + std::to_string(effect = v)); }
    // The assigned value picks the word, so a switch is logged as "music on" or "music off", which
    // can't be mistaken for a volume entry with its number.
    void SetMusicOn(bool on) override { calls.push_back(std::string("music ") + ((musicOn = on) ? "on" : "off")); }
    void SetEffectsOn(bool on) override {
        calls.push_back(std::string("effects ") + ((effectsOn = on) ? "on" : "off"));
    }
    int music = 100, effect = 60;
    // Both switches start on, so the first click on either is logged as off.
    bool musicOn = true, effectsOn = true;
    std::vector<std::string> calls;
};

class OptionWndTest : public ::testing::Test {
protected:
    OptionWndTest() {
        RegisterWindowConstructor(UIOptionWnd::kWindowId, [this](int) -> UIWindow* { return new UIOptionWnd(mgr); });
        mgr.SetScreenSize(640, 480);
    }
    ~OptionWndTest() override {
        mgr.DestroyAllWindows();
        g_snapMgr.Clear();
        UnregisterWindowConstructor(UIOptionWnd::kWindowId);
    }
    // Opens the window and then empties both logs, so a test sees only what happens after the
    // opening. Values the window should open with must be put into sound before this call.
    UIOptionWnd& Open() {
        auto* window = dynamic_cast<UIOptionWnd*>(mgr.OpenWindowById(UIOptionWnd::kWindowId));
        EXPECT_NE(window, nullptr);
        sound.calls.clear();
        harness.services.modeMessagesWith.clear();
        return *window;
    }

    windows_test::WindowHarness harness;
    windows_test::BuiltInMessages messages;
    FakeWindowMgrModes neighbours;
    shell::ScopedInstall<IWindowMgrNeighbours> installed{&neighbours};
    RecordingSound sound;
    shell::ScopedInstall<ISoundOptionNeighbours> soundInstalled{&sound};
    FixedWidthFonts fonts;
    // Declared last, the manager is destroyed first, while the fonts and the installed neighbours
    // it was used with are still alive.
    UIWindowMgr mgr;
};

TEST_F(OptionWndTest, OpensWithTheSoundManagersValues) {
    sound.music = 90, sound.effect = 30, sound.effectsOn = false;
    UIOptionWnd& window = Open();
    EXPECT_EQ(window.m_w, 250);
    EXPECT_EQ(window.m_h, 60);
    EXPECT_EQ(window.m_bgmVolumeBar->GetPos(), 90);
    EXPECT_EQ(window.m_effectVolumeBar->GetPos(), 30);
    EXPECT_EQ(window.m_bgmVolumeBar->m_w, 149);
    // A check's state is 1 for on and 0 for off; here the music is on and the effects are off.
    EXPECT_EQ((std::vector<int>{window.m_bgmOnCheck->m_state, window.m_effectOnCheck->m_state}),
              (std::vector<int>{1, 0}));
    EXPECT_EQ((std::vector<int>{window.m_bgmOnCheck->m_x, window.m_bgmOnCheck->m_y, window.m_effectOnCheck->m_y}),
              (std::vector<int>{207, 22, 41}));
    EXPECT_TRUE(sound.calls.empty());
}

// Messages 8 (a step of a), 11 (track before the thumb) and 12 (after it):
// the change made comes back, 0 at the ends; the volume is heard at once.
TEST_F(OptionWndTest, VolumeStepsAndTrackClicksStayInsideTheRange) {
    // A page message carries 0 as its step and moves by ten; a line message moves by the step it
    // carries. The result is held to 0 to 127 and the change is what was really moved: 120 + 10
    // stops at 127, a change of 7, and 2 - 200 stops at 0, a change of -2.
    const struct {
        int start, message, step, volume, change;
    } cases[] = {
        {100, UIScrollBar::kMsgPageDownH, 0, 110, 10}, {100, UIScrollBar::kMsgPageUpH, 0, 90, -10},
        {120, UIScrollBar::kMsgPageDownH, 0, 127, 7},  {127, UIScrollBar::kMsgPageDownH, 0, 127, 0},
        {4, UIScrollBar::kMsgPageUpH, 0, 0, -4},       {0, UIScrollBar::kMsgPageUpH, 0, 0, 0},
        {50, UIScrollBar::kMsgLineH, 3, 53, 3},        {126, UIScrollBar::kMsgLineH, 5, 127, 1},
        {2, UIScrollBar::kMsgLineH, -200, 0, -2},
    };
    for (const auto& c : cases) {
        for (const bool music : {true, false}) {
            // Both volumes get the same start, so the log, not the number, shows which of the two
            // was changed.
            sound.music = sound.effect = c.start;
            UIOptionWnd& window = Open();
            UIScrollBar* bar = music ? window.m_bgmVolumeBar : window.m_effectVolumeBar;
            // The message goes straight to the window with the bar as its sender, and the sender
            // decides which volume moves. No bar is clicked, so the new position checked below
            // comes from the window's handling.
            EXPECT_EQ(window.SendMsg(bar, c.message, c.step), c.change) << c.start << " " << c.message;
            EXPECT_EQ(bar->GetPos(), c.volume);
            EXPECT_EQ(music ? window.m_bgmVolume : window.m_effectVolume, c.volume);
            // One entry is expected even where nothing moved: at 127 a further page still tells
            // the sound manager 127.
            EXPECT_EQ(sound.calls, std::vector<std::string>{(music ? "music " : "effect ") + std::to_string(c.volume)});
            // Closed here so that the next round opens with its own start value.
            mgr.CloseWindowById(UIOptionWnd::kWindowId);
        }
    }
}

TEST_F(OptionWndTest, AClickOnTheTrackMovesTheMusicByTen) {
    sound.music = 64;
    UIOptionWnd& window = Open();
    UIScrollBar& bar = *window.m_bgmVolumeBar;
    // Arrows of 13, a thumb of 8 at 115 * 64 / 127 = 57 along the free track.
    bar.OnLBtnDown(20, 5);  // before the thumb
    // The thumb covers 70 to 77 (13 + 57, 8 wide), so 20 lies on the track between the left arrow
    // and the thumb: 64 - 10 = 54.
    EXPECT_EQ(bar.GetPos(), 54);
    // At 54 the thumb starts at 13 + 48 = 61 and at 64 again at 70, so 130 is past it both times,
    // and still short of the right arrow, which starts at 149 - 13 = 136.
    bar.OnLBtnDown(130, 5);  // after it
    bar.OnLBtnDown(130, 5);
    EXPECT_EQ(bar.GetPos(), 74);
    EXPECT_EQ(sound.calls, (std::vector<std::string>{"music 54", "music 64", "music 74"}));
    // A message from something else moves nothing.
    EXPECT_EQ(window.SendMsg(nullptr, UIScrollBar::kMsgPageDownH), 0);
    EXPECT_EQ(sound.calls.size(), 3u);
}

TEST_F(OptionWndTest, TheMusicSwitchTellsTheGameModeTheEffectSwitchDoesNot) {
    UIOptionWnd& window = Open();
    window.m_bgmOnCheck->OnLBtnDown(3, 3);
    using Msg = FakeWindowServices::ModeMsg;
    // The mode gets the bare message with two zeros, the same whichever way the switch went.
    EXPECT_EQ(harness.services.modeMessagesWith, (std::vector<Msg>{{UIOptionWnd::kModeMusicSwitched, 0, 0}}));
    window.m_effectOnCheck->OnLBtnDown(3, 3);
    window.m_effectOnCheck->OnLBtnDown(3, 3);
    window.m_bgmOnCheck->OnLBtnDown(3, 3);
    EXPECT_EQ(sound.calls, (std::vector<std::string>{"music off", "effects off", "effects on", "music on"}));
    // Four clicks gave four sound calls but two mode messages, one for each click on the music
    // switch.
    EXPECT_EQ(harness.services.modeMessagesWith.size(), 2u);
}

TEST_F(OptionWndTest, ARefreshReadsTheSoundManagerAgain) {
    UIOptionWnd& window = Open();
    // A chat command changed them meanwhile.
    sound.music = 12, sound.effect = 127, sound.musicOn = false;
    // The values above were changed behind the window's back, so its controls follow only through
    // this message. The empty log at the end shows that a refresh reads without writing anything
    // back, though it moves both bars and a switch.
    window.SendMsg(nullptr, UIOptionWnd::kMsgRefresh);
    EXPECT_EQ(window.m_bgmVolumeBar->GetPos(), 12);
    EXPECT_EQ(window.m_effectVolumeBar->GetPos(), 127);
    EXPECT_EQ(window.m_bgmOnCheck->m_state, 0);
    EXPECT_EQ(window.m_effectOnCheck->m_state, 1);
    EXPECT_TRUE(sound.calls.empty());
}

TEST_F(OptionWndTest, TheCloseButtonClosesIt) {
    UIOptionWnd& window = Open();
    // Command 164, sent without a sender, stands in for a click on the close button.
    window.SendMsg(nullptr, UIWindow::kMsgCommand, 164);
    mgr.PurgeDeletedWindows();
    EXPECT_EQ(mgr.FindWindowById(UIOptionWnd::kWindowId), nullptr);
}

// A saved record of the window's own size on the screen is taken; any other
// goes back to the defaults. Saving writes the window's rectangle.
TEST_F(OptionWndTest, ALayoutRecordOfItsOwnSizeOnTheScreenIsKept) {
    // On the 640 x 480 screen a 250 x 60 window fits up to x 390 (640 - 250) and y 420 (480 - 60).
    // 390, 420 is therefore kept and 391 is one pixel too far. A refused record puts the window at
    // 185, 300.
    const struct {
        int x, y, w, h, orgHeight;
        int placedX, placedY;
    } cases[] = {
        {40, 50, 250, 60, 60, 40, 50},    // kept
        {390, 420, 250, 60, 60, 390, 420},  // at the screen's corner
        {391, 50, 250, 60, 60, 185, 300},  // over the right edge
        {40, 50, 250, 80, 80, 185, 300},   // another size
        {40, -1, 250, 60, 60, 185, 300},   // above the screen
    };
    for (const auto& c : cases) {
        OPTIONWNDINFO record;
        record.Set(c.x, c.y, c.w, c.h);
        record.orgHeight = c.orgHeight;
        UIOptionWnd& window = Open();
        // The record travels as an address and the window holds on to it, for SaveLayout below
        // writes into this same object. It must live as long as the window may use it.
        window.SendMsg(nullptr, UIOptionWnd::kMsgLayout, reinterpret_cast<intptr_t>(&record));
        EXPECT_EQ(window.m_x, c.placedX) << c.x << "," << c.y << " " << c.w << "x" << c.h;
        EXPECT_EQ(window.m_y, c.placedY) << c.x << "," << c.y << " " << c.w << "x" << c.h;
        // Moved to a place that is neither a record's nor the default, so the saved numbers can
        // only be the window's present ones. In the 250 x 80 case the saved height is also back at
        // 60.
        window.Move(100, 120);
        window.SaveLayout();
        EXPECT_EQ((std::vector<int>{record.x, record.y, record.w, record.h, record.orgHeight}),
                  (std::vector<int>{100, 120, 250, 60, 60}));
        // The record is a local of this round, so the window has to let go of it before the round
        // ends.
        window.m_layoutInfo = nullptr;
        mgr.CloseWindowById(UIOptionWnd::kWindowId);
        mgr.PurgeDeletedWindows();
    }
}

} // namespace
