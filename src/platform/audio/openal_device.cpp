/*
 * Plays sounds and streams through OpenAL, either on the default output or into memory. Each
 * channel owns one source and one buffer, and a play call reloads that buffer before starting the
 * source. Streams sit in a list that is pumped by a feeding thread on a real output, or by Render
 * on a loopback device. The list and the stop flag are guarded by m_mutex; the channels are not,
 * so channel calls need a single caller at a time. Streams must be released before their device.
 */
#include "platform/audio/openal_audio.h"
#include "platform/audio/openal_stream.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

namespace {

// Sources are made up front for the channel pool; this many the client may
// ask for (the settings allow up to 48) with room left for streams.
constexpr ALCint kMonoSources = 96;
constexpr ALCint kStereoSources = 32;

// Returns 0 for a layout with no OpenAL format here, which Load takes as a refusal.
ALenum AlFormat(const PcmView& pcm) {
    if (pcm.bits == 8) return pcm.channels == 1 ? AL_FORMAT_MONO8 : pcm.channels == 2 ? AL_FORMAT_STEREO8 : 0;
    if (pcm.bits == 16) return pcm.channels == 1 ? AL_FORMAT_MONO16 : pcm.channels == 2 ? AL_FORMAT_STEREO16 : 0;
    return 0;
}

class AlDevice final : public LoopbackAudio {
public:
    // The context must already be current, since the body makes OpenAL calls. An output device
    // gets a feeding thread and a null render function; a loopback device gets the reverse.
    AlDevice(ALCdevice* device, ALCcontext* context, bool feedingThread, LPALCRENDERSAMPLESSOFT render)
        : m_device(device), m_context(context), m_render(render) {
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
        alListener3f(AL_POSITION, 0, 0, 0);
        if (feedingThread) m_feeder = std::thread([this] { Feed(); });
    }

    // Order matters: the feeder is joined while the context still exists, then the sources and
    // buffers go, then the context, and the device last.
    ~AlDevice() override {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        if (m_feeder.joinable()) m_feeder.join();
        for (Channel& c : m_channels) {
            alSourceStop(c.source);
            // A buffer still attached to a source cannot be deleted, so it is detached first.
            alSourcei(c.source, AL_BUFFER, 0);
            alDeleteSources(1, &c.source);
            alDeleteBuffers(1, &c.buffer);
        }
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(m_context);
        alcCloseDevice(m_device);
    }

    int CreateChannel() override {
        Channel c;
        // Clears any older error, so that the check below reports on this source alone.
        alGetError();
        alGenSources(1, &c.source);
        if (alGetError() != AL_NO_ERROR) return -1;
        alGenBuffers(1, &c.buffer);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteSources(1, &c.source);
            return -1;
        }
        m_channels.push_back(c);
        return static_cast<int>(m_channels.size()) - 1;
    }

    bool IsChannelDone(int channel) override {
        ALint state = AL_STOPPED;
        alGetSourcei(m_channels.at(size_t(channel)).source, AL_SOURCE_STATE, &state);
        // A source that was never started is in the initial state and so counts as done; a paused
        // one does not.
        return state != AL_PLAYING && state != AL_PAUSED;
    }

    bool Play2d(int channel, const PcmView& pcm, float gain) override {
        const ALuint source = m_channels.at(size_t(channel)).source;
        if (!Load(channel, pcm)) return false;
        // Every setting that Play3d changes and that matters here is set again, because the
        // channel may have played a placed sound before. Position zero relative to the listener
        // and no rolloff leave the gain as the only volume control.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0, 0, 0);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0);
        alSourcef(source, AL_GAIN, gain);
        alSourcePlay(source);
        return true;
    }

    bool Play3d(int channel, const PcmView& pcm, const Placement3d& where) override {
        const ALuint source = m_channels.at(size_t(channel)).source;
        if (!Load(channel, pcm)) return false;
        alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
        alSource3f(source, AL_POSITION, where.x, where.y, where.z);
        // With the clamped inverse distance model and rolloff 1, the volume is minDistance divided
        // by distance. For a minimum of 10 and a maximum of 40, a sound at 20 plays at half
        // volume, and one at 40 or beyond at a quarter.
        alSourcef(source, AL_ROLLOFF_FACTOR, 1);
        alSourcef(source, AL_REFERENCE_DISTANCE, where.minDistance);
        alSourcef(source, AL_MAX_DISTANCE, where.maxDistance);
        alSourcef(source, AL_GAIN, where.gain);
        alSourcePlay(source);
        return true;
    }

    void StopChannel(int channel) override { alSourceStop(m_channels.at(size_t(channel)).source); }

    std::vector<std::string> ProviderNames() override { return {kPositionalProviderName}; }

    void SetListenerOrientation(float atX, float atY, float atZ, float upX, float upY, float upZ) override {
        const ALfloat orientation[6] = {atX, atY, atZ, upX, upY, upZ};
        alListenerfv(AL_ORIENTATION, orientation);
    }

    std::unique_ptr<AudioStream> OpenStream(std::unique_ptr<PcmSource> source, float gain) override;

    void Render(int16_t* stereo, size_t frames) override {
        // Steps of a quarter of a stream buffer: a stream is refilled long
        // before its queue could run dry.
        constexpr size_t kStep = AlStream::kFramesPerBuffer / 4;
        while (frames > 0) {
            PumpStreams();
            const size_t n = frames < kStep ? frames : kStep;
            m_render(m_device, stereo, ALCsizei(n));
            // Stereo output takes two samples per frame.
            stereo += n * 2;
            frames -= n;
        }
    }

    void Forget(AlStream* stream) {
        // Pumping holds the same lock, so this waits for a pass in progress; once it returns, no
        // pass can reach the stream.
        std::lock_guard lock(m_mutex);
        std::erase(m_streams, stream);
    }

private:
    struct Channel {
        ALuint source = 0;
        ALuint buffer = 0;
    };

    // Gives the channel its own buffer holding `pcm`; false when OpenAL
    // refuses the data.
    bool Load(int channel, const PcmView& pcm) {
        Channel& c = m_channels.at(size_t(channel));
        const ALenum format = AlFormat(pcm);
        if (!format || !pcm.data || pcm.rate <= 0) return false;
        const size_t frame = size_t(pcm.channels) * size_t(pcm.bits / 8);
        // Cuts a trailing partial frame. 16-bit stereo has 4 bytes per frame, so 1003 bytes become
        // 1000.
        const size_t bytes = pcm.bytes - pcm.bytes % frame;
        if (bytes == 0) return false;
        // OpenAL refuses new data for a buffer that is attached to a source, so the old sound is
        // stopped and detached first. Data rejected by the checks above leaves the old sound
        // playing; a refusal by OpenAL itself leaves the channel silent.
        alSourceStop(c.source);
        alSourcei(c.source, AL_BUFFER, 0);
        alGetError();
        alBufferData(c.buffer, format, pcm.data, ALsizei(bytes), pcm.rate);
        if (alGetError() != AL_NO_ERROR) return false;
        alSourcei(c.source, AL_BUFFER, ALint(c.buffer));
        return alGetError() == AL_NO_ERROR;
    }

    void PumpStreams() {
        std::lock_guard lock(m_mutex);
        for (AlStream* s : m_streams) s->Pump();
    }

    void Feed() {
        std::unique_lock lock(m_mutex);
        while (!m_stopping) {
            for (AlStream* s : m_streams) s->Pump();
            // The lock is released during the wait, which lets streams be added or removed between
            // passes. The destructor's notify ends the wait early.
            m_wake.wait_for(lock, std::chrono::milliseconds(10));
        }
    }

    ALCdevice* m_device;
    ALCcontext* m_context;
    LPALCRENDERSAMPLESSOFT m_render;
    std::vector<Channel> m_channels;
    std::mutex m_mutex;  // guards the stream list and the stop flag
    std::condition_variable m_wake;
    std::vector<AlStream*> m_streams;
    bool m_stopping = false;
    // Joined in the destructor body, before the members it uses are destroyed.
    std::thread m_feeder;
};

// The device's stream: leaves the device's list before it goes.
class ListedStream final : public AudioStream {
public:
    ListedStream(AlDevice& device, std::unique_ptr<AlStream> stream) : m_device(device), m_stream(std::move(stream)) {}
    // The body runs before m_stream is destroyed, so the feeder loses the pointer while the stream
    // is still whole.
    ~ListedStream() override { m_device.Forget(m_stream.get()); }
    void SetGain(float gain) override { m_stream->SetGain(gain); }
    void SetPaused(bool paused) override { m_stream->SetPaused(paused); }
    bool IsDone() override { return m_stream->IsDone(); }

private:
    // A plain reference, used by the destructor: the device has to outlive this stream.
    AlDevice& m_device;
    std::unique_ptr<AlStream> m_stream;
};

std::unique_ptr<AudioStream> AlDevice::OpenStream(std::unique_ptr<PcmSource> source, float gain) {
    // Start does the first reads from the source without the device lock, so a slow source does
    // not hold up the other streams here.
    std::unique_ptr<AlStream> stream = AlStream::Start(std::move(source), gain);
    if (!stream) return nullptr;
    // Taken before the move below empties the owning pointer.
    AlStream* raw = stream.get();
    auto listed = std::make_unique<ListedStream>(*this, std::move(stream));
    std::lock_guard lock(m_mutex);
    m_streams.push_back(raw);
    return listed;
}

// Makes a context on `device` with `attributes` and makes it current; null
// (device closed, *error set) on failure.
ALCcontext* MakeContext(ALCdevice* device, const ALCint* attributes, std::string* error) {
    ALCcontext* context = alcCreateContext(device, attributes);
    // A context that was created but could not be made current is destroyed before its device is
    // closed.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        if (error) *error = "the sound device refused a playing context";
        return nullptr;
    }
    return context;
}

} // namespace

std::unique_ptr<AudioDevice> OpenAlOpener::OpenAudio(const AudioRequest& request, std::string* error) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        if (error) *error = "no sound output device could be opened";
        return nullptr;
    }
    // Name and value pairs, ended by a zero.
    const ALCint attributes[] = {ALC_FREQUENCY,      request.rate,   ALC_MONO_SOURCES, kMonoSources,
                                 ALC_STEREO_SOURCES, kStereoSources, 0};
    ALCcontext* context = MakeContext(device, attributes, error);
    if (!context) return nullptr;
    return std::make_unique<AlDevice>(device, context, true, nullptr);
}

std::unique_ptr<LoopbackAudio> OpenLoopbackAudio(int rate, std::string* error) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        if (error) *error = "OpenAL has no loopback devices";
        return nullptr;
    }
    // Loopback functions belong to an extension, so they are looked up at run time and either may
    // come back null.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    ALCdevice* device = open ? open(nullptr) : nullptr;
    if (!device || !render) {
        if (device) alcCloseDevice(device);
        if (error) *error = "no loopback device could be opened";
        return nullptr;
    }
    // The sample format asked for here has to match what Render writes: interleaved stereo 16-bit
    // samples.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                                 ALC_FREQUENCY, rate, ALC_HRTF_SOFT, ALC_FALSE, ALC_MONO_SOURCES, kMonoSources,
                                 ALC_STEREO_SOURCES, kStereoSources, 0};
    ALCcontext* context = MakeContext(device, attributes, error);
    if (!context) return nullptr;
    // No feeding thread, so streams advance only with Render and the output does not depend on
    // timing.
    return std::make_unique<AlDevice>(device, context, false, render);
}

} // namespace platform
