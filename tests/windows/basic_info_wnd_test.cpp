// The basic information window: its level line, its percentages, its two
// forms with the layout record, the commands that toggle the main windows,
// and what it draws (texts measured with fixed-width fonts).
#include "windows/hud/basic_info_wnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "render/text/language_values.h"
#include "session/session.h"
#include "ui/controls/ui_bar_graph.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_static_text.h"
#include "ui/fixed_width_fonts.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_layout.h"
#include "ui/scripted_mode.h"
#include "ui/window/snap_mgr.h"
#include "windows/window_harness.h"
#include "support/scoped_session.h"

namespace {

using basic_info::ComposeLevelLine;
using basic_info::LevelFacts;

// --- The level line and the percentages ---

TEST(BasicInfoLevelLine, PercentFormatAndPlaceByJobLevelAndWidth) {
    // Five pixels a character: the long line of a short job name fits 220.
    const auto fiveEach = [](const std::string& text, int, int) { return int(text.size()) * 5; };
    // 16 letters: only the short line fits, centred; 30: not even that.
    const std::string longName(16, 'J'), longerName(30, 'J');
    // Each row is one call to ComposeLevelLine; the job level is not a column because the loop
    // fixes it at 10. The percentage is cut, not rounded: 9996 of 10000 is 99.96 and must read
    // 99.9. With a need of 0 the divisor becomes exp + 1, so 5 gives 5 / 6 = 83.3, and INT_MAX
    // must pass through that addition without overflowing. Service 12 uses its own wording and a
    // whole percentage.
    struct Case {
        int service, job;
        std::string name;
        int level, exp, need;
        std::string text;
        int x;
    } cases[] = {
        {1, 1, "Fencer", 50, 999, 1000, "Lv.50 / Fencer / Lv.10 / Exp. 99.9 %", 9},  // never 100.0 below the cap
        {1, 1, "Fencer", 50, 9996, 10000, "Lv.50 / Fencer / Lv.10 / Exp. 99.9 %", 9},
        {1, 1, "Fencer", 99, 5, 1000, "Lv.99 / Fencer / Lv.10 / Exp. 100.0 %", 9},  // the cap of most jobs
        {1, 4060, "Fencer", 99, 5, 1000, "Lv.99 / Fencer / Lv.10 / Exp. 0.5 %", 9},  // a 175 job goes on
        {1, 4060, "Fencer", 175, 0, 0, "Lv.175 / Fencer / Lv.10 / Exp. 100.0 %", 9},
        {1, 4190, "Fencer", 160, 0, 0, "Lv.160 / Fencer / Lv.10 / Exp. 100.0 %", 9},
        {1, 1, "Fencer", 5, 5, 0, "Lv. 5 / Fencer / Lv.10 / Exp. 83.3 %", 9},  // need 0: exp + 1
        {1, 1, "Fencer", 5, -40, 100, "Lv. 5 / Fencer / Lv.10 / Exp. 0.0 %", 9},  // negative experience
        {1, 1, "Fencer", 5, INT_MAX, -1, "Lv. 5 / Fencer / Lv.10 / Exp. 99.9 %", 9},
        {12, 1, "Fencer", 50, 999, 1000, "Nv. 50 / Fencer / Nv. 10 / Exp. 99 %", 9},
        // Too wide: the short line, centred, or at 3 when even that is too wide.
        {1, 1, longName, 50, 1, 2, "Lv50 / " + longName + " / Lv10 / Exp50.0%", (220 - 41 * 5) / 2},
        {1, 1, longerName, 50, 1, 2, "Lv50 / " + longerName + " / Lv10 / Exp50.0%", 3},
    };
    for (const Case& c : cases) {
        const LevelFacts facts{.serviceType = c.service, .job = c.job, .jobName = c.name, .level = c.level,
                               .jobLevel = 10, .exp = c.exp, .expNeeded = c.need};
        // The measuring function is passed in, so the choice between long and short line is tested
        // without any real font.
        const basic_info::LevelLine line = ComposeLevelLine(facts, 220, fiveEach);
        EXPECT_EQ(line.text, c.text) << c.job << " " << c.level;
        EXPECT_EQ(line.x, c.x) << c.text;
    }
}

TEST(BasicInfoLevelLine, SmallFontForTheKoreanServiceOfFourJobs) {
    const auto wide = [](const std::string& text, int, int) { return int(text.size()); };
    // 4045 and 4050 lie just outside the range at either end, so an off-by-one in the comparison
    // would show up here.
    for (int job : {4045, 4046, 4049, 4050}) {
        const LevelFacts facts{.serviceType = 0, .job = job, .jobName = "Cook"};
        // One pixel a character keeps the line far below 220, so width plays no part in the font
        // chosen.
        const basic_info::LevelLine line = ComposeLevelLine(facts, 220, wide);
        const bool small = job >= 4046 && job <= 4049;
        EXPECT_EQ(line.fontKind, small ? 0 : 1) << job;
        EXPECT_EQ(line.fontHeight, small ? 11 : 14) << job;
    }
}

TEST(BasicInfoLevelLine, LevelCapsFollowTheDisplayedJob) {
    // The caps decide when the level line reads 100.0 % and when the experience gauges are hidden.
    // Job 1, with 99 and 50, is the job the window fixture uses, so the gauge test at the end
    // relies on this row.
    const struct {
        int job, base, jobCap;
    } cases[] = {{1, 99, 50}, {0, 99, 10}, {4001, 99, 10}, {4023, 99, 10}, {24, 99, 70}, {4010, 99, 70},
                 {23, 99, 99}, {4060, 175, 60}, {4190, 160, 50}, {4211, 160, 50}};
    for (const auto& c : cases) {
        EXPECT_EQ(basic_info::BaseLevelCap(c.job), c.base) << c.job;
        EXPECT_EQ(basic_info::JobLevelCap(c.job), c.jobCap) << c.job;
    }
}

// These helpers decide the red texts and the printed percentages. A quarter is the limit for
// IsLow, and exactly 25 % is not low.
TEST(BasicInfoPercents, WorkedOutInSixtyFourBits) {
    // value x 100 passes 32 bits from 21,474,837 on.
    EXPECT_FALSE(basic_info::IsLow(30'000'000, 100'000'000));
    // The percentage is cut to a whole number before the comparison: 2,499,999,900 / 100,000,000
    // gives 24, which is below 25. In the line before, a product of 3,000,000,000 wrapped to 32
    // bits would turn negative and wrongly count as low.
    EXPECT_TRUE(basic_info::IsLow(24'999'999, 100'000'000));
    EXPECT_TRUE(basic_info::IsLow(24, 100));
    EXPECT_FALSE(basic_info::IsLow(25, 100));
    EXPECT_FALSE(basic_info::IsLow(0, 0));  // no maximum yet: never red
    EXPECT_EQ(basic_info::WholePercent(INT_MAX, INT_MAX), 100);
    EXPECT_EQ(basic_info::WholePercent(1'000'000'000, 2'000'000'000), 50);
    // A limit of zero has to be caught before the division.
    EXPECT_EQ(basic_info::WholePercent(500, 0), 0);  // no limit: 0 %
}

// --- The window ---

// Windows the commands reach, each noting its id when it is deleted.
class NotedWindow : public UIWindow {
public:
    // The list is held by reference, so it must outlive every window built on it.
    NotedWindow(std::vector<int>& deleted, int id) : m_deleted(deleted), m_noted(id) {}
    // The id is noted on destruction, not on closing. Tests that read the list therefore call
    // PurgeDeletedWindows first, and the order of the entries is the order of deletion.
    ~NotedWindow() override { m_deleted.push_back(m_noted); }

private:
    std::vector<int>& m_deleted;
    int m_noted;
};

// The manager's neighbours: the menu bar's place and size, a map where
// merchants may open their carts.
struct MenuBarNeighbours final : IWindowMgrNeighbours {
    // For any other id it returns false and leaves the output arguments untouched. The 220 matches
    // the width of the basic information window; the place at (0, 0) is only a start, as the
    // window moves the bar below itself.
    bool GetWindowInfo(int id, int* width, int* height, int* x, int* y) override {
        if (id != UIBasicInfoWnd::kMenuBarId) return false;
        *width = 220, *height = 34, *x = 0, *y = 0;
        return true;
    }
    int32_t CurrentMapProperty(int32_t) override { return 1; }
    bool IsReplayPlaying() override { return false; }
    int ServiceType() override { return 0; }
    int GetOptionValue(const char*, int defaultValue) override { return defaultValue; }
    void SetStoreSearchOpen(bool) override {}
    void SendModeMsg(int, intptr_t) override {}
};

constexpr int kReachedIds[] = {8, 10, 11, 13, 27, 28, 30, 37, 38, 40, 41, 45, 57, 59, 69, 86, 87, 88,
                               134, 140, 155, 182, 205, 227};

class BasicInfoWndTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    // The members are already built when this body runs, so the neighbours and the manager can be
    // handed out here. The session values are chosen for easy percentages: HP 100 of 120 is 83 %,
    // SP 30 of 40 is 75 %, base experience 500 of 1000 is 50.0 %.
    BasicInfoWndTest() {
        shell::Install<IWindowMgrNeighbours>(&neighbours);
        RegisterWindowConstructor(window_ids::kBasicInfoWnd, [this](int) -> UIWindow* { return new UIBasicInfoWnd(mgr); });
        for (int id : kReachedIds)
            RegisterWindowConstructor(id,
                                      [this](int windowId) -> UIWindow* { return new NotedWindow(deleted, windowId); });
        g_session.SetPlayerName("Rowan Fieldmarch");
        g_session.m_job = 1;
        // The table needs two entries before index 1 can be written. Entry 0 holds a different
        // name, so a lookup that ignores the job number would show the wrong text.
        g_session.m_jobNameTable.assign(2, "Vudazu");
        g_session.m_jobNameTable[1] = "Cook";
        g_session.m_level = 12, g_session.m_jobLevel = 7;
        g_session.m_hp = 100, g_session.m_maxHp = 120, g_session.m_sp = 30, g_session.m_maxSp = 40;
        g_session.m_exp = 500, g_session.m_expNext = 1000, g_session.m_jobExp = 10, g_session.m_jobExpNext = 100;
        g_session.m_money = 1234567, g_session.m_weight = 300, g_session.m_maxWeight = 800;
        g_serviceType = 0;
    }
    // The windows go first, while the neighbours, the snap list and the job names they may still
    // use are in place. The registry, the snap manager and the service type are global, so
    // whatever stayed behind would leak into the next test; the neighbours pointer is cleared
    // before the member it points to is destroyed.
    ~BasicInfoWndTest() override {
        mgr.DestroyAllWindows();
        g_snapMgr.Clear();
        UnregisterWindowConstructor(window_ids::kBasicInfoWnd);
        for (int id : kReachedIds) UnregisterWindowConstructor(id);
        g_session.m_jobNameTable.clear();
        g_serviceType = 0;
        shell::Install<IWindowMgrNeighbours>(nullptr);
    }
    // The manager owns the window, so the reference is dead once DestroyAllWindows has run.
    UIBasicInfoWnd& Open() {
        auto* window = dynamic_cast<UIBasicInfoWnd*>(mgr.OpenWindowById(window_ids::kBasicInfoWnd));
        EXPECT_NE(window, nullptr);
        return *window;
    }
    // Draws the window alone and answers the runs drawn, by text.
    std::map<std::u16string, TextRun> Draw(UIBasicInfoWnd& window) {
        // Clearing first leaves only the runs of this one draw. The map keeps a single run per
        // text, the last one, and loses the drawing order; a test that cares about order or
        // repeats reads fonts.runs itself.
        fonts.runs.clear();
        window.OnDraw();
        std::map<std::u16string, TextRun> runs;
        for (const TextRun& run : fonts.runs) runs[run.text] = run;
        return runs;
    }

    windows_test::WindowHarness harness;
    windows_test::BuiltInMessages messages;
    MenuBarNeighbours neighbours;
    FixedWidthFonts fonts;
    std::vector<int> deleted;
    // Declared last and so destroyed first: windows that die with the manager can still reach the
    // deleted list, the fonts and the neighbours.
    UIWindowMgr mgr;
};

TEST_F(BasicInfoWndTest, TheLayoutRecordGivesFormPlaceAndMenuBarOrTheDefaults) {
    // A record is taken whole or not at all: a bad size or place also drops its menu bar flag, so
    // rows with flag 1 still expect false. In the two edge rows 421 + 220 = 641 and 337 + 144 =
    // 481. In 0x100 the low byte is 0, hence no menu bar.
    struct Case {
        BASICINFOWNDINFO record;
        int x, y, h;
        bool menuBar;
    } cases[] = {
        {{{10, 20, 220, 66}, 1}, 10, 20, 66, true},      // a valid compact record
        {{{10, 20, 220, 144}, 0x100}, 10, 20, 144, false},  // only the low byte is the flag
        {{{10, 20, 221, 66}, 1}, 0, 0, 144, false},      // width not 220
        {{{10, 20, 220, 100}, 1}, 0, 0, 144, false},     // height neither 66 nor 144
        {{{421, 20, 220, 66}, 1}, 0, 0, 144, false},     // past the right edge
        {{{0, 337, 220, 144}, 1}, 0, 0, 144, false},     // past the bottom
        {{{-1, 0, 220, 66}, 1}, 0, 0, 144, false},
        {{}, 0, 0, 144, false},                          // never saved
    };
    for (const Case& c : cases) {
        // The record has to be in place before the window opens, because it is read on opening.
        mgr.m_layout.basicInfo = c.record;
        UIBasicInfoWnd& window = Open();
        EXPECT_EQ(window.m_x, c.x) << c.record.x;
        EXPECT_EQ(window.m_y, c.y) << c.record.y;
        EXPECT_EQ(window.m_h, c.h) << c.record.h;
        EXPECT_EQ(window.m_showMenuBar, c.menuBar) << c.record.isShow;
        UIWindow* bar = mgr.FindWindowById(window_ids::kMenuBarWnd);
        ASSERT_NE(bar, nullptr);
        // The bar hangs directly under the window even while it is hidden, so showing it later
        // needs no further move.
        EXPECT_EQ(bar->m_y, c.y + c.h);
        EXPECT_EQ(bar->IsShow(), c.menuBar);
        // Saving writes back what the window really uses, so a rejected record is replaced by the
        // defaults. Only the low byte of the flag is compared, as only that byte has a meaning.
        window.SaveLayout();
        EXPECT_EQ(mgr.m_layout.basicInfo.x, c.x);
        EXPECT_EQ(mgr.m_layout.basicInfo.h, c.h);
        EXPECT_EQ(mgr.m_layout.basicInfo.isShow & 0xFF, c.menuBar ? 1 : 0);
        // Without this the next row would find the window already open and its record would not be
        // read.
        mgr.DestroyAllWindows();
        g_snapMgr.Clear();
    }
}

TEST_F(BasicInfoWndTest, FormPlaceAndMenuBarFlagSurviveARestart) {
    windows_test::TempSettings settings;
    UIBasicInfoWnd& before = Open();
    // With no valid record the window starts full, at (0, 0) and without the menu bar. Each of the
    // three changes moves one saved value away from its default, so none of the checks at the end
    // can pass by accident.
    before.SendMsg(nullptr, UIWindow::kMsgCommand, UIBasicInfoWnd::kCmdSwitchForm);
    before.SendMsg(nullptr, UIWindow::kMsgCommand, UIBasicInfoWnd::kCmdMenuBar);
    before.Move(30, 40);
    mgr.DestroyAllWindows();  // each window writes its record back as it goes
    mgr.SaveWindowLayout(settings.Store(), "UIRectInfo");
    ASSERT_TRUE(settings.Restart());
    // Emptying the record in memory makes sure that the values seen afterwards come from the
    // store.
    mgr.m_layout.basicInfo = {};
    mgr.LoadWindowLayout(settings.Store(), "UIRectInfo");
    g_snapMgr.Clear();
    UIBasicInfoWnd& after = Open();
    EXPECT_EQ(after.m_h, 66);
    EXPECT_EQ(after.m_x, 30);
    EXPECT_EQ(after.m_y, 40);
    EXPECT_TRUE(after.m_showMenuBar);
}

TEST_F(BasicInfoWndTest, CommandsToggleTheirWindows) {
    UIBasicInfoWnd& window = Open();
    const struct {
        int command, windowId;
    } cases[] = {{155, 11}, {156, 155}, {157, 8},  {158, 10},  {159, 37},
                 {182, 140}, {233, 57}, {324, 205}};
    // (162 and 336 toggle windows 69 and 59, the messenger's grouped view and
    // the guild, which open through another window: the messenger and the
    // guild's last tab.)
    for (const auto& c : cases) {
        window.SendMsg(nullptr, UIWindow::kMsgCommand, c.command);
        EXPECT_NE(mgr.FindWindowById(c.windowId), nullptr) << c.command << " " << c.windowId;
        window.SendMsg(nullptr, UIWindow::kMsgCommand, c.command);  // the second closes it
        // The lookup must fail right after the closing command, with no PurgeDeletedWindows in
        // between.
        EXPECT_EQ(mgr.FindWindowById(c.windowId), nullptr) << c.command;
    }
    // Enter, Esc and unknown ids change nothing.
    for (int message : {UIWindow::kMsgEnter, UIWindow::kMsgEsc}) window.SendMsg(nullptr, message);
    // The unchanged full height shows that none of these messages was taken for the form switch.
    window.SendMsg(nullptr, UIWindow::kMsgCommand, 9999);
    EXPECT_EQ(window.m_h, 144);
}

TEST_F(BasicInfoWndTest, HidingTheInterfaceClosesFifteenWindowsInOrderAndGoesCompact) {
    UIBasicInfoWnd& window = Open();
    // The order matters: it is compared with the order of deletion below.
    const std::vector<int> hidden = {11, 13, 8, 134, 10, 69, 27, 30, 37, 38, 88, 86, 87, 40, 59};
    std::vector<int> open;
    // Only windows the manager really opened are collected, 12 of the 15, so the later comparison
    // does not wait for windows that never existed.
    for (int id : hidden)
        if (mgr.OpenWindowById(id)) open.push_back(id);
    // All but the pet's window (it needs a pet) and the two that open
    // through other windows (the messenger's grouped view, the guild).
    ASSERT_EQ(open, (std::vector<int>{11, 13, 8, 134, 10, 27, 30, 37, 38, 86, 87, 40}));
    // Deletions still outstanding from the opening phase are carried out and forgotten here, or
    // they would be counted as closed by the command.
    mgr.PurgeDeletedWindows();
    deleted.clear();
    window.SendMsg(nullptr, UIWindow::kMsgCommand, UIBasicInfoWnd::kCmdHideInterface);
    for (int id : hidden) EXPECT_EQ(mgr.FindWindowById(id), nullptr) << id;
    // Closed windows are deleted here at the latest, and only deletion writes to the list.
    mgr.PurgeDeletedWindows();
    std::vector<int> closed;
    // Other windows may be deleted along the way; they are filtered out so that the comparison
    // covers just the hidden set. Equal vectors then prove the order and that each window was
    // deleted exactly once.
    std::copy_if(deleted.begin(), deleted.end(), std::back_inserter(closed),
                 [&](int id) { return std::find(hidden.begin(), hidden.end(), id) != hidden.end(); });
    EXPECT_EQ(closed, open);
    EXPECT_EQ(window.m_h, 66);
    EXPECT_EQ(mgr.m_layout.shortcut.show, 0);
}

TEST_F(BasicInfoWndTest, ChatRoomCreationIsRefusedWhileAShopIsSetUpOrOpen) {
    UIBasicInfoWnd& window = Open();
    for (int shop : {41, 45}) {
        ASSERT_NE(mgr.OpenWindowById(shop), nullptr);
        // It starts empty, so the text comparison also fails if no box appears at all.
        std::string shown;
        int width = 0, height = 0;
        {
            // The box is modal, so it has to be read and answered from inside the mode's callback
            // while the command is still running. Text and size are copied before Enter is sent,
            // because the box may be gone afterwards.
            ScriptedMode mode([&](int) {
                auto* box = static_cast<UIMessageBox*>(mgr.m_modalWnd);
                for (const std::string& line : box->ShownLines()) shown += line;
                width = box->m_w, height = box->m_h;
                box->SendMsg(nullptr, UIWindow::kMsgEnter);
            });
            window.SendMsg(nullptr, UIWindow::kMsgCommand, UIBasicInfoWnd::kCmdChatRoom);
        }
        EXPECT_EQ(shown, "Close your shop first.") << shop;
        EXPECT_EQ(width, 280);
        EXPECT_EQ(height, 120);
        EXPECT_EQ(mgr.FindWindowById(window_ids::kChatRoomMakeWnd), nullptr) << shop;
        // The shop must be closed before the next round, so that each of the two is tested alone
        // and the final part runs with neither open.
        mgr.CloseWindowById(shop);
        mgr.CloseWindowById(window_ids::kVendingMirrorWnd);  // the setup window's companion
        mgr.PurgeDeletedWindows();
    }
    // With both shops closed the same command now opens the window, which shows that the refusal
    // came from the shop and not from the command.
    window.SendMsg(nullptr, UIWindow::kMsgCommand, UIBasicInfoWnd::kCmdChatRoom);
    EXPECT_NE(mgr.FindWindowById(window_ids::kChatRoomMakeWnd), nullptr);
    window.SendMsg(nullptr, UIWindow::kMsgCommand, UIBasicInfoWnd::kCmdChatRoom);  // closes it
    EXPECT_EQ(mgr.FindWindowById(window_ids::kChatRoomMakeWnd), nullptr);
}

TEST_F(BasicInfoWndTest, TheFormSwitchMovesTheWindowsSnappedBelow) {
    // With the window at (0, 0) and 144 high, its lower edge meets the top of the window placed at
    // y = 144. That contact is what makes the second window follow.
    mgr.m_layout.basicInfo = {{0, 0, 220, 144}, 0};
    UIBasicInfoWnd& window = Open();
    UIFrameWnd below;
    below.Create(100, 50);
    below.Move(0, 144);
    g_snapMgr.Register(&below);
    window.SendMsg(nullptr, UIWindow::kMsgCommand, UIBasicInfoWnd::kCmdSwitchForm);
    EXPECT_EQ(window.m_h, 66);
    // The compact form is 144 - 66 = 78 pixels shorter, and the snapped window moves up by the
    // same amount.
    EXPECT_EQ(below.m_y, 144 - 78);
    // 16 is the last row that counts as title bar and 17 the first that does not, so the two calls
    // pin the limit from both sides.
    window.OnLBtnDblClk(40, 16);  // a double click on the title bar
    EXPECT_EQ(window.m_h, 144);
    EXPECT_EQ(below.m_y, 144);
    window.OnLBtnDblClk(40, 17);  // below the title bar: nothing
    EXPECT_EQ(window.m_h, 144);
    // The minimise button sits where frame windows keep their close button.
    UIWindow* minimise = nullptr;
    // The button is looked up by its id among the children, so the test does not depend on the
    // order in which they were created.
    for (UIWindow* child : window.m_children)
        if (child->m_id == 165) minimise = child;
    ASSERT_NE(minimise, nullptr);
    EXPECT_EQ(minimise->m_x, 220 - 14);
    // Press and release both fall inside the button, and together they make the click that sends
    // the form switch.
    minimise->OnLBtnDown(1, 1);
    minimise->OnLBtnUp(1, 1);
    EXPECT_EQ(window.m_h, 66);
    EXPECT_EQ(below.m_y, 144 - 78);
    // The snap manager keeps a pointer to this local window, which ends with the test body, before
    // the fixture clears the snap list. It has to be taken out here.
    g_snapMgr.Unregister(&below);
}

TEST_F(BasicInfoWndTest, TheMenuBarButtonHidesAndShowsTheBar) {
    mgr.m_layout.basicInfo = {{0, 0, 220, 66}, 1};
    UIBasicInfoWnd& window = Open();
    UIWindow* bar = mgr.FindWindowById(window_ids::kMenuBarWnd);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsShow());
    window.SendMsg(nullptr, UIWindow::kMsgCommand, UIBasicInfoWnd::kCmdMenuBar);
    EXPECT_FALSE(window.m_showMenuBar);
    EXPECT_FALSE(bar->IsShow());
    // The button's picture names what the next press will do: "show" while the bar is hidden,
    // "hide" while it is visible.
    EXPECT_NE(window.m_menuBarButton->m_normalBitmap.find("btn_show1.bmp"), std::string::npos);
    struct Hooks final : BasicInfoWindowHooks {
        void DrawNavigationPicture(UIWindow*) override {}
        void DrawWorldMapLayer(UIWindow*) override {}
        void FlushCooltimeOverlay() override {}
        void DropItemDrag(UIWindow*) override {}
        void ResetMemorialDungeon() override {}
    } hooks;  // hot key 132: the manager's hook flips the flag, then message 60
    // ToggleBasicInfoDisplay is not overridden above, so the base class's own code runs. It
    // changes only the window's flag; the bar and the button's picture follow with the refresh
    // message.
    hooks.ToggleBasicInfoDisplay(&window);
    window.SendMsg(nullptr, UIBasicInfoWnd::kMsgRefreshMenuBar);
    EXPECT_TRUE(bar->IsShow());
    EXPECT_NE(window.m_menuBarButton->m_normalBitmap.find("btn_hide1.bmp"), std::string::npos);
}

TEST_F(BasicInfoWndTest, CompactFormDrawsTheLevelAndPointLines) {
    mgr.m_layout.basicInfo = {{0, 0, 220, 66}, 0};
    // Service 1 gives the "Lv.12 / Cook / ..." wording expected at the end. The fixture's
    // destructor sets the value back to 0.
    g_serviceType = 1;
    UIBasicInfoWnd& window = Open();
    // The red limit is a quarter, in whole percent: 29 of 120 is 24 % and red, 30 of 120 is 25 %
    // and black; for SP, 9 of 40 is 22 % and 10 of 40 is 25 %. A max HP of 0 drops the HP text and
    // the separator, while a max SP of -1 drops only the SP text.
    struct Case {
        int hp, maxHp, sp, maxSp;
        std::vector<std::pair<std::u16string, uint32_t>> texts;  // in the order drawn
    } cases[] = {
        {100, 120, 30, 40, {{u"HP. 100 / 120", 0}, {u" | ", 0}, {u"SP. 30 / 40", 0}}},
        {29, 120, 9, 40, {{u"HP. 29 / 120", 0x0000FF}, {u" | ", 0}, {u"SP. 9 / 40", 0x0000FF}}},
        {30, 120, 10, 40, {{u"HP. 30 / 120", 0}, {u" | ", 0}, {u"SP. 10 / 40", 0}}},
        {0, 0, 20, 40, {{u"SP. 20 / 40", 0}}},                                 // no HP yet: SP where HP would be
        {100, 120, 0, 0, {{u"HP. 100 / 120", 0}, {u" | ", 0}, {u"SP. 0 / 0", 0}}},  // max SP 0: black
        {100, 120, 0, -1, {{u"HP. 100 / 120", 0}, {u" | ", 0}}},
    };
    for (const Case& c : cases) {
        g_session.m_hp = c.hp, g_session.m_maxHp = c.maxHp, g_session.m_sp = c.sp, g_session.m_maxSp = c.maxSp;
        fonts.runs.clear();
        window.OnDraw();
        std::vector<TextRun> points;
        // The point line is at y = 36 and the level line at y = 20, so the row alone picks out the
        // right runs.
        for (const TextRun& run : fonts.runs)
            if (run.y == 36) points.push_back(run);
        ASSERT_EQ(points.size(), c.texts.size()) << c.hp << "/" << c.maxHp;
        // Each piece must start where the one before it ends. "HP. 100 / 120" has 13 characters,
        // so the separator belongs at 9 + 13 character widths.
        int x = 9;
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_EQ(points[i].text, c.texts[i].first);
            EXPECT_EQ(points[i].color & 0xFFFFFF, c.texts[i].second) << c.hp << "/" << c.maxHp;
            EXPECT_EQ(points[i].x, x);
            x += int(points[i].text.size()) * FixedWidthFonts::kCharWidth;
        }
    }
    const auto runs = Draw(window);
    ASSERT_TRUE(runs.count(u"Lv.12 / Cook / Lv. 7 / Exp. 50.0 %"));
    EXPECT_EQ(runs.at(u"Lv.12 / Cook / Lv. 7 / Exp. 50.0 %").x, 9);
    EXPECT_EQ(runs.at(u"Lv.12 / Cook / Lv. 7 / Exp. 50.0 %").y, 20);
    // The name sits in the title bar; the gauges are out of sight.
    EXPECT_EQ(window.m_nameText->m_x, 17);
    EXPECT_EQ(window.m_nameText->m_y, 3);
    EXPECT_EQ(window.m_nameText->GetText(), "Rowan Fieldmarch");
    // The full form's gauges are not removed in the compact form but moved to negative
    // coordinates.
    EXPECT_LT(window.m_hpBar->m_x, 0);
    EXPECT_LT(window.m_baseExpBar->m_x, 0);
}

TEST_F(BasicInfoWndTest, FullFormDrawsPercentsLevelsMoneyAndWeight) {
    UIBasicInfoWnd& window = Open();
    ASSERT_EQ(window.m_h, 144);
    auto runs = Draw(window);
    for (const char16_t* text : {u"Basic Information", u"Cook", u"HP", u"SP", u"83%", u"75%", u"Base Lv. 12",
                                 u"Job Lv. 7", u"Coin : 1,234,567", u"Weight : 300 / 800"})
        EXPECT_TRUE(runs.count(text)) << std::string(text, text + std::char_traits<char16_t>::length(text));
    const TextRun money = runs.at(u"Coin : 1,234,567");
    // The money text is aligned to the right: its 16 characters end 5 pixels before the window's
    // edge, so a longer amount grows to the left.
    EXPECT_EQ(money.x + 16 * FixedWidthFonts::kCharWidth, 220 - 5);
    EXPECT_EQ(money.y, 13 + 103);
    const TextRun weight = runs.at(u"Weight : 300 / 800");
    // The weight text is placed from the width of the money text: its 18 characters end 5 pixels
    // before the money begins, so the two cannot overlap however large the amount gets.
    EXPECT_EQ(weight.x + 18 * FixedWidthFonts::kCharWidth, 220 - 16 * FixedWidthFonts::kCharWidth - 10);
    EXPECT_EQ(weight.color & 0xFFFFFF, 0u);

    // Weight: red from half the limit on; no limit is 0 %, never red.
    const struct {
        // 399 of 800 is cut to 49 % and stays black, while 400 is exactly 50 % and turns red. A
        // limit of 0 must not be divided by.
        int weight, limit;
        uint32_t colour;
    } weights[] = {{399, 800, 0}, {400, 800, 0x0000FF}, {800, 800, 0x0000FF}, {300, 0, 0}};
    for (const auto& w : weights) {
        g_session.m_weight = w.weight, g_session.m_maxWeight = w.limit;
        int found = 0;
        // The text changes with every row, so the run is found by how it begins. The count makes
        // sure that the colour check has really run, once.
        for (const auto& [text, run] : Draw(window)) {
            if (!text.starts_with(u"Weight")) continue;
            ++found;
            EXPECT_EQ(run.color & 0xFFFFFF, w.colour) << w.weight << " of " << w.limit;
        }
        EXPECT_EQ(found, 1);
    }

    // Without maxima there are no percentages.
    g_session.m_maxHp = 0, g_session.m_maxSp = 0;
    runs = Draw(window);
    for (const auto& [text, run] : runs) EXPECT_FALSE(text.ends_with(u"%")) << run.x;
    // Missing maxima remove only the percentages; the HP and SP gauges keep their places in the
    // full form.
    EXPECT_EQ(window.m_hpBar->m_x, 35);
    EXPECT_EQ(window.m_spBar->m_y, 68);
}

TEST_F(BasicInfoWndTest, TheExperienceGaugesHideAtTheLevelCaps) {
    UIBasicInfoWnd& window = Open();
    // At level 12 and job level 7 both gauges are below their caps and lie inside the window.
    EXPECT_EQ(window.m_baseExpBar->m_x, 85);
    EXPECT_EQ(window.m_jobExpBar->m_y, 13 + 88);
    // These are exactly the caps of job 1, so reaching the cap is already enough to hide a gauge.
    g_session.m_level = 99, g_session.m_jobLevel = 50;
    // The gauges are placed when the layout is applied, so it is applied again at the same height
    // after the levels change. An x of -200 puts them outside the window.
    window.ApplyLayout(window.m_h);
    EXPECT_EQ(window.m_baseExpBar->m_x, -200);
    EXPECT_EQ(window.m_jobExpBar->m_x, -200);
    EXPECT_TRUE(window.m_baseExpBar->m_noLowWarning);
}

} // namespace
