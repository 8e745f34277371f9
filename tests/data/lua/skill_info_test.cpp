/*
 * Checks the skill lookups and the fixed skill lists. The lookups call Lua functions through
 * whichever bridge was last given to SetSkillLookupBridge. That pointer outlives a test while the
 * bridges here are locals, so each test that registers one sets the pointer back to null before
 * its bridge is destroyed. BoxRecorder collects the message boxes, which separates a quiet
 * fallback from a reported script error.
 */
#include "data/lua/skill_info.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include "data/lua/lua_bridge.h"
#include "data/data_test_env.h"

using datatest::BoxRecorder;

namespace {

TEST(SkillLookups, FallbacksWithoutABridgeOrFunction)
{
    BoxRecorder shown;
    SetSkillLookupBridge(nullptr);
    EXPECT_EQ(GetSkillName(5), "Unknown-Skill");
    EXPECT_EQ(GetSkillIdName(5), "Zero Skill");
    EXPECT_FALSE(IsLevelUseSkill(5));

    CLuaBridge bridge;
    bridge.Open();
    SetSkillLookupBridge(&bridge);
    SKILL_INFO skill;
    skill.m_skillId = 5;
    EXPECT_EQ(skill.GetLevelUseSpAmount(5), 5);  // function missing: a box, then the level
    EXPECT_EQ(skill.GetName(), "Unknown-Skill");
    // Both lookups on the open but empty bridge report the missing function; the three made with
    // no bridge add no box.
    EXPECT_EQ(shown.boxes.size(), 2u);
    SetSkillLookupBridge(nullptr);
}

TEST(SkillLookups, AnswersComeFromTheScripts)
{
    BoxRecorder shown;
    CLuaBridge bridge;
    bridge.Open();
    ASSERT_EQ(luaL_dostring(bridge.GetState(),
                            "function GetSkillIdName(id) return 'SM_' .. id end "
                            "function GetSkillName(id) return 'Bash ' .. id end "
                            "function GetLevelUseSpAmount(id, lv) return id + lv * 10 end "
                            "function IsLevelUseSkill(id) if id == 1 then return true end end"),
              0);
    SetSkillLookupBridge(&bridge);
    SKILL_INFO skill;
    skill.m_skillId = 5;
    EXPECT_EQ(skill.GetIdName(), "SM_5");
    EXPECT_EQ(skill.GetName(), "Bash 5");
    // 5 + 3 * 10 = 35. With id and level swapped the script would answer 53.
    EXPECT_EQ(skill.GetLevelUseSpAmount(3), 35);
    EXPECT_TRUE(IsLevelUseSkill(1));
    EXPECT_FALSE(IsLevelUseSkill(2));  // nil reads as false
    EXPECT_TRUE(shown.boxes.empty());
    SetSkillLookupBridge(nullptr);
}

TEST(SkillLookups, EmptyEntry)
{
    SKILL_INFO skill;
    EXPECT_EQ(skill.m_isValid, 0);
    EXPECT_STREQ(skill.m_name, "Unknown-Skill");
    EXPECT_TRUE(skill.m_needSkills.empty());
}

TEST(SkillLists, FixedListsHaveTheirMembersAndCounts)
{
    for (int id : {28, 445, 458, 2026, 8240, 4, 729, 3034})
        EXPECT_TRUE(IsShiftInvertedTargetSkill(id)) << id;
    for (int id : {27, 459, 2025, 8232, 8241, -4, 0})
        EXPECT_FALSE(IsShiftInvertedTargetSkill(id)) << id;
    for (int id : {11, 21, 5004, 2536})
        EXPECT_FALSE(IsUseEffectSkill(id)) << id;
    for (int id : {10, 22, 339, 5005, -1})
        EXPECT_TRUE(IsUseEffectSkill(id)) << id;

    // The sweep finds ids that the samples above miss. Each bool adds 0 or 1, and the second sum
    // is negated because its list names the skills without an effect.
    int inverted = 0, noEffect = 0;
    for (int id = -100; id < 20000; ++id) {
        inverted += IsShiftInvertedTargetSkill(id);
        noEffect += !IsUseEffectSkill(id);
    }
    EXPECT_EQ(inverted, 116);
    EXPECT_EQ(noEffect, 26);
}

}  // namespace
