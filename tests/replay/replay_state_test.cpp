// The replay recorder and player's state and the playback flag it drives.
#include <gtest/gtest.h>

#include "replay/replay_recorder.h"
#include "replay/replay_state.h"

namespace {

struct StateRow {
    bool flagBefore;
    int request;
    uint32_t stored;
    bool flagAfter;
};

TEST(ReplayState, EachRequestStoresItsStateAndSetsTheFlag) {
    const StateRow rows[] = {
        {true, 1, 1, false},  {true, 2, 2, false},  {true, 3, 3, false},
        {false, 6, 6, true},  {false, 7, 7, true},  {false, 8, 8, true},
        // 4 and 5 are requests: they store 1 and 6 and leave the flag alone.
        {true, 4, 1, true},   {false, 4, 1, false}, {false, 5, 6, false}, {true, 5, 6, true},
        // Anything else stores 1, the flag as it was.
        {true, 9, 1, true},   {false, 0, 1, false}, {true, -3, 1, true},
    };
    for (const StateRow& row : rows) {
        CReplayState state;
        state.m_state = 7;
        g_replayPlaying = row.flagBefore;
        state.SetState(row.request);
        EXPECT_EQ(state.m_state, row.stored) << "request " << row.request;
        EXPECT_EQ(g_replayPlaying, row.flagAfter) << "request " << row.request;
    }
    g_replayPlaying = false;
}

TEST(ReplayState, TheManagerAnswersWithTheOneFlag) {
    CReplayMgr replay;
    EXPECT_EQ(replay.GetState(), 1);
    replay.SetState(7);
    EXPECT_TRUE(replay.IsPlaying());
    replay.SetState(4);  // ends the replay's state but not the flag
    EXPECT_EQ(replay.GetState(), 1);
    EXPECT_TRUE(replay.IsPlaying());
    g_replayPlaying = false;
    EXPECT_FALSE(replay.IsPlaying());
}

TEST(ReplayState, TheClockRestartsAtAGameModeStartOutsideAMapChange) {
    CReplayMgr replay;
    replay.SetState(8);
    replay.m_playClock = 4200;
    replay.ResetFrameCounters();
    EXPECT_EQ(replay.GetPlayTime(), 4200);
    replay.SetState(7);
    replay.ResetFrameCounters();
    EXPECT_EQ(replay.GetPlayTime(), 0);
    replay.SetState(1);
}

} // namespace
