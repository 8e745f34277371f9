/*
 * Covers the table that gives a champion monster's scale and effect by monster id. Rows enter
 * through ChampionMonster_AddItem, a Lua callback that is handed no manager and writes to the
 * single instance, so that instance must exist before the callback runs. The fixture creates it
 * for each test and destroys it afterwards. Init fills the same table by running a script that
 * calls AddItem.
 */
#include "data/tables/champion_monster_mgr.h"

#include <gtest/gtest.h>

#include "data/data_test_env.h"
#include "data/tables/lua_call.h"

using tabletest::CallCallback;

namespace {

class ChampionMonsterTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CChampionMonsterMgr::CreateInstance()); }
    void TearDown() override { CChampionMonsterMgr::DestroyInstance(); }
    // Looks the instance up on every call, because one test replaces it midway and a kept
    // reference would dangle.
    CChampionMonsterMgr& Mgr() { return *CChampionMonsterMgr::GetInstance(); }
};

TEST_F(ChampionMonsterTest, AddItemStoresRowsAndTheFirstRowWins)
{
    EXPECT_FALSE(Mgr().IsChampion(30));  // empty table
    EXPECT_EQ(CallCallback(ChampionMonster_AddItem, "30, 1.5, 42"), "true good");
    EXPECT_TRUE(Mgr().IsChampion(30));
    EXPECT_FLOAT_EQ(Mgr().GetScale(30), 1.5f);
    EXPECT_EQ(Mgr().GetEffectId(30), 42);

    EXPECT_EQ(CallCallback(ChampionMonster_AddItem, "30, 2.0, 7"), "true good");
    EXPECT_FLOAT_EQ(Mgr().GetScale(30), 1.5f);
    EXPECT_EQ(Mgr().GetEffectId(30), 42);

    // An unknown id reads as scale 0 and effect -1. A stored row may have effect -1 as well, so
    // only IsChampion tells the two apart.
    EXPECT_EQ(Mgr().GetScale(31), 0.0f);
    EXPECT_EQ(Mgr().GetEffectId(31), -1);
    EXPECT_FALSE(Mgr().IsChampion(31));
}

TEST_F(ChampionMonsterTest, AddItemConvertsNumbersAndRefusesOtherTexts)
{
    struct Case {
        const char* args;
        const char* answer;
        int32_t storedId;  // 0: nothing stored
    };
    // Numeric strings are converted and fractions cut toward zero: 30.9 is stored as 30 and -3.7
    // as -3. Checking starts at the last argument, so three bad texts are blamed on the third.
    // With "1, 2" the 2 counts as third and the 1 as second, which leaves the first missing.
    const Case cases[] = {
        {"'30', '1.5', '42'", "true good", 30},
        {"30.9, 1, -1", "true good", 30},
        {"-3.7, 2, 5", "true good", -3},
        {"40, 'big', 3", "false 2nd argment is must number", 0},
        {"'a', 'b', 'c'", "false 3th argment is must number", 0},
        {"'a', 1, 2", "false 1st argment is must number", 0},
        {"1, 2", "false 1st argment is must number", 0},  // nothing below the arguments is read
    };
    for (const Case& c : cases) {
        // Each case needs an empty table, since several store id 30 and an earlier row would
        // satisfy the check of a later one.
        CChampionMonsterMgr::DestroyInstance();
        ASSERT_TRUE(CChampionMonsterMgr::CreateInstance());
        EXPECT_EQ(CallCallback(ChampionMonster_AddItem, c.args), c.answer) << c.args;
        EXPECT_EQ(Mgr().IsChampion(c.storedId), c.storedId != 0) << c.args;
    }
    // The string form stores what the numbers store.
    CChampionMonsterMgr::DestroyInstance();
    ASSERT_TRUE(CChampionMonsterMgr::CreateInstance());
    CallCallback(ChampionMonster_AddItem, "'30', '1.5', '42'");
    EXPECT_FLOAT_EQ(Mgr().GetScale(30), 1.5f);
    EXPECT_EQ(Mgr().GetEffectId(30), 42);
}

TEST_F(ChampionMonsterTest, InitRunsTheScriptAndKeepsRowsBeforeAFailure)
{
    datatest::BoxRecorder shown;
    datatest::TempWorkDir dir;
    dir.Write("System/monster_size_effect.lub",
              "function main() AddItem(1002, 2.5, -1) AddItem(1003, 1.25, 9) return true, 'good' end");
    EXPECT_TRUE(Mgr().Init());
    EXPECT_FLOAT_EQ(Mgr().GetScale(1002), 2.5f);
    EXPECT_EQ(Mgr().GetEffectId(1002), -1);  // scaled, no effect
    EXPECT_EQ(Mgr().GetEffectId(1003), 9);
    EXPECT_TRUE(shown.boxes.empty());

    dir.Write("System/bad.lub", "function main() AddItem(77, 3, 1) return false, 'row 2' end");
    EXPECT_FALSE(Mgr().Init("System/bad.lub"));
    ASSERT_EQ(shown.boxes.size(), 1u);
    EXPECT_EQ(shown.boxes[0].caption, "ChampionMonsterMgr");
    EXPECT_EQ(shown.boxes[0].text, "error found :row 2");
    // Rows added before main reported its failure stay, so a false from Init does not mean an
    // empty table.
    EXPECT_TRUE(Mgr().IsChampion(77));
}

TEST_F(ChampionMonsterTest, ASecondInstanceIsRefused)
{
    CChampionMonsterMgr* first = CChampionMonsterMgr::GetInstance();
    EXPECT_FALSE(CChampionMonsterMgr::CreateInstance());
    EXPECT_EQ(CChampionMonsterMgr::GetInstance(), first);
}

}  // namespace
