// The game mode's side of the replay: mode messages 271 to 278 (recording,
// pausing, stepping and leaving playback), the snapshot chunks restored on
// entering a map in playback, and the packets a played replay feeds.
#include <algorithm>
#include <cstring>
#include <list>
#include <vector>

#include "game/game_mode.h"
#include "game/route_finder.h"
#include "net/qvn_connection.h"
#include "platform/core/clock.h"
#include "replay/replay_recorder.h"
#include "session/session.h"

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
constexpr int kMemorialWindow = 137;

bool IsSessionChunk(int chunk) { return CSession::IsReplaySessionChunk(chunk); }

// A skill list as the zone server sends it: u16 id, u16 length, then 37
// bytes per skill (u16 id, u32 type, i16 level, i16 spell points, i16
// range, 24 name bytes holding at most 23 of the name and always a zero,
// u8 upgradable).
std::vector<uint8_t> SkillListPacket(uint16_t id, const std::list<SKILL_INFO>& skills) {
    constexpr size_t kHeader = 4, kEntry = 37, kNameBytes = 24;
    std::vector<uint8_t> packet(kHeader + kEntry * skills.size(), 0);
    const auto put = [&packet](size_t at, uint32_t value, int width) {
        for (int i = 0; i < width; ++i) packet[at + size_t(i)] = uint8_t(value >> (8 * i));
    };
    put(0, id, 2);
    put(2, uint32_t(packet.size()), 2);
    size_t at = kHeader;
    for (const SKILL_INFO& skill : skills) {
        put(at, uint32_t(skill.m_skillId), 2);
        put(at + 2, uint32_t(skill.m_type), 4);
        put(at + 6, uint32_t(skill.m_level), 2);
        put(at + 8, uint32_t(skill.m_spCost), 2);
        put(at + 10, uint32_t(skill.m_attackRange), 2);
        if (skill.m_name) std::memcpy(&packet[at + 12], skill.m_name, strnlen(skill.m_name, kNameBytes - 1));
        packet[at + 36] = skill.m_upgradable ? 1 : 0;
        at += kEntry;
    }
    return packet;
}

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
    ReplayStartInfo info;
    info.time = m_clock.NowMs();
    info.cellX = g_session.m_playerX;
    info.cellY = g_session.m_playerY;
    info.dir = g_session.m_playerDir;
    info.mapName.assign(g_session.m_curMap, strnlen(g_session.m_curMap, sizeof g_session.m_curMap));
    info.mapType = g_session.m_mapType;
    info.playerName = g_session.GetPlayerName();
    info.sex = g_session.GetSex();
    info.serviceType = m_client.ServiceType();
    info.serverType = m_support.ServerType();
    info.accountId = g_session.m_aid;
    info.charId = g_session.m_gid;
    const int opened = replay.OpenRecording(info, m_support.ProposeReplayFileName());
    if (opened != 1) {
        replay.SetState(kReplayIdle);
        if (opened == kOpenRefused) m_windows.MessageBox(m_client.MsgStr(kTextCannotRecord), game::kBoxOk);
        return;
    }
    m_windows.AddChatLine(m_client.MsgStr(kTextRecording), kReplayColour);
    replay.SetState(kReplayRecording);
    for (int chunk : kRecordingChunks) replay.WriteChunk(chunk, BuildReplayChunk(chunk));
    replay.WriteHeader(IReplayRecorder::kFileHeader);
    RecordSkillLists();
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

// The map type first (0x01D6), so that playback applies it again, then the
// three skill lists.
void CGameMode::RecordSkillLists() {
    struct SkillList {
        uint16_t packetId;
        const std::list<SKILL_INFO>& skills;
    };
    const SkillList lists[] = {{0x010F, g_session.m_skillList},
                               {0x0235, g_session.m_homunSkillList},
                               {0x029D, g_session.m_merSkillList}};
    IReplayRecorder& replay = shell::Need<IReplayRecorder>();
    const uint8_t mapType[4] = {0xD6, 0x01, uint8_t(g_session.m_mapType), uint8_t(g_session.m_mapType >> 8)};
    replay.WritePacket(int(sizeof mapType), mapType, IReplayRecorder::kImmediateRecord, 0);
    for (const SkillList& list : lists) {
        const std::vector<uint8_t> packet = SkillListPacket(list.packetId, list.skills);
        replay.WritePacket(int(packet.size()), packet.data(), IReplayRecorder::kImmediateRecord, 0);
    }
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
            m_windows.OpenWindow(kMemorialWindow);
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

// Every packet record of the replay, through the same handlers as live
// packets. An id without a handler is skipped; the connection is not
// touched.
void CGameMode::PlayReplayPackets() {
    m_replayPacket.assign(kPacketBufferSize, 0);
    int length = 0;
    IReplayRecorder& replay = shell::Need<IReplayRecorder>();
    while (replay.ReadPacket(m_replayPacket.data(), m_replayPacket.size(), length))
        m_pump.Dispatch(m_replayPacket.data(), length);
}
