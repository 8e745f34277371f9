// The sound manager over OpenAL Soft's loopback device: what it plays is
// rendered into memory and measured.
#include <gtest/gtest.h>

#include <cmath>

#include "sound_fixture.h"

namespace {

constexpr int kRate = 44100;
// The volumes start at 100 of 127.
constexpr double kStartGain = 100.0 / 127.0;

struct Rendered {
    std::vector<int16_t> stereo;
    double Rms(size_t from, size_t to) const {
        double sum = 0;
        for (size_t f = from; f < to; ++f) sum += std::pow(stereo[2 * f] / 32768.0, 2);
        return std::sqrt(sum / double(to - from));
    }
    // Blocks of 441 frames (10 ms), '#' where they hold sound and '.' where
    // they are silent.
    std::string Shape() const {
        std::string s;
        for (size_t f = 0; f + 441 <= stereo.size() / 2; f += 441) s += Rms(f, f + 441) > 0.01 ? '#' : '.';
        return s;
    }
};

// About `blocks` blocks of sound from the start (the mixer's filters may
// carry the end one block on), then silence.
void ExpectSoundThenSilence(const std::string& shape, size_t blocks) {
    const size_t end = shape.find('.');
    EXPECT_GE(end, blocks) << shape;
    EXPECT_LE(end, blocks + 1) << shape;
    EXPECT_EQ(shape.find('#', end), std::string::npos) << shape;
}

class SoundLoopbackTest : public ::testing::Test {
protected:
    void Start(uint32_t mode) {
        m_settings = std::make_unique<SoundSettings>(mode);
        ASSERT_TRUE(CreateSoundMgr(m_opener, m_files));
        ASSERT_NE(m_opener.device, nullptr);
    }
    Rendered Render(size_t frames) {
        Rendered r;
        r.stereo.resize(frames * 2);
        m_opener.device->Render(r.stereo.data(), frames);
        return r;
    }
    // 0.1 s of a 440 Hz tone at half of full scale.
    std::vector<uint8_t> ToneWave(int bits) {
        sound::WavData wav;
        wav.rate = kRate;
        wav.bits = uint16_t(bits);
        wav.samples = bits == 8 ? sound::Tone8(440, kRate, 4410, 0.5, 1)
                                : sound::Bytes16(sound::Tone16(440, kRate, 4410, 0.5, 1));
        return sound::WriteWav(wav);
    }

    MemorySoundFiles m_files;
    LoopbackOpener m_opener;
    std::unique_ptr<SoundSettings> m_settings;
};

TEST_F(SoundLoopbackTest, EffectComesOutAtItsLevelAndLength) {
    Start(1);
    for (int bits : {8, 16}) {
        SCOPED_TRACE(bits);
        m_files.AddWave("tone.wav", ToneWave(bits));
        g_soundMgr->PlayWave("tone.wav", 0, 0, 0, 250, 40, 1);
        const Rendered near = Render(8820);
        ExpectSoundThenSilence(near.Shape(), 10);
        const double centre = std::pow(10.0, -4.5 / 20.0);
        EXPECT_NEAR(near.Rms(200, 4200), 0.5 / std::sqrt(2.0) * centre * kStartGain, 0.02);

        // At 80 with a minimum of 40: half as loud.
        g_soundMgr->PlayWave("tone.wav", 80, 0, 0, 250, 40, 1);
        const Rendered far = Render(8820);
        EXPECT_NEAR(far.Rms(200, 4200) / near.Rms(200, 4200), 50.0 / 100.0, 0.03);
    }
}

TEST_F(SoundLoopbackTest, PlacedEffectIsQuieterAtTheFartherDistance) {
    Start(2);
    ASSERT_TRUE(g_soundMgr->HasPositionalProvider());
    m_files.AddWave("tone.wav", ToneWave(16));
    double level[2];
    const float distances[2] = {50, 150};
    for (int i = 0; i < 2; ++i) {
        g_soundMgr->PlayWave("tone.wav", 0, 0, -distances[i], 250, 40, 1);
        level[i] = Render(8820).Rms(200, 4200);
    }
    EXPECT_LT(level[1], level[0] * 0.5);
    EXPECT_NEAR(level[1] / level[0], 50.0 / 150.0, 0.05);
}

TEST_F(SoundLoopbackTest, MusicLoopRepeatsAndEnds) {
    Start(1);
    m_files.AddMusic("loop.wav", ToneWave(16));
    g_soundMgr->PlayStream("loop.wav", 3);
    const Rendered r = Render(22050);
    // Three passes of 0.1 s back to back, then silence.
    ExpectSoundThenSilence(r.Shape(), 30);
    EXPECT_TRUE(g_soundMgr->IsStreamDone());

    g_soundMgr->StopStream();
    g_soundMgr->PlayStream("loop.wav", 0);  // for ever
    EXPECT_EQ(Render(44100).Shape(), std::string(100, '#'));
    // Changes reach the mixer within its next few milliseconds.
    EXPECT_FALSE(g_soundMgr->IsStreamDone());

    // A fade to silence and a pause.
    g_soundMgr->SetStreamVolume(0);
    EXPECT_EQ(Render(8820).Shape().substr(4), std::string(16, '.'));
    g_soundMgr->SetStreamVolume(100);
    g_soundMgr->PauseStream(1);
    EXPECT_EQ(Render(8820).Shape().substr(4), std::string(16, '.'));
    g_soundMgr->PauseStream(0);
    EXPECT_EQ(Render(8820).Shape().substr(4), std::string(16, '#'));
}

TEST_F(SoundLoopbackTest, Mp3MusicPlays) {
    Start(1);
    std::string error;
    ASSERT_TRUE(sound::WriteEncodedFile(m_files.Folder() + "/bgm.mp3", sound::ToneFloat(440, kRate, 22050, 0.5, 2),
                                        kRate, 2, sound::Encoding::Mp3, &error))
        << error;
    g_soundMgr->PlayStream("bgm.mp3", 2);
    const Rendered r = Render(66150);
    const std::string shape = r.Shape();
    // Two passes of 0.5 s (with the encoder's padding), then silence.
    EXPECT_EQ(shape.substr(2, 95), std::string(95, '#')) << shape;
    EXPECT_EQ(shape.substr(110), std::string(shape.size() - 110, '.')) << shape;
    EXPECT_NEAR(r.Rms(4410, 30000), 0.5 / std::sqrt(2.0) * kStartGain, 0.03);
}

} // namespace
