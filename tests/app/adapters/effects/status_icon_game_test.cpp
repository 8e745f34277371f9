// The status icons' neighbours in the client: the user's own character's
// health state hides the cool-down clocks, the cool-down timers (not built
// yet) give none and say so once, and without a replay the clock is the
// system's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../../game/game_services_fixture.h"
#include "actors/player.h"
#include "app/adapters/effects/status_icon_game.h"
#include "platform/core/clock.h"
#include "shell/mode_mgr.h"
#include "shell/pending_routes.h"
#include "windows/quest/quest_window_mgrs_placeholder.h"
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
        SetPendingLog([this](const std::string& line) { log.push_back(line); });
    }
    ~StatusIconGameTest() override
    {
        SetPendingLog(nullptr);
        CCooltimerMgr::DestroyInstance();
        g_modeMgr.m_curMode = nullptr;
        g_modeMgr.m_curModeType = 0;
    }

    ClientStatusIconGame statuses;
    ClientStatusClock clock;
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

TEST_F(StatusIconGameTest, NoCooltimerYetSaidOnce)
{
    EXPECT_FALSE(statuses.HasCooltimer(46));
    EXPECT_FALSE(statuses.HasCooltimer(47));
    statuses.DrawCooltimer(46, 10, 10);
    statuses.FlushCooltimers(false);
    EXPECT_EQ(CCooltimerMgr::GetInstance()->CollectedCount(), 0);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("cool-down timers"), std::string::npos) << log[0];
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
