#pragma once
// The client's music and sound effects. Music is one file at a time, read
// from disk and streamed; sound effects are wave resources played on a fixed
// pool of sample channels, either plainly with the volume falling with
// distance (sound mode 1) or placed around the listener (sound mode 2).
// Sound mode 0 opens nothing and every call does nothing. The settings come
// from the machine settings (registry_settings.h) and are fixed for the run.
//
// One manager exists, made by CreateSoundMgr and reached through
// g_soundMgr. Everything runs on the main thread except the stream volume
// and pause, which the music fades also call from their own thread.
#include "platform/audio/audio.h"
#include "shell/music_stream.h"
#include "shell/sound/sound_files.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The one sound effect PlayWave still plays while only button sounds are on
// ("버튼소리.wav" in the client's code page).
inline constexpr const char* kButtonSoundName = "\xb9\xf6\xc6\xb0\xbc\xd2\xb8\xae.wav";

class CSoundMgr final : public IMusicStream {
public:
    // Starts sound as the settings say; Started tells whether it worked.
    CSoundMgr(platform::AudioOpener& audio, ISoundFiles& files);
    ~CSoundMgr() override;
    CSoundMgr(const CSoundMgr&) = delete;
    CSoundMgr& operator=(const CSoundMgr&) = delete;

    bool Started() const { return m_started; }

    // Plays a sound effect at (x, y, z) from the listener: audible up to
    // `maxDistance`, at full volume up to `minDistance`, scaled by `factor`.
    // A sound that finds no free channel is dropped.
    void PlayWave(const char* name, float x, float y, float z, int maxDistance, int minDistance, float factor);
    // Streams a music file (null: the default music) `loops` times, 0 for
    // ever. The music already playing goes on; other music is stopped first.
    void PlayStream(const char* name, int loops);
    void StopStream();
    // The current map's music; plays it when music is on.
    void SetDefaultMusic(const char* name);
    // Sound is on, a stream is open and it has ended.
    bool IsStreamDone();

    // Every setter clamps to 0..127.
    int SetMusicVolume(int volume);
    void SetSoundVolume(int volume);
    void Set3dSoundVolume(int volume);
    void StopAllSamples();
    // Turns the listener to face the camera's angle (degrees).
    void SetListenerAngle(float angle);

    // --- Opening movie sound ---
    // A stream for the movie's sound track at the sound volume; null while
    // sound is off or no device is open.
    std::unique_ptr<platform::AudioStream> OpenMovieStream(std::unique_ptr<platform::PcmSource> source);
    // --- end of opening movie sound ---

    // The music fades (any thread).
    int GetStreamVolume() override;
    void SetStreamVolume(int volume) override;
    void PauseStream(int pause) override;

    // Switched by the options and chat commands.
    int m_effectsOn = 1;
    int m_buttonSoundOnly = 0;
    int m_musicOn = 1;

    int MusicVolume() const { return m_musicVolume; }
    int SoundVolume() const { return m_soundVolume; }
    int Sound3dVolume() const { return m_3dVolume; }
    const std::string& CurrentMusic() const { return m_currentMusic; }
    const std::string& DefaultMusic() const { return m_defaultMusic; }
    // The output format chosen at start: rate, bits, channels.
    int OutputRate() const { return m_outputRate; }
    int OutputBits() const { return m_outputBits; }
    int OutputChannels() const { return m_outputChannels; }
    int SampleCount() const { return m_sampleCount; }
    bool HasPositionalProvider() const { return m_hasProvider; }
    size_t ChannelCount2d() const { return m_channels2d.size(); }
    size_t ChannelCount3d() const { return m_channels3d.size(); }

private:
    bool Start(platform::AudioOpener& audio);
    // Channels up to the sample count, stopping at the first refused.
    void AllocateChannels(std::vector<int>& channels);
    void Play2d(const platform::PcmView& pcm, float x, float y, float z, int maxDistance, int minDistance,
                float factor);
    void Play3d(const platform::PcmView& pcm, float x, float y, float z, int maxDistance, int minDistance,
                float factor);
    // The first channel of the set that is not playing, or -1.
    int FreeChannel(const std::vector<int>& channels);
    void CloseStream();

    ISoundFiles& m_files;
    std::unique_ptr<platform::AudioDevice> m_device;
    std::vector<int> m_channels2d;
    std::vector<int> m_channels3d;
    bool m_hasProvider = false;
    bool m_started = false;

    int m_musicVolume = 100;
    int m_soundVolume = 100;
    int m_3dVolume = 100;
    int m_outputRate = 0;
    int m_outputBits = 0;
    int m_outputChannels = 0;
    int m_sampleCount = 0;
    std::string m_currentMusic;
    std::string m_defaultMusic;

    // The stream and its volume are shared with the fade thread.
    std::mutex m_streamMutex;
    std::unique_ptr<platform::AudioStream> m_stream;
    std::atomic<int> m_streamVolume{100};
};

extern CSoundMgr* g_soundMgr;

// Makes the manager; false when one exists already or its start failed (it
// is then deleted).
bool CreateSoundMgr(platform::AudioOpener& audio, ISoundFiles& files);
void DestroySoundMgr();
