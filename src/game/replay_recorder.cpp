/*
 * Keeps the one replay recorder that callers share, which must be installed before the first
 * fetch.
 */
#include "game/replay_recorder.h"

#include <cstdio>
#include <cstdlib>

namespace game {

namespace {
IReplayRecorder* g_replayRecorder = nullptr;
} // namespace

IReplayRecorder& ReplayRecorder()
{
    if (!g_replayRecorder) {
        std::fputs("the game mode reached the replay recorder before one was installed\n", stderr);
        std::abort();
    }
    return *g_replayRecorder;
}

// The recorder is not owned or deleted here; after null, the next fetch aborts.
void SetReplayRecorder(IReplayRecorder* recorder) { g_replayRecorder = recorder; }

} // namespace game
