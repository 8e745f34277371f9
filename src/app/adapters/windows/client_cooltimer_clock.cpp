/*
 * Chooses the time source afresh on each call, so readings switch clocks as soon as a replay
 * starts or ends.
 */
#include "app/adapters/windows/client_cooltimer_clock.h"

#include "platform/core/clock.h"
#include "replay/replay_recorder.h"

uint32_t ClientCooltimerClock::NowMs() {
    const CReplayMgr& replay = CReplayMgr::Instance();
    return replay.IsPlaying() ? uint32_t(replay.GetPlayTime()) : platform::SystemClock().NowMs();
}
