// The skill description window: the Lua description is asked once per skill
// shown, with the player's job and the tree's flag; a skill without one
// reads "Unknown Skill" on one line; the title carries the SP cost only of a
// skill known with a level and a cost; the skill tree's hover shows it
// beside the pointer without its close button, and hides it again.
#include "windows/skills/skill_describe_wnd.h"

#include <gtest/gtest.h>

#include <string>

#include "data/lua/skill_info.h"
#include "session/session.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_text_viewer.h"
#include "ui/manager/ui_window_mgr.h"
#include "windows/window_harness.h"
#include "support/scoped_session.h"

namespace {

constexpr int kEmberDart = 11, kKindleMastery = 15, kNoText = 99;
constexpr int kJob = 0;

// Ember Dart and Kindle Mastery are described (Kindle Mastery at length);
// every call is counted and its arguments kept.
constexpr const char* kSkillData = R"(
calls = 0
lastJob, lastSkill, lastFlag = -1, -1, -1
local names = { [11] = "Ember Dart", [15] = "Kindle Mastery" }
function GetSkillName(id) return names[id] or "" end
function GetSkillIdName(id) return "QV_SKILL_" .. id end
function GetSkillDescript(job, id, flag)
  calls = calls + 1
  lastJob, lastSkill, lastFlag = job, id, flag
  if id == 11 then return "Throws a spark at one foe." end
  if id == 15 then return string.rep("Every flame you kindle burns a little longer and a little hotter. ", 4) end
  return nil
end
)";

class SkillDescribeWndTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    void SetUp() override {
        ASSERT_TRUE(lua.Define(kSkillData));
        SetSkillLookupBridge(&lua.bridge);
        g_session.m_job = kJob;
        window.Create(280, 120);
    }
    void TearDown() override {
        SetSkillLookupBridge(nullptr);
        g_session.m_skillList.clear();
    }
    static void Know(int skillId, int level, int spCost) {
        SKILL_INFO skill;
        skill.m_isValid = 1;
        skill.m_skillId = skillId;
        skill.m_level = level;
        skill.m_spCost = spCost;
        g_session.AddPlayerSkill(skill, false);
    }
    intptr_t Show(int skillId, intptr_t upgradable = 0, intptr_t level = 1, intptr_t fromTree = 0) {
        return window.SendMsg(nullptr, UISkillDescribeWnd::kMsgShowSkill, skillId, upgradable, level, fromTree);
    }
    int Calls() { return lua.Global("calls"); }

    windows_test::BuiltInMessages messages;
    windows_test::WindowHarness harness;
    windows_test::LuaStubs lua;
    UISkillDescribeWnd window;
};

TEST_F(SkillDescribeWndTest, StartsWithNoSkillAndTheTableName) {
    EXPECT_EQ(window.m_shownSkill, UISkillDescribeWnd::kNoSkill);
    EXPECT_EQ(window.m_skillName, "Skill");
    EXPECT_EQ(Calls(), 0);
}

TEST_F(SkillDescribeWndTest, TheSameSkillTwiceAsksTheDescriptionOnce) {
    EXPECT_EQ(Show(kEmberDart), 0);
    EXPECT_EQ(Show(kEmberDart, 0, 1, 1), -1);  // the tree's hover over the same cell
    EXPECT_EQ(Calls(), 1);
    EXPECT_EQ(window.m_textViewer->GetItemCount(), 1);
    EXPECT_EQ(Show(kKindleMastery), 0);
    EXPECT_EQ(Show(kEmberDart), 0);  // another skill came between: asked again
    EXPECT_EQ(Calls(), 3);
}

TEST_F(SkillDescribeWndTest, TheDescriptionIsAskedForTheJobWithTheTreeFlag) {
    const struct {
        intptr_t upgradable, level, fromTree;
        int flag;
    } cases[] = {{0, 0, 1, 1}, {1, 0, 1, 0}, {0, 2, 1, 0}, {0, 0, 0, 0}, {0, 0, 2, 0}};
    g_session.m_job = 2;
    for (const auto& c : cases) {
        window.m_shownSkill = UISkillDescribeWnd::kNoSkill;
        Show(kEmberDart, c.upgradable, c.level, c.fromTree);
        EXPECT_EQ(lua.Global("lastJob"), 2);
        EXPECT_EQ(lua.Global("lastSkill"), kEmberDart);
        EXPECT_EQ(lua.Global("lastFlag"), c.flag) << c.upgradable << " " << c.level << " " << c.fromTree;
    }
}

TEST_F(SkillDescribeWndTest, TheWindowFitsTheLinesAndAMissingTextReadsUnknownSkill) {
    Show(kNoText);
    ASSERT_EQ(window.m_textViewer->GetItemCount(), 1);
    EXPECT_EQ(window.m_textViewer->m_items[0], "Unknown Skill");
    EXPECT_EQ(window.m_h, 28);
    EXPECT_EQ(window.m_textViewer->m_h, 22);
    EXPECT_EQ(window.m_w, 280);

    Show(kKindleMastery);  // wrapped at the viewer's width in pixels
    const int lines = window.m_textViewer->GetItemCount();
    EXPECT_GT(lines, 2);
    EXPECT_EQ(window.m_h, 18 * lines + 10);
    EXPECT_EQ(window.m_textViewer->m_h, 18 * lines + 4);
    for (const std::string& line : window.m_textViewer->m_items) EXPECT_NE(line, "Unknown Skill");

    Show(kEmberDart);  // a shorter text shrinks the window again
    EXPECT_EQ(window.m_textViewer->GetItemCount(), 1);
    EXPECT_EQ(window.m_h, 28);
}

TEST_F(SkillDescribeWndTest, OnlyAKnownSkillWithALevelAndACostGetsTheSpText) {
    Know(kKindleMastery, 1, 0);  // passive: no SP
    Know(kEmberDart, 3, 12);
    Know(kNoText, 0, 9);  // not learned yet
    const struct {
        int skill;
        const char* title;
    } cases[] = {{kKindleMastery, "Kindle Mastery"}, {kEmberDart, "Ember Dart (Sp : 12)"}, {kNoText, ""}, {77, ""}};
    for (const auto& c : cases) {
        Show(c.skill);
        EXPECT_EQ(window.m_title, c.title) << c.skill;
        EXPECT_EQ(window.m_pictureName, std::string("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\QV_SKILL_") +
                                            std::to_string(c.skill) + ".bmp");
    }
}

TEST_F(SkillDescribeWndTest, TheTreeHidesTheCloseButtonAndTheOtherWindowsShowIt) {
    ASSERT_NE(window.m_closeButton, nullptr);
    Show(kEmberDart, 0, 1, 1);
    EXPECT_EQ(window.m_closeButton->m_x, -100);
    EXPECT_EQ(window.m_closeButton->m_y, -100);
    Show(kEmberDart, 0, 1, 0);  // the same skill: only the button moves back
    EXPECT_EQ(window.m_closeButton->m_x, 280 - 14);
    EXPECT_EQ(window.m_closeButton->m_y, 3);
    EXPECT_EQ(Calls(), 1);
    window.SendMsg(nullptr, UIWindow::kMsgCommand, 164);
    EXPECT_EQ(harness.services.closedIds, std::vector<int>{UISkillDescribeWnd::kWindowId});
}

TEST_F(SkillDescribeWndTest, TheTreesHoverPlacesTheWindowBesideThePointerAndHidesIt) {
    RegisterSkillDescribeWnd();
    g_windowMgr.SetScreenSize(800, 600);
    SKILL_INFO dart;
    dart.m_skillId = kEmberDart;
    dart.m_level = 1;
    const struct {
        int x, y, atX, atY;
    } cases[] = {
        {100, 50, 124, 50},           // right of the pointer
        {700, 50, 700 - 280 - 24, 50},  // would pass the right edge: left of it
        {100, 590, 124, 590 - 28},    // would pass the bottom: above the point
    };
    for (const auto& c : cases) {
        UIWindow* shown = ShowSkillDescriptionAt(dart, c.x, c.y);
        ASSERT_NE(shown, nullptr);
        auto* describe = dynamic_cast<UISkillDescribeWnd*>(shown);
        ASSERT_NE(describe, nullptr);
        EXPECT_TRUE(shown->IsShow());
        EXPECT_EQ(describe->m_closeButton->m_x, -100);
        EXPECT_EQ(shown->m_x, c.atX) << c.x << "," << c.y;
        EXPECT_EQ(shown->m_y, c.atY) << c.x << "," << c.y;
        EXPECT_EQ(g_windowMgr.FindWindowById(UISkillDescribeWnd::kWindowId), shown);
        HideSkillDescription();
        EXPECT_FALSE(shown->IsShow());
    }
    EXPECT_EQ(Calls(), 1);  // one window, one skill
    g_windowMgr.CloseWindowById(UISkillDescribeWnd::kWindowId);
    UnregisterSkillDescribeWnd();
}

} // namespace
