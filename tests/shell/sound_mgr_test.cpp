// The sound manager over the null device: start-up by the settings, what
// PlayWave plays where and how loud, the channel pool, music streams and
// volumes, sound mode 0 without any device, and the client wiring the fades
// reach the stream through.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "shell/math/math3d.h"
#include "app/sound/client_sound.h"
#include "sound_fixture.h"

namespace {

using platform::NullAudioDevice;

// Its length, about 9 ms, has no effect on these tests: on the null device a sound goes on playing
// until the test ends it.
std::vector<uint8_t> Beep() {
    sound::WavData wav;
    wav.samples = sound::Bytes16(sound::Tone16(440, 22050, 200, 0.5, 1));
    return sound::WriteWav(wav);
}

std::vector<uint8_t> Music(size_t frames) {
    sound::WavData wav;
    wav.rate = 44100;
    wav.samples = sound::Bytes16(sound::Tone16(440, 44100, frames, 0.5, 1));
    return sound::WriteWav(wav);
}

// Counts the channels still playing; each flag adds 0 or 1.
int Playing(const NullAudioDevice& d) {
    int n = 0;
    for (const auto& c : d.channels) n += c.playing;
    return n;
}

class SoundMgrTest : public ::testing::Test {
protected:
    // The settings must be in place before CreateSoundMgr reads them. The device allows 100
    // channels, more than the largest pool of 48, so the settings alone decide the pool's size.
    // Tests that need other settings or a failing device skip Start and build their own.
    void Start(uint32_t mode, std::vector<std::string> providers = {platform::kPositionalProviderName}) {
        m_settings = std::make_unique<SoundSettings>(mode);
        m_opener = std::make_unique<NullOpener>(100, std::move(providers));
        m_files.AddWave("beep.wav", Beep());
        m_files.AddWave(kButtonSoundName, Beep());
        ASSERT_TRUE(CreateSoundMgr(*m_opener, m_files));
        ASSERT_NE(g_soundMgr, nullptr);
    }
    // Usable only after Start and while the manager lives, as the manager holds the device.
    NullAudioDevice& Device() { return *m_opener->device; }

    MemorySoundFiles m_files;
    std::unique_ptr<SoundSettings> m_settings;
    std::unique_ptr<NullOpener> m_opener;
};

TEST_F(SoundMgrTest, FlatPlayVolumeFallsWithDistance) {
    Start(1);
    const struct {
        float x, y, z;
        int max, min;
        float factor;
        int volume;  // -1: nothing plays
    } cases[] = {
        {300, 0, 0, 250, 40, 1, -1},   // beyond the maximum
        {0, 250, 0, 250, 40, 1, -1},   // at the maximum
        {80, 0, 0, 250, 40, 1, 50},    // 40 * 100 / 80
        {0, 48, 64, 250, 40, 1, 50},   // the same distance in two axes
        {30, 0, 0, 250, 40, 1, 100},   // inside the minimum
        {80, 0, 0, 250, 40, 0.5f, 25},
        {0, 0, 0, 250, 40, 2, 127},    // louder than full is full
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << "," << c.z << " factor " << c.factor);
        // Ends the previous case's sound, so that the next one lands in channel 0 again and the
        // count starts from none.
        Device().Finish();
        g_soundMgr->PlayWave("beep.wav", c.x, c.y, c.z, c.max, c.min, c.factor);
        if (c.volume < 0) {
            EXPECT_EQ(Playing(Device()), 0);
            continue;
        }
        ASSERT_EQ(Playing(Device()), 1);
        EXPECT_FLOAT_EQ(Device().channels[0].gain, float(c.volume) / 127.0f);
        EXPECT_FALSE(Device().channels[0].placed);
    }
    // The sound volume scales it.
    Device().Finish();
    // 60 * 40 / 80 = 30.
    g_soundMgr->SetSoundVolume(60);
    g_soundMgr->PlayWave("beep.wav", 80, 0, 0, 250, 40, 1);
    EXPECT_FLOAT_EQ(Device().channels[0].gain, 30.0f / 127.0f);
}

TEST_F(SoundMgrTest, FullPoolDropsTheNextSound) {
    Start(1);  // the default channel setting: 16
    ASSERT_EQ(g_soundMgr->ChannelCount2d(), 16u);
    for (int i = 0; i < 17; ++i) g_soundMgr->PlayWave("beep.wav", 0, 0, 0, 250, 40, 1);
    EXPECT_EQ(Playing(Device()), 16);
    for (const auto& c : Device().channels) EXPECT_EQ(c.plays, 1);  // none was taken over
    // Ending one sound by hand frees that channel; the next play must find it in the middle of a
    // full pool, which takes its count of plays to 2.
    Device().channels[5].playing = false;
    g_soundMgr->PlayWave("beep.wav", 0, 0, 0, 250, 40, 1);
    EXPECT_EQ(Device().channels[5].plays, 2);
    g_soundMgr->StopAllSamples();
    EXPECT_EQ(Playing(Device()), 0);
}

// The first button sound never ends here, so the count stays at 1 as long as later calls are
// refused; a sound that slipped through would make it 2.
TEST_F(SoundMgrTest, EffectsSwitchesAndTheButtonSound) {
    Start(1);
    g_soundMgr->m_buttonSoundOnly = 1;
    g_soundMgr->PlayWave("beep.wav", 0, 0, 0, 250, 40, 1);
    EXPECT_EQ(Playing(Device()), 0);
    g_soundMgr->PlayWave(kButtonSoundName, 0, 0, 0, 250, 40, 1);
    EXPECT_EQ(Playing(Device()), 1);
    g_soundMgr->m_buttonSoundOnly = 0;
    // This switch outranks the button sound's privilege: with effects off, that sound is refused
    // too.
    g_soundMgr->m_effectsOn = 0;
    g_soundMgr->PlayWave(kButtonSoundName, 0, 0, 0, 250, 40, 1);
    g_soundMgr->PlayWave("beep.wav", 0, 0, 0, 250, 40, 1);
    EXPECT_EQ(Playing(Device()), 1);
    g_soundMgr->m_effectsOn = 1;
    g_soundMgr->PlayWave("missing.wav", 0, 0, 0, 250, 40, 1);
    g_soundMgr->PlayWave(nullptr, 0, 0, 0, 250, 40, 1);
    EXPECT_EQ(Playing(Device()), 1);
}

TEST_F(SoundMgrTest, UnplayableWaveIsDroppedAndReportedOnce) {
    Start(1);
    // The four bytes are no wave, but the name is still found, so this takes a different path from
    // a missing file. Adding it before the capture keeps anything printed while loading out of the
    // log.
    m_files.AddWave("odd.wav", {'j', 'u', 'n', 'k'});
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) g_soundMgr->PlayWave("odd.wav", 0, 0, 0, 250, 40, 1);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Playing(Device()), 0);
    const size_t first = log.find("Not playable PCM");
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find("Not playable PCM", first + 1), std::string::npos) << log;
}

// In positional mode the pool consists of placed channels alone, and position and distance range
// are handed to the device as given. PlayWave takes the maximum distance before the minimum.
TEST_F(SoundMgrTest, PositionalPlayAndListener) {
    Start(2);
    EXPECT_TRUE(g_soundMgr->HasPositionalProvider());
    EXPECT_STREQ(g_providerName, platform::kPositionalProviderName);
    EXPECT_EQ(g_soundMgr->ChannelCount2d(), 0u);
    EXPECT_EQ(g_soundMgr->ChannelCount3d(), 16u);
    g_soundMgr->Set3dSoundVolume(80);
    g_soundMgr->PlayWave("beep.wav", 3, 4, -5, 300, 20, 0.5f);
    ASSERT_EQ(Playing(Device()), 1);
    const auto& c = Device().channels[0];
    EXPECT_TRUE(c.placed);
    // 80 * 0.5 = 40. The sound is about 7 units away, inside the minimum of 20, so distance plays
    // no part in this number.
    EXPECT_FLOAT_EQ(c.gain, 40.0f / 127.0f);
    EXPECT_EQ(c.where.x, 3);
    EXPECT_EQ(c.where.y, 4);
    EXPECT_EQ(c.where.z, -5);
    EXPECT_EQ(c.where.minDistance, 20);
    EXPECT_EQ(c.where.maxDistance, 300);

    BuildTrigTables();
    // The listener faces (sin, cos) of the angle in x and z: 90 gives (1, 0) and 180 gives (0,
    // -1). The fraction of a degree is dropped: 270.7 counts as 270 and gives exactly (-1, 0),
    // where 271 would miss the tolerance of 1e-5.
    const struct {
        float angle, atX, atZ;
    } turns[] = {{180, 0, -1}, {90, 1, 0}, {0, 0, 1}, {270.7f, -1, 0}};
    for (const auto& t : turns) {
        g_soundMgr->SetListenerAngle(t.angle);
        EXPECT_NEAR(Device().listenerAt[0], t.atX, 1e-5) << t.angle;
        EXPECT_NEAR(Device().listenerAt[2], t.atZ, 1e-5) << t.angle;
        EXPECT_EQ(Device().listenerUp[1], 1.0f);
    }
}

// The device opens, but without the expected provider neither pool gets a channel. The manager
// does not turn to flat playing instead, so effects are silent.
TEST_F(SoundMgrTest, PositionalModeWithoutOurProviderFallsBackToNoChannel) {
    Start(2, {"Some Other Provider"});
    EXPECT_FALSE(g_soundMgr->HasPositionalProvider());
    EXPECT_EQ(g_soundMgr->ChannelCount2d() + g_soundMgr->ChannelCount3d(), 0u);
    g_soundMgr->PlayWave("beep.wav", 10, 0, 0, 250, 40, 1);
    EXPECT_TRUE(Device().channels.empty());
    g_soundMgr->SetListenerAngle(30);  // no listener: nothing happens
}

// Settings outside the known choices take the last one: rate type 7 gives 8000 like 2, bits type 3
// gives 8 like 1, and sample type 9 gives 16 like 2. The mode decides the output channels, 1 for
// flat and 2 for positional.
TEST_F(SoundMgrTest, OutputFormatAndPoolSizeComeFromTheSettings) {
    const struct {
        uint32_t mode, rateType, bitsType, sampleType;
        int rate, bits, channels, samples;
    } cases[] = {
        {1, 0, 0, 0, 22050, 16, 1, 48},
        {1, 1, 1, 1, 11025, 8, 1, 32},
        {2, 2, 0, 2, 8000, 16, 2, 16},
        {2, 7, 3, 9, 8000, 8, 2, 16},
    };
    for (const auto& c : cases) {
        // Made anew in each round, because its destructor removes the manager and CreateSoundMgr
        // refuses a second one. Its constructor resets the settings, so the types are set after
        // it.
        SoundSettings settings(c.mode);
        g_digitalRateType = c.rateType;
        g_digitalBitsType = c.bitsType;
        g_numSampleType = c.sampleType;
        NullOpener opener(100, {platform::kPositionalProviderName});
        ASSERT_TRUE(CreateSoundMgr(opener, m_files));
        EXPECT_EQ(opener.asked.rate, c.rate);
        EXPECT_EQ(opener.asked.bits, c.bits);
        EXPECT_EQ(opener.asked.channels, c.channels);
        EXPECT_EQ(g_soundMgr->OutputRate(), c.rate);
        EXPECT_EQ(g_soundMgr->SampleCount(), c.samples);
        EXPECT_EQ(opener.device->channels.size(), size_t(c.samples));
    }
    // A device with fewer channels: the pool stops at the first refused.
    SoundSettings settings(1);
    // Type 0 asks for 48 channels, but the device grants 5; the start still succeeds with those.
    g_numSampleType = 0;
    NullOpener small(5, {});
    ASSERT_TRUE(CreateSoundMgr(small, m_files));
    EXPECT_EQ(g_soundMgr->ChannelCount2d(), 5u);
}

TEST_F(SoundMgrTest, NoDeviceFailsTheStartAndLeavesNoManager) {
    SoundSettings settings(1);
    NullOpener opener(100, {});
    opener.fail = true;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(CreateSoundMgr(opener, m_files));
    // The opener's own error text has to reach the log.
    EXPECT_NE(testing::internal::GetCapturedStderr().find("the test has no device"), std::string::npos);
    EXPECT_EQ(g_soundMgr, nullptr);
}

TEST_F(SoundMgrTest, SoundModeZeroNeedsNoDeviceAndEveryCallSucceeds) {
    SoundSettings settings(0);
    NullOpener opener(100, {});
    // An attempt to open would fail, so success together with a count of 0 opens shows that mode 0
    // never asks for a device.
    opener.fail = true;
    ASSERT_TRUE(CreateSoundMgr(opener, m_files));
    EXPECT_EQ(opener.opens, 0);
    EXPECT_FALSE(CreateSoundMgr(opener, m_files));  // one manager only
    m_files.AddMusic("bgm.wav", Music(1000));
    g_soundMgr->PlayWave("beep.wav", 0, 0, 0, 250, 40, 1);
    g_soundMgr->PlayStream("bgm.wav", 0);
    // In this mode PlayStream does not even record the name, while the default music and the
    // stream volume below are still stored.
    EXPECT_EQ(g_soundMgr->CurrentMusic(), "");
    g_soundMgr->SetDefaultMusic("bgm.wav");
    EXPECT_EQ(g_soundMgr->DefaultMusic(), "bgm.wav");
    g_soundMgr->PauseStream(1);
    g_soundMgr->SetStreamVolume(50);
    EXPECT_EQ(g_soundMgr->GetStreamVolume(), 50);
    EXPECT_FALSE(g_soundMgr->IsStreamDone());
    g_soundMgr->StopAllSamples();
    g_soundMgr->SetListenerAngle(10);
    g_soundMgr->StopStream();
    // The destructor of settings calls this again, so it must accept that no manager is left.
    DestroySoundMgr();
    EXPECT_EQ(g_soundMgr, nullptr);
}

// The device keeps closed streams in its list, so the list's size counts how many were ever
// opened, and a stream's index stays the same after it stops.
TEST_F(SoundMgrTest, MusicStreams) {
    Start(1);
    m_files.AddMusic("a.wav", Music(1000));
    m_files.AddMusic("b.wav", Music(1000));
    g_soundMgr->PlayStream("a.wav", 0);
    ASSERT_EQ(Device().streams.size(), 1u);
    g_soundMgr->PlayStream("a.wav", 0);  // already playing: goes on
    EXPECT_EQ(Device().streams.size(), 1u);
    EXPECT_TRUE(Device().streams[0]->open);
    g_soundMgr->PlayStream("b.wav", 0);  // another: the first stops
    ASSERT_EQ(Device().streams.size(), 2u);
    EXPECT_FALSE(Device().streams[0]->open);
    EXPECT_TRUE(Device().streams[1]->open);
    EXPECT_EQ(g_soundMgr->CurrentMusic(), "b.wav");

    // The default music plays when music is on.
    g_soundMgr->m_musicOn = 0;
    // With music off, the default does not interrupt what is playing.
    g_soundMgr->SetDefaultMusic("a.wav");
    EXPECT_EQ(g_soundMgr->CurrentMusic(), "b.wav");
    g_soundMgr->m_musicOn = 1;
    // a.wav was stopped earlier, so this opens a third stream and does not revive the first.
    g_soundMgr->SetDefaultMusic("a.wav");
    EXPECT_EQ(g_soundMgr->CurrentMusic(), "a.wav");
    EXPECT_EQ(Device().streams.size(), 3u);

    EXPECT_FALSE(g_soundMgr->IsStreamDone());
    // The null device does not finish a stream by itself here; the test sets the flag that
    // IsStreamDone reports.
    Device().streams[2]->done = true;
    EXPECT_TRUE(g_soundMgr->IsStreamDone());
    g_soundMgr->StopStream();
    EXPECT_FALSE(Device().streams[2]->open);
    EXPECT_EQ(g_soundMgr->CurrentMusic(), "");
    // No stream counts as not done, so false does not prove that music is playing.
    EXPECT_FALSE(g_soundMgr->IsStreamDone());

    // A file that is missing or no music plays nothing, and is still the
    // current music (asking again does not retry).
    m_files.AddMusic("junk.mp3", {'n', 'o', 'p', 'e'});
    for (const char* name : {"none.mp3", "junk.mp3"}) {
        g_soundMgr->PlayStream(name, 0);
        EXPECT_EQ(Device().streams.size(), 3u) << name;
        EXPECT_EQ(g_soundMgr->CurrentMusic(), name);
    }
}

// Volumes are kept within 0 to 127, so 200 is stored as 127 and -5 as 0. A stream's gain is the
// stored volume over 127, applied both when it opens and while it plays.
TEST_F(SoundMgrTest, VolumesClampAndTheStreamFollows) {
    Start(1);
    m_files.AddMusic("a.wav", Music(1000));
    const struct {
        int set, stored;
    } cases[] = {{200, 127}, {-5, 0}, {64, 64}, {127, 127}, {0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(g_soundMgr->SetMusicVolume(c.set), c.stored);
        g_soundMgr->SetSoundVolume(c.set);
        EXPECT_EQ(g_soundMgr->SoundVolume(), c.stored);
        g_soundMgr->Set3dSoundVolume(c.set);
        EXPECT_EQ(g_soundMgr->Sound3dVolume(), c.stored);
    }
    // Set before there is a stream: the value is remembered, clamped to 127, and gives the new
    // stream a gain of 1.
    g_soundMgr->SetStreamVolume(200);
    g_soundMgr->PlayStream("a.wav", 0);
    ASSERT_EQ(Device().streams.size(), 1u);
    EXPECT_EQ(Device().streams[0]->gain.load(), 1.0f);  // opens at the stream volume
    for (const auto& c : cases) {
        g_soundMgr->SetStreamVolume(c.set);
        EXPECT_EQ(g_soundMgr->GetStreamVolume(), c.stored);
        EXPECT_FLOAT_EQ(Device().streams[0]->gain.load(), float(c.stored) / 127.0f);
    }
    // Pausing must not disturb the volume: after the resume the gain is still 90 / 127.
    g_soundMgr->SetStreamVolume(90);
    g_soundMgr->PauseStream(1);
    EXPECT_TRUE(Device().streams[0]->paused.load());
    g_soundMgr->PauseStream(0);
    EXPECT_FALSE(Device().streams[0]->paused.load());
    EXPECT_FLOAT_EQ(Device().streams[0]->gain.load(), 90.0f / 127.0f);
    // The music volume is only stored.
    g_soundMgr->SetMusicVolume(10);
    EXPECT_FLOAT_EQ(Device().streams[0]->gain.load(), 90.0f / 127.0f);
}

// A fade thread moves the stream while the main thread changes the music.
TEST_F(SoundMgrTest, FadeThreadAndMainThreadShareTheStream) {
    Start(1);
    m_files.AddMusic("a.wav", Music(100));
    m_files.AddMusic("b.wav", Music(100));
    IMusicStream* stream = g_soundMgr;
    // Each round ends with volume 127, and the main thread never sets one, so 127 is what must
    // remain after the join, however the calls interleave.
    std::thread fade([stream] {
        for (int round = 0; round < 20; ++round)
            for (int v = 0; v < 128; ++v) {
                stream->SetStreamVolume(v);
                stream->PauseStream(v & 1);
                (void)stream->GetStreamVolume();
            }
    });
    for (int i = 0; i < 300; ++i) {
        // The two names alternate, so each call replaces the stream the other thread is changing
        // instead of finding the same music already playing.
        g_soundMgr->PlayStream(i & 1 ? "a.wav" : "b.wav", 0);
        if (i % 7 == 0) g_soundMgr->StopStream();
    }
    // Joined before the final read and before the fixture destroys the manager the thread is
    // calling.
    fade.join();
    EXPECT_EQ(g_soundMgr->GetStreamVolume(), 127);
}

} // namespace

namespace {

// The client's wiring over OpenAL Soft's null output: the fades' stream is
// there only while the manager is, and a fade thread still running when the
// manager goes finds it empty instead of a destroyed manager.
TEST(ClientSoundTest, FadesNeverReachADestroyedManager) {
    SoundSettings settings(1);
    ClientSound sound;
    EXPECT_EQ(sound.MusicStream(), nullptr);
    ASSERT_TRUE(sound.CreateSoundMgr());
    // This object outlives the manager: the same pointer is used after DestroySoundMgr, by the
    // thread and by the last check.
    IMusicStream* stream = sound.MusicStream();
    ASSERT_NE(stream, nullptr);
    stream->SetStreamVolume(40);
    EXPECT_EQ(g_soundMgr->GetStreamVolume(), 40);

    std::atomic<bool> stop{false};
    std::thread fade([&] {
        // Runs from 127 down to 1 and never sets 0, so the 0 read at the end cannot be a leftover
        // of this loop.
        while (!stop)
            for (int v = 127; v > 0; --v) stream->SetStreamVolume(v), stream->PauseStream(v & 1);
    });
    // Gives the thread time to be in the middle of its calls when the manager goes. The second
    // sleep lets it go on calling with no manager behind the stream.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    sound.DestroySoundMgr();
    EXPECT_EQ(g_soundMgr, nullptr);
    EXPECT_EQ(sound.MusicStream(), nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    stop = true;
    fade.join();
    // With the manager gone, the stream reports 0 and not the last volume set.
    EXPECT_EQ(stream->GetStreamVolume(), 0);
}

} // namespace
