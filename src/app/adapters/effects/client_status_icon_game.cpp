/*
 * Answers the status icons' questions from the client's singletons and globals, keeping no state
 * of its own. The clock reads the system time and the replay manager, while the icon half reads
 * the status list, the session, the cool-down timers and the user's character. Sources reached by
 * pointer are looked up again on every call, and a missing one gives an empty list, false or no
 * action.
 */
#include "app/adapters/effects/client_status_icon_game.h"
#include "game/running_game_mode.h"

#include "actors/player.h"
#include "app/static_objects.h"
#include "game/game_mode.h"
#include "platform/core/clock.h"
#include "replay/replay_recorder.h"
#include "session/session.h"
#include "shell/mode_mgr.h"
#include "windows/quest/cooltimer.h"
#include "world/world.h"

namespace {
// The health-state bit of the user's own character under which the status
// icons show no cool-down clocks.
constexpr uint32_t kClocksHiddenState = 0x10;
} // namespace

bool ClientStatusClock::IsReplayPlaying() { return CReplayMgr::Instance().IsPlaying(); }

uint32_t ClientStatusClock::NowMs() { return platform::SystemClock().NowMs(); }

int32_t ClientStatusClock::ReplayPlayTimeMs() { return CReplayMgr::Instance().GetPlayTime(); }

std::vector<ActiveStatus> ClientStatusIconGame::ActiveStatuses()
{
    CStaticObjects* statics = CStaticObjects::Instance();
    return statics ? statics->ActiveStatuses().Records() : std::vector<ActiveStatus>{};
}

std::string ClientStatusIconGame::StatusIconName(int statusId, int group)
{
    return g_session.GetStatusIconFileName(statusId, group);
}

bool ClientStatusIconGame::HasCooltimer(int statusId)
{
    CCooltimerMgr* timers = CCooltimerMgr::GetInstance();
    return timers && timers->FindTimer(statusId);
}

void ClientStatusIconGame::DrawCooltimer(int statusId, int x, int y)
{
    CCooltimerMgr* timers = CCooltimerMgr::GetInstance();
    CCooltimer* timer = timers ? timers->FindTimer(statusId) : nullptr;
    // A status without a timer draws nothing, so the caller need not ask HasCooltimer first.
    if (!timer) return;
    // DrawTimer takes no position, so it has to be stored in the timer before the draw.
    timers->SetTimerPos(*timer, x, y);
    timers->DrawTimer(*timer);
}

void ClientStatusIconGame::FlushCooltimers(bool discard)
{
    CCooltimerMgr* timers = CCooltimerMgr::GetInstance();
    if (!timers) return;
    if (discard)
        timers->ClearEffectQueue();
    else
        timers->FlushEffectQueue();
}

bool ClientStatusIconGame::AreCooltimersHidden()
{
    auto* game = RunningGameMode();
    // A null link anywhere in this chain, such as outside the game mode, leaves the clocks shown.
    CWorld* world = game ? game->World() : nullptr;
    const CPlayer* player = world ? world->m_player : nullptr;
    // Just this one bit decides: a health state of 0x30 hides the clocks, 0x20 does not.
    return player && (player->m_healthState & kClocksHiddenState);
}
