// Notifying setters: which windows each change redraws, on a recording fake.
#include <gtest/gtest.h>
#include <lua.hpp>

#include "recording_session_windows.h"
#include "session/session.h"

using Calls = std::vector<std::string>;

// Each test changes the session and then compares the text record of what its windows were told,
// including the order of the calls.
class SessionNotifyTest : public ::testing::Test {
protected:
    SessionNotifyTest()
    {
        shell::Install<ISessionWindows>(&windows);
        session.m_aid = 7;
    }
    // The slot is emptied in the destructor body, which runs before the members are destroyed, so
    // the slot is not left pointing at a dead fake.
    ~SessionNotifyTest() override { shell::Install<ISessionWindows>(nullptr); }
    // Swapping hands over the record and leaves an empty one, so each check sees just the calls
    // since the last Take. A bare Take() throws away the calls made while setting up.
    Calls Take()
    {
        Calls taken;
        taken.swap(windows.calls);
        return taken;
    }
    RecordingSessionWindows windows;
    CSession session;
};

TEST_F(SessionNotifyTest, HpAndSpRedrawOnlyWhenChanged)
{
    session.SetMaxHp(100);
    session.SetMaxSp(50);
    Take();
    session.SetHp(80);
    // The 7 is the account id set in the fixture. A change of SP sends the same pair of calls as a
    // change of HP.
    EXPECT_EQ(Take(), (Calls{"invalidate 0", "game hp 7"}));
    session.SetHp(80);
    session.SetMaxSp(50);
    EXPECT_EQ(Take(), Calls{});
    session.SetSp(10);
    EXPECT_EQ(session.m_sp, 10);
    EXPECT_EQ(Take(), (Calls{"invalidate 0", "game hp 7"}));
}

// The value is stored in any case; just the redraw is held back. It depends on both pairs
// together: with SP at 60 of 50, a valid HP change from 90 to 91 is silent too.
TEST_F(SessionNotifyTest, HpOrSpAboveMaximumLeavesTheInfoAndPartyWindowsAlone)
{
    session.SetMaxHp(100);
    session.SetMaxSp(50);
    Take();
    session.SetHp(150);
    EXPECT_EQ(session.m_hp, 150);
    EXPECT_EQ(Take(), Calls{});
    session.SetHp(90);
    session.SetSp(60);
    Take();
    session.SetHp(91);
    EXPECT_EQ(Take(), Calls{});
}

// The game mode check guards the windows and not the data, so the new values must still be found
// in the session afterwards.
TEST_F(SessionNotifyTest, OutsideTheGameModeHpAndCompanionWindowsAreLeftAlone)
{
    windows.gameMode = false;
    session.SetMaxHp(100);
    session.SetHp(5);
    session.SetHomunHp(3);
    session.SetMerSp(4);
    session.SetHomunValue(3, 9);
    EXPECT_EQ(Take(), Calls{});
    EXPECT_EQ(session.m_homunHp, 3);
    EXPECT_EQ(session.m_merSp, 4);
    EXPECT_EQ(session.m_homunValues[3], 9);
}

// Unlike the player's HP, an equal value is not filtered out, so the repeated SetHomunHp(3) counts
// twice. Word 2 gives the third "invalidate 113"; word 5 is refused, neither stored nor redrawn.
TEST_F(SessionNotifyTest, CompanionSettersRedrawTheirWindowEveryTime)
{
    session.SetHomunHp(3);
    session.SetHomunHp(3);
    session.SetHomunValue(2, 1);
    session.SetHomunValue(5, 1);  // not a shown word
    session.SetMerMaxHp(8);
    EXPECT_EQ(Take(), (Calls{"invalidate 113", "invalidate 113", "invalidate 113", "invalidate 125"}));
    EXPECT_EQ(session.m_homunValues[5], 0);
}

TEST_F(SessionNotifyTest, SetJobRedrawsPlayerWindowsAndRebuildsTheSkillTree)
{
    session.m_luaBridge.Open();
    // The script stands in for the real tree scripts. It adds one skill to tab 1 with the id job -
    // 4000, so job 4008 must give skill 8, which shows that the new job reached the script.
    ASSERT_EQ(luaL_dostring(session.m_luaBridge.GetState(),
                            "function GetInheritJob(job) JobInheritTable = { job } return 1 end\n"
                            "function InitSkillTreeView(job, last) c_AddSkillList(1, job - 4000, 'QV_TREE_SKILL', 0, 5, 0) end\n"),
              0);
    // The session is installed as the skill lists so that c_AddSkillList in the script fills this
    // session's tabs. This has to be done before SetJob, which runs the script.
    shell::Install<ISkillLists>(&session);
    session.SetJob(4008);
    shell::Install<ISkillLists>(nullptr);
    EXPECT_EQ(session.m_job, 4008);
    EXPECT_EQ(Take(), (Calls{"redraw players", "message 37 60", "layout"}));
    // The tree the script built for the job.
    ASSERT_EQ(session.m_skillTreeTabs[1].size(), 1u);
    EXPECT_EQ(session.m_skillTreeTabs[1].front().m_skillId, 8);
    EXPECT_TRUE(session.m_skillTreeTabs[0].empty());
}

TEST_F(SessionNotifyTest, PlayerInfoSettersRedrawEveryTimeAndIgnoreUnknownFields)
{
    session.SetPlayerInfo(CSession::PlayerInfo::Money, 500);
    session.SetPlayerInfo(CSession::PlayerInfo::Money, 500);
    session.SetPlayerInfo(CSession::PlayerInfo::Stat, 12, 5);
    session.SetPlayerInfo(CSession::PlayerInfo::StatusVariable, 3, 54);
    // Money set twice to 500 redraws twice, and the stat and the status variable add one each,
    // which makes four equal lines.
    EXPECT_EQ(Take(), Calls(4, "redraw players"));
    EXPECT_EQ(session.m_money, 500);
    EXPECT_EQ(session.m_stat[5], 12);
    EXPECT_EQ(session.m_sv54, 3);
    // Index 6 and variable 53 are not known, so they must change nothing and redraw nothing.
    session.SetPlayerInfo(CSession::PlayerInfo::Stat, 1, 6);
    session.SetPlayerInfo(CSession::PlayerInfo::StatusVariable, 1, 53);
    EXPECT_EQ(Take(), Calls{});
}

TEST_F(SessionNotifyTest, ListWindowsAndCartType)
{
    session.RefreshMerchantItemWnd();
    session.RefreshItemStoreWnd();
    session.RefreshPartyListWnd();
    session.RefreshFriendListWnd();
    session.SetCartType(3);
    EXPECT_EQ(session.m_cartType, 3);
    // The party and friend lists send the same message, so the two lines in the middle are equal
    // on purpose.
    EXPECT_EQ(Take(), (Calls{"message 40 23", "message 33 23", "message 34 23", "message 34 23",
                             "message 10 60"}));
}

TEST_F(SessionNotifyTest, StateOperationsRedrawNothing)
{
    // The two settings differ so that choosing the wrong one would show: true takes the skill
    // setting, false the other.
    session.m_monsterSnapOn_Skill = 1;
    session.m_monsterSnapOn_NoSkill = 0;
    session.UpdateMonsterSnap(true);
    EXPECT_EQ(session.m_isMonsterSnapOn, 1);
    session.UpdateMonsterSnap(false);
    EXPECT_EQ(session.m_isMonsterSnapOn, 0);
    session.m_statBonus[5] = 4;
    session.ClearStatBonus();
    EXPECT_EQ(session.m_statBonus[5], 0);
    session.m_merCommand[6] = 2;
    EXPECT_EQ(session.ClearMerCommand(), 0);
    EXPECT_EQ(session.m_merCommand[6], 0);
    session.SetPlayerPos(10, 20, 3);
    EXPECT_EQ(session.m_playerY, 20);
    EXPECT_EQ(Take(), Calls{});
}
