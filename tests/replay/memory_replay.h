/*
 * Lets a test drive code that records or plays replays and then read the public fields to see what
 * arrived. Packets go from WritePacket into m_records, and ReadPacket walks that same vector by
 * m_playPosition without looking at the play clock; Rewind starts the walk again. State changes
 * pass through CReplayState, while chunks, header steps, pauses and clock starts are simply stored
 * or counted. Instance is shared by the whole process, so what one test leaves in it is seen by
 * the next until Clear runs.
 */
#pragma once
// A replay recorder for tests of the game mode and its neighbours: the
// chunks, header steps and packet records it is given are kept in memory
// in order, up to a fixed size, over the real state and playback flag;
// playback hands out every packet record it holds at once. Opening a
// recording answers `m_openResult`.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "replay/replay_player.h"
#include "replay/replay_recorder.h"
#include "replay/replay_state.h"

struct ReplayRecord {
    int kind = 0;
    int extra = 0;
    std::vector<uint8_t> bytes;
};

class MemoryReplay final : public IReplayRecorder, public CReplayState {
public:
    static MemoryReplay& Instance() {
        static MemoryReplay instance;
        return instance;
    }
    // The base name is needed: an unqualified call would call this override again without end.
    void SetState(int state) override { CReplayState::SetState(state); }
    int GetState() const override { return static_cast<int>(m_state); }
    bool IsPlaying() const override { return g_replayPlaying; }
    int32_t GetPlayTime() const override { return m_playClock; }
    std::vector<uint8_t> ReadChunk(int n) const override {
        // find rather than operator[], which would add an empty chunk for each number asked about.
        const auto it = m_chunks.find(n);
        return it == m_chunks.end() ? std::vector<uint8_t>() : it->second;
    }
    // Name and start info are kept even when the answer is a refusal. The answer starts at 0; the
    // recorder tests take 1 for an opened recording, so a test that wants one sets m_openResult
    // first.
    int OpenRecording(const ReplayStartInfo& info, const std::string& fileName) override {
        m_startInfo = info;
        m_fileName = fileName;
        return m_openResult;
    }
    void WriteChunk(int n, std::vector<uint8_t> bytes) override { m_chunks[n] = std::move(bytes); }
    void WriteHeader(int step) override {
        if (m_headerSteps.size() < kKeptHeaderSteps) m_headerSteps.push_back(step);
    }
    void WritePacket(int length, const uint8_t* bytes, int kind, int extra) override {
        // A null pointer is allowed with length 0 and makes an empty record. The sign is checked
        // before the casts to size_t below.
        if (length < 0 || (!bytes && length > 0)) return;
        // A record that does not fit is dropped whole, but a smaller one may still fit later: 262
        // packets of 4000 bytes make 1048000 of 1048576, leaving room for 576.
        if (m_recordBytes + size_t(length) > kKeptRecordBytes) return;
        m_recordBytes += size_t(length);
        m_records.push_back({kind, extra, std::vector<uint8_t>(bytes, bytes + length)});
    }
    bool StopRecording(uint32_t now) override {
        SetState(kIdle);
        m_endTime = now;
        return m_saved;
    }
    std::string RecordingPath() const override { return m_fileName; }
    bool TakeWriteFailure() override { return std::exchange(m_writeFailure, false); }
    bool ReadPacket(uint8_t* buffer, size_t size, int& length) override {
        while (m_playPosition < m_records.size()) {
            // The position moves on before the checks, so a record passed over is not met again
            // until Rewind. Passed over are other kinds, records under two bytes and those larger
            // than the buffer.
            const ReplayRecord& record = m_records[m_playPosition++];
            if ((record.kind != kPacketRecord && record.kind != kImmediateRecord) || record.bytes.size() < 2 ||
                record.bytes.size() > size)
                continue;
            std::memcpy(buffer, record.bytes.data(), record.bytes.size());
            length = int(record.bytes.size());
            return true;
        }
        return false;
    }
    void Rewind() override { m_playPosition = 0; }
    void SpeedUp() override { m_speed = replay_speed::Up(m_speed); }
    void SpeedDown() override { m_speed = replay_speed::Down(m_speed); }
    float GetDelayFactor() const override { return replay_speed::DelayFactor(m_speed); }
    void ResetFrameCounters() override {
        if (m_state != kRecordingMapChange && m_state != kPlayingMapChange) m_frameCount = 0;
        ResetPlayClockUnlessMapChange();
    }
    void AddPausedTime(uint32_t ms) override { m_pausedMs += ms; }
    void StartClock() override { ++m_clockStarts; }
    int StepFrame() override {
        ++m_frameCount;
        // Playback never ends by itself here: the recorder tests take 0 from StepFrame as the end.
        return 1;
    }
    void SetSpeed(float speed) override { m_speed = speed; }
    float GetSpeed() const { return m_speed; }
    bool IsChatWindowShown() const override { return m_chatShown; }

    // The assignment replaces the members without a state change, so SetState follows to make one.
    void Clear() { *this = MemoryReplay(); SetState(kIdle); }

    float m_speed = 1.0f;
    bool m_chatShown = true;
    ReplayStartInfo m_startInfo;
    std::string m_fileName;
    int m_openResult = 0;
    bool m_saved = true, m_writeFailure = false;
    static constexpr size_t kKeptHeaderSteps = 1024, kKeptRecordBytes = 1 << 20;
    size_t m_recordBytes = 0;
    uint32_t m_endTime = 0;
    uint32_t m_pausedMs = 0;
    int m_frameCount = 0, m_clockStarts = 0;
    std::vector<int> m_headerSteps;
    std::vector<ReplayRecord> m_records;
    size_t m_playPosition = 0;
    std::map<int, std::vector<uint8_t>> m_chunks;
};
