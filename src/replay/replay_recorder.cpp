// The replay manager's recording side: a new file under a temporary name,
// the snapshot chunks and header list, every packet with its time, header
// checkpoints while the recording runs, and the file put in place whole
// when the recording stops.
#include "replay/replay_recorder.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include "platform/core/fs.h"
#include "platform/core/log.h"

namespace {

// Left out of the recording when the chat option byte is zero; see IsRecordedPacket.
constexpr int kChatPackets[] = {0x008D, 0x008E, 0x0097, 0x0109, 0x017F, 0x02DC};
constexpr const char kTempSuffix[] = ".part";

// A map change counts as recording, so packets that arrive during it are still written.
bool Recording(uint32_t state) {
    return state == CReplayState::kRecording || state == CReplayState::kRecordingMapChange;
}

// "Replay\name.qrf" as the game names it, in the platform's form.
std::string PlatformPath(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

} // namespace

CReplayMgr::CReplayMgr() : m_clock(&platform::SystemClock()) {}

// A recording still running is finished and put in place here, not thrown away.
CReplayMgr::~CReplayMgr() { CloseFile(); }

CReplayMgr& CReplayMgr::Instance() {
    static CReplayMgr instance;
    return instance;
}

// A key within m_reported is told once until the flags are cleared, as OpenForPlayback does; a key
// outside it, such as -1, is told every time.
void CReplayMgr::ReportOnce(int key, const std::string& line) {
    if (key >= 0 && size_t(key) < m_reported.size()) {
        if (m_reported[size_t(key)]) return;
        m_reported[size_t(key)] = true;
    }
    if (m_log) m_log(line);
    else platform::LogLine(line);
}

// Fewer bytes than the header holds leave the remaining options as they were.
void CReplayMgr::SetOptions(const uint8_t* bytes, size_t count) {
    if (bytes) std::memcpy(m_header.options, bytes, std::min(count, sizeof m_header.options));
}

bool CReplayMgr::IsRecordedPacket(int id) const {
    // Accepted before the length table is asked, since the client's own events have no row there
    // and would be refused.
    if (id == kEventPacket) return true;
    if (m_shape && m_shape(id).first < 0) return false;
    if (std::find(std::begin(kChatPackets), std::end(kChatPackets), id) != std::end(kChatPackets))
        return m_header.options[kChatOption] != 0;
    return true;
}

int CReplayMgr::OpenRecording(const ReplayStartInfo& info, const std::string& fileName) {
    // Must come before the header is reset: a recording still running is stopped here, and its
    // closing header is written from m_header.
    CloseFile();
    if (fileName.empty()) return -2;
    uint8_t options[ReplayHeader::kOptionCount];
    // The options are set ahead of the recording, so they are carried over the reset of the
    // header.
    std::memcpy(options, m_header.options, sizeof options);
    m_header = ReplayHeader();
    std::memcpy(m_header.options, options, sizeof options);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    m_header.dateWord = replay_file::PackDateWord(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    m_header.timeWord = replay_file::PackTimeWord(local.tm_hour, local.tm_min, local.tm_sec);
    // At most 63 bytes of the 64, and 19 of the map's 20, so a zero from the fresh header ends
    // each string even within its record.
    std::memcpy(m_header.playerName, info.playerName.data(), std::min(info.playerName.size(), ReplayHeader::kNameField - 1));
    std::memcpy(m_header.mapName, info.mapName.data(), std::min(info.mapName.size(), ReplayHeader::kMapField - 1));
    m_header.mapType = info.mapType;
    m_header.cellX = info.cellX, m_header.cellY = info.cellY, m_header.dir = info.dir;
    m_header.serviceType = info.serviceType, m_header.serverType = info.serverType, m_header.sex = info.sex;
    m_path = PlatformPath(fileName);
    m_tempPath = m_path + kTempSuffix;
    m_recordCount = 0;
    m_checkpointCalls = 0;
    m_writeFailure = false;
    if (!m_file.Create(m_tempPath, m_header.dateWord, m_header.timeWord)) {
        ReportOnce(-1, "replay: cannot create " + m_tempPath);
        return 0;
    }
    // The state is not changed here: until it is set to a recording state, WriteChunk and
    // WritePacket do nothing.
    return 1;
}

// Closes the file before removing it, then goes idle so that later write calls return at their
// first check. The flag lets StopRecording see that a failure inside WriteHeader was already
// reported.
void CReplayMgr::FailRecording(const char* what) {
    ReportOnce(-1, std::string("replay: recording stopped: ") + what + " failed for " + m_tempPath);
    m_file.Close();
    platform::RemoveFile(m_tempPath);
    SetState(kIdle);
    m_writeFailure = true;
}

void CReplayMgr::WriteChunk(int n, std::vector<uint8_t> bytes) {
    if (!Recording(m_state) || !m_file.IsOpen() || bytes.empty()) return;  // an empty list is not written
    if (!m_file.AppendChunk(n, std::move(bytes))) FailRecording("writing a snapshot chunk");
}

void CReplayMgr::WriteHeader(int step) {
    // The closing step is let through because StopRecording has gone idle by the time it asks for
    // it.
    if (!Recording(m_state) && step != kClosingHeader) return;
    if (!m_file.IsOpen()) return;
    m_header.recordTotal = m_recordCount;
    m_header.dataEnd = int32_t(m_file.WriteOffset());
    m_header.magic = m_header.magicCopy = kReplayClosedMagic;
    switch (step) {
    case kFileHeader:
        // The list goes at the write offset, so the data end is past it;
        // the packet records start right after, and the table is written
        // now so that a recording never checkpointed still opens.
        m_header.dataEnd += int32_t(ReplayHeader::kListSize);
        if (!m_file.AppendChunk(replay_file::kHeaderChunk, BuildHeaderRecords(m_header)) ||
            !m_file.WriteIdentification(m_header)) {
            FailRecording("writing the header");
            return;
        }
        m_file.MarkPacketStart();
        if (!m_file.RewriteHeader(m_header, true)) FailRecording("writing the chunk table");
        return;
    case kHeaderStep:
        // Called every frame, but only the call that brings the count to kCheckpointFrames writes;
        // the count then starts again.
        if (++m_checkpointCalls != kCheckpointFrames) return;
        // Only the copy in the list is marked open. If the recording breaks off after this,
        // ParseHeaderRecords finds the mark and refuses the file as never closed; the next call of
        // this method sets the copy back to closed above.
        m_header.magicCopy = kReplayOpenMagic;
        if (!m_file.RewriteHeader(m_header, true)) FailRecording("a header checkpoint");
        m_checkpointCalls = 0;
        return;
    case kClosingHeader:
        if (!m_file.RewriteHeader(m_header, true)) FailRecording("the closing header");
        return;
    default: return;
    }
}

void CReplayMgr::WritePacket(int length, const uint8_t* bytes, int kind, int) {
    // Two bytes are needed for the packet id, and the record head stores the length in 16 bits.
    if (!Recording(m_state) || !m_file.IsOpen() || !bytes || length < 2 || length > 0xFFFF) return;
    if (kind != kPacketRecord && kind != kImmediateRecord) return;
    // The id is the first two bytes, low byte first: 8D 00 is 0x008D, a chat packet.
    if (!IsRecordedPacket(bytes[0] | bytes[1] << 8)) return;
    replay_file::RecordHead head;
    head.length = uint16_t(length);
    // An immediate record keeps the frame and time a new RecordHead starts with; other records are
    // stamped relative to the start of the recording.
    if (kind == kPacketRecord) {
        head.frame = m_frameCount - m_startFrame;
        head.timeMs = int32_t(Now() - m_startTime);
    }
    if (!m_file.AppendRecord(head, bytes)) {
        FailRecording("writing a packet record");
        return;
    }
    // Counted only once the append succeeded, since this becomes the header's record total, which
    // playback reads up to.
    ++m_recordCount;
}

// The time passed in is ignored: the length is taken from the same clock as the record times, so
// the two agree.
bool CReplayMgr::StopRecording(uint32_t) {
    if (!Recording(m_state) || !m_file.IsOpen()) return false;
    SetState(kIdle);
    // Set before the closing header, which is what carries it into the file.
    m_header.playTimeMs = int32_t(Now() - m_startTime);
    WriteHeader(kClosingHeader);
    // After a failed header the file is already closed and removed, so Close is not tried again.
    if (m_writeFailure || !m_file.Close()) {
        if (!m_writeFailure) FailRecording("closing the file");
        m_writeFailure = false;  // told here, not again
        return false;
    }
    // The final name is touched only here, once the file is complete and closed, so a recording
    // that fails earlier leaves a file of that name as it was.
    if (!platform::RenamePath(m_tempPath, m_path)) {
        ReportOnce(-1, "replay: cannot put " + m_tempPath + " in place of " + m_path);
        platform::RemoveFile(m_tempPath);
        return false;
    }
    return true;
}

void CReplayMgr::CloseFile() {
    // StopRecording closes the file itself whether it succeeds or fails, so nothing is left to do
    // after it.
    if (Recording(m_state) && m_file.IsOpen()) {
        StopRecording(0);
        return;
    }
    m_file.Close();
}
