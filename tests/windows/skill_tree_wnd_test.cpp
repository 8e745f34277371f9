// The skill tree window: its tabs, where a point lands in both modes, the
// raises on the working copies (requirements first, as far as the points
// go), what apply sends, the use levels, the list mode's heights and the
// drags and uses it starts.
#include "windows/skills/skill_tree_wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/lua/skill_info.h"
#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_resizer.h"
#include "ui/controls/ui_tab_control.h"
#include "ui/fake_window_mgr_input.h"
#include "ui/fixed_width_fonts.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/window/snap_mgr.h"
#include "windows/window_harness.h"
#include "ui/pointer.h"
#include "support/scoped_session.h"

namespace {

using Wnd = UINewSkillListWnd;
using Msg = FakeWindowServices::ModeMsg;

constexpr int kDart = 10, kWard = 11, kStep = 12, kMastery = 13, kOther = 700;

SKILL_INFO Skill(int id, int position, int level, int maxLevel, std::vector<std::pair<int32_t, int32_t>> needs = {},
                 int type = 1) {
    SKILL_INFO skill;
    skill.m_isValid = 1;
    skill.m_skillId = id;
    skill.m_type = type;
    skill.m_level = level;
    skill.m_maxLevel = maxLevel;
    skill.m_upgradable = 1;
    skill.m_spCost = 5;
    skill.m_name = "EMBER_DART";
    skill.m_treePosition = position;
    skill.m_scriptValue = 1;
    skill.m_needSkills = std::move(needs);
    return skill;
}

struct FakeNeighbours final : ISkillTreeNeighbours {
    bool ConfirmApply(const char* question) override {
        questions.push_back(question);
        return yes;
    }
    void StartSkillDrag(int skillId, const std::string& idName, int useLevel) override {
        drags.push_back({skillId, idName, useLevel});
    }
    void FocusChatInput() override { ++focusCalls; }

    struct Drag {
        int id;
        std::string name;
        int level;
        bool operator==(const Drag&) const = default;
    };
    bool yes = true;
    std::vector<std::string> questions;
    std::vector<Drag> drags;
    int focusCalls = 0;
};

// The description window as the tree sees it: it keeps what it was asked.
struct DescribeStandIn final : UIFrameWnd {
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
        if (message == UINewSkillListWnd::kMsgDescribe) asked.push_back({a, b, c, d});
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
    std::vector<std::vector<intptr_t>> asked;
};

// The centre of a tree cell (index on the first shown row) in window points.
std::pair<int, int> Cell(int index) { return {76 + 68 * (index % 7) + 12, 44 + 56 * (index / 7) + 7}; }

// --- Rules without a window ---

TEST(SkillTreeRules, HitIndexAtTheEdgesOfCellsAndRows) {
    const struct {
        bool tree;
        int x, y, firstRow, index;
    } cases[] = {
        // Tree mode: cells 25 x 15 within steps of 68 x 56 (from 76, 44); the
        // area starts at y 20, so the band above the first cell is row 0.
        {true, 76, 44, 0, 0},  {true, 100, 58, 0, 0},  {true, 101, 44, 0, -1}, {true, 75, 44, 0, -1},
        {true, 76, 59, 0, -1}, {true, 76, 20, 0, 0},   {true, 76, 19, 0, -1},  {true, 144, 44, 0, 1},
        {true, 504, 44, 0, 6}, {true, 505, 44, 0, -1}, {true, 76, 100, 0, 7},  {true, 76, 324, 0, 35},
        {true, 76, 380, 0, -1}, {true, 76, 44, 2, 14},
        // List mode with 5 rows: rows of 32 from 34, the first from 20.
        {false, 40, 20, 0, 0}, {false, 39, 20, 0, -1}, {false, 40, 65, 0, 0}, {false, 40, 66, 0, 1},
        {false, 300, 193, 0, 4}, {false, 40, 194, 0, -1}, {false, 40, 66, 2, 3}, {false, 40, 19, 0, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(skill_tree::HitIndex(c.tree, c.x, c.y, c.tree ? 6 : 5, c.firstRow, c.tree ? 7 : 1), c.index)
            << (c.tree ? "tree " : "list ") << c.x << "," << c.y << " from row " << c.firstRow;
}

TEST(SkillTreeRules, ListHeightsSnapToSteps0f32Below400) {
    const struct {
        int requested, strip, height;
    } cases[] = {{390, 17, 400}, {360, 17, 368}, {500, 17, 400}, {400, 17, 400}, {368, 17, 368},
                 {100, 17, 112}, {10, 120, 144}};
    for (const auto& c : cases)
        EXPECT_EQ(skill_tree::SnapListHeight(c.requested, c.strip), c.height) << c.requested << " " << c.strip;
}

TEST(SkillTreeRules, UseLevelStaysWithinOneAndTheLevel) {
    const struct {
        int chosen;
        bool up;
        int level, next;
    } cases[] = {{3, true, 5, 4}, {5, true, 5, 5}, {1, false, 5, 1}, {0, true, 4, 1},
                 {0, false, 4, 1}, {9, false, 4, 4}, {9, true, 4, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(skill_tree::StepUseLevel(c.chosen, c.up, c.level), c.next) << c.chosen << (c.up ? " up " : " down ");
}

TEST(SkillTreeRules, RequiredSkillsBelongToTheirTierTab) {
    const std::pair<int, int> cases[] = {{1, 0},   {54, 0},  {55, 1},   {141, 1},  {142, 0},  {157, 0},
                                         {411, 0}, {444, 0}, {445, 1},  {500, 0},  {544, 0},  {545, 1},
                                         {1999, 1}, {2000, 2}, {2532, 2}, {2533, 1}};
    for (const auto& [id, tab] : cases) EXPECT_EQ(skill_tree::TabOfSkill(id), tab) << id;
}

TEST(SkillTreeRules, ACellInTheSeventhRowNeedsSevenLines) {
    EXPECT_EQ(skill_tree::LineCount(true, 0, -1), 0);
    EXPECT_EQ(skill_tree::LineCount(true, 3, 41), 6);
    EXPECT_EQ(skill_tree::LineCount(true, 3, 42), 7);  // reachable by scrolling
    EXPECT_EQ(skill_tree::LineCount(false, 9, 42), 9);
}

// --- The window ---

class SkillTreeWndTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    SkillTreeWndTest() {
        RegisterSkillTreeWnd();
        g_windowMgr.SetScreenSize(800, 600);
        g_windowMgr.m_layout.skillList = {};
        for (auto& tab : g_session.m_skillTreeTabs) tab.clear();
        g_session.m_jobSkillTree.clear();
        g_session.m_skillPoint = 3;
        g_session.m_isSimpleSkillWnd = 0;
        g_session.m_bShowSkillDescript = 0;
        g_session.ClearSkillLevelTables();
        g_session.m_skillUseLevels.assign(5301, 0);
    }
    ~SkillTreeWndTest() override {
        SetSkillLookupBridge(nullptr);
        g_windowMgr.DestroyAllWindows();
        g_snapMgr.Clear();
        UnregisterSkillTreeWnd();
        for (auto& tab : g_session.m_skillTreeTabs) tab.clear();
    }
    Wnd& Open() {
        auto* window = dynamic_cast<Wnd*>(g_windowMgr.OpenWindowById(Wnd::kWindowId));
        EXPECT_NE(window, nullptr);
        harness.services.modeMessagesWith.clear();
        return *window;
    }
    static std::vector<std::string> Labels(const Wnd& window) { return window.m_tabControl->m_labels; }
    static int CopyLevel(Wnd& window, int id) {
        for (auto& list : window.m_treeLists)
            for (const SKILL_INFO& s : list)
                if (s.m_skillId == id) return s.m_level;
        return -1;
    }
    // Hover and click a cell as the pointer does.
    static void ClickCell(Wnd& window, int index) {
        const auto [x, y] = Cell(index);
        window.OnMouseHover(x, y);
        window.OnLBtnUp(x, y);
    }
    std::vector<Msg> Raises() const {
        std::vector<Msg> raises;
        for (const Msg& m : harness.services.modeMessagesWith)
            if (m.message == Wnd::kModeRaiseSkill) raises.push_back(m);
        return raises;
    }

    // A click by the pointer on the window's control; false when it cannot
    // reach it (out of sight).
    bool Click(Wnd& window, int control) { return pointer.ClickControl(window, control); }

    windows_test::WindowHarness harness;
    windows_test::BuiltInMessages messages;
    Pointer pointer;
    FakeWindowMgrModes mgrNeighbours;
    shell::ScopedInstall<IWindowMgrNeighbours> installMgr{&mgrNeighbours};
    FakeNeighbours neighbours;
    shell::ScopedInstall<ISkillTreeNeighbours> installNeighbours{&neighbours};
    FixedWidthFonts fonts;
};

TEST_F(SkillTreeWndTest, TabsFollowTheFilledTierListsWithTheOtherSkillsLast) {
    g_session.m_skillTreeTabs[0] = {Skill(kDart, 0, 1, 5)};
    Wnd& window = Open();
    EXPECT_EQ(Labels(window), (std::vector<std::string>{"1st", "Other"}));
    EXPECT_EQ(window.m_curTab, 0);
    EXPECT_EQ(window.m_describeCheckBox->m_label, "Describe");
    // A job change fills the next tier: every tab again, the highest current.
    g_session.m_skillTreeTabs[1] = {Skill(kWard, 0, 0, 5)};
    g_session.m_skillTreeTabs[2] = {Skill(kStep, 0, 0, 5)};
    window.SendMsg(nullptr, Wnd::kMsgRetab);
    EXPECT_EQ(Labels(window), (std::vector<std::string>{"1st", "2nd", "3rd", "Other"}));
    EXPECT_EQ(window.m_curTab, 2);
    // The other-skills tab shows the session's list itself, even empty.
    window.SendMsg(nullptr, Wnd::kMsgTab, 3);
    EXPECT_EQ(window.m_curTab, 3);
    EXPECT_EQ(&window.ShownList(), &g_session.m_jobSkillTree);
    // A tier tab whose list emptied is refused and the strip goes back.
    g_session.m_skillTreeTabs[1].clear();
    window.SendMsg(nullptr, Wnd::kMsgTab, 1);
    EXPECT_EQ(window.m_curTab, 3);
    EXPECT_EQ(window.m_tabControl->m_curTab, 3);
    // Command 179 goes round: after the last tab the first.
    window.SendMsg(nullptr, UIWindow::kMsgCommand, Wnd::kCmdNextTab);
    EXPECT_EQ(window.m_curTab, 0);
}

TEST_F(SkillTreeWndTest, OtherSkillsTakeTheirOrderNumberAsCell) {
    g_session.m_skillTreeTabs[0] = {Skill(kDart, 5, 1, 5)};
    SKILL_INFO first = Skill(kOther, -1, 1, 1), second = Skill(kOther + 1, -1, 2, 2);
    g_session.m_jobSkillTree = {first, second};
    Wnd& window = Open();
    EXPECT_EQ(window.EntryAt(5)->m_skillId, kDart);
    EXPECT_EQ(window.EntryAt(0), nullptr);
    window.SendMsg(nullptr, Wnd::kMsgTab, 1);
    ASSERT_NE(window.EntryAt(1), nullptr);
    EXPECT_EQ(window.EntryAt(0)->m_skillId, kOther);
    EXPECT_EQ(window.EntryAt(1)->m_skillId, kOther + 1);
}

TEST_F(SkillTreeWndTest, RaisingInTheTreeSpendsThePointsOnRequirementsFirst) {
    const struct {
        const char* what;
        int points;
        std::vector<std::pair<int32_t, int32_t>> needs;
        std::vector<std::pair<int, int>> levels;  // {skill, copy level} after the click
        int left;
    } cases[] = {
        // 3 points and a requirement 4 levels short: it rises by 3, the
        // clicked skill not at all.
        {"short", 3, {{kDart, 4}}, {{kDart, 3}, {kMastery, 0}}, 0},
        {"enough", 6, {{kDart, 4}}, {{kDart, 4}, {kMastery, 1}}, 1},
        // The set lists the last requirement first: one point goes to it.
        {"last first", 1, {{kDart, 1}, {kWard, 1}}, {{kDart, 0}, {kWard, 1}, {kMastery, 0}}, 0},
        // A requirement of level 0 still asks for level 1.
        {"level 0", 2, {{kWard, 0}}, {{kWard, 1}, {kMastery, 1}}, 0},
        // The higher of two levels for the same skill.
        {"twice", 9, {{kDart, 2}, {kDart, 3}}, {{kDart, 3}, {kMastery, 1}}, 5},
    };
    for (const auto& c : cases) {
        g_session.m_skillPoint = c.points;
        g_session.m_skillTreeTabs[0] = {Skill(kDart, 0, 0, 10), Skill(kWard, 1, 0, 10),
                                        Skill(kMastery, 2, 0, 5, c.needs)};
        Wnd& window = Open();
        window.SendMsg(nullptr, Wnd::kMsgRebuild);
        ClickCell(window, 2);
        for (const auto& [id, level] : c.levels) EXPECT_EQ(CopyLevel(window, id), level) << c.what << " " << id;
        EXPECT_EQ(window.m_pointsLeft, c.left) << c.what;
        EXPECT_TRUE(window.m_hasPending) << c.what;
        EXPECT_FALSE(window.m_applyButton->m_disabled) << c.what;
        // The session's lists are untouched until the server answers.
        for (const SKILL_INFO& s : g_session.m_skillTreeTabs[0]) EXPECT_EQ(s.m_level, 0) << c.what;
        g_windowMgr.CloseWindowById(Wnd::kWindowId);
        g_windowMgr.DestroyAllWindows();
    }
}

TEST_F(SkillTreeWndTest, NoRaiseWhilePinnedOrWithoutPointsOrOnASkillNotClickable) {
    SKILL_INFO locked = Skill(kWard, 1, 0, 5);
    locked.m_scriptValue = 0;
    g_session.m_skillTreeTabs[0] = {Skill(kDart, 0, 0, 5), locked};
    Wnd& window = Open();
    // Pinned by a right click: the click raises nothing.
    const auto [x, y] = Cell(0);
    window.OnRBtnUp(x, y);
    ASSERT_TRUE(window.m_prereqPinned);
    ClickCell(window, 0);
    EXPECT_EQ(CopyLevel(window, kDart), 0);
    // A second right click on it unpins.
    window.OnRBtnUp(x, y);
    EXPECT_FALSE(window.m_prereqPinned);
    ClickCell(window, 1);
    EXPECT_EQ(CopyLevel(window, kWard), 0);
    g_session.m_skillPoint = 0;
    window.SendMsg(nullptr, Wnd::kMsgRebuild);
    ClickCell(window, 0);
    EXPECT_EQ(CopyLevel(window, kDart), 0);
    EXPECT_FALSE(window.m_hasPending);
}

TEST_F(SkillTreeWndTest, ASkillUpdateDropsTheRaisesAndRestoresThePoints) {
    g_session.m_skillTreeTabs[0] = {Skill(kDart, 0, 1, 5)};
    Wnd& window = Open();
    ClickCell(window, 0);
    ClickCell(window, 0);
    ASSERT_EQ(CopyLevel(window, kDart), 3);
    ASSERT_EQ(window.m_pointsLeft, 1);
    for (int message : {Wnd::kMsgRebuild, -Wnd::kCmdReset}) {
        if (message > 0) window.SendMsg(nullptr, message);
        else EXPECT_TRUE(Click(window, -message)) << message;
        EXPECT_EQ(CopyLevel(window, kDart), 1) << message;
        EXPECT_EQ(window.m_pointsLeft, 3) << message;
        EXPECT_FALSE(window.m_hasPending) << message;
        EXPECT_TRUE(window.m_applyButton->m_disabled) << message;
        EXPECT_TRUE(window.m_pendingRaises.empty()) << message;
        ClickCell(window, 0);
    }
}

TEST_F(SkillTreeWndTest, ApplySendsOneRaisePerLevelAfterTheQuestion) {
    g_session.m_skillPoint = 5;
    g_session.m_skillTreeTabs[0] = {Skill(kDart, 0, 1, 10), Skill(kMastery, 1, 0, 5, {{kDart, 4}})};
    Wnd& window = Open();
    ClickCell(window, 1);
    ASSERT_EQ(CopyLevel(window, kDart), 4);
    ASSERT_EQ(CopyLevel(window, kMastery), 1);
    // No: nothing goes out and the raises stay.
    neighbours.yes = false;
    EXPECT_TRUE(Click(window, Wnd::kCmdApply));
    EXPECT_TRUE(Raises().empty());
    EXPECT_TRUE(window.m_hasPending);
    // Yes: copy level - session level raises of each skill, then the window
    // shows the session again and the chat line gets the focus back.
    neighbours.yes = true;
    EXPECT_TRUE(Click(window, Wnd::kCmdApply));
    EXPECT_EQ(Raises(), (std::vector<Msg>{{67, kDart, 0}, {67, kDart, 0}, {67, kDart, 0}, {67, kMastery, 0}}));
    EXPECT_EQ(neighbours.questions, (std::vector<std::string>(2, "Learn the chosen skills?")));
    EXPECT_EQ(neighbours.focusCalls, 1);
    EXPECT_FALSE(window.m_hasPending);
    EXPECT_EQ(CopyLevel(window, kDart), 1);
}

TEST_F(SkillTreeWndTest, ListModeRaisesARowAndAppliesTheDifference) {
    g_session.m_isSimpleSkillWnd = 1;
    g_session.m_skillTreeTabs[0] = {Skill(kDart, 0, 1, 3), Skill(kWard, 1, 0, 5)};
    Wnd& window = Open();
    ASSERT_EQ(window.m_columns, 1);
    // Row 0's raise button shows at (78, 48 - 14) while it can rise.
    EXPECT_EQ(window.m_raiseButtons[0]->m_x, 78);
    EXPECT_EQ(window.m_raiseButtons[0]->m_y, 34);
    // At its maximum the raise button goes out of sight: a third click
    // cannot reach it.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Click(window, Wnd::kCmdFirstRaise), i < 2) << i;
    EXPECT_EQ(CopyLevel(window, kDart), 3);
    EXPECT_EQ(window.m_pointsLeft, 1);
    EXPECT_EQ(window.m_raiseButtons[0]->m_x, -200);
    EXPECT_TRUE(Click(window, Wnd::kCmdApply));
    EXPECT_EQ(Raises(), (std::vector<Msg>{{67, kDart, 0}, {67, kDart, 0}}));
}

TEST_F(SkillTreeWndTest, ListModeHeightsSnapAndTheModeButtonSwitches) {
    g_session.m_isSimpleSkillWnd = 1;
    g_session.m_skillTreeTabs[0] = {Skill(kDart, 0, 1, 3)};
    Wnd& window = Open();
    EXPECT_EQ(window.m_w, 280);
    for (const auto& [requested, height] : {std::pair{390, 400}, {360, 368}, {500, 400}}) {
        window.SendMsg(nullptr, Wnd::kMsgResize, 3, 280, requested);
        EXPECT_EQ(window.m_h, height) << requested;
        EXPECT_EQ(window.m_rows, (height - 62) / 32) << requested;
    }
    EXPECT_TRUE(Click(window, Wnd::kCmdMode));
    EXPECT_EQ(g_session.m_isSimpleSkillWnd, 0);
    EXPECT_EQ(window.m_w, 560);
    EXPECT_EQ(window.m_h, 400);
    EXPECT_EQ(window.m_columns, 7);
    EXPECT_EQ(window.m_resizer->m_x, -100);
}

TEST_F(SkillTreeWndTest, UseLevelArrowsStayWithinOneAndTheLevel) {
    // Ember Dart is used at a chosen level: its cell shows the arrows.
    windows_test::LuaStubs lua;
    ASSERT_TRUE(lua.Define("function IsLevelUseSkill(id) return id == 10 end"));
    SetSkillLookupBridge(&lua.bridge);
    g_session.m_skillTreeTabs[0] = {Skill(kDart, 3, 3, 5)};
    Wnd& window = Open();
    const int up = Wnd::kArrows + 3, down = 3;  // the arrows of cell 3
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Click(window, up));
    EXPECT_EQ(g_session.GetSkillUseLevel(kDart), 3);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Click(window, down));
    EXPECT_EQ(g_session.GetSkillUseLevel(kDart), 1);
    // An empty cell shows no arrows; told anyway, its arrow changes nothing.
    EXPECT_FALSE(Click(window, Wnd::kArrows + 4));
    window.SendMsg(nullptr, UIWindow::kMsgCommand, Wnd::kArrows + 4);
    EXPECT_EQ(g_session.GetSkillUseLevel(kDart), 1);
}

TEST_F(SkillTreeWndTest, DragsStartOnLearnedActiveSkillsButNotDuringPlayback) {
    g_session.m_skillTreeTabs[0] = {Skill(kDart, 0, 2, 5), Skill(kWard, 1, 1, 5, {}, 0), Skill(kStep, 2, 0, 5)};
    g_session.SetSkillUseLevel(kDart, 1);
    Wnd& window = Open();
    const auto press = [&](int index) {
        const auto [x, y] = Cell(index);
        window.OnLBtnDown(x, y);
    };
    harness.services.replayPlaying = true;
    press(0);
    EXPECT_TRUE(neighbours.drags.empty());
    harness.services.replayPlaying = false;
    press(0);
    press(1);  // passive
    press(2);  // not learned
    EXPECT_EQ(neighbours.drags, (std::vector<FakeNeighbours::Drag>{{kDart, "EMBER_DART", 1}}));
    // No drag while raises wait for apply.
    window.OnMouseHover(Cell(0).first, Cell(0).second);
    window.OnLBtnUp(Cell(0).first, Cell(0).second);
    ASSERT_TRUE(window.m_hasPending);
    press(0);
    EXPECT_EQ(neighbours.drags.size(), 1u);
}

TEST_F(SkillTreeWndTest, ADoubleClickUsesALearnedSkillAtItsUseLevel) {
    g_session.m_skillTreeTabs[0] = {Skill(kDart, 0, 4, 5), Skill(kStep, 1, 0, 5)};
    g_session.SetSkillUseLevel(kDart, 2);
    Wnd& window = Open();
    for (int index : {0, 1}) {
        const auto [x, y] = Cell(index);
        window.OnMouseHover(x, y);
        window.OnLBtnDblClk(x, y);
    }
    const SKILL_INFO* dart = window.EntryAt(0);
    EXPECT_EQ(harness.services.modeMessagesWith,
              (std::vector<Msg>{{113, reinterpret_cast<intptr_t>(dart), 2}}));
}

TEST_F(SkillTreeWndTest, HoverAsksTheDescriptionBesideThePointerWhileTheBoxIsTicked) {
    RegisterWindowConstructor(Wnd::kDescribeWndId, [](int) -> UIWindow* { return new DescribeStandIn; });
    g_session.m_skillTreeTabs[0] = {Skill(kDart, 0, 2, 5)};
    g_session.m_bShowSkillDescript = 1;
    Wnd& window = Open();
    const auto [x, y] = Cell(0);
    window.OnMouseHover(x, y);
    auto* describe = dynamic_cast<DescribeStandIn*>(g_windowMgr.FindWindowById(Wnd::kDescribeWndId));
    ASSERT_NE(describe, nullptr);
    EXPECT_TRUE(describe->IsShow());
    // Skill id, upgradable, level, and 1: asked by the tree.
    EXPECT_EQ(describe->asked, (std::vector<std::vector<intptr_t>>{{kDart, 1, 2, 1}}));
    EXPECT_EQ(describe->m_x, window.m_x + x + 24);
    EXPECT_EQ(describe->m_y, window.m_y + y);
    // An empty cell, and the box unticked, hide it.
    window.OnMouseHover(Cell(1).first, Cell(1).second);
    EXPECT_FALSE(describe->IsShow());
    window.OnMouseHover(x, y);
    EXPECT_TRUE(describe->IsShow());
    EXPECT_TRUE(Click(window, Wnd::kCmdDescribe));
    EXPECT_EQ(g_session.m_bShowSkillDescript, 0);
    window.OnMouseHover(x, y);
    EXPECT_FALSE(describe->IsShow());
    g_windowMgr.DestroyAllWindows();
    UnregisterWindowConstructor(Wnd::kDescribeWndId);
}

TEST_F(SkillTreeWndTest, RequirementsOnAnotherTierColourItsTab) {
    // Skill 2001 needs skill 5 (tier 0) and 3001 (tier 1).
    g_session.m_skillTreeTabs[0] = {Skill(5, 0, 1, 5)};
    g_session.m_skillTreeTabs[1] = {Skill(3001, 0, 1, 5)};
    g_session.m_skillTreeTabs[2] = {Skill(2001, 0, 0, 5, {{5, 2}, {3001, 1}})};
    Wnd& window = Open();
    ASSERT_EQ(window.m_curTab, 2);
    window.OnMouseHover(Cell(0).first, Cell(0).second);
    EXPECT_EQ(window.m_tabControl->m_tabColors, (std::vector<int32_t>{0xE1E7FC, 0xE1E7FC, -1, -1}));
    EXPECT_EQ(window.m_prereqs, (std::list<Wnd::Requirement>{{3001, 1}, {5, 2}, {2001, 0}}));
    // Off every cell, a right click clears the set and the colours.
    window.OnRBtnUp(10, 390);
    EXPECT_TRUE(window.m_prereqs.empty());
    EXPECT_EQ(window.m_tabControl->m_tabColors, (std::vector<int32_t>(4, -1)));
}

TEST_F(SkillTreeWndTest, ASkillInTheSeventhRowIsReachedByScrolling) {
    g_session.m_skillTreeTabs[0] = {Skill(kDart, 0, 1, 5), Skill(kWard, 42, 1, 5)};
    Wnd& window = Open();
    EXPECT_TRUE(window.m_scrollable);
    EXPECT_EQ(window.SendMsg(nullptr, Wnd::kMsgLine, 3), 1);  // one line beyond the six
    EXPECT_EQ(window.m_firstRow, 1);
    // Cell 35 of the shown grid is tree position 42.
    EXPECT_EQ(window.EntryAt(skill_tree::HitIndex(true, Cell(35).first, Cell(35).second, 6, 1, 7))->m_skillId, kWard);
    window.OnWheel(120);
    EXPECT_EQ(window.m_firstRow, 0);
}

} // namespace
