/*
 * Opens the audio device in the format the settings ask for, then plays effects on a pool of
 * channels and music on a separate stream. An effect goes from its name to samples, through the
 * sound mode's distance or placement rule, to the first idle channel. Music goes from a name to a
 * source that the new stream takes over. The registry settings must be read before the manager is
 * made, since its constructor acts on them.
 */
#include "shell/sound/sound_mgr.h"

#include "shell/math/math3d.h"
#include "shell/registry_settings.h"

#include <cmath>
#include <cstdio>
#include <cstring>

CSoundMgr* g_soundMgr = nullptr;

namespace {

constexpr int kMaxProviders = 64;

int ClampVolume(int v) { return v < 0 ? 0 : v > 127 ? 127 : v; }
// Maps 0..127 to 0.0..1.0: volume 100 gives about 0.79.
float Gain(int volume) { return float(ClampVolume(volume)) / 127.0f; }

} // namespace

CSoundMgr::CSoundMgr(platform::AudioOpener& audio, ISoundFiles& files) : m_files(files) {
    m_started = Start(audio);
}

bool CSoundMgr::Start(platform::AudioOpener& audio) {
    // Silence counts as a successful start; m_device stays null, which the playing methods test
    // for.
    if (g_soundMode == 0) return true;
    // Type 0 asks for 48 channels, 1 for 32, and any other value, the default 2 included, for 16.
    m_sampleCount = g_numSampleType == 0 ? 48 : g_numSampleType == 1 ? 32 : 16;
    m_outputChannels = g_soundMode == 1 ? 1 : 2;
    m_outputRate = g_digitalRateType == 0 ? 22050 : g_digitalRateType == 1 ? 11025 : 8000;
    m_outputBits = g_digitalBitsType != 0 ? 8 : 16;
    std::string why;
    m_device = audio.OpenAudio({m_outputRate, m_outputBits, m_outputChannels}, &why);
    if (!m_device) {
        std::fprintf(stderr, "quorvane: sound: %s\n", why.c_str());
        return false;
    }
    m_currentMusic.clear();
    if (g_soundMode == 1) {
        AllocateChannels(m_channels2d);
    } else if (g_soundMode == 2) {
        // Our own provider replaces whatever the settings named. It has no
        // speaker or room types to set.
        std::snprintf(g_providerName, sizeof g_providerName, "%s", platform::kPositionalProviderName);
        std::vector<std::string> providers = m_device->ProviderNames();
        if (providers.size() > size_t(kMaxProviders)) providers.resize(kMaxProviders);
        for (const std::string& name : providers)
            if (name == g_providerName) m_hasProvider = true;
        if (m_hasProvider) AllocateChannels(m_channels3d);
    }
    return true;
}

void CSoundMgr::AllocateChannels(std::vector<int>& channels) {
    for (int i = 0; i < m_sampleCount; ++i) {
        const int channel = m_device->CreateChannel();
        // A smaller or even empty pool does not fail the start.
        if (channel < 0) break;
        channels.push_back(channel);
    }
}

CSoundMgr::~CSoundMgr() {
    // Channels and stream are stopped here while m_device still exists.
    StopAllSamples();
    StopStream();
}

void CSoundMgr::PlayWave(const char* name, float x, float y, float z, int maxDistance, int minDistance,
                         float factor) {
    if (g_soundMode == 0 || !m_effectsOn || !m_device || !name) return;
    // Compared byte for byte, so the name must come in the same code page and letter case.
    if (m_buttonSoundOnly && std::strcmp(name, kButtonSoundName) != 0) return;
    platform::PcmView pcm;
    if (!m_files.EffectPcm(name, pcm)) return;
    if (g_soundMode == 1)
        Play2d(pcm, x, y, z, maxDistance, minDistance, factor);
    else if (g_soundMode == 2)
        Play3d(pcm, x, y, z, maxDistance, minDistance, factor);
}

void CSoundMgr::Play2d(const platform::PcmView& pcm, float x, float y, float z, int maxDistance, int minDistance,
                       float factor) {
    const float flat = std::sqrt(x * x + z * z);
    const float d = std::sqrt(flat * flat + y * y);
    // The limit itself is already silent, and such a sound takes no channel.
    if (d >= float(maxDistance)) return;
    // Falls off as minDistance over distance: volume 100 with minDistance 40 gives 4000 / 80 = 50
    // at distance 80. With minDistance 0 or more, the first case also keeps a distance of 0 out of
    // the division.
    int volume = d <= float(minDistance) ? m_soundVolume : int(float(minDistance * m_soundVolume) / d);
    // A factor above 1 can push this past 127; Gain clamps it.
    volume = int(float(volume) * factor);
    const int channel = FreeChannel(m_channels2d);
    if (channel < 0) return;
    m_device->Play2d(channel, pcm, Gain(volume));
}

void CSoundMgr::Play3d(const platform::PcmView& pcm, float x, float y, float z, int maxDistance, int minDistance,
                       float factor) {
    if (!m_hasProvider) {
        Play2d(pcm, x, y, z, 250, 40, 1.0f);
        return;
    }
    // Distance is not applied here; the device gets both limits in the placement.
    const int volume = int(float(m_3dVolume) * factor);
    const int channel = FreeChannel(m_channels3d);
    if (channel < 0) return;
    platform::Placement3d where;
    where.x = x;
    where.y = y;
    where.z = z;
    where.maxDistance = float(maxDistance);
    where.minDistance = float(minDistance);
    where.gain = Gain(volume);
    m_device->Play3d(channel, pcm, where);
}

int CSoundMgr::FreeChannel(const std::vector<int>& channels) {
    for (int channel : channels)
        if (m_device->IsChannelDone(channel)) return channel;
    return -1;
}

void CSoundMgr::PlayStream(const char* name, int loops) {
    if (g_soundMode == 0 || !m_device) return;
    const std::string music = name ? name : m_defaultMusic;
    // An equal name returns even when that track has ended, so StopStream has to come first to
    // play it again.
    if (music == m_currentMusic) return;
    StopStream();
    // Set after StopStream, which clears it, and before the open, so a name that cannot be opened
    // is remembered as well.
    m_currentMusic = music;
    std::unique_ptr<platform::PcmSource> source = m_files.OpenMusic(music, loops);
    if (!source) return;
    // The file is opened before the lock is taken, so a fade thread does not wait for that.
    std::lock_guard lock(m_streamMutex);
    m_stream = m_device->OpenStream(std::move(source), Gain(m_streamVolume));
}

// --- Opening movie sound ---
std::unique_ptr<platform::AudioStream> CSoundMgr::OpenMovieStream(std::unique_ptr<platform::PcmSource> source) {
    // The caller owns this stream; StopStream and SetStreamVolume do not reach it.
    if (g_soundMode == 0 || !m_device) return nullptr;
    return m_device->OpenStream(std::move(source), Gain(m_soundVolume));
}
// --- end of opening movie sound ---

void CSoundMgr::StopStream() {
    m_currentMusic.clear();
    CloseStream();
}

void CSoundMgr::CloseStream() {
    // Declared outside the locked block so the stream is destroyed after the mutex is released. A
    // fade thread finds null meanwhile and need not wait for the close.
    std::unique_ptr<platform::AudioStream> closing;
    {
        std::lock_guard lock(m_streamMutex);
        closing = std::move(m_stream);
    }
}

void CSoundMgr::SetDefaultMusic(const char* name) {
    m_defaultMusic = name ? name : "";
    // Null picks the default just set, and 0 repeats it for ever. With music off the name is
    // merely kept.
    if (m_musicOn) PlayStream(nullptr, 0);
}

bool CSoundMgr::IsStreamDone() {
    if (g_soundMode == 0) return false;
    std::lock_guard lock(m_streamMutex);
    return m_stream && m_stream->IsDone();
}

// Just stores the number; the open stream follows m_streamVolume instead.
int CSoundMgr::SetMusicVolume(int volume) { return m_musicVolume = ClampVolume(volume); }
void CSoundMgr::SetSoundVolume(int volume) { m_soundVolume = ClampVolume(volume); }
void CSoundMgr::Set3dSoundVolume(int volume) { m_3dVolume = ClampVolume(volume); }

void CSoundMgr::StopAllSamples() {
    if (!m_device) return;
    for (int channel : m_channels2d) m_device->StopChannel(channel);
    for (int channel : m_channels3d) m_device->StopChannel(channel);
}

void CSoundMgr::SetListenerAngle(float angle) {
    // Set only once the device is open, so this covers the null check on m_device too.
    if (!m_hasProvider) return;
    // Angle 0 gives 180, whose sine 0 and cosine -1 make the facing direction (0, 0, 1). Fractions
    // of a degree are cut off.
    const int a = int(180.0f - angle);
    m_device->SetListenerOrientation(SinDeg(a), 0, -CosDeg(a), 0, 1, 0);
}

int CSoundMgr::GetStreamVolume() { return m_streamVolume; }

void CSoundMgr::SetStreamVolume(int volume) {
    // PlayStream reads the volume under this same lock, so a change made while a stream is being
    // opened is not lost.
    std::lock_guard lock(m_streamMutex);
    m_streamVolume = ClampVolume(volume);
    if (m_stream) m_stream->SetGain(Gain(m_streamVolume));
}

void CSoundMgr::PauseStream(int pause) {
    std::lock_guard lock(m_streamMutex);
    if (!m_stream) return;
    m_stream->SetPaused(pause != 0);
    m_stream->SetGain(Gain(m_streamVolume));
}

bool CreateSoundMgr(platform::AudioOpener& audio, ISoundFiles& files) {
    if (g_soundMgr) return false;
    auto mgr = std::make_unique<CSoundMgr>(audio, files);
    // On failure `mgr` still owns the manager and deletes it on return.
    if (!mgr->Started()) return false;
    g_soundMgr = mgr.release();
    return true;
}

void DestroySoundMgr() {
    delete g_soundMgr;
    // Cleared so that CreateSoundMgr can make a new manager and a second destroy does nothing.
    g_soundMgr = nullptr;
}
