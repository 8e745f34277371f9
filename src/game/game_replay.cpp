// The game mode's side of the replay: mode messages 271 to 278 (recording,
// pausing, stepping and leaving playback), the snapshot chunks restored on
// entering a map in playback, and the packets a played replay feeds.
#include <algorithm>
#include <cstring>
#include <list>
#include <vector>

#include "actors/actor_neighbours.h"
#include "actors/game_actor.h"
#include "actors/player.h"
#include "game/game_mode.h"
#include "game/route_finder.h"
#include "net/qvn_connection.h"
#include "platform/core/clock.h"
#include "replay/replay_recorder.h"
#include "session/session.h"
#include "session/session_replay_start.h"
#include "ui/manager/window_id.h"
#include "world/world.h"

namespace {

constexpr int kReplayIdle = 1, kReplayRecording = 2, kReplayLoaded = 6, kReplayRunning = 7;
constexpr int kLoginReplayChoice = 25, kLoginReplayEnd = 26;
constexpr int kOpenRefused = -2;
constexpr int kTextCannotRecord = 1989, kTextRecording = 1990, kTextSaved = 1991, kTextNotSaved = 1992;
constexpr uint32_t kReplayColour = 0x62B0FF;
constexpr size_t kPacketBufferSize = 65536;
constexpr int kActorsChunk = 14, kGroundItemsChunk = 15, kSkillObjectsChunk = 16, kGameModeChunk = 21,
              kActionLockChunk = 22, kRouteFinderChunk = 23;
// The session chunk whose reader opens the memorial dungeon window (137)
// when it was open.
constexpr int kMemorialChunk = 10;

bool IsSessionChunk(int chunk) { return CSession::IsReplaySessionChunk(chunk); }

} // namespace

intptr_t CGameMode::OnReplayMsg(int msg) {
    IReplayRecorder& replay = shell::Need<IReplayRecorder>();
    switch (msg) {
    case kMsgStartRecording: StartReplayRecording(); break;
    case kMsgStopRecording: {
        if (replay.GetState() != kReplayRecording) break;
        // Said only of a file saved whole.
        if (!StopReplayRecording()) {
            m_windows.AddChatLine(m_client.MsgStr(kTextNotSaved), kReplayColour);
            break;
        }
        std::string path = replay.RecordingPath();
        std::replace(path.begin(), path.end(), '/', '\\');
        m_windows.AddChatLine(m_support.CurrentFolder() + "\\" + path + m_client.MsgStr(kTextSaved), kReplayColour);
        break;
    }
    // Play: after a pause the clock takes up where it stood; the first play
    // starts it.
    case kMsgPlayPlayback:
        if (replay.GetState() == kReplayRunning) break;
        if (m_replayPauseTime != 0) replay.AddPausedTime(m_clock.NowMs() - m_replayPauseTime);
        else replay.StartClock();
        m_replayPauseTime = 0;
        replay.SetState(kReplayRunning);
        break;
    case kMsgPausePlayback:
        m_replayPauseTime = m_clock.NowMs();
        replay.SetState(kReplayLoaded);
        break;
    case kMsgLeavePlayback:
    case kMsgEndPlayback:
        replay.SetSpeed(1.0f);
        m_client.SetLoginStartState(msg == kMsgLeavePlayback ? kLoginReplayChoice : kLoginReplayEnd);
        replay.SetState(msg == kMsgLeavePlayback ? kReplayLoaded : kReplayIdle);
        m_client.ChangeMode(0, "login.rsw");
        break;
    // The actors read the new speed's delay factor as they move.
    case kMsgSpeedUp:
    case kMsgSpeedDown: {
        const float previous = replay.GetDelayFactor();  // small services: running motions too
        if (msg == kMsgSpeedUp) replay.SpeedUp();
        else replay.SpeedDown();
        ApplyReplaySpeedToActors(previous);  // small services
        break;
    }
    default: break;
    }
    return 0;
}

// The recorder takes the player's state, opens its file, then the
// snapshots, the header and the skill lists go in before any packet.
void CGameMode::StartReplayRecording() {
    IReplayRecorder& replay = shell::Need<IReplayRecorder>();
    ReplayStartInfo info = session_replay::MakeStartInfo(g_session);
    info.time = m_clock.NowMs();
    info.serviceType = m_client.ServiceType();
    info.serverType = m_support.ServerType();
    const int opened = replay.OpenRecording(info, m_support.ProposeReplayFileName());
    if (opened != 1) {
        replay.SetState(kReplayIdle);
        if (opened == kOpenRefused) m_windows.MessageBox(m_client.MsgStr(kTextCannotRecord), game::kBoxOk);
        return;
    }
    m_windows.AddChatLine(m_client.MsgStr(kTextRecording), kReplayColour);
    replay.SetState(kReplayRecording);
    session_replay::WriteOpening(g_session, replay, [this](int chunk) { return BuildReplayChunk(chunk); });
    replay.ResetFrameCounters();
    replay.StartClock();
    ReportReplayWriteFailure();
}

bool CGameMode::StopReplayRecording() { return shell::Need<IReplayRecorder>().StopRecording(m_clock.NowMs()); }

// A write that failed stopped the recording; the player is told once.
void CGameMode::ReportReplayWriteFailure() {
    if (shell::Need<IReplayRecorder>().TakeWriteFailure())
        m_windows.AddChatLine(m_client.MsgStr(kTextNotSaved), kReplayColour);
}

// The game mode writes and reads chunks 14 to 17, 21 and 22, and takes the
// route finder's 23 from it; its neighbours the others.
std::vector<uint8_t> CGameMode::BuildReplayChunk(int chunk) const {
    switch (chunk) {
    case kActorsChunk: return BuildActorsSnapshot();
    case kGroundItemsChunk: return BuildGroundItemsSnapshot();
    case kSkillObjectsChunk: return BuildSkillObjectsSnapshot();
    case kStatusTimerChunk: return BuildStatusTimersSnapshot();
    case kGameModeChunk: return BuildGameModeSnapshot();
    case kActionLockChunk: return BuildActionLockSnapshot();
    case kRouteFinderChunk: return shell::Need<game::IRouteFinder>().GetSnapshotData();
    default: return IsSessionChunk(chunk) ? g_session.MakeReplayChunk(chunk) : m_support.ReplaySnapshot(chunk);
    }
}

void CGameMode::RestoreReplayChunk(int chunk, const std::vector<uint8_t>& bytes) {
    switch (chunk) {
    case kActorsChunk: RestoreActorsSnapshot(bytes); break;
    case kGroundItemsChunk: RestoreGroundItems(bytes); break;
    case kSkillObjectsChunk: RestoreSkillObjects(bytes); break;
    case kStatusTimerChunk: RestoreStatusTimers(bytes); break;
    case kGameModeChunk: RestoreGameModeSnapshot(bytes); break;
    case kActionLockChunk: RestoreActionLock(bytes); break;
    case kRouteFinderChunk: shell::Need<game::IRouteFinder>().ApplySnapshot(bytes.data(), bytes.size()); break;
    default:
        if (!IsSessionChunk(chunk)) {
            m_support.RestoreReplayChunk(chunk, bytes);
            break;
        }
        if (g_session.LoadReplayChunk(chunk, bytes) != -1 && chunk == kMemorialChunk && g_session.m_memorialOpen == 1)
            m_windows.OpenWindow(window_ids::kMemorialDunWnd);
        break;
    }
}

// --- Entering a map in playback ---
void CGameMode::RestoreStatusTimerChunk() {
    IReplayRecorder& replay = shell::Need<IReplayRecorder>();
    if (replay.GetState() != kReplayLoaded) return;
    const std::vector<uint8_t> bytes = replay.ReadChunk(kStatusTimerChunk);
    if (!bytes.empty()) RestoreReplayChunk(kStatusTimerChunk, bytes);
}

// Playback restarts at recorded speed. Absent chunks restore nothing.
// Playback then starts over from its first packet record.
void CGameMode::RestorePlaybackChunks() {
    IReplayRecorder& replay = shell::Need<IReplayRecorder>();
    if (replay.GetState() != kReplayLoaded) return;
    replay.SetSpeed(1.0f);
    for (int chunk : kPlaybackChunks) {
        const std::vector<uint8_t> bytes = replay.ReadChunk(chunk);
        if (!bytes.empty()) RestoreReplayChunk(chunk, bytes);
    }
    replay.Rewind();
    m_replayPauseTime = 0;
    m_windows.SetChatWindowShown(replay.IsChatWindowShown());
}

namespace {

// The hits due by the hit clock, in the order of their due times across the
// actors (one moment at a time, the earliest first): a frame of a fast play holds several of the recording's
// moments, which the actors' own steps would show in the world's order.
void ShowDueHits(CWorld* world) {
    if (!world) return;
    const uint32_t now = shell::Need<IActorNeighbours>().HitClockMs();
    for (;;) {
        CGameActor* next = nullptr;
        uint32_t nextDue = 0;
        const auto consider = [&](CAbleToMakeEffect* object) {
            auto* actor = dynamic_cast<CGameActor*>(object);
            if (!actor) return;
            for (const DELAYED_ACTOR_MSG& hit : actor->m_delayedMsgs)
                if (hit.m_dueTime <= now && (!next || hit.m_dueTime < nextDue)) next = actor, nextDue = hit.m_dueTime;
        };
        consider(world->m_player);
        for (CAbleToMakeEffect* actor : world->m_actors) consider(actor);
        if (!next) return;
        next->ProcessDelayedMsgsDueBy(nextDue);  // unlists every hit it shows
    }
}

} // namespace

// Every packet record of the replay, through the same handlers as live
// packets. An id without a handler is skipped; the connection is not
// touched. Hits that fell due before a record are shown before it is
// handled, those due by the play clock after the frame's records.
void CGameMode::PlayReplayPackets() {
    m_replayPacket.assign(kPacketBufferSize, 0);
    int length = 0;
    IReplayRecorder& replay = shell::Need<IReplayRecorder>();
    while (replay.ReadPacket(m_replayPacket.data(), m_replayPacket.size(), length)) {
        ShowDueHits(m_world.get());
        m_pump.Dispatch(m_replayPacket.data(), length);
    }
    ShowDueHits(m_world.get());
}
