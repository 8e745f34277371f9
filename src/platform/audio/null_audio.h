#pragma once
// A device that plays nothing: every channel and stream keeps what it was
// asked, and a sound stays "playing" until Finish ends it. Tests look at the
// records; a client without sound output could run on it too.
#include "platform/audio/audio.h"

#include <atomic>
#include <memory>
#include <vector>

namespace platform {

class NullAudioDevice final : public AudioDevice {
public:
    struct Channel {
        bool playing = false;
        bool placed = false;  // last play was positional
        float gain = 0;
        Placement3d where;
        PcmView pcm;
        int plays = 0;
    };
    struct Stream {
        std::atomic<float> gain{0};
        std::atomic<bool> paused{false};
        std::atomic<bool> done{false};
        std::atomic<bool> open{true};
        std::unique_ptr<PcmSource> source;
    };

    // `maxChannels` channels can be had; `providers` are the names offered.
    NullAudioDevice(int maxChannels, std::vector<std::string> providers);

    int CreateChannel() override;
    bool IsChannelDone(int channel) override;
    bool Play2d(int channel, const PcmView& pcm, float gain) override;
    bool Play3d(int channel, const PcmView& pcm, const Placement3d& where) override;
    void StopChannel(int channel) override;
    std::vector<std::string> ProviderNames() override { return m_providers; }
    void SetListenerOrientation(float atX, float atY, float atZ, float upX, float upY, float upZ) override;
    std::unique_ptr<AudioStream> OpenStream(std::unique_ptr<PcmSource> source, float gain) override;

    // Ends every sound now playing on a channel.
    void Finish();

    // Data with a sample size other than 8 or 16 bits is refused, as the
    // real device does.
    std::vector<Channel> channels;
    // Every stream opened, oldest first; `open` clears when the client lets
    // go of it.
    std::vector<std::shared_ptr<Stream>> streams;
    float listenerAt[3] = {0, 0, -1};
    float listenerUp[3] = {0, 1, 0};

private:
    int m_maxChannels;
    std::vector<std::string> m_providers;
};

} // namespace platform
