#pragma once
// What the game mode needs of the replay recorder and player: its state,
// the chunks, header steps and packet records of a recording, and the
// packets, speed and chat switch of a playback. The replay manager
// implements it and the client installs it at start.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "shell/neighbour_slot.h"

// What a recording starts with: the time, the player's cell, name and sex,
// the service and server types and the account and character ids.
struct ReplayStartInfo {
    uint32_t time = 0;
    int32_t cellX = 0, cellY = 0;
    std::string playerName;
    int32_t sex = 0;
    int32_t serviceType = 0, serverType = 0;
    int32_t accountId = 0, charId = 0;
};

class IReplayRecorder {
public:
    // Record kinds: a received packet, the per-frame header step and the
    // file header.
    static constexpr int kPacketRecord = '*';
    static constexpr int kHeaderStep = 12, kFileHeader = 11;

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
    // Starts a recording under the name: 1 when it opened.
    virtual int OpenRecording(const ReplayStartInfo& info, const std::string& fileName) = 0;
    virtual void WriteChunk(int n, std::vector<uint8_t> bytes) = 0;
    virtual void WriteHeader(int step) = 0;
    virtual void WritePacket(int length, const uint8_t* bytes, int kind, int extra) = 0;
    // Ends the recording at that time.
    virtual void StopRecording(uint32_t now) = 0;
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
};

// Reached through shell::Need<IReplayRecorder>(); the client installs it at
// start-up.
