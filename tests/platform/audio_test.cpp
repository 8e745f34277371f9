// The OpenAL device rendering into memory: what a channel or a stream plays
// comes out at the expected level, length and place; and the null device's
// records.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/audio/null_audio.h"
#include "platform/audio/openal_audio.h"

namespace platform {
namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.141592653589793;
// A centred mono sound comes out about -4.5 dB in each channel.
const double kCentre = std::pow(10.0, -4.5 / 20.0);
// A stop or pause fades out over a few dozen frames rather than clicking.
constexpr size_t kFadeFrames = 64;

std::vector<int16_t> Tone(double hz, size_t frames, double amplitude) {
    std::vector<int16_t> out(frames);
    for (size_t i = 0; i < frames; ++i) out[i] = int16_t(std::lround(amplitude * 32767 * std::sin(2 * kPi * hz * double(i) / kRate)));
    return out;
}

PcmView View(const std::vector<int16_t>& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size() * 2, kRate, 1, 16};
}

struct Rendered {
    std::vector<int16_t> stereo;
    // RMS of one channel over [from, to) frames, full scale 1.
    double Rms(int channel, size_t from, size_t to) const {
        double sum = 0;
        for (size_t f = from; f < to; ++f) sum += std::pow(stereo[2 * f + size_t(channel)] / 32768.0, 2);
        return std::sqrt(sum / double(to - from));
    }
    // Frames up to the last one that is not silent.
    size_t SoundLength() const {
        for (size_t f = stereo.size() / 2; f > 0; --f)
            if (std::abs(stereo[2 * f - 2]) > 30 || std::abs(stereo[2 * f - 1]) > 30) return f;
        return 0;
    }
};

Rendered Render(LoopbackAudio& device, size_t frames) {
    Rendered r;
    r.stereo.resize(frames * 2);
    device.Render(r.stereo.data(), frames);
    return r;
}

class LoopbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        m_device = OpenLoopbackAudio(kRate, &error);
        ASSERT_TRUE(m_device) << error;
    }
    std::unique_ptr<LoopbackAudio> m_device;
};

TEST_F(LoopbackTest, ChannelPlaysAToneAtItsLevelAndLength) {
    const std::vector<int16_t> tone = Tone(440, 11025, 0.5);
    const int channel = m_device->CreateChannel();
    ASSERT_GE(channel, 0);
    EXPECT_TRUE(m_device->IsChannelDone(channel));
    for (float gain : {1.0f, 0.5f}) {
        SCOPED_TRACE(gain);
        ASSERT_TRUE(m_device->Play2d(channel, View(tone), gain));
        EXPECT_FALSE(m_device->IsChannelDone(channel));
        const Rendered r = Render(*m_device, 22050);
        EXPECT_TRUE(m_device->IsChannelDone(channel));
        const double expected = 0.5 / std::sqrt(2.0) * gain * kCentre;
        for (int c : {0, 1}) EXPECT_NEAR(r.Rms(c, 1000, 10000), expected, expected * 0.12);
        EXPECT_NEAR(double(r.SoundLength()), 11025.0, 64.0);
    }
}

TEST_F(LoopbackTest, StoppedChannelIsSilentAndRefusedDataPlaysNothing) {
    const std::vector<int16_t> tone = Tone(440, 44100, 0.5);
    const int channel = m_device->CreateChannel();
    ASSERT_TRUE(m_device->Play2d(channel, View(tone), 1));
    Render(*m_device, 1000);
    m_device->StopChannel(channel);
    EXPECT_TRUE(m_device->IsChannelDone(channel));
    EXPECT_LT(Render(*m_device, 4000).SoundLength(), kFadeFrames);

    PcmView wide = View(tone);
    wide.bits = 24;
    EXPECT_FALSE(m_device->Play2d(channel, wide, 1));
    PcmView tiny = View(tone);
    tiny.bytes = 1;  // not one whole frame
    EXPECT_FALSE(m_device->Play2d(channel, tiny, 1));
    EXPECT_TRUE(m_device->IsChannelDone(channel));
}

TEST_F(LoopbackTest, PlacedSoundIsQuieterFartherAwayAndOnItsSide) {
    const std::vector<int16_t> tone = Tone(440, 22050, 0.5);
    const int channel = m_device->CreateChannel();
    m_device->SetListenerOrientation(0, 0, -1, 0, 1, 0);
    double level[2] = {};
    for (int i = 0; i < 2; ++i) {
        Placement3d where;
        where.z = i == 0 ? -60.0f : -180.0f;
        where.minDistance = 40;
        where.maxDistance = 250;
        ASSERT_TRUE(m_device->Play3d(channel, View(tone), where));
        const Rendered r = Render(*m_device, 22050);
        level[i] = r.Rms(0, 1000, 20000) + r.Rms(1, 1000, 20000);
    }
    EXPECT_NEAR(level[1] / level[0], 60.0 / 180.0, 0.05);

    // To the listener's right: the right channel is louder.
    Placement3d right;
    right.x = 50;
    right.minDistance = 40;
    right.maxDistance = 250;
    ASSERT_TRUE(m_device->Play3d(channel, View(tone), right));
    const Rendered r = Render(*m_device, 22050);
    EXPECT_GT(r.Rms(1, 1000, 20000), 2 * r.Rms(0, 1000, 20000));
}

// A source of a tone that counts how often it was read.
class ToneSource final : public PcmSource {
public:
    explicit ToneSource(size_t frames) : m_tone(Tone(440, frames, 0.5)) {}
    int Rate() const override { return kRate; }
    int Channels() const override { return 1; }
    size_t Read(int16_t* out, size_t frames) override {
        const size_t n = std::min(frames, m_tone.size() - m_at);
        std::copy_n(m_tone.begin() + ptrdiff_t(m_at), n, out);
        m_at += n;
        return n;
    }

private:
    std::vector<int16_t> m_tone;
    size_t m_at = 0;
};

TEST_F(LoopbackTest, StreamPlaysItsSourceToTheEndAndPauses) {
    std::unique_ptr<AudioStream> stream = m_device->OpenStream(std::make_unique<ToneSource>(30000), 1.0f);
    ASSERT_TRUE(stream);
    Rendered first = Render(*m_device, 10000);
    EXPECT_NEAR(first.Rms(0, 1000, 10000), 0.5 / std::sqrt(2.0) * kCentre, 0.03);
    EXPECT_FALSE(stream->IsDone());

    stream->SetPaused(true);
    EXPECT_LT(Render(*m_device, 5000).SoundLength(), kFadeFrames);
    stream->SetPaused(false);
    stream->SetGain(0.5f);
    const Rendered rest = Render(*m_device, 30000);
    EXPECT_NEAR(rest.Rms(0, 1000, 15000), 0.25 / std::sqrt(2.0) * kCentre, 0.02);
    // 20000 frames were left when it paused.
    EXPECT_NEAR(double(rest.SoundLength()), 20000.0, 64.0);
    EXPECT_TRUE(stream->IsDone());

    // Pausing and resuming a stream that has ended plays nothing again.
    stream->SetPaused(true);
    stream->SetPaused(false);
    EXPECT_EQ(Render(*m_device, 20000).SoundLength(), 0u);
    EXPECT_TRUE(stream->IsDone());
}

// The machine's output (OpenAL Soft's null output in the tests, which plays
// in real time): the device's own thread feeds a stream to its end.
TEST(OpenAlOutputTest, FeedsAStreamToItsEnd) {
    OpenAlOpener opener;
    std::string error;
    std::unique_ptr<AudioDevice> device = opener.OpenAudio({22050, 16, 2}, &error);
    ASSERT_TRUE(device) << error;
    // Longer than the buffers queued at the start.
    std::unique_ptr<AudioStream> stream = device->OpenStream(std::make_unique<ToneSource>(4 * 22050), 0.5f);
    ASSERT_TRUE(stream);
    const auto start = std::chrono::steady_clock::now();
    while (!stream->IsDone() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(stream->IsDone());
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
}

TEST(NullAudioTest, RecordsPlaysAndKeepsItsChannelCount) {
    NullAudioDevice device(2, {kPositionalProviderName});
    EXPECT_EQ(device.CreateChannel(), 0);
    EXPECT_EQ(device.CreateChannel(), 1);
    EXPECT_EQ(device.CreateChannel(), -1);
    const std::vector<int16_t> tone = Tone(440, 100, 0.5);
    EXPECT_TRUE(device.Play2d(1, View(tone), 0.25f));
    EXPECT_FALSE(device.IsChannelDone(1));
    EXPECT_EQ(device.channels[1].gain, 0.25f);
    EXPECT_FALSE(device.channels[1].placed);
    device.Finish();
    EXPECT_TRUE(device.IsChannelDone(1));
    EXPECT_EQ(device.ProviderNames(), std::vector<std::string>{kPositionalProviderName});
}

} // namespace
} // namespace platform
