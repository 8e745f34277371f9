/*
 * Plays no sound but writes each request into public records. Play2d goes through Play3d, so both
 * share one data check and one play count. A stream's record is shared by the device's list and
 * the NullStream given to the client, so it can still be read after the client drops the stream.
 */
#include "platform/audio/null_audio.h"

namespace platform {

namespace {

bool Playable(const PcmView& pcm) {
    return pcm.data && pcm.bytes > 0 && pcm.rate > 0 && (pcm.channels == 1 || pcm.channels == 2) &&
           (pcm.bits == 8 || pcm.bits == 16);
}

class NullStream final : public AudioStream {
public:
    explicit NullStream(std::shared_ptr<NullAudioDevice::Stream> s) : m_s(std::move(s)) {}
    // Only the flag changes; the record and its PCM source stay in the device's list.
    ~NullStream() override { m_s->open = false; }
    void SetGain(float gain) override { m_s->gain = gain; }
    void SetPaused(bool paused) override { m_s->paused = paused; }
    bool IsDone() override { return m_s->done; }

private:
    std::shared_ptr<NullAudioDevice::Stream> m_s;
};

} // namespace

NullAudioDevice::NullAudioDevice(int maxChannels, std::vector<std::string> providers)
    : m_maxChannels(maxChannels), m_providers(std::move(providers)) {}

int NullAudioDevice::CreateChannel() {
    // With a maximum of 2, the calls return 0, 1 and then -1.
    if (static_cast<int>(channels.size()) >= m_maxChannels) return -1;
    channels.emplace_back();
    return static_cast<int>(channels.size()) - 1;
}

bool NullAudioDevice::IsChannelDone(int channel) { return !channels.at(size_t(channel)).playing; }

bool NullAudioDevice::Play2d(int channel, const PcmView& pcm, float gain) {
    Placement3d here;
    here.gain = gain;
    if (!Play3d(channel, pcm, here)) return false;
    // Play3d has just marked the channel as placed. A refused sound returns earlier and leaves the
    // whole record as it was.
    channels[size_t(channel)].placed = false;
    return true;
}

bool NullAudioDevice::Play3d(int channel, const PcmView& pcm, const Placement3d& where) {
    Channel& c = channels.at(size_t(channel));
    if (!Playable(pcm)) return false;
    c.playing = true;
    c.placed = true;
    c.gain = where.gain;
    c.where = where;
    // Copies the view, not the samples; the data pointer still refers to the caller's memory.
    c.pcm = pcm;
    ++c.plays;
    return true;
}

void NullAudioDevice::StopChannel(int channel) { channels.at(size_t(channel)).playing = false; }

void NullAudioDevice::SetListenerOrientation(float atX, float atY, float atZ, float upX, float upY, float upZ) {
    listenerAt[0] = atX;
    listenerAt[1] = atY;
    listenerAt[2] = atZ;
    listenerUp[0] = upX;
    listenerUp[1] = upY;
    listenerUp[2] = upZ;
}

std::unique_ptr<AudioStream> NullAudioDevice::OpenStream(std::unique_ptr<PcmSource> source, float gain) {
    if (!source) return nullptr;
    auto s = std::make_shared<Stream>();
    s->gain = gain;
    s->source = std::move(source);
    streams.push_back(s);
    return std::make_unique<NullStream>(s);
}

void NullAudioDevice::Finish() {
    for (Channel& c : channels) c.playing = false;
}

} // namespace platform
