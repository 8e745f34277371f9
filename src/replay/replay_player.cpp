// The replay manager's playback side: a file opened and checked, its chunks
// read back, and its packet records handed out as the play clock reaches
// them, at the chosen speed.
#include "replay/replay_player.h"

#include <algorithm>
#include <iterator>

#include "replay/replay_recorder.h"

namespace replay_speed {

namespace {

struct Row {
    float speed;
    float delayFactor;
};
constexpr Row kRows[] = {{0.25f, 1.4f}, {0.5f, 1.2f}, {1.0f, 1.0f}, {2.0f, 0.8f},
                         {4.0f, 0.6f},  {8.0f, 0.4f}, {16.0f, 0.2f}};
// The buttons step within the first five.
constexpr int kSteppedRows = 5;

int Find(float speed) {
    for (int i = 0; i < int(std::size(kRows)); ++i)
        if (kRows[i].speed == speed) return i;
    return -1;
}

} // namespace

float Up(float speed) {
    const int i = Find(speed);
    return i >= 0 && i < kSteppedRows ? kRows[i + 1 < kSteppedRows ? i + 1 : i].speed : speed;
}

float Down(float speed) {
    const int i = Find(speed);
    return i >= 0 && i < kSteppedRows ? kRows[i > 0 ? i - 1 : 0].speed : speed;
}

int Index(float speed) { return Find(speed) + 1; }

float TimeScale(float speed) { return Find(speed) >= 0 ? 1.0f / speed : 1.0f; }

float DelayFactor(float speed) {
    const int i = Find(speed);
    return i >= 0 ? kRows[i].delayFactor : 1.0f;
}

} // namespace replay_speed

namespace {

enum ReportKey { kShortRecord, kUnknownId, kWrongLength, kCutShort, kTooLarge };
// The client's own events (window commands, drops, texts...) have no row
// in the server's length table: their length word follows the kind.
constexpr int kClientEventId = 0x08AE;
constexpr size_t kClientEventHead = 6;

} // namespace

void CReplayMgr::SpeedUp() { m_speed = replay_speed::Up(m_speed); }
void CReplayMgr::SpeedDown() { m_speed = replay_speed::Down(m_speed); }
float CReplayMgr::GetDelayFactor() const { return replay_speed::DelayFactor(m_speed); }

std::string CReplayMgr::OpenForPlayback(const std::string& path) {
    CloseFile();
    std::string reason = m_file.Open(path);
    if (!reason.empty()) {
        m_header = ReplayHeader();
        ReportOnce(-1, "replay: " + path + " refused: " + reason);
        return reason;
    }
    m_header = m_file.Header();
    m_path = path;
    m_reported = {};
    Rewind();
    return {};
}

std::vector<uint8_t> CReplayMgr::ReadChunk(int n) const { return m_file.ReadChunk(n); }

void CReplayMgr::Rewind() {
    m_recordCount = 0;
    m_handlingRecord = false;
    m_playedClock = m_playClock;
    m_readOffset = m_file.IsOpen() ? m_file.PacketStart() : 0;
}

void CReplayMgr::ResetFrameCounters() {
    if (m_state == kRecordingMapChange || m_state == kPlayingMapChange) return;
    // A recording just started keeps the records it opened with.
    if (m_state != kRecording) m_recordCount = 0;
    m_frameCount = 0;
    ResetPlayClockUnlessMapChange();
}

void CReplayMgr::StartClock() {
    if (m_state == kRecordingMapChange || m_state == kPlayingMapChange) return;
    m_startFrame = m_frameCount;
    m_startTime = m_lastTick = Now();
}

int CReplayMgr::StepFrame() {
    if (!g_replayPlaying) {
        ++m_frameCount;
        return 1;
    }
    const uint32_t now = Now();
    if (m_state != kLoaded) {
        ++m_frameCount;
        // The clock stops a frame after it reached the end, so that the
        // pump has played the records due by then (the last frame's records
        // were lost otherwise, more of them the faster the speed).
        if (m_playClock >= m_header.playTimeMs) {
            m_playClock = m_header.playTimeMs;
            SetState(kLoaded);
            m_lastTick = now;
            return 0;
        }
        const double advance = double(m_speed) * double(now - m_lastTick);
        m_playClock = int32_t(std::min<double>(double(m_playClock) + advance, double(m_header.playTimeMs)));
    }
    m_lastTick = now;
    return 1;
}

uint32_t CReplayMgr::PackedPlayTime() const {
    const uint32_t s = uint32_t(m_header.playTimeMs > 0 ? m_header.playTimeMs : 0) / 1000;
    return (s / 3600 & 0xFFFFu) | (s / 60 % 60) << 16 | (s % 60) << 24;
}

// Records whose time the clock has reached, in file order; an immediate
// record (time 0) as soon as those before it are played. A record that is
// not a whole packet of its id is passed over; one cut short by the end of
// the records ends the playback.
bool CReplayMgr::ReadPacket(uint8_t* buffer, size_t size, int& length) {
    if (ReadNextRecord(buffer, size, length)) return true;
    m_playedClock = m_playClock;
    return false;
}

bool CReplayMgr::ReadNextRecord(uint8_t* buffer, size_t size, int& length) {
    m_handlingRecord = false;
    if (m_state != kPlaying || !m_file.IsOpen() || !buffer) return false;
    // So that a file of nothing but bad records cannot hold up one frame.
    constexpr int kMostPassedOver = 1000;
    int passedOver = 0;
    while (m_recordCount < m_header.recordTotal && passedOver++ < kMostPassedOver) {
        replay_file::RecordHead head;
        if (!m_file.ReadRecordHead(m_readOffset, head)) {
            ReportOnce(kCutShort, "replay: the packet records end cut short");
            m_recordCount = m_header.recordTotal;
            return false;
        }
        if (head.timeMs > m_playClock) return false;
        const int64_t at = m_readOffset;
        m_readOffset += int64_t(replay_file::kRecordHead) + head.length;
        ++m_recordCount;
        if (head.length < 2) {
            ReportOnce(kShortRecord, "replay: a packet record shorter than its id is passed over");
            continue;
        }
        if (head.length > size) {
            ReportOnce(kTooLarge, "replay: a packet record larger than the packet buffer is passed over");
            continue;
        }
        if (!m_file.ReadRecordPayload(at, head, buffer)) {
            ReportOnce(kCutShort, "replay: the packet records end cut short");
            m_recordCount = m_header.recordTotal;
            return false;
        }
        const int id = buffer[0] | buffer[1] << 8;
        if (id == kClientEventId) {
            const int own = head.length >= kClientEventHead ? buffer[4] | buffer[5] << 8 : -1;
            if (own != head.length) {
                ReportOnce(kWrongLength, "replay: a packet record of the wrong length for its id is passed over");
                continue;
            }
        } else if (m_shape) {
            const auto [kind, expected] = m_shape(id);
            const int own = head.length >= 4 ? buffer[2] | buffer[3] << 8 : -1;
            if (kind < 0) {
                ReportOnce(kUnknownId, "replay: a packet record of an unknown id is passed over");
                continue;
            }
            if ((kind > 0 && head.length != expected) || (kind == 0 && (own != head.length || own < expected))) {
                ReportOnce(kWrongLength, "replay: a packet record of the wrong length for its id is passed over");
                continue;
            }
        }
        length = head.length;
        m_recordTime = head.timeMs > 0 ? head.timeMs : m_playClock;
        m_handlingRecord = true;
        return true;
    }
    return false;
}
