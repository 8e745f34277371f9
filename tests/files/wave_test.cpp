// Wave resources: PCM kept byte for byte, ADPCM and MP3 decoded to PCM wave
// images close to an independent decoder's output, and the files whose
// headers do not hold.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "files/file_error.h"
#include "files/file_mgr.h"
#include "files/formats/wave_res.h"
#include "platform/core/log.h"
#include "platform/core/fs.h"
#include "sound/wav_writer.h"
#include "temp_dir.h"

namespace {

std::vector<std::string> g_shown;
void Collect(const std::string& text) { g_shown.push_back(text); }

std::vector<uint8_t> ReadAll(const std::string& path) {
    return platform::ReadFile(path).value_or(std::vector<uint8_t>{});
}

// The 16-bit samples of a PCM wave image.
std::vector<int16_t> Samples16(const std::vector<uint8_t>& image) {
    WaveHeader h;
    if (!ReadWaveHeader(image.data(), image.size(), &h) || h.bits != 16) return {};
    std::vector<int16_t> out(h.dataBytes / 2);
    const uint8_t* p = image.data() + h.dataOffset;
    for (size_t i = 0; i < out.size(); ++i) out[i] = int16_t(p[2 * i] | p[2 * i + 1] << 8);
    return out;
}

double Rms(const std::vector<int16_t>& s) {
    double sum = 0;
    for (int16_t v : s) sum += double(v) * v;
    return s.empty() ? 0 : std::sqrt(sum / double(s.size())) / 32768.0;
}

// Rising zero crossings per second of channel 0.
double Frequency(const std::vector<int16_t>& s, int channels, int rate) {
    int crossings = 0;
    for (size_t i = size_t(channels); i < s.size(); i += size_t(channels))
        if (s[i - size_t(channels)] < 0 && s[i] >= 0) ++crossings;
    return double(crossings) * rate / double(s.size() / size_t(channels));
}

class WaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(m_dir.Path().empty());
        GetFileMgr().Clear();
        GetFileMgr().SetBaseFolder(m_dir.Path());
        platform::CreateDirectories(m_dir / "data/wav");
        g_shown.clear();
        m_previous = SetFileErrorHandler(Collect);
    }
    void TearDown() override {
        SetFileErrorHandler(m_previous);
        GetFileMgr().Clear();
        GetFileMgr().SetBaseFolder("");
    }
    std::string WavPath(const std::string& name) { return m_dir / ("data/wav/" + name); }
    void Put(const std::string& name, const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(m_dir.Write("data/wav/" + name, std::string(bytes.begin(), bytes.end())));
    }
    // Runs sox with `args` (paths below the data folder's wav\ as written).
    void Sox(const std::string& args) {
        const std::string command = "cd '" + (m_dir / "data/wav") + "' && " QV_SOX " " + args;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    // Loads wav\<name>, which must decode to 16-bit PCM of that rate and
    // channel count; its samples (empty when it did not).
    std::vector<int16_t> LoadDecoded(const std::string& name, uint32_t rate, int channels) {
        CWave wave;
        WaveHeader h;
        if (!wave.Load(("wav\\" + name).c_str()) || !wave.PlayablePcm(&h)) {
            ADD_FAILURE() << name << " did not load as PCM";
            return {};
        }
        EXPECT_TRUE(wave.IsDecoded());
        EXPECT_EQ(h.rate, rate);
        EXPECT_EQ(h.channels, channels);
        EXPECT_EQ(h.bits, 16);
        return Samples16(wave.Data());
    }

    TempDir m_dir;
    FileErrorHandler m_previous = nullptr;
};

TEST_F(WaveTest, PcmIsKeptByteForByte) {
    sound::WavData ours;
    ours.rate = 11025;
    ours.channels = 2;
    ours.samples = sound::Bytes16(sound::Tone16(300, 11025, 500, 0.5, 2));
    ours.chunksBefore = {{"LIST", {'I', 'N', 'F', 'O', 'x'}}};  // an odd chunk, padded
    Put("ours.wav", sound::WriteWav(ours));
    Sox("-n -r 22050 -c 1 -b 8 -e unsigned-integer sox8.wav synth 0.1 sine 440");
    Sox("-n -r 44100 -c 2 -b 16 -e signed-integer sox16.wav synth 0.1 sine 440");

    for (const char* name : {"ours.wav", "sox8.wav", "sox16.wav"}) {
        SCOPED_TRACE(name);
        CWave wave;
        ASSERT_TRUE(wave.Load((std::string("wav\\") + name).c_str()));
        EXPECT_FALSE(wave.IsDecoded());
        EXPECT_EQ(wave.Data(), ReadAll(WavPath(name)));
        WaveHeader h;
        EXPECT_TRUE(wave.PlayablePcm(&h));
    }
    EXPECT_TRUE(g_shown.empty());
}

// sox writes the ADPCM files and decodes them itself for reference.
TEST_F(WaveTest, AdpcmDecodesLikeSoxDoes) {
    for (const char* encoding : {"ima-adpcm", "ms-adpcm"}) {
        for (int channels : {1, 2}) {
            SCOPED_TRACE(std::string(encoding) + " channels " + std::to_string(channels));
            const std::string name = std::string(encoding) + std::to_string(channels) + ".wav";
            Sox("-n -r 22050 -c " + std::to_string(channels) + " -e " + encoding + " " + name +
                " synth 0.3 sine 440 vol 0.5");
            Sox(name + " -e signed-integer -b 16 ref-" + name);
            const std::vector<int16_t> ours = LoadDecoded(name, 22050, channels);
            const std::vector<int16_t> theirs = Samples16(ReadAll(WavPath("ref-" + name)));
            ASSERT_FALSE(theirs.empty());
            // Both decode whole blocks; sox may drop the padding of the last.
            ASSERT_GE(ours.size(), theirs.size());
            ASSERT_LE(ours.size() - theirs.size(), 2048u);
            int worst = 0;
            for (size_t i = 0; i < theirs.size(); ++i) worst = std::max(worst, std::abs(ours[i] - theirs[i]));
            EXPECT_LE(worst, 2);
        }
    }
}

// The MP3s come from libsndfile's encoder; no other decoder is at hand, so
// the decoded sound is checked against the tone that was encoded.
TEST_F(WaveTest, Mp3BareAndInsideAWaveDecodeToTheTone) {
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        const std::string bare = "tone" + std::to_string(channels) + ".mp3";
        std::string error;
        ASSERT_TRUE(sound::WriteEncodedFile(WavPath(bare), sound::ToneFloat(441, 44100, 22050, 0.5, channels),
                                            44100, channels, sound::Encoding::Mp3, &error))
            << error;
        sound::WavData wrapped;
        wrapped.formatTag = 0x55;
        wrapped.channels = uint16_t(channels);
        wrapped.rate = 44100;
        wrapped.bits = 0;
        wrapped.samples = ReadAll(WavPath(bare));
        wrapped.chunksBefore = {{"fact", {0, 0, 0, 0}}};
        Put("wrapped.wav", sound::WriteWav(wrapped));

        for (const std::string& name : {bare, std::string("wrapped.wav")}) {
            SCOPED_TRACE(name);
            const std::vector<int16_t> s = LoadDecoded(name, 44100, channels);
            ASSERT_FALSE(s.empty());
            const size_t frames = s.size() / size_t(channels);
            // Encoder delay and padding add at most a few frames of 1152.
            EXPECT_GE(frames, 22050u);
            EXPECT_LE(frames, 22050u + 4 * 1152u);
            EXPECT_NEAR(Frequency(s, channels, 44100), 441.0 * 22050 / double(frames), 10.0);
            EXPECT_NEAR(Rms(s), 0.5 / std::sqrt(2.0), 0.05);
        }
    }
}

// Sizes that claim more than the file holds, and headers missing a piece,
// fail the load; so do ADPCM and MP3 data the decoders cannot read.
TEST_F(WaveTest, DamagedHeadersAndUndecodableDataFail) {
    sound::WavData good;
    good.samples = sound::Bytes16(sound::Tone16(440, 22050, 300, 0.5, 1));
    const std::vector<uint8_t> goodFile = sound::WriteWav(good);

    std::vector<std::pair<std::string, std::vector<uint8_t>>> cases;
    std::vector<uint8_t> truncated = goodFile;
    truncated.resize(truncated.size() - 100);
    cases.emplace_back("cut short", truncated);
    sound::WavData lyingData = good;
    lyingData.dataSizeOverride = int64_t(good.samples.size()) + 2;
    cases.emplace_back("data size past the end", sound::WriteWav(lyingData));
    sound::WavData lyingRiff = good;
    lyingRiff.riffSizeOverride = 0x7FFFFFF0;
    cases.emplace_back("RIFF size past the end", sound::WriteWav(lyingRiff));
    for (int64_t tooSmall : {0, 3}) {
        sound::WavData shortRiff = good;
        shortRiff.riffSizeOverride = tooSmall;
        cases.emplace_back("RIFF size " + std::to_string(tooSmall), sound::WriteWav(shortRiff));
    }
    std::vector<uint8_t> shortFormat = {'R', 'I', 'F', 'F', 20, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                                        8,   0,   0,   0,   1,  0, 1, 0, 0x22, 0x56, 0, 0};
    cases.emplace_back("format chunk too short", shortFormat);
    std::vector<uint8_t> noData = goodFile;
    noData.resize(36);
    noData[4] = 28;
    noData[5] = noData[6] = noData[7] = 0;
    cases.emplace_back("no data chunk", noData);
    sound::WavData badAdpcm = good;
    badAdpcm.formatTag = 0x11;
    badAdpcm.bits = 4;
    cases.emplace_back("IMA ADPCM without its block layout", sound::WriteWav(badAdpcm));
    sound::WavData badMp3 = good;
    badMp3.formatTag = 0x55;
    badMp3.samples.assign(400, 0x11);
    cases.emplace_back("MPEG wave of noise", sound::WriteWav(badMp3));
    Sox("-n -r 8000 -c 1 -e ima-adpcm fast.wav synth 0.05 sine 300");
    std::vector<uint8_t> fast = ReadAll(WavPath("fast.wav"));
    ASSERT_GT(fast.size(), 28u);
    fast[24] = fast[25] = fast[26] = 0xFF;  // the rate
    fast[27] = 0x7F;
    cases.emplace_back("IMA ADPCM at a rate no device plays at", fast);
    std::vector<uint8_t> tagOnly = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 0};
    cases.emplace_back("a tag and nothing else", tagOnly);

    testing::internal::CaptureStderr();
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        Put("bad.wav", bytes);
        CWave wave;
        EXPECT_FALSE(wave.Load("wav\\bad.wav"));
        EXPECT_TRUE(wave.Data().empty());
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Wave :: Damaged wave header"), std::string::npos) << log;
    EXPECT_NE(log.find("Wave :: Cannot decode File"), std::string::npos) << log;
}

// A file that is no wave at all, or PCM of a layout no device plays, is
// kept as read; asking to play it says so once.
TEST_F(WaveTest, UnplayableFilesAreKeptAndReportedOnce) {
    sound::WavData wide;
    wide.bits = 24;
    wide.samples.assign(30, 1);
    sound::WavData fast;
    fast.rate = 0xFEFFFFFF;  // no rate a device plays at
    fast.samples.assign(30, 1);
    const std::vector<std::vector<uint8_t>> files = {sound::WriteWav(wide), sound::WriteWav(fast),
                                                     {'n', 'o', 't', ' ', 'a', ' ', 'w'}};
    for (const auto& file : files) {
        Put("odd.wav", file);
        CWave wave;
        ASSERT_TRUE(wave.Load("wav\\odd.wav"));
        EXPECT_EQ(wave.Data(), file);
        platform::FlushLogRepeats();  // each file's line is new to the log
        testing::internal::CaptureStderr();
        WaveHeader h;
        EXPECT_FALSE(wave.PlayablePcm(&h));
        EXPECT_FALSE(wave.PlayablePcm(&h));
        const std::string log = testing::internal::GetCapturedStderr();
        const size_t first = log.find("Not playable PCM");
        ASSERT_NE(first, std::string::npos);
        EXPECT_EQ(log.find("Not playable PCM", first + 1), std::string::npos) << log;
    }
}

TEST_F(WaveTest, MissingFileSaysSoAndResetEmpties) {
    CWave wave;
    EXPECT_FALSE(wave.Load("wav\\none.wav"));
    ASSERT_EQ(g_shown.size(), 1u);
    EXPECT_EQ(g_shown[0], "Wave :: Cannot find File : wav\\none.wav");

    Sox("-n -r 8000 -c 1 -e ima-adpcm a.wav synth 0.05 sine 300");
    ASSERT_TRUE(wave.Load("wav\\a.wav"));
    EXPECT_TRUE(wave.IsDecoded());
    wave.Reset();
    EXPECT_TRUE(wave.Data().empty());
    EXPECT_FALSE(wave.IsDecoded());
    std::unique_ptr<CRes> clone(wave.Clone());
    EXPECT_NE(dynamic_cast<CWave*>(clone.get()), nullptr);
}

} // namespace
