// The sample world's skill data as the client reads it: the beginner's tree
// holds the skills the local world's skill list sends, with their cells and
// requirements, and the description window shows each skill's text (the
// tree's flag adding a line) and "Unknown Skill" for a skill without one.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>
#include <utility>
#include <vector>

#include "data/lua/skill_info.h"
#include "sample_skill_scripts.h"
#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "ui/controls/ui_text_viewer.h"
#include "windows/skills/skill_describe_wnd.h"
#include "windows/window_harness.h"
#include "support/scoped_session.h"

namespace {

class SampleSkillDataTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    void SetUp() override {
        for (const sampleworld::SampleFile& file : sampleworld::SampleSkillScripts())
            ASSERT_TRUE(lua.Define(file.bytes.c_str())) << file.path;
        // The skill table's names, as the sample tables write them.
        ASSERT_TRUE(lua.Define(R"(
local names = { [40] = "Ember Dart", [43] = "Kindle Mastery" }
function GetSkillName(id) return names[id] or "" end
function GetSkillIdName(id) return "" end)"));
        SetSkillLookupBridge(&lua.bridge);
        shell::Install<ISkillLists>(&g_session);
        g_session.m_job = 0;
    }
    void TearDown() override {
        shell::Install<ISkillLists>(nullptr);
        SetSkillLookupBridge(nullptr);
        for (auto& tab : g_session.m_skillTreeTabs) tab.clear();
    }

    windows_test::BuiltInMessages messages;
    windows_test::WindowHarness harness;
    windows_test::LuaStubs lua;
};

TEST_F(SampleSkillDataTest, TheBeginnersTreeHoldsItsFiveSkillsAndTheirRequirements) {
    g_session.InitSkillTree();
    struct Entry {
        int id;
        std::string name;
        int cell, maxLevel, clicks;
        std::vector<std::pair<int32_t, int32_t>> needs;
    };
    const std::vector<Entry> expected = {
        {1, "WK_BASICS", 0, 9, 0, {}},
        {40, "QV_EMBER_DART", 1, 10, 1, {{1, 1}}},
        {42, "QV_QUICKSTEP", 2, 5, 1, {{1, 2}}},
        {41, "QV_HEARTH_WARD", 7, 5, 1, {{1, 3}}},
        {43, "QV_KINDLE_MASTERY", 8, 10, 1, {{40, 3}, {1, 3}}},
    };
    const auto& tab = g_session.m_skillTreeTabs[0];
    ASSERT_EQ(tab.size(), expected.size());
    auto entry = tab.begin();
    for (const Entry& e : expected) {
        EXPECT_EQ(entry->m_skillId, e.id);
        EXPECT_EQ(std::string(entry->m_name), e.name);
        EXPECT_EQ(entry->m_treePosition, e.cell) << e.id;
        EXPECT_EQ(entry->m_maxLevel, e.maxLevel) << e.id;
        EXPECT_EQ(entry->m_scriptValue, e.clicks) << e.id;
        EXPECT_EQ(entry->m_needSkills, e.needs) << e.id;
        ++entry;
    }
    EXPECT_TRUE(g_session.m_skillTreeTabs[1].empty());
}

TEST_F(SampleSkillDataTest, TheWindowShowsTheSampleDescriptions) {
    UISkillDescribeWnd window;
    window.Create(280, 120);
    // The shown lines run together without their blanks (wrapping may keep
    // or drop the blank at a break).
    const auto squeezed = [](const std::string& text) {
        std::string out;
        for (char c : text)
            if (c != ' ') out += c;
        return out;
    };
    const auto text = [&] {
        std::string all;
        for (const std::string& line : window.m_textViewer->m_items) all += squeezed(line);
        return all;
    };
    const struct {
        int skill;
        intptr_t upgradable, level, fromTree;
        const char* starts;
        bool needsLine;
    } cases[] = {
        {40, 1, 0, 1, "Ember Dart: hurls a dart", false},
        {43, 0, 0, 1, "Kindle Mastery (passive)", true},  // not raisable yet: the tree's flag
        {43, 0, 0, 0, "Kindle Mastery (passive)", false},
        {14, 0, 0, 1, "Unknown Skill", false},           // the caster's skill has no text
    };
    for (const auto& c : cases) {
        window.m_shownSkill = UISkillDescribeWnd::kNoSkill;
        window.SendMsg(nullptr, UISkillDescribeWnd::kMsgShowSkill, c.skill, c.upgradable, c.level, c.fromTree);
        const std::string shown = text();
        EXPECT_EQ(shown.rfind(squeezed(c.starts), 0), 0u) << shown;
        EXPECT_EQ(shown.find(squeezed("Raise the skills it needs first.")) != std::string::npos, c.needsLine) << shown;
        EXPECT_EQ(window.m_h, 18 * window.m_textViewer->GetItemCount() + 10);
    }
}

} // namespace
