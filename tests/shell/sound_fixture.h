/*
 * Supplies the sound manager with what it is created from, a source of waves and music and an
 * opener of devices, in forms a test can steer and inspect. A test makes a SoundSettings for the
 * mode, passes an opener and the files to CreateSoundMgr, then looks at the opener's device
 * pointer. The caller of OpenAudio owns the device, so that pointer is good only while the device
 * lives.
 */
#pragma once
// What the sound manager tests share: waves held in memory, music files in
// a private folder, and openers of a null or a loopback device that keep a
// pointer to what they opened.
#include <map>
#include <memory>
#include <string>

#include "files/formats/music_source.h"
#include "files/formats/wave_res.h"
#include "platform/audio/null_audio.h"
#include "platform/audio/openal_audio.h"
#include "platform/core/fs.h"
#include "shell/registry_settings.h"
#include "shell/sound/sound_files.h"
#include "shell/sound/sound_mgr.h"
#include "sound/wav_writer.h"

class MemorySoundFiles final : public ISoundFiles {
public:
    // If the folder cannot be made, m_dir stays empty and the destructor removes nothing.
    MemorySoundFiles() {
        char templ[] = "/tmp/qv-sound-XXXXXX";
        if (mkdtemp(templ)) m_dir = templ;
    }
    ~MemorySoundFiles() override {
        if (!m_dir.empty()) platform::RemoveTree(m_dir);
    }
    // An unknown name goes on to PlayableWavePcm as a null wave. The name itself must not be null,
    // since the map builds a string from it.
    bool EffectPcm(const char* name, platform::PcmView& out) override {
        auto it = waves.find(name);
        return PlayableWavePcm(it == waves.end() ? nullptr : &it->second, out);
    }
    std::unique_ptr<platform::PcmSource> OpenMusic(const std::string& name, int loops) override {
        return OpenMusicFile(MusicPath(name), loops);
    }
    std::string MusicPath(const std::string& name) const { return m_dir + "/" + name; }

    void AddWave(const std::string& name, std::vector<uint8_t> image) {
        waves[name].LoadImage(std::move(image), name);
    }
    void AddMusic(const std::string& name, const std::vector<uint8_t>& bytes) {
        platform::WriteFile(MusicPath(name), bytes.data(), bytes.size());
    }
    const std::string& Folder() const { return m_dir; }

    std::map<std::string, CWave> waves;

private:
    std::string m_dir;
};

class NullOpener final : public platform::AudioOpener {
public:
    NullOpener(int maxChannels, std::vector<std::string> providers)
        : m_maxChannels(maxChannels), m_providers(std::move(providers)) {}
    // Counts the call and keeps the request even when it is told to fail. A failed open leaves
    // device as it was.
    std::unique_ptr<platform::AudioDevice> OpenAudio(const platform::AudioRequest& request,
                                                     std::string* error) override {
        ++opens;
        asked = request;
        if (fail) {
            *error = "the test has no device";
            return nullptr;
        }
        auto d = std::make_unique<platform::NullAudioDevice>(m_maxChannels, m_providers);
        device = d.get();
        return d;
    }
    bool fail = false;
    int opens = 0;
    platform::AudioRequest asked;
    platform::NullAudioDevice* device = nullptr;

private:
    int m_maxChannels;
    std::vector<std::string> m_providers;
};

class LoopbackOpener final : public platform::AudioOpener {
public:
    // The request is ignored and the rate fixed at 44100. If the open fails, device is null, which
    // a test can assert on.
    std::unique_ptr<platform::AudioDevice> OpenAudio(const platform::AudioRequest&, std::string* error) override {
        auto d = platform::OpenLoopbackAudio(44100, error);
        device = d.get();
        return d;
    }
    platform::LoopbackAudio* device = nullptr;
};

// The sound settings back to their defaults around each test, with sound
// mode `mode`.
class SoundSettings {
public:
    // The reset comes first, or it would wipe out the mode. Build this before CreateSoundMgr,
    // which goes by the mode.
    explicit SoundSettings(uint32_t mode) {
        ResetRegistrySettings();
        g_soundMode = mode;
    }
    // Runs even when a test leaves early on a failed ASSERT, so no manager is left for the next
    // one. Declare it after the sound files, so that the manager goes before them.
    ~SoundSettings() {
        DestroySoundMgr();
        ResetRegistrySettings();
    }
};
