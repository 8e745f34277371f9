#include "replay/replay_mgr_placeholder.h"

#include <algorithm>
#include <cstring>

CReplayMgr& CReplayMgr::Instance() {
    static CReplayMgr instance;
    return instance;
}

void CReplayMgr::SetState(int state) {
    if (state == 4 || state < 1 || state > 8) state = 1;
    if (state == 5) state = 6;
    m_state = state;
}

void CReplayMgr::RecordEditTexts(UIWindow*) {}

std::vector<uint8_t> CReplayMgr::ReadChunk(int n) const {
    const auto it = m_chunks.find(n);
    return it == m_chunks.end() ? std::vector<uint8_t>() : it->second;
}

int CReplayMgr::OpenRecording(const ReplayStartInfo& info, const std::string& fileName) {
    m_startInfo = info;
    m_fileName = fileName;
    return m_openResult;
}

void CReplayMgr::WritePacket(int length, const uint8_t* bytes, int kind, int extra) {
    if (length < 0 || (!bytes && length > 0)) return;
    m_records.push_back({kind, extra, std::vector<uint8_t>(bytes, bytes + length)});
}

void CReplayMgr::StopRecording(uint32_t now) {
    SetState(1);
    m_endTime = now;
}

bool CReplayMgr::ReadPacket(uint8_t* buffer, size_t size, int& length) {
    while (m_playPosition < m_records.size()) {
        const ReplayRecord& record = m_records[m_playPosition++];
        if (record.kind != kPacketRecord || record.bytes.size() < 2 || record.bytes.size() > size) continue;
        std::memcpy(buffer, record.bytes.data(), record.bytes.size());
        length = int(record.bytes.size());
        return true;
    }
    return false;
}

void CReplayMgr::Step(int delta) {
    const long position = long(m_playPosition) + delta;
    m_playPosition = size_t(std::clamp(position, 0L, long(m_records.size())));
}

void CReplayMgr::ResetFrameCounters() {
    if (m_state != 3 && m_state != 8) m_frameCount = 0;
}

void CReplayMgr::Clear() {
    m_state = 1;
    m_startInfo = ReplayStartInfo{};
    m_fileName.clear();
    m_openResult = 1;
    m_endTime = m_pausedMs = 0;
    m_frameCount = 0;
    m_headerSteps.clear();
    m_records.clear();
    m_playPosition = 0;
    m_chunks.clear();
    m_speed = 1.0f;
    m_chatShown = true;
}
