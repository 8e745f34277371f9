// The status icons' neighbours in the client: the user's own character's
// health state hides the cool-down clocks, the status ids' timers come from
// the cool-down manager, and without a replay the clock is the system's;
// the cool-down timers run on the replay's play clock while it plays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../../game/game_services_fixture.h"
#include "actors/player.h"
#include "app/adapters/effects/client_status_icon_game.h"
#include "app/adapters/windows/client_cooltimer_clock.h"
#include "platform/core/clock.h"
#include "shell/mode_mgr.h"
#include "shell/pending_routes.h"
#include "replay/replay_recorder.h"
#include "windows/quest/cooltimer.h"
#include "world/world.h"

namespace gametest {
namespace {

class StatusIconGameTest : public GameServicesTest {
protected:
    StatusIconGameTest()
    {
        g_modeMgr.m_curMode = mode.get();
        g_modeMgr.m_curModeType = CModeMgr::kGameMode;
        CCooltimerMgr::CreateInstance();
        shell::Install<ICooltimerClock>(&cooltimerClock);
        SetPendingLog([this](const std::string& line) { log.push_back(line); });
    }
    ~StatusIconGameTest() override
    {
        SetPendingLog(nullptr);
        shell::Install<ICooltimerClock>(nullptr);
        CCooltimerMgr::DestroyInstance();
        g_modeMgr.m_curMode = nullptr;
        g_modeMgr.m_curModeType = 0;
    }

    ClientStatusIconGame statuses;
    ClientStatusClock clock;
    ClientCooltimerClock cooltimerClock;
    std::vector<std::string> log;
};

TEST_F(StatusIconGameTest, TheOwnCharactersHealthStateHidesTheClocks)
{
    CPlayer own;
    CPlayer* player = &own;
    mode->World()->m_player = player;
    player->m_healthState = 0x01;
    EXPECT_FALSE(statuses.AreCooltimersHidden());
    player->m_healthState = 0x11;
    EXPECT_TRUE(statuses.AreCooltimersHidden());
    g_modeMgr.m_curModeType = 0;  // no game mode: nothing hides them
    EXPECT_FALSE(statuses.AreCooltimersHidden());
    mode->World()->m_player = nullptr;
}

TEST_F(StatusIconGameTest, IconNamesAreTheSessionsByGroup)
{
    EXPECT_EQ(statuses.StatusIconName(762, 0), "effect\\SWORDCLAN.TGA");
    EXPECT_EQ(statuses.StatusIconName(762, 1), "");
    EXPECT_EQ(statuses.StatusIconName(9999, 2), "");
}

TEST_F(StatusIconGameTest, TheStatusTimersAreTheCooltimerManagers)
{
    CCooltimerMgr& timers = *CCooltimerMgr::GetInstance();
    EXPECT_FALSE(statuses.HasCooltimer(46));
    statuses.DrawCooltimer(46, 10, 10);  // no timer: nothing happens
    timers.SetTimer(46, 600'000, cooltimerClock.NowMs(), 0);
    EXPECT_TRUE(statuses.HasCooltimer(46));
    EXPECT_FALSE(statuses.HasCooltimer(47));
    statuses.DrawCooltimer(46, 70, 30);
    const CCooltimer& timer = *timers.FindTimer(46);
    EXPECT_EQ(timer.m_slotX, 70);
    EXPECT_EQ(timer.m_slotY, 30);
    EXPECT_EQ(timer.m_vertexCount, 3);  // drawn: the sweep has just begun
    statuses.FlushCooltimers(true);
    statuses.FlushCooltimers(false);
    EXPECT_EQ(timers.EffectQueueSize(), 0u);
    EXPECT_TRUE(log.empty());  // nothing stands in
}

// Paused, the play clock stands still and so does the sweep; sped up, it
// runs ahead of the system's.
TEST_F(StatusIconGameTest, DuringPlaybackTheCooltimersRunOnThePlayClock)
{
    CReplayMgr& replay = CReplayMgr::Instance();
    const bool wasPlaying = g_replayPlaying;
    const int32_t playClock = replay.m_playClock;
    g_replayPlaying = true;
    for (const int32_t play : {5'000, 5'000, 905'000}) {
        replay.m_playClock = play;
        EXPECT_EQ(cooltimerClock.NowMs(), uint32_t(play));
    }
    g_replayPlaying = false;
    const uint32_t before = platform::SystemClock().NowMs();
    EXPECT_LE(cooltimerClock.NowMs() - before, 1000u);
    g_replayPlaying = wasPlaying;
    replay.m_playClock = playClock;
}

TEST_F(StatusIconGameTest, WithoutAReplayTheClockIsTheSystems)
{
    EXPECT_FALSE(clock.IsReplayPlaying());
    const uint32_t before = platform::SystemClock().NowMs();
    const uint32_t now = clock.NowMs();
    EXPECT_LE(now - before, 1000u);
}

} // namespace
} // namespace gametest
