// The replay walks' shared steps (replay_steps.h).
#include "replay_steps.h"

#include <string>
#include <utility>

#include "app/adapters/login/client_login_client.h"
#include "game/game_mode.h"
#include "game/mode_messages.h"
#include "local_world_steps.h"
#include "loopback_run.h"
#include "replay/replay_recorder.h"
#include "session/session.h"
#include "shell/globals.h"
#include "shell/mode_mgr.h"
#include "world/world.h"

namespace replay_steps {

// True means only that play was asked for: the walks ignore the result and wait in their own
// checks for what playback shows.
bool StartPlayback(const std::filesystem::path& file) {
    constexpr int kLoaded = 6;
    CGameMode* game = world_steps::Game();
    if (!game) return false;
    CReplayMgr& replay = CReplayMgr::Instance();
    // OpenForPlayback answers with the reason for a refusal, so an empty string is success. A
    // refused file returns here, before the session or the game mode is touched.
    if (!replay.OpenForPlayback(file.string()).empty()) return false;
    replay.SetState(kLoaded);
    // The character as the log-in restores it (the recorded name, then its
    // chunk), then the game mode's start restores the rest: the bag of the
    // character this client entered with is replaced.
    g_session.SetPlayerName(replay.Header().playerName);
    ClientLoginClient().RestoreReplaySnapshot();
    game->RestoreStatusTimerChunk();
    game->RestorePlaybackChunks();
    game->SendMsg(mode_msg::kPlayPlayback);
    return true;
}

WalkStep EnteredTheQuietMap() {
    return {"entered the quiet map", nullptr,
            [] {
                // Polled from the log-in on, so the game mode, its world and the player are each
                // tested before use.
                CGameMode* game = world_steps::Game();
                return game && game->World() && game->World()->m_player && std::string(g_session.m_curMap) == "tarnwick01";
            },
            nullptr, 20000};
}

void WalkAsWenlow(LoopbackRun& run, std::vector<WalkStep> steps, uint32_t giveUpAfterMs) {
    // Both flags must be reset before RunClient, or a second client in the same process would find
    // the loop already ended.
    g_modeMgr.m_isLooping = 1;
    g_isQuitRequested = 0;
    LoginWalkPlan plan;
    plan.account = "wenlow", plan.password = "harbourfog", plan.pin = "2468", plan.fixedStepsBeforeClose = 10;
    plan.giveUpAfterMs = giveUpAfterMs;
    plan.steps = std::move(steps);
    // Counted from the plan, since `steps` was moved from on the line above.
    const size_t count = plan.steps.size();
    const int code = run.RunClient(plan);
    ExpectWalkedWhole(run, count, code);
}

// A refused file gives an empty list, just as a file without records does.
std::vector<FileRecord> ReadRecords(const std::filesystem::path& path) {
    std::vector<FileRecord> records;
    replay_file::ReplayFile file;
    if (!file.Open(path.string()).empty()) return records;
    for (int64_t at = file.PacketStart(); at < file.PacketEnd();) {
        FileRecord record;
        record.at = at;
        if (!file.ReadRecordHead(at, record.head)) break;
        // Sized first, because the payload is written straight through data().
        record.payload.resize(record.head.length);
        if (!file.ReadRecordPayload(at, record.head, record.payload.data())) break;
        // With a 10-byte head, a record at 1000 with 6 payload bytes puts the next at 1016.
        at += int64_t(replay_file::kRecordHead) + record.head.length;
        records.push_back(std::move(record));
    }
    return records;
}

} // namespace replay_steps
