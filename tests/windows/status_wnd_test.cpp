// The status window: when its raise buttons show, what a raise asks of the
// game mode, the layout record with the minimised form, and what it draws
// (texts measured with fixed-width fonts).
#include "windows/hud/status_wnd.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "data/tables/guild_info.h"
#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "ui/controls/ui_button.h"
#include "ui/fixed_width_fonts.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_layout.h"
#include "ui/window/snap_mgr.h"
#include "ui/fake_window_mgr_input.h"
#include "windows/window_harness.h"
#include "support/scoped_session.h"

namespace {

using status_wnd::CanRaise;

// The button needs both free >= cost and cost > 0. The pair 3 for 3 shows that equality is enough,
// 9 for 0 that a zero cost hides the button however many points are free, and -1 for 2 that a
// negative balance counts as too few.
TEST(StatusWndRules, TheRaiseButtonShowsWhenTheFreePointsCoverACostAboveZero) {
    const struct {
        int32_t free, cost;
        bool shown;
    } cases[] = {{3, 3, true}, {2, 3, false}, {9, 0, false}, {0, 0, false}, {10, 2, true}, {-1, 2, false}};
    for (const auto& c : cases) EXPECT_EQ(CanRaise(c.free, c.cost), c.shown) << c.free << " for " << c.cost;
}

// The expected speeds are 200 - delay / 10 with the division truncating toward zero: 1500 gives
// 200 - 150 = 50, 2001 still gives 0, and 2019 gives 200 - 201 = -1. INT32_MIN gives 200 +
// 214748364, a case where subtracting the delay from 2000 first in 32 bits would overflow.
TEST(StatusWndRules, AttackSpeedAndTheBonusPlace) {
    const struct {
        int32_t delay, shown;
    } speeds[] = {{1500, 50}, {2001, 0}, {2000, 0}, {2019, -1}, {0, 200}, {INT32_MIN, 214748564}};
    for (const auto& c : speeds) EXPECT_EQ(status_wnd::AttackSpeed(c.delay), c.shown) << c.delay;
    // Beside a value above 99 the bonus moves right and a pixel down, in smaller fonts.
    const status_wnd::BonusPlace big = status_wnd::PlaceBonus(100, 22), small = status_wnd::PlaceBonus(99, 22);
    EXPECT_EQ((std::array<int, 6>{big.plusX, big.plusY, big.plusHeight, big.bonusX, big.bonusY, big.bonusHeight}),
              (std::array<int, 6>{72, 24, 10, 78, 24, 12}));
    // 99 is the last value with the normal layout: both texts stay on the row's own y of 22 at
    // height 14, where 100 moves them to 24.
    EXPECT_EQ((std::array<int, 6>{small.plusX, small.plusY, small.plusHeight, small.bonusX, small.bonusY,
                                  small.bonusHeight}),
              (std::array<int, 6>{67, 22, 14, 74, 22, 14}));
}

// Holds one real window manager on a 640 x 480 screen, with fakes around it. Members are destroyed
// in reverse order, so mgr goes first, while the fonts and the installed neighbours still exist;
// installed must also follow neighbours, whose address it takes.
class StatusWndTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    StatusWndTest() {
        // The lambda captures this and builds the window on mgr, so the registration must not
        // outlive the fixture; the destructor removes it.
        RegisterWindowConstructor(UIStatusWnd::kWindowId, [this](int) -> UIWindow* { return new UIStatusWnd(mgr); });
        mgr.SetScreenSize(640, 480);
        // With a cost of 2 each and 3 free points, all six raises are affordable unless a test
        // changes a value. The bases 5 to 10 are all different, so a drawn number can be tied to
        // its statistic.
        for (int i = 0; i < 6; ++i) {
            g_session.m_stat[i] = 5 + i;
            g_session.m_statBonus[i] = 0;
            g_session.m_statRaiseValue[i] = 2;
        }
        g_session.m_statusPoint = 3;
    }
    // The body runs before any member is destroyed, so the windows go while mgr and the fakes are
    // still alive. The snap manager and the guild name are globals and would otherwise carry over
    // into the next test.
    ~StatusWndTest() override {
        mgr.DestroyAllWindows();
        g_snapMgr.Clear();
        UnregisterWindowConstructor(UIStatusWnd::kWindowId);
        g_guildInfo.m_guildName.clear();
    }
    // Set the session and the layout record before calling this, as the window takes its place and
    // its button states from them when it opens. The reference is good until DestroyAllWindows.
    UIStatusWnd& Open() {
        auto* window = dynamic_cast<UIStatusWnd*>(mgr.OpenWindowById(UIStatusWnd::kWindowId));
        EXPECT_NE(window, nullptr);
        return *window;
    }
    // Runs are keyed by their whole text, so a repeated text keeps only its last run. That suits
    // presence checks, but not counting or placing duplicates.
    std::map<std::u16string, TextRun> Draw(UIStatusWnd& window) {
        fonts.runs.clear();
        window.OnDraw();
        std::map<std::u16string, TextRun> runs;
        for (const TextRun& run : fonts.runs) runs[run.text] = run;
        return runs;
    }

    windows_test::WindowHarness harness;
    windows_test::BuiltInMessages messages;
    FakeWindowMgrModes neighbours;  // no Lua window table
    shell::ScopedInstall<IWindowMgrNeighbours> installed{&neighbours};
    FixedWidthFonts fonts;
    UIWindowMgr mgr;
};

TEST_F(StatusWndTest, RaiseButtonsFollowTheFreePointsAndEachCost) {
    g_session.m_statRaiseValue[1] = 4;  // one more than the free points
    g_session.m_statRaiseValue[2] = 3;  // exactly the free points
    g_session.m_statRaiseValue[3] = 0;  // at its maximum
    UIStatusWnd& window = Open();
    const bool expected[6] = {true, false, true, false, true, true};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(window.IsRaiseShown(i), expected[i]) << i;
        EXPECT_EQ(window.m_statUpButtons[i]->m_y, 17 + UIStatusWnd::kRowY[i]);
        // A hidden button is not removed but shifted 340 to the left, to x = -261, outside the
        // window; its y stays the same.
        EXPECT_EQ(window.m_statUpButtons[i]->m_x, expected[i] ? 79 : 79 - 340);
    }
    // The points spent elsewhere: the refresh the stat packets send hides them all.
    g_session.m_statusPoint = 1;
    // Changing the session alone is not what the test relies on: the message makes the window
    // compare the costs again. One free point covers neither the costs of 2 to 4 nor, by the zero
    // rule, the cost of 0.
    window.SendMsg(nullptr, UIStatusWnd::kMsgRefreshRaise);
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(window.IsRaiseShown(i)) << i;
}

// Command ids 168 to 173 stand for statistics 0 to 5 and become parameters 13 to 18. Id 172 costs
// 5 against 3 free points, so 17 is missing from the list. The window spends nothing itself: four
// raises of 2 all pass although only 3 points are free.
TEST_F(StatusWndTest, ARaiseAsksTheGameModeOnlyWhenThePointsCoverIt) {
    g_session.m_statRaiseValue[4] = 5;
    g_session.m_statRaiseValue[5] = 0;
    UIStatusWnd& window = Open();
    harness.services.modeMessagesWith.clear();
    for (int id = 168; id <= 173; ++id) window.SendMsg(nullptr, UIWindow::kMsgCommand, id);
    // Parameters 13 to 16 and 18 (a cost of 0 passes; its button stays hidden).
    using Msg = FakeWindowServices::ModeMsg;
    EXPECT_EQ(harness.services.modeMessagesWith,
              (std::vector<Msg>{{30, 13, 1}, {30, 14, 1}, {30, 15, 1}, {30, 16, 1}, {30, 18, 1}}));
    EXPECT_FALSE(window.IsRaiseShown(5));
    // Ids outside the six do nothing.
    harness.services.modeMessagesWith.clear();
    // 167 and 174 are the ids just outside each end of the range.
    for (int id : {167, 174, 436}) window.SendMsg(nullptr, UIWindow::kMsgCommand, id);
    EXPECT_TRUE(harness.services.modeMessagesWith.empty());
}

// A record is used only if its width is 280, its full height 120 and the window fits the screen:
// 361 + 280 = 641 is one past the width of 640. Otherwise the window opens at 185, 300 in full
// height.
TEST_F(StatusWndTest, TheLayoutRecordGivesPlaceAndMinimisedFormOrTheDefaults) {
    struct Case {
        STATUSWNDINFO record;
        int x, y, h;
    } cases[] = {
        {{{{10, 20, 280, 120}, 120, 1}}, 10, 20, 120},
        {{{{10, 20, 280, 17}, 120, 1}}, 10, 20, 17},   // saved minimised
        {{{{10, 20, 281, 120}, 120, 1}}, 185, 300, 120},  // width not 280
        {{{{361, 20, 280, 120}, 120, 1}}, 185, 300, 120},  // past the right edge
        {{{{10, 20, 280, 17}, 17, 1}}, 185, 300, 120},  // full height not 120
    };
    for (const Case& c : cases) {
        mgr.m_layout.status = c.record;
        UIStatusWnd& window = Open();
        EXPECT_EQ(window.m_x, c.x) << c.record.x << " " << c.record.w << " " << c.record.h;
        EXPECT_EQ(window.m_y, c.y);
        EXPECT_EQ(window.m_h, c.h);
        // Minimised it draws the title bar only.
        const auto runs = Draw(window);
        // "5" is the first statistic's base value from the fixture.
        EXPECT_EQ(runs.count(u"5"), c.h == 120 ? 1u : 0u);
        window.SaveLayout();
        EXPECT_EQ(mgr.m_layout.status.h, c.h);
        // The full height is saved as 120 even when h is 17; a record with 17 in both would be
        // refused at the next opening, as in the last case.
        EXPECT_EQ(mgr.m_layout.status.orgHeight, 120);
        mgr.CloseWindowById(UIStatusWnd::kWindowId);
        // The window must be gone before the next round, so that Open builds a new one from the
        // next record.
        mgr.DestroyAllWindows();
    }
}

// The height goes 120, 17, 17, 120: the button minimises, and only a double click within the 17
// pixel title bar restores.
TEST_F(StatusWndTest, MinimisingRestoresTheRememberedHeight) {
    mgr.m_layout.status = {{{10, 20, 280, 120}, 120, 1}};
    UIStatusWnd& window = Open();
    window.SendMsg(nullptr, UIWindow::kMsgCommand, UIButton::kMinimizeButtonId);
    EXPECT_EQ(window.m_h, 17);
    window.OnLBtnDblClk(50, 40);  // below the title bar: nothing
    EXPECT_EQ(window.m_h, 17);
    window.OnLBtnDblClk(50, 8);
    EXPECT_EQ(window.m_h, 120);
}

TEST_F(StatusWndTest, DrawsValuesBonusesCostsAndTheDerivedBlock) {
    g_session.m_stat[0] = 120, g_session.m_statBonus[0] = 77;  // above 99: the small fonts
    g_session.m_stat[1] = 40, g_session.m_statBonus[1] = 33;
    g_session.m_sv41 = 31, g_session.m_sv42 = 4;
    g_session.m_attackDelay = 1500;
    g_guildInfo.m_guildName = "Lanternwatch";
    mgr.m_layout.status = {{{10, 20, 280, 120}, 120, 1}};
    UIStatusWnd& window = Open();
    fonts.runs.clear();
    window.OnDraw();
    // Pluses are collected apart because the map would keep just one of them.
    std::vector<TextRun> plus;
    std::map<std::u16string, TextRun> runs;
    for (const TextRun& run : fonts.runs) {
        if (run.text == u"+") plus.push_back(run);
        runs[run.text] = run;
    }
    // Only the two statistics with a bonus draw a plus; the four with a bonus of 0 draw none, and
    // "31 + 4" is a single run.
    ASSERT_EQ(plus.size(), 2u);
    EXPECT_EQ(plus[0].x, 72 - 16);
    EXPECT_EQ(plus[0].y, 17 - 1 + 6 + 2);
    EXPECT_EQ(plus[1].x, 67 - 16);
    EXPECT_EQ(plus[1].y, 17 - 1 + 22);
    EXPECT_EQ(runs.at(u"77").x, 78 - 16);
    EXPECT_EQ(runs.at(u"33").x, 74 - 16);
    EXPECT_EQ(runs.at(u"120").x, 54 - 16);
    for (const char16_t* text : {u"Status", u"31 + 4", u"50", u"Lanternwatch"})
        EXPECT_TRUE(runs.count(text)) << std::string(text, text + std::char_traits<char16_t>::length(text));
    const TextRun speed = runs.at(u"50");
    // The speed is right-aligned: its two characters end at x = 273, so the start depends on the
    // text's length.
    EXPECT_EQ(speed.x + 2 * FixedWidthFonts::kCharWidth, 273);
    EXPECT_EQ(speed.y, 17 + 52);
    // A guild name of no length draws nothing in the last row.
    g_guildInfo.m_guildName.clear();
    fonts.runs.clear();
    window.OnDraw();
    for (const TextRun& run : fonts.runs) EXPECT_NE(run.y, 17 + 84) << std::string(run.text.begin(), run.text.end());
}

// Hover points are relative to the window, balloons to the screen. The window at 10, 20 puts the
// first balloon at x = 10 + 9 = 19 and y = 20 - 8 = 12, and the third point adds no balloon.
TEST_F(StatusWndTest, HoverOverALabelShowsItsHelp) {
    mgr.m_layout.status = {{{10, 20, 280, 120}, 120, 1}};
    UIStatusWnd& window = Open();
    harness.services.balloons.clear();
    window.OnMouseHover(25 - 16 + 1, 22 - 11 + 1);   // the first label
    window.OnMouseHover(199 - 16 + 27, 70 - 11 + 12);  // the last area's far corner
    window.OnMouseHover(199 - 16, 86 - 11);            // no area there
    ASSERT_EQ(harness.services.balloons.size(), 2u);
    EXPECT_EQ(harness.services.balloons[0].text, MsgStr(248));
    EXPECT_EQ(harness.services.balloons[0].x, 10 + 25 - 16);
    EXPECT_EQ(harness.services.balloons[0].y, 20 + 22 - 30);
    EXPECT_EQ(harness.services.balloons[1].text, MsgStr(263));
}

} // namespace
