/*
 * Holds a replay in memory: WritePacket appends records, and ReadPacket walks them from a play
 * position that only moves forward until it is rewound or cleared. Chunks are kept by number, a
 * later write replacing an earlier one. Header steps and record bytes are bounded, and what
 * exceeds the limit is dropped silently.
 */
#include "replay/replay_mgr_placeholder.h"

#include <algorithm>
#include <iterator>
#include <cstring>

CReplayMgr& CReplayMgr::Instance() {
    static CReplayMgr instance;
    return instance;
}

std::vector<uint8_t> CReplayMgr::ReadChunk(int n) const {
    const auto it = m_chunks.find(n);
    return it == m_chunks.end() ? std::vector<uint8_t>() : it->second;
}

int CReplayMgr::OpenRecording(const ReplayStartInfo& info, const std::string& fileName) {
    m_startInfo = info;
    m_fileName = fileName;
    if (m_openResult != 1) Reached();
    return m_openResult;
}

void CReplayMgr::WriteHeader(int step) {
    if (m_headerSteps.size() < kKeptHeaderSteps) m_headerSteps.push_back(step);
}

void CReplayMgr::WritePacket(int length, const uint8_t* bytes, int kind, int extra) {
    if (length < 0 || (!bytes && length > 0)) return;
    // A record that would pass the 1 MiB total is dropped whole; a smaller one after it may still
    // fit.
    if (m_recordBytes + size_t(length) > kKeptRecordBytes) return;
    m_recordBytes += size_t(length);
    m_records.push_back({kind, extra, std::vector<uint8_t>(bytes, bytes + length)});
}

void CReplayMgr::StopRecording(uint32_t now) {
    SetState(1);
    m_endTime = now;
}

bool CReplayMgr::ReadPacket(uint8_t* buffer, size_t size, int& length) {
    while (m_playPosition < m_records.size()) {
        const ReplayRecord& record = m_records[m_playPosition++];
        // The position has already moved on, so a record passed over here is not offered again
        // before a rewind.
        if (record.kind != kPacketRecord || record.bytes.size() < 2 || record.bytes.size() > size) continue;
        std::memcpy(buffer, record.bytes.data(), record.bytes.size());
        length = int(record.bytes.size());
        return true;
    }
    return false;
}

namespace {
// The playback speeds in order, and each one's delay factor.
constexpr float kSpeeds[] = {0.25f, 0.5f, 1.0f, 2.0f, 4.0f};
constexpr float kDelayFactors[] = {1.4f, 1.2f, 1.0f, 0.8f, 0.6f};
constexpr int kSpeedCount = int(std::size(kSpeeds));

int SpeedIndex(float speed) {
    // Exact comparison works because the table's speeds are powers of two, which a float holds
    // exactly. A speed such as 1.5 gives -1, and the callers then leave it alone.
    for (int i = 0; i < kSpeedCount; ++i)
        if (kSpeeds[i] == speed) return i;
    return -1;
}
}  // namespace

void CReplayMgr::SpeedUp() {
    const int i = SpeedIndex(m_speed);
    // At 4.0 the index is 4, and min(5, 4) keeps it there.
    if (i >= 0) m_speed = kSpeeds[std::min(i + 1, kSpeedCount - 1)];
}

void CReplayMgr::SpeedDown() {
    const int i = SpeedIndex(m_speed);
    if (i >= 0) m_speed = kSpeeds[std::max(i - 1, 0)];
}

float CReplayMgr::GetDelayFactor() const {
    const int i = SpeedIndex(m_speed);
    return i >= 0 ? kDelayFactors[i] : 1.0f;
}

void CReplayMgr::ResetFrameCounters() {
    // A map change in the middle of a recording or playback carries its frame count on.
    if (m_state != kRecordingMapChange && m_state != kPlayingMapChange) m_frameCount = 0;
    ResetPlayClockUnlessMapChange();
}

void CReplayMgr::Clear() {
    SetState(kIdle);
    m_playClock = 0;
    m_startInfo = ReplayStartInfo{};
    m_fileName.clear();
    // Back to refusing: a caller that wants recordings to open must set 1 again after a clear.
    m_openResult = 0;
    m_recordBytes = 0;
    m_endTime = m_pausedMs = 0;
    m_frameCount = 0;
    m_headerSteps.clear();
    m_records.clear();
    m_playPosition = 0;
    m_chunks.clear();
    m_speed = 1.0f;
    m_chatShown = true;
}
