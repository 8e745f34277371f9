#pragma once
// The sound output as the client sees it: a device with a fixed pool of
// sample channels (each plays one sound from memory, either head-relative or
// placed around the listener) and music streams fed from a PCM source. The
// OpenAL device (openal_audio.h) plays through the machine's output or
// renders into memory for tests; the null device (null_audio.h) plays
// nothing and records what it was asked.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Interleaved PCM: 8-bit unsigned or 16-bit signed little-endian samples,
// one or two channels.
struct PcmView {
    const uint8_t* data = nullptr;
    size_t bytes = 0;
    int rate = 0;
    int channels = 0;
    int bits = 0;
};

// The output the client asks for. The device mixes at `rate`; bits and
// channels are what the settings chose and are kept for the record.
struct AudioRequest {
    int rate = 22050;
    int bits = 16;
    int channels = 2;
};

// A sound placed around the listener: position in the listener's world
// axes, full volume up to `minDistance`, falling beyond it, no further fall
// past `maxDistance`.
struct Placement3d {
    float x = 0, y = 0, z = 0;
    float minDistance = 1;
    float maxDistance = 1;
    float gain = 1;
};

// Where a stream's samples come from: 16-bit signed interleaved frames.
class PcmSource {
public:
    virtual ~PcmSource() = default;
    virtual int Rate() const = 0;
    virtual int Channels() const = 0;  // 1 or 2
    // Fills up to `frames` frames and returns how many; fewer than asked
    // only at the end of the sound (0 once it has ended).
    virtual size_t Read(int16_t* out, size_t frames) = 0;
};

// A playing stream. Gain and pause may be changed from any thread.
class AudioStream {
public:
    virtual ~AudioStream() = default;
    virtual void SetGain(float gain) = 0;
    virtual void SetPaused(bool paused) = 0;
    // The source has ended and everything it gave has been played.
    virtual bool IsDone() = 0;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // One more sample channel; -1 when the device has none left. Channels
    // live as long as the device.
    virtual int CreateChannel() = 0;
    // The channel is not playing (never started, ended or stopped).
    virtual bool IsChannelDone(int channel) = 0;
    // Plays `pcm` on the channel, head-relative at the listener, at `gain`
    // (0..1). False when the device refuses the data; nothing plays then.
    virtual bool Play2d(int channel, const PcmView& pcm, float gain) = 0;
    // Plays `pcm` on the channel placed around the listener.
    virtual bool Play3d(int channel, const PcmView& pcm, const Placement3d& where) = 0;
    virtual void StopChannel(int channel) = 0;

    // The names of the positional providers the device offers.
    virtual std::vector<std::string> ProviderNames() = 0;
    // Where the listener looks and which way is up.
    virtual void SetListenerOrientation(float atX, float atY, float atZ, float upX, float upY, float upZ) = 0;

    // Starts a stream of `source` at `gain`; null when it cannot be played.
    virtual std::unique_ptr<AudioStream> OpenStream(std::unique_ptr<PcmSource> source, float gain) = 0;
};

// Opens the device the client plays through.
class AudioOpener {
public:
    virtual ~AudioOpener() = default;
    // Null (with *error) when no device can be opened.
    virtual std::unique_ptr<AudioDevice> OpenAudio(const AudioRequest& request, std::string* error) = 0;
};

} // namespace platform

namespace platform {
// The one positional provider the client's devices offer.
constexpr const char* kPositionalProviderName = "Quorvane Positional Audio";
} // namespace platform
