#pragma once
// The movie's sound track: decoded samples wait in a queue that the sound
// layer's stream reads from.
#include "platform/audio/audio.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

// Opens a stream on the sound layer; null while sound is off.
class IMovieSound {
public:
    virtual ~IMovieSound() = default;
    virtual std::unique_ptr<platform::AudioStream> OpenMovieStream(std::unique_ptr<platform::PcmSource> source) = 0;
};

// Samples from the decoder (main thread) to the stream (its own thread).
class MovieSampleQueue {
public:
    MovieSampleQueue(int rate, int channels) : m_rate(rate), m_channels(channels) {}
    int Rate() const { return m_rate; }
    int Channels() const { return m_channels; }
    void Push(const int16_t* samples, size_t frames);
    void Clear();
    // No more samples come: once the queue is empty the sound ends.
    void Finish();
    // Fills `frames` frames: queued samples, then silence while more may
    // come. Fewer only after Finish.
    size_t Read(int16_t* out, size_t frames);

private:
    const int m_rate, m_channels;
    std::mutex m_lock;
    std::deque<int16_t> m_samples;
    bool m_finished = false;
};

// The stream's view of a queue it shares with the decoder.
class MovieSampleSource final : public platform::PcmSource {
public:
    explicit MovieSampleSource(std::shared_ptr<MovieSampleQueue> queue) : m_queue(std::move(queue)) {}
    int Rate() const override { return m_queue->Rate(); }
    int Channels() const override { return m_queue->Channels(); }
    size_t Read(int16_t* out, size_t frames) override { return m_queue->Read(out, frames); }

private:
    std::shared_ptr<MovieSampleQueue> m_queue;
};
