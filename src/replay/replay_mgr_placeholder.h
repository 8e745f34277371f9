#pragma once
// Placeholder for the replay recorder and player until it is built: a
// bounded set of records in memory over the real state (replay_state.h).
// Recording writes no file, so opening a recording is refused (and logged
// once as not built yet). The chunks, header steps and packet records it is
// given are kept in order up to a fixed size; playback reads the packet
// records it holds, all due at once, from a position that rewinds and steps.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "replay/replay_recorder.h"
#include "replay/replay_state.h"
#include "shell/stand_in.h"

// One record of the replay: a received packet (kind '*'), a client event
// (kind 42) or another record kind, with its bytes.
struct ReplayRecord {
    int kind = 0;
    int extra = 0;
    std::vector<uint8_t> bytes;
};

class CReplayMgr final : public IReplayRecorder, public CReplayState, public StandIn {
public:
    CReplayMgr() : StandIn("replay files (recording refused)") {}
    static CReplayMgr& Instance();
    // The state and the playback flag (CReplayState::SetState).
    void SetState(int state) override { CReplayState::SetState(state); }
    int GetState() const override { return static_cast<int>(m_state); }
    bool IsPlaying() const override { return g_replayPlaying; }
    // The current play time, in milliseconds of the replay's clock, which
    // stands in for the system time while a replay plays.
    int32_t GetPlayTime() const override { return m_playClock; }
    // Chunk n as it was written; empty when absent.
    std::vector<uint8_t> ReadChunk(int n) const override;

    // --- Recording and playback records ---
    // Starts a recording under the name: 1 when it opened. PLACEHOLDER: no
    // file can be written, so the answer is `m_openResult`, a refusal (0)
    // unless a test of the recording's steps sets 1.
    int OpenRecording(const ReplayStartInfo& info, const std::string& fileName) override;
    void WriteChunk(int n, std::vector<uint8_t> bytes) override { m_chunks[n] = std::move(bytes); }
    // The file header (kind 11) once, the per-frame step (12) every frame.
    void WriteHeader(int step) override;
    void WritePacket(int length, const uint8_t* bytes, int kind, int extra) override;
    // Ends the recording: state 1 and the end time stamped.
    void StopRecording(uint32_t now) override;
    // Playback: the next packet record's bytes and length; false when none
    // is left or it does not fit the buffer (it is then passed over).
    bool ReadPacket(uint8_t* buffer, size_t size, int& length) override;
    // Back to the first packet record. There is no seeking: playback can
    // only change its speed.
    void Rewind() override { m_playPosition = 0; }
    // The speed one step up (to 4 at most) or down (to 0.25 at least); any
    // other speed is left alone. The delay factor is what actors multiply
    // their motion times by at the current speed.
    void SpeedUp() override;
    void SpeedDown() override;
    float GetDelayFactor() const override;
    // Zeroes the frame counters and the play clock unless a map change is
    // under way (3 or 8): the game mode calls it at every start.
    void ResetFrameCounters() override;
    // Playback resumed after a pause of that many milliseconds.
    void AddPausedTime(uint32_t ms) override { m_pausedMs += ms; }
    // Forgets every record, chunk and count (a new run).
    void Clear();

    // PLACEHOLDER: the playback speed (1.0 is recorded time) and whether the
    // chat window was shown when the recording started; no file carries
    // them yet, so they stay as set.
    void SetSpeed(float speed) override { m_speed = speed; }
    float GetSpeed() const { return m_speed; }
    bool IsChatWindowShown() const override { return m_chatShown; }
    float m_speed = 1.0f;
    bool m_chatShown = true;

    ReplayStartInfo m_startInfo;
    std::string m_fileName;
    int m_openResult = 0;
    // What is kept: header steps, and the bytes of the packet records.
    static constexpr size_t kKeptHeaderSteps = 1024, kKeptRecordBytes = 1 << 20;
    size_t m_recordBytes = 0;
    uint32_t m_endTime = 0;
    uint32_t m_pausedMs = 0;
    int m_frameCount = 0;
    std::vector<int> m_headerSteps;
    std::vector<ReplayRecord> m_records;

private:
    size_t m_playPosition = 0;
    std::map<int, std::vector<uint8_t>> m_chunks;
};
