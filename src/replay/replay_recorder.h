#pragma once
// What the game mode needs of the replay recorder and player: its state,
// the chunks, header steps and packet records of a recording, and the
// packets, speed and chat switch of a playback; and the one replay
// manager that implements it, which the client installs at start.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/clock.h"
#include "replay/replay_file.h"
#include "replay/replay_state.h"
#include "shell/neighbour_slot.h"

// What a recording starts with: the time, the player's cell, direction,
// name and sex, the map's name and type, the service and server types and
// the account and character ids.
struct ReplayStartInfo {
    uint32_t time = 0;
    int32_t cellX = 0, cellY = 0, dir = 0;
    std::string playerName;
    std::string mapName;
    int32_t mapType = 0;
    int32_t sex = 0;
    int32_t serviceType = 0, serverType = 0;
    int32_t accountId = 0, charId = 0;
};

class IReplayRecorder {
public:
    // Record kinds: a received packet stamped with its time, a record played
    // at once (before the first stamped one), the per-frame header step and
    // the file header.
    static constexpr int kPacketRecord = '*', kImmediateRecord = ')';
    static constexpr int kHeaderStep = 12, kFileHeader = 11, kClosingHeader = 13;
    // The pseudo-packet of the client's own events, which no packet table
    // knows: the recorder writes it and the player hands it on.
    static constexpr int kEventPacket = 0x08AE;

    virtual ~IReplayRecorder() = default;
    // States 1..8; states 6..8 mean a replay is being played.
    virtual void SetState(int state) = 0;
    virtual int GetState() const = 0;
    virtual bool IsPlaying() const = 0;
    // The replay's clock in milliseconds, which stands in for the system
    // time while a replay plays.
    virtual int32_t GetPlayTime() const = 0;
    // Whether the chat window was shown when the recording started.
    virtual bool IsChatWindowShown() const = 0;

    // --- Recording ---
    // Starts a recording under the name: 1 when it opened, 0 when it could
    // not be created, -2 when no name was given (the name asked for is
    // taken).
    virtual int OpenRecording(const ReplayStartInfo& info, const std::string& fileName) = 0;
    virtual void WriteChunk(int n, std::vector<uint8_t> bytes) = 0;
    virtual void WriteHeader(int step) = 0;
    virtual void WritePacket(int length, const uint8_t* bytes, int kind, int extra) = 0;
    // Ends the recording at that time: true when the file was saved whole.
    virtual bool StopRecording(uint32_t now) = 0;
    // Where the last recording was (or is being) saved.
    virtual std::string RecordingPath() const = 0;
    // True once after a write failed: the recording was stopped and its
    // file dropped.
    virtual bool TakeWriteFailure() = 0;
    // Zeroes the frame counters unless a recording is about to start or
    // playback is paused.
    virtual void ResetFrameCounters() = 0;

    // --- Playback ---
    // Chunk n as it was written; empty when absent.
    virtual std::vector<uint8_t> ReadChunk(int n) const = 0;
    // The next packet record's bytes and length; false when none is left.
    virtual bool ReadPacket(uint8_t* buffer, size_t size, int& length) = 0;
    // Back to the first packet record.
    virtual void Rewind() = 0;
    virtual void SpeedUp() = 0;
    virtual void SpeedDown() = 0;
    virtual void SetSpeed(float speed) = 0;
    // What actors multiply their motion times by at the current speed.
    virtual float GetDelayFactor() const = 0;
    // Playback resumed after a pause of that many milliseconds.
    virtual void AddPausedTime(uint32_t ms) = 0;
    // The clock starts now (the first play after a start).
    virtual void StartClock() = 0;
    // Once per frame, after the packets: counts the frame and, while a
    // replay plays, moves the play clock; 0 when it reached the end of the
    // recording (the replay then stands loaded, its clock stopped).
    virtual int StepFrame() = 0;
};

// Reached through shell::Need<IReplayRecorder>(); the client installs it at
// start-up.

// The one recorder and player of replay files. While recording it writes
// the snapshot chunks, the header and every packet with its time; while
// playing it stands in for the server connection, handing out the
// recorded packets as the play clock reaches them.
class CReplayMgr final : public IReplayRecorder, public CReplayState {
public:
    // How the client's packet length table knows an id: (1, length) for a
    // fixed id, (0, least length) for a variable one, (-1, _) for an
    // unknown one.
    using PacketShape = std::function<std::pair<int, int>(int id)>;
    using Log = std::function<void(const std::string& line)>;

    CReplayMgr();
    ~CReplayMgr() override;
    static CReplayMgr& Instance();

    // --- Neighbours (the client installs them at start) ---
    void SetClock(platform::IClock& clock) { m_clock = &clock; }
    void SetPacketShape(PacketShape shape) { m_shape = std::move(shape); }
    void SetLog(Log log) { m_log = std::move(log); }

    // --- IReplayRecorder ---
    void SetState(int state) override { CReplayState::SetState(state); }
    int GetState() const override { return int(m_state); }
    bool IsPlaying() const override { return g_replayPlaying; }
    int32_t GetPlayTime() const override { return m_playClock; }
    // The recording's time at this point of playback: while the packet
    // record ReadPacket last gave is handled, the time it was recorded at
    // (an immediate record's, the play clock); otherwise the play clock as
    // the pump last read every record due by it. (The clock moves on before
    // the world's step and the next frame's records: hits due meanwhile wait
    // for the records recorded before them.)
    int32_t GetRecordTime() const { return m_handlingRecord ? m_recordTime : m_playedClock; }
    bool IsChatWindowShown() const override { return m_header.options[kChatOption] != 0; }
    int OpenRecording(const ReplayStartInfo& info, const std::string& fileName) override;
    void WriteChunk(int n, std::vector<uint8_t> bytes) override;
    void WriteHeader(int step) override;
    void WritePacket(int length, const uint8_t* bytes, int kind, int extra) override;
    bool StopRecording(uint32_t now) override;
    std::string RecordingPath() const override { return m_path; }
    bool TakeWriteFailure() override { return std::exchange(m_writeFailure, false); }
    void ResetFrameCounters() override;
    std::vector<uint8_t> ReadChunk(int n) const override;
    bool ReadPacket(uint8_t* buffer, size_t size, int& length) override;
    void Rewind() override;
    void SpeedUp() override;
    void SpeedDown() override;
    void SetSpeed(float speed) override { m_speed = speed; }
    float GetDelayFactor() const override;
    void AddPausedTime(uint32_t ms) override { m_startTime += ms; }
    void StartClock() override;
    int StepFrame() override;

    // --- The file ---
    // Opens a replay for playback: empty on success, else why it was
    // refused (logged too).
    std::string OpenForPlayback(const std::string& path);
    const ReplayHeader& Header() const { return m_header; }
    // Closes the file (a recording's header written last).
    void CloseFile();
    // The first option bytes, set by the recording window.
    void SetOptions(const uint8_t* bytes, size_t count);
    float GetSpeed() const { return m_speed; }
    // Whether a received packet of the id goes into a recording.
    bool IsRecordedPacket(int id) const;
    // The play time as hours (bits 0-15), minutes (16-23) and seconds (24-31).
    uint32_t PackedPlayTime() const;
    // When the recording (or the play clock) started, in clock milliseconds.
    uint32_t StartTime() const { return m_startTime; }

    // Option byte `index` of the recording (0..29; false outside).
    bool Option(int index) const {
        return index >= 0 && index < int(ReplayHeader::kOptionCount) && m_header.options[index] != 0;
    }
    static constexpr int kBasicInfoOption = 0, kEquipOption = 1, kItemOption = 2, kSkillOption = 3,
                         kPartyOption = 5, kChatOption = 6, kShortcutOption = 7;
    // Frames between two header checkpoints of a recording.
    static constexpr int kCheckpointFrames = 1200;

private:
    // The next record due, or false (ReadPacket notes the clock then).
    bool ReadNextRecord(uint8_t* buffer, size_t size, int& length);
    void FailRecording(const char* what);
    void ReportOnce(int key, const std::string& line);
    uint32_t Now() const { return m_clock->NowMs(); }

    platform::IClock* m_clock;
    PacketShape m_shape;
    Log m_log;
    mutable replay_file::ReplayFile m_file;
    ReplayHeader m_header;
    std::string m_path, m_tempPath;
    uint32_t m_startTime = 0, m_lastTick = 0;
    int32_t m_startFrame = 0, m_frameCount = 0;
    float m_speed = 1.0f;
    int64_t m_readOffset = 0;
    int32_t m_recordCount = 0;
    int32_t m_recordTime = 0, m_playedClock = 0;
    bool m_handlingRecord = false;
    int m_checkpointCalls = 0;
    bool m_writeFailure = false;
    std::array<bool, 8> m_reported{};
};
