#pragma once
// A music stream on an OpenAL source: a queue of a few buffers refilled from
// the PCM source as they play. Pump is called by the device's feeding thread
// (or before each loopback render); the other calls from any thread.
#include "platform/audio/audio.h"

#include <AL/al.h>

#include <memory>
#include <mutex>
#include <vector>

namespace platform {

class AlStream final : public AudioStream {
public:
    static constexpr size_t kFramesPerBuffer = 4096;
    static constexpr int kBuffers = 4;

    // Null when the source's format or the device's sources do not allow it.
    static std::unique_ptr<AlStream> Start(std::unique_ptr<PcmSource> source, float gain);
    ~AlStream() override;

    void SetGain(float gain) override;
    void SetPaused(bool paused) override;
    bool IsDone() override;
    // Refills the buffers that have played; restarts after running dry.
    void Pump();

private:
    AlStream() = default;
    // Fills `buffer` from the source and queues it; false at the end.
    bool Queue(ALuint buffer);

    std::mutex m_mutex;
    std::unique_ptr<PcmSource> m_source;
    ALuint m_al = 0;
    ALuint m_buffers[kBuffers] = {};
    ALenum m_format = 0;
    bool m_ended = false;
    bool m_paused = false;
    std::vector<int16_t> m_scratch;
};

} // namespace platform
