#include "game/game_mode.h"

#include <cstdio>

#include "game/packet_groups.h"
#include "net/qvn_connection.h"
#include "platform/core/clock.h"
#include "replay/replay_recorder.h"
#include "session/session.h"
#include "ui/manager/window_id.h"

// Whole hours of play last announced; never reset, so a new game mode does
// not repeat an hour.
int32_t g_lastPlayHourNotice = 0;

namespace {

constexpr uint32_t kHourMs = 3600000;
constexpr int kUiReplayRefresh = 60, kUiRecordTime = 116;
constexpr int kReplayPlaying = 7, kReplayRecording = 2;

// Read by their table length and dropped.
constexpr uint16_t kDropped[] = {0x0075, 0x0076, 0x0077, 0x007A, 0x0083, 0x0084, 0x0098, 0x0164, 0x0187, 0x01CC,
                                 0x01E0, 0x0227, 0x0283, 0x0851, 0x0853, 0x0855, 0x090D, 0x09B7, 0x09B9, 0x09CC,
                                 0x09CF, 0x0A00, 0x0A09, 0x0A0A, 0x0A0B, 0x0A0C, 0x0A0D, 0x0A0F, 0x0A10, 0x0A11,
                                 // Listed among the zone server's packets with no body to work: read by
                                 // their length and let go.
                                 0x0133, 0x01A3,
                                 // Small notices that carry nothing the client shows or keeps.
                                 0x096B, 0x09FD, 0x09FE, 0x09FF};

} // namespace

// The pump's list of ids not built yet, and the replay's view of the packets.
void CGameMode::ConnectPump() {
    m_pump.SetPending(&m_pendingPackets);
    // While recording, every received packet goes to the replay before its handler runs.
    m_pump.SetRecorder([this](const uint8_t* p, int n) {
        if (m_recordsPackets) shell::Need<IReplayRecorder>().WritePacket(n, p, IReplayRecorder::kPacketRecord, 0);
    });
}

// Only ids with a handler are registered; the pump skips the others, and
// those of the pending list are logged as not built yet.
void CGameMode::RegisterHandlers() {
    for (uint16_t id : kDropped) m_pump.On(id, [](const uint8_t*, int) {});
    game::RegisterPacketGroups(m_pump, m_packets);  // the groups of packets/
}

// Every whole packet waiting, in arrival order. A live connection is polled
// first (a failure reports the loss and the pump goes on); a server that
// still owes its 4-byte greeting gets this frame to send it.
void CGameMode::PumpPackets() {
    IReplayRecorder& replay = shell::Need<IReplayRecorder>();
    const bool playback = replay.IsPlaying();
    if (!playback) {
        ShowPlayTimeNotice(m_clock.NowMs());
        if (!m_connection.Poll()) SendMsg(kMsgLostConnection);
        if (g_session.m_isGreetingPending == 1) {
            uint8_t accountId[4];
            if (m_connection.ReadBytes(accountId, 4, true) == 4) g_session.m_isGreetingPending = 0;
            return;
        }
    }
    // The replay windows' displays, and the recorder's step in every frame.
    const int state = replay.GetState();
    if (state == kReplayPlaying) {
        m_windows.SendWindowMsg(window_ids::kReplayControlWnd, kUiReplayRefresh);
    } else if (state == kReplayRecording) {
        replay.WriteHeader(IReplayRecorder::kHeaderStep);
        m_windows.SendWindowMsg(window_ids::kReplayRecControlWnd, kUiRecordTime);
    }
    if (playback) return PlayReplayPackets();
    m_recordsPackets = state == kReplayRecording;
    // An id the length table does not know broke the stream: the connection
    // closed and the player is told.
    if (m_pump.DispatchWaiting() && !m_connection.Poll()) SendMsg(kMsgLostConnection);
    ReportReplayWriteFailure();  // a checkpoint or a record that could not be written
}

void CGameMode::ShowPlayTimeNotice(uint32_t now) {
    const uint32_t hours = (now - g_session.m_accountAcceptedTime) / kHourMs;
    if (int32_t(hours) <= 0 || int32_t(hours) == g_lastPlayHourNotice) return;
    g_lastPlayHourNotice = int32_t(hours);
    m_noticeBalloonTime = now;
    char line[100] = {};
    std::snprintf(line, sizeof line, "%d 시간이 경과했습니다.", int(hours));
    m_windows.ShowPlayTimeNotice(line, "과도한 게임이용은 정상적인 일상생활에 지장을 줄 수 있습니다.");
}
