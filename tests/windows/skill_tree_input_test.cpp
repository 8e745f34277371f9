// The skill tree reached as a person reaches it: the basic window's "skill"
// hot key opens it on the player's skills, a click on a cell raises the
// skill there, Tab goes through the tabs, and the hot key closes it again.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/window/keys.h"
#include "session/session.h"
#include "shell/mode_mgr.h"
#include "shell/neighbour_slot.h"
#include "shell/pending_routes.h"
#include "ui/controls/ui_tab_control.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/window_id.h"
#include "windows/client_input_fixture.h"
#include "windows/hud/basic_info_wnd.h"
#include "windows/skills/skill_tree_wnd.h"
#include "windows/window_harness.h"
#include "support/scoped_session.h"

namespace {

using platform::Event;
using platform::EventType;

struct NoNeighbours final : ISkillTreeNeighbours {
    bool ConfirmApply(const char*) override { return false; }
    void StartSkillDrag(int, const std::string&, int) override {}
    void FocusChatInput() override {}
};

SKILL_INFO Skill(int id, int position) {
    SKILL_INFO skill;
    skill.m_isValid = 1, skill.m_skillId = id, skill.m_type = 1, skill.m_maxLevel = 5, skill.m_upgradable = 1;
    skill.m_treePosition = position, skill.m_scriptValue = 1, skill.m_name = "EMBER_DART";
    return skill;
}

class SkillTreeInputTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    void SetUp() override {
        SetPendingLog([this](const std::string& line) { pending.push_back(line); });
        ASSERT_TRUE(input.Open(harness));
        RegisterBasicInfoWnd();
        RegisterSkillTreeWnd();
        g_windowMgr.m_layout.basicInfo = {{0, 0, 220, 144}, 0};
        g_windowMgr.m_layout.skillList = {};
        ASSERT_NE(g_windowMgr.OpenWindowById(window_ids::kBasicInfoWnd), nullptr);
        g_session.m_isSimpleSkillWnd = 0;
        g_session.m_skillPoint = 2;
        g_session.m_skillTreeTabs[0] = {Skill(10, 0)};
        g_session.m_jobSkillTree.clear();
        previousType = g_modeMgr.m_curModeType;
        g_modeMgr.m_curModeType = CModeMgr::kGameMode;  // hot keys work in the game mode
        mode.emplace();
        lua.emplace();
        ASSERT_TRUE(lua->Define("function GetBehaviorOfHotKey(key, modifier) if modifier ~= 0 then return 102 end "
                               "return -1 end"));
    }
    void TearDown() override {
        g_modeMgr.m_curModeType = previousType;
        lua.reset();
        mode.reset();
        input.Close();
        UnregisterSkillTreeWnd();
        UnregisterBasicInfoWnd();
        for (auto& tab : g_session.m_skillTreeTabs) tab.clear();
        SetPendingLog(nullptr);
    }
    void Key(int code, uint32_t modifiers) {
        Event key;
        key.type = EventType::KeyDown;
        key.key = code;
        key.modifiers = modifiers;
        input.backend.lastWindow->PushEvent(key);
        PumpWindowMessages();
    }
    UINewSkillListWnd* Tree() {
        return dynamic_cast<UINewSkillListWnd*>(g_windowMgr.FindWindowById(UINewSkillListWnd::kWindowId));
    }

    windows_test::WindowHarness harness;
    windows_test::BuiltInMessages messages;
    windows_test::ClientInput input;
    std::optional<windows_test::RecordingMode> mode;
    std::optional<windows_test::LuaStubs> lua;
    NoNeighbours neighbours;
    shell::ScopedInstall<ISkillTreeNeighbours> installed{&neighbours};
    std::vector<std::string> pending;
    int previousType = 0;
};

TEST_F(SkillTreeInputTest, TheHotKeyOpensTheTreeWhereAClickRaisesASkill) {
    Key('s', platform::kModAlt);
    UINewSkillListWnd* tree = Tree();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->m_tabControl->m_labels, (std::vector<std::string>{"1st", "Other"}));
    // The wide tree stays on the 640 x 480 screen.
    EXPECT_EQ(tree->m_w, 560);
    EXPECT_LE(tree->m_x + tree->m_w, 640);
    EXPECT_LE(tree->m_y + tree->m_h, 480);
    g_windowMgr.BringToTop(tree);
    input.Click(tree->m_x + 76 + 12, tree->m_y + 44 + 7);
    ASSERT_EQ(tree->m_treeLists[0].size(), 1u);
    EXPECT_EQ(tree->m_treeLists[0].front().m_level, 1);
    EXPECT_EQ(tree->m_pointsLeft, 1);
    // Tab goes to the other-skills tab and round again.
    Key(platform::keys::kTab, 0);
    EXPECT_EQ(tree->m_curTab, 1);
    Key(platform::keys::kTab, 0);
    EXPECT_EQ(tree->m_curTab, 0);
    Key('s', platform::kModAlt);
    EXPECT_EQ(Tree(), nullptr);
    // The tree is built: only windows beside it may still be pending.
    for (const std::string& line : pending) EXPECT_EQ(line.find("window 37"), std::string::npos) << line;
}

} // namespace
