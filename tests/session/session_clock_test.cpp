// The server clock on a clock the test moves, and the skill use levels.
#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "session/session.h"

// The session is given a pointer to the clock, so clock is declared first: it is built before the
// session and destroyed after it.
class SessionClockTest : public ::testing::Test {
protected:
    SessionClockTest() { session.SetClock(&clock); }
    platform::ManualClock clock{100000};
    CSession session;
};

TEST_F(SessionClockTest, ServerTimeFollowsTheTickLessTheBias)
{
    session.SetServerTime(5000);
    EXPECT_EQ(session.GetServerTime(), 5000u - 72);
    clock.Advance(30);
    EXPECT_EQ(session.GetServerTime(), 5030u - 72);
}

// A sync 200 behind counts as slow. Three leave the estimate at 4928; the fourth takes 144 off,
// giving 4784, and clears the count.
TEST_F(SessionClockTest, SlowServerPullsTheEstimateBackOnlyOnTheFourthSync)
{
    session.SetServerTime(5000);
    const uint32_t before = session.GetServerTime();
    for (int i = 0; i < 3; ++i) {
        session.SyncServerTime(5000 - 200);
        EXPECT_EQ(session.GetServerTime(), before) << i;
    }
    session.SyncServerTime(5000 - 200);
    EXPECT_EQ(session.GetServerTime(), before - 144);
    EXPECT_EQ(session.m_serverTimeSkew, 0);

    // A sync inside the window restarts the count.
    const uint32_t pulled = session.GetServerTime();
    session.SyncServerTime(4856 - 200);
    session.SyncServerTime(4856 - 200);
    // Only 10 behind, this sync clears the two slow ones counted so far. Without that, the next
    // two would make four and pull the estimate back again; instead the count ends at 2.
    session.SyncServerTime(4856 - 10);
    session.SyncServerTime(4856 - 200);
    session.SyncServerTime(4856 - 200);
    EXPECT_EQ(session.GetServerTime(), pulled);
    EXPECT_EQ(session.m_serverTimeSkew, 2);
}

TEST_F(SessionClockTest, ServerAheadResetsTheOffsetAndTheCount)
{
    session.SetServerTime(5000);
    session.SyncServerTime(4000);
    session.SyncServerTime(6000);
    EXPECT_EQ(session.GetServerTime(), 6000u - 72);
    EXPECT_EQ(session.m_serverTimeSkew, 0);
}

TEST_F(SessionClockTest, WallClockFoldsTheDateIntoThirtyTwoBits)
{
    // 2026-03-05 14:07:09.250 UTC.
    session.m_wallClockMs = [] { return int64_t(1772719629) * 1000 + 250; };
    // Nine hours are added to the UTC hour: 5 x 24 + 23 is 143 hours, and with 7 minutes and 9
    // seconds 515229000 ms. The arithmetic is unsigned, so the year and month terms wrap modulo
    // 2^32 as intended.
    const uint32_t expected = ((((5u * 24 + 14 + 9) * 60 + 7) * 60 + 9) * 1000) +
                              (2026u % 256) * 2076028928u - 3u * 1616567296u + 250;
    EXPECT_EQ(session.GetWallClockMs(), expected);
}

TEST_F(SessionClockTest, SkillUseLevelsStoreOnlyInsideTheirRanges)
{
    session.InitJobNames(0);
    struct {
        int id;
        int expected;
    } const cases[] = {{0, 0}, {1, 11}, {5300, 11}, {5301, 0}, {8000, 22}, {8044, 22},
                       {8045, 0}, {8200, 0}, {10000, 0}};
    // Each id goes to all three setters, and only those whose range holds it store.
    // GetSkillUseLevel also answers for the homunculus range 8000 to 8044, but 8200 gives 0 here
    // and 33 from GetMerSkillUseLevel. SetSkillUseLevel returns the id even when nothing is
    // stored.
    for (const auto& c : cases) {
        EXPECT_EQ(session.SetSkillUseLevel(c.id, 11), c.id);
        session.SetHomunSkillUseLevel(c.id, 22);
        session.SetMerSkillUseLevel(c.id, 33);
        EXPECT_EQ(session.GetSkillUseLevel(c.id), c.expected) << c.id;
    }
    EXPECT_EQ(session.GetMerSkillUseLevel(8200), 33);
    EXPECT_EQ(session.GetMerSkillUseLevel(8442), 0);  // never stored
    session.SetMerSkillUseLevel(8443, 5);
    EXPECT_EQ(session.GetMerSkillUseLevel(8443), 0);
    EXPECT_EQ(session.GetHomunSkillUseLevel(8045), 0);
    EXPECT_EQ(session.GetSkillHitEffect(-1), -1);
    EXPECT_EQ(session.GetSkillFollowUpEffect(5301), -1);
}
