// The session's skill lists and the job's skill tree: which fields an update
// copies, the level a skill used at a chosen level keeps, the tree the
// skill-tree script builds for the job chain, which list an id reads, and
// that duplicate ids touch only the first entry.
#include <gtest/gtest.h>
#include <lua.hpp>

#include <memory>

#include "data/lua/lua_bridge.h"
#include "data/lua/skill_info.h"
#include "recording_session_windows.h"
#include "session/session.h"

namespace {

// GetInheritJob fills JobInheritTable and returns the chain's length: 2 for job 2, 0 for job 7, -1
// for a job not in Chains. InitSkillTreeView notes its call as "job:last" and passes that job's
// skills to c_AddSkillList, which the C++ side supplies. Only skill 28 is used at a chosen level.
constexpr const char* kScript = R"(
Calls = {}
Chains = { [0] = { 0 }, [2] = { 2, 0 }, [7] = {} }
function GetInheritJob(job)
  local chain = Chains[job]
  if chain == nil then return -1 end
  JobInheritTable = {}
  for step, j in ipairs(chain) do JobInheritTable[step] = j end
  return #chain
end
JOB_INHERIT_LIST2 = {}
Trees = { [0] = { { 0, 1, "QV_FIRST_STEPS" } }, [2] = { { 1, 19, "QV_EMBER_BOLT" }, { 2, 2000, "QV_LATE_SKILL" } } }
function InitSkillTreeView(job, last)
  Calls[#Calls + 1] = job .. ":" .. last
  for _, s in ipairs(Trees[job] or {}) do c_AddSkillList(s[1], s[2], s[3], 3, 10, 1) end
end
function IsLevelUseSkill(id) return id == 28 end
)";

SKILL_INFO Skill(int id, int level, int type = 1, int valid = 1)
{
    SKILL_INFO s;
    s.m_isValid = valid;
    s.m_skillId = id;
    s.m_level = level;
    s.m_type = type;
    // Tied to the level so a test can see that an update copied more than the level: 4 gives 8.
    s.m_spCost = level * 2;
    return s;
}

class SkillListsTest : public ::testing::Test {
protected:
    // Some tests call this again in a loop to get an empty session for each case. windows lives as
    // long as the fixture, so its calls are cleared by hand.
    void SetUp() override
    {
        session = std::make_unique<CSession>();
        shell::Install<ISessionWindows>(&windows);
        shell::Install<ISkillLists>(session.get());
        session->m_skillUseLevels.assign(5301, 0);
        windows.calls.clear();
        session->m_luaBridge.Open();
        ASSERT_EQ(luaL_dostring(session->m_luaBridge.GetState(), kScript), 0);
        SetSkillLookupBridge(&session->m_luaBridge);
    }
    // The slots and the lookup bridge hold plain pointers into session and windows, so they are
    // emptied while both still exist. A second call after a loop's own only empties them again.
    void TearDown() override
    {
        SetSkillLookupBridge(nullptr);
        shell::Install<ISkillLists>(nullptr);
        shell::Install<ISessionWindows>(nullptr);
    }
    std::string LuaCalls()
    {
        lua_State* L = session->m_luaBridge.GetState();
        EXPECT_EQ(luaL_dostring(L, "return table.concat(Calls, ' ')"), 0);
        std::string out = lua_tostring(L, -1);
        lua_pop(L, 1);
        return out;
    }
    size_t TabSize(int tab) const { return session->m_skillTreeTabs[size_t(tab)].size(); }
    RecordingSessionWindows windows;
    std::unique_ptr<CSession> session;
};

TEST_F(SkillListsTest, AnUpdateCopiesTheNumbersAndTheTypeOnlyWhereTheVariantSaysSo)
{
    using Add = bool (*)(CSession&, const SKILL_INFO&);
    // Lambdas without captures turn into plain function pointers, so one table can drive all five
    // add variants. typeAfter is 1 where the first entry's type stays and 9 where the update's is
    // taken.
    const struct {
        const char* name;
        Add add;
        SKILL_INFO (*get)(const CSession&, int);
        int id;
        int typeAfter;
        size_t redraws;  // the extra list's update of a player skill redraws
    } cases[] = {
        {"player", [](CSession& s, const SKILL_INFO& k) { return s.AddPlayerSkill(k, false); },
         [](const CSession& s, int id) { return s.GetPlayerSkillInfo(id); }, 5, 1, 3},
        {"player with type", [](CSession& s, const SKILL_INFO& k) { return s.AddPlayerSkillWithType(k, false); },
         [](const CSession& s, int id) { return s.GetPlayerSkillInfo(id); }, 5, 9, 3},
        {"homunculus", [](CSession& s, const SKILL_INFO& k) { return s.AddHomunSkill(k, false); },
         [](const CSession& s, int id) { return s.GetHomunSkillInfo(id); }, 8001, 9, 0},
        {"mercenary", [](CSession& s, const SKILL_INFO& k) { return s.AddMerSkill(k, false); },
         [](const CSession& s, int id) { return s.GetMerSkillInfo(id); }, 8401, 9, 0},
        {"guild", [](CSession& s, const SKILL_INFO& k) { return s.AddGuildSkill(k); },
         [](const CSession& s, int) { return s.GetGuildSkillInfoAt(0); }, 10001, 1, 0},
    };
    for (const auto& c : cases) {
        SetUp();
        SKILL_INFO first = Skill(c.id, 1, 1);
        first.m_name = "QV_KEPT";
        EXPECT_TRUE(c.add(*session, first)) << c.name;
        SKILL_INFO update = Skill(c.id, 4, 9);
        update.m_name = "QV_OTHER";
        update.m_attackRange = 6;
        EXPECT_FALSE(c.add(*session, update)) << c.name;
        const SKILL_INFO stored = c.get(*session, c.id);
        EXPECT_EQ(stored.m_type, c.typeAfter) << c.name;
        EXPECT_EQ(stored.m_level, 4) << c.name;
        EXPECT_EQ(stored.m_spCost, 8) << c.name;
        EXPECT_EQ(stored.m_attackRange, 6) << c.name;
        EXPECT_STREQ(stored.m_name, "QV_KEPT") << c.name;
        EXPECT_EQ(windows.calls.size(), c.redraws) << c.name;
        TearDown();
    }
}

TEST_F(SkillListsTest, RefreshFlagsRedrawTheirOwnWindows)
{
    session->AddPlayerSkill(Skill(5, 1), true);
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"message 37 23", "message 36 23", "message 159 23"}));
    windows.calls.clear();
    session->AddHomunSkill(Skill(8001, 1), true);
    session->AddMerSkill(Skill(8201, 1), true);
    EXPECT_EQ(windows.calls,
              (std::vector<std::string>{"message 114 23", "message 36 23", "message 126 23", "message 36 23"}));
}

TEST_F(SkillListsTest, AChosenLevelStartsAtTheFirstLevelAndOnlyGoesDown)
{
    session->AddSkill(0, Skill(28, 0));
    const struct {
        int level;
        // The chosen level is taken from the first level above 0, here 5, and follows it down to
        // 3. Going up to 7 or back to 0 leaves it at 3, while the tab's own level follows each
        // update.
        int chosen;
    } steps[] = {{0, 0}, {5, 5}, {3, 3}, {7, 3}, {0, 3}};
    for (const auto& s : steps) {
        session->AddPlayerSkill(Skill(28, s.level), false);
        EXPECT_EQ(session->GetSkillUseLevel(28), s.chosen) << s.level;
        EXPECT_EQ(session->m_skillTreeTabs[0].front().m_level, s.level);
    }
    // A skill not used at a chosen level keeps none.
    session->AddSkill(0, Skill(29, 0));
    session->AddPlayerSkill(Skill(29, 4), false);
    EXPECT_EQ(session->GetSkillUseLevel(29), 0);
}

TEST_F(SkillListsTest, TreeSkillsStayOutOfTheExtraListAndInvalidOnesAreDropped)
{
    session->AddSkill(1, Skill(19, 0));
    session->AddPlayerSkill(Skill(19, 2), false);
    session->AddPlayerSkill(Skill(40, 1), false);              // in no tab
    session->AddPlayerSkill(Skill(41, 1, 1, /*valid*/ 0), false);  // invalid, in no tab
    // 19 is in a tab and 41 is invalid, so only 40 is left for the extra list. The player list
    // below takes all three, even the invalid one.
    ASSERT_EQ(session->m_jobSkillTree.size(), 1u);
    EXPECT_EQ(session->m_jobSkillTree.front().m_skillId, 40);
    EXPECT_EQ(session->m_jobSkillTree.front().m_treePosition, -1);
    EXPECT_EQ(session->m_skillList.size(), 3u);
    EXPECT_EQ(session->GetPlayerSkillInfo(41).m_skillId, 41);
    EXPECT_EQ(session->m_skillTreeTabs[1].front().m_level, 2);
}

TEST_F(SkillListsTest, RemovingRedrawsOnlyWhenTheExtraListLostTheSkill)
{
    session->AddSkill(0, Skill(19, 0));
    session->AddPlayerSkill(Skill(19, 2), false);
    session->AddPlayerSkill(Skill(40, 1), false);
    windows.calls.clear();
    session->DeleteSkill(19);  // in a tab: moved to the tab's end, not removed
    // The player list still has both 19 and 40: deleting a tab skill does not take it out of
    // there, yet the windows are redrawn.
    EXPECT_EQ(session->m_skillList.size(), 2u);
    EXPECT_EQ(windows.calls.size(), 3u);
    windows.calls.clear();
    // Emptied by hand so that 40 is left in the player list alone; its delete then removes it
    // without a redraw.
    session->m_jobSkillTree.clear();
    session->DeleteSkill(40);  // in the player list only
    EXPECT_EQ(session->m_skillList.size(), 1u);
    EXPECT_TRUE(windows.calls.empty());
    session->AddPlayerSkill(Skill(41, 1), false);
    session->DeleteSkill(41);
    EXPECT_TRUE(session->m_jobSkillTree.empty());
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"message 37 23", "message 36 23", "message 159 23"}));
}

TEST_F(SkillListsTest, ADeletedTreeSkillMovesToTheEndAtItsStoredLevel)
{
    session->AddSkill(0, Skill(19, 4));
    session->AddSkill(0, Skill(20, 1));
    // The first number, 2, is the level the skill falls back to, not the 4 it had or the 9 beside
    // it.
    session->m_skillLevelMap[19] = {2, 9};
    session->DeleteSkill(19);
    ASSERT_EQ(TabSize(0), 2u);
    EXPECT_EQ(session->m_skillTreeTabs[0].front().m_skillId, 20);
    EXPECT_EQ(session->m_skillTreeTabs[0].back().m_skillId, 19);
    EXPECT_EQ(session->m_skillTreeTabs[0].back().m_level, 2);
}

TEST_F(SkillListsTest, TheTreeIsBuiltForTheJobChainFromItsFirstJob)
{
    const struct {
        int job;
        // The chain is walked from its far end: job 2 has { 2, 0 }, so 0 is asked first and then
        // 2. Job 0 brings only its one skill, which fills the first tab.
        const char* calls;
        size_t tabs[3];
    } cases[] = {
        {2, "0:0 2:0", {1, 1, 1}},  // skill 2000 goes to tab 2 whatever the script says
        {0, "0:0", {1, 0, 0}},
        {7, "", {0, 0, 0}},         // n = 0: emptied, the script not called
    };
    for (const auto& c : cases) {
        SetUp();
        // Leftovers in a tab and in the extra list, to show that a build empties both.
        session->AddSkill(1, Skill(99, 1));
        session->m_jobSkillTree.push_back(Skill(98, 1));
        session->m_job = c.job;
        session->InitSkillTree();
        EXPECT_EQ(LuaCalls(), c.calls) << c.job;
        for (int tab = 0; tab < 3; ++tab) EXPECT_EQ(TabSize(tab), c.tabs[tab]) << c.job << " tab " << tab;
        EXPECT_TRUE(session->m_jobSkillTree.empty()) << c.job;
        TearDown();
    }
    // -1: the tree keeps what it had.
    session->AddSkill(1, Skill(99, 1));
    // 4001 is not in Chains and gives -1, which leaves the tree alone; job 7 has an empty chain,
    // gives 0 and so clears it.
    session->m_job = 4001;
    session->InitSkillTree();
    EXPECT_EQ(TabSize(1), 1u);
}

TEST_F(SkillListsTest, EachIdReadsTheListItsRangeSelects)
{
    session->AddHomunSkill(Skill(8044, 1), false);
    session->AddMerSkill(Skill(8241, 2), false);
    session->AddPlayerSkill(Skill(8045, 3), false);
    session->AddPlayerSkill(Skill(8242, 4), false);
    // Entries at level 9 go straight into the lists the lookup must not use, so a wrong choice
    // shows as 9. The pairs sit on the borders: 8044 is read from the homunculus list and 8045
    // from the player's, 8241 from the mercenary list and 8242 from the player's.
    session->m_homunSkillList.push_back(Skill(8045, 9));
    session->m_merSkillList.push_back(Skill(8242, 9));
    session->m_skillList.push_back(Skill(8044, 9));
    session->m_skillList.push_back(Skill(8241, 9));
    const struct {
        int id, level;
    } cases[] = {{8044, 1}, {8045, 3}, {8241, 2}, {8242, 4}, {1, 0}};
    for (const auto& c : cases) EXPECT_EQ(session->GetSkillInfo(c.id).m_level, c.level) << c.id;
    EXPECT_EQ(session->GetSkillInfo(1).m_isValid, 0);
    EXPECT_STREQ(session->GetSkillInfo(1).m_name, "Unknown-Skill");
    // Lookup by position takes no notice of the id ranges: entry 1 is the 8045 pushed above.
    // Position 2 is past the two mercenary entries and gives an invalid skill.
    EXPECT_EQ(session->GetHomunSkillInfoAt(1).m_skillId, 8045);
    EXPECT_EQ(session->GetMerSkillInfoAt(2).m_isValid, 0);
}

TEST_F(SkillListsTest, DuplicateIdsTouchOnlyTheFirstEntry)
{
    // Set directly, because a second AddPlayerSkill of the same id would update the first entry
    // instead of adding one.
    session->m_skillList = {Skill(5, 1), Skill(5, 2)};
    EXPECT_EQ(session->GetPlayerSkillInfo(5).m_level, 1);
    session->AddPlayerSkill(Skill(5, 7), false);
    EXPECT_EQ(session->GetPlayerSkillInfoAt(0).m_level, 7);
    EXPECT_EQ(session->GetPlayerSkillInfoAt(1).m_level, 2);
    session->RemovePlayerSkill(5);
    ASSERT_EQ(session->m_skillList.size(), 1u);
    EXPECT_EQ(session->GetPlayerSkillInfoAt(0).m_level, 2);
}

TEST_F(SkillListsTest, TheChainStepReadsTheSecondTableWhereItHasTheJob)
{
    lua_State* L = session->m_luaBridge.GetState();
    // Steps count from 1. Step 1 gives 4, which JOB_INHERIT_LIST2 does not have, so 4 stays; step
    // 2 gives 7, which it maps to 11; step 3 has no entry and gives -1.
    ASSERT_EQ(luaL_dostring(L, "JobInheritTable = { [1] = 4, [2] = 7 } JOB_INHERIT_LIST2 = { [7] = 11 }"), 0);
    EXPECT_EQ(session->GetInheritJobAt(1), 4);
    EXPECT_EQ(session->GetInheritJobAt(2), 11);
    EXPECT_EQ(session->GetInheritJobAt(3), -1);
}

}  // namespace
