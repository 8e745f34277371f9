// Movies written by the FFmpeg movie writer, decoded and shown on the
// offscreen device.
#include "movie/movie_writer.h"
#include "platform/core/clock.h"
#include "platform/core/settings.h"
#include "render/gl_fixture.h"
#include "app/movie/device_movie_screen.h"
#include "app/movie/ffmpeg_api.h"
#include "app/movie/ffmpeg_movie.h"
#include "shell/registry_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// The first frame: four coloured quarters; every later frame is black.
uint32_t QuarterColour(int frame, int x, int y) {
    if (frame > 0) return 0x000000;
    const bool right = x >= 32, bottom = y >= 24;
    if (!right && !bottom) return 0xFF0000;
    if (right && !bottom) return 0x00FF00;
    if (!right && bottom) return 0x0000FF;
    return 0xFFFFFF;
}

void ExpectNear(uint32_t pixel, uint32_t rgb, const char* what) {
    for (int shift : {16, 8, 0}) {
        const int got = int(pixel >> shift & 255), want = int(rgb >> shift & 255);
        EXPECT_NEAR(got, want, 24) << what << " channel " << shift << " pixel " << std::hex << pixel;
    }
}

// The sound layer: it keeps the stream's source so the test can read what
// the movie queued, and records pauses.
class RecordingSound final : public IMovieSound {
public:
    bool on = true;
    std::unique_ptr<platform::PcmSource> source;
    std::vector<bool> pauses;

    class Stream final : public platform::AudioStream {
    public:
        explicit Stream(RecordingSound& owner) : m_owner(owner) {}
        void SetGain(float) override {}
        void SetPaused(bool paused) override { m_owner.pauses.push_back(paused); }
        bool IsDone() override { return false; }

    private:
        RecordingSound& m_owner;
    };
    std::unique_ptr<platform::AudioStream> OpenMovieStream(std::unique_ptr<platform::PcmSource> s) override {
        if (!on) return nullptr;
        source = std::move(s);
        return std::make_unique<Stream>(*this);
    }
};

class NoMessages final : public IMovieMessages {
public:
    int pumps = 0;
    bool PumpMessages() override {
        ++pumps;
        return true;
    }
};

class MoviePlaybackTest : public GlDeviceTest {
protected:
    void SetUp() override {
        GlDeviceTest::SetUp();
        m_folder = std::filesystem::temp_directory_path() / ("qv_movie_play_" + std::to_string(getpid()));
        std::filesystem::create_directories(m_folder);
        m_oldFolder = std::filesystem::current_path();
        std::filesystem::current_path(m_folder);
    }
    void TearDown() override {
        std::filesystem::current_path(m_oldFolder);
        std::filesystem::remove_all(m_folder);
        GlDeviceTest::TearDown();
    }
    // The ten-frame movie of coloured quarters, on the test's clock `m_now`.
    std::unique_ptr<IMovie> OpenQuarterMovie() {
        if (!tools::WriteMovie("openning.bik", tools::MovieParams{}, &QuarterColour)) return nullptr;
        return m_opener.Open("openning.bik");
    }
    uint32_t ScreenAt(const std::vector<uint32_t>& screen, int x, int y) { return screen[size_t(y) * kWidth + x]; }

    std::filesystem::path m_folder, m_oldFolder;
    DeviceMovieScreen m_screen;
    RecordingSound m_sound;
    uint64_t m_now = 0;
    CFfmpegMovieOpener m_opener{m_screen, m_sound, [this] { return m_now; }};
};

TEST_F(MoviePlaybackTest, FirstFrameCoversTheScreen) {
    std::unique_ptr<IMovie> movie = OpenQuarterMovie();
    ASSERT_NE(movie, nullptr);
    EXPECT_TRUE(movie->Wait()) << "the first frame is due at once and more follow";
    const std::vector<uint32_t> screen = ReadBack();
    ExpectNear(ScreenAt(screen, 32, 32), 0xFF0000, "top left");
    ExpectNear(ScreenAt(screen, 96, 32), 0x00FF00, "top right");
    ExpectNear(ScreenAt(screen, 32, 96), 0x0000FF, "bottom left");
    ExpectNear(ScreenAt(screen, 96, 96), 0xFFFFFF, "bottom right");
    EXPECT_TRUE(movie->Wait()) << "the second frame is not due yet";
    ExpectNear(ScreenAt(ReadBack(), 32, 32), 0xFF0000, "still the first frame");
}

TEST_F(MoviePlaybackTest, PausedMovieShowsNoNewFrame) {
    std::unique_ptr<IMovie> movie = OpenQuarterMovie();
    ASSERT_NE(movie, nullptr);
    movie->Wait();
    movie->Pause(true);
    m_now += 1'000'000;
    movie->Wait();
    ExpectNear(ScreenAt(ReadBack(), 32, 32), 0xFF0000, "paused on the first frame");
    movie->Pause(false);
    m_now += 100'000;
    movie->Wait();
    ExpectNear(ScreenAt(ReadBack(), 32, 32), 0x000000, "the next frame after resuming");
}

TEST_F(MoviePlaybackTest, PlaysToTheEndAndWritesTheSkipFlag) {
    ASSERT_TRUE(tools::WriteMovie("openning.bik", tools::MovieParams{.frames = 5}, &QuarterColour));
    platform::SettingsStore settings((m_folder / "settings.ini").string());
    CFfmpegMovieOpener opener(m_screen, m_sound, [] { return platform::NowUs(); });
    NoMessages messages;
    COpeningMovie player(settings, [] { return std::string("Software\\Test"); }, opener, messages,
                         SystemPaceClock());
    player.PlayOpeningMovie(1);
    EXPECT_GT(messages.pumps, 5) << "the loop waited between frames";
    ExpectNear(ScreenAt(ReadBack(), 32, 32), 0x000000, "the last frame");
    EXPECT_EQ(settings.GetNumber(std::string(kLocalMachineRoot) + "\\Software\\Test", "BINKMODE"), 0u);
}

TEST_F(MoviePlaybackTest, SoundTrackGoesToTheSoundLayer) {
    const tools::MovieParams params{.soundRate = 22050};  // ten frames: 0.4 s, 8820 samples
    ASSERT_TRUE(tools::WriteMovie("openning.bik", params, &QuarterColour));
    std::unique_ptr<IMovie> movie = m_opener.Open("openning.bik");
    ASSERT_NE(movie, nullptr);
    ASSERT_NE(m_sound.source, nullptr);
    EXPECT_EQ(m_sound.source->Rate(), 22050);
    EXPECT_EQ(m_sound.source->Channels(), 1);
    movie->Pause(true);
    movie->Pause(false);
    EXPECT_EQ(m_sound.pauses, (std::vector<bool>{true, false}));
    while (movie->Wait()) m_now += 10'000;

    std::vector<int16_t> samples(1024);
    size_t total = 0;
    int peak = 0;
    for (size_t got; (got = m_sound.source->Read(samples.data(), samples.size())) > 0; total += got)
        for (size_t i = 0; i < got; ++i) peak = std::max(peak, std::abs(int(samples[i])));
    EXPECT_EQ(total, 8820u) << "the whole track, then the end";
    EXPECT_GT(peak, 15000) << "the tone, not silence";
}

TEST_F(MoviePlaybackTest, WithSoundOffTheMoviePlaysSilent) {
    m_sound.on = false;
    ASSERT_TRUE(tools::WriteMovie("openning.bik", tools::MovieParams{.soundRate = 22050}, &QuarterColour));
    std::unique_ptr<IMovie> movie = m_opener.Open("openning.bik");
    ASSERT_NE(movie, nullptr);
    EXPECT_TRUE(movie->Wait());
    ExpectNear(ScreenAt(ReadBack(), 32, 32), 0xFF0000, "the first frame");
}

TEST_F(MoviePlaybackTest, BrokenOrMissingFileDoesNotOpen) {
    CFfmpegMovieOpener& opener = m_opener;
    EXPECT_EQ(opener.Open("openning.bik"), nullptr) << "missing";
    std::ofstream("openning.bik", std::ios::binary) << "BIKi this is not a movie at all";
    EXPECT_EQ(opener.Open("openning.bik"), nullptr) << "broken";
    // A movie cut short after its header: its first frame cannot be decoded.
    ASSERT_TRUE(tools::WriteMovie("whole.avi", tools::MovieParams{}, &QuarterColour));
    std::filesystem::copy_file("whole.avi", "cut.avi");
    std::filesystem::resize_file("cut.avi", 200);
    EXPECT_EQ(opener.Open("cut.avi"), nullptr) << "cut short";
}

// A loader whose libraries are not installed, counting its calls.
int g_failedLoads = 0;
const FfmpegApi* LoadMissingFfmpeg(std::string* error) {
    ++g_failedLoads;
    FfmpegLibraryNames names = BuiltFfmpegLibraryNames();
    names.format = "libavformat.so.999";
    static std::unique_ptr<FfmpegApi> none;
    none = LoadFfmpegFrom(names, error);
    return none.get();
}

TEST_F(MoviePlaybackTest, WithoutTheDecoderLibrariesTheMovieIsSkippedAndTheLogSaysWhy) {
    g_failedLoads = 0;
    CFfmpegMovieOpener opener(m_screen, m_sound, [this] { return m_now; }, &LoadMissingFfmpeg);
    EXPECT_EQ(opener.Open("openning.bik"), nullptr);
    EXPECT_EQ(g_failedLoads, 0) << "no movie file: the libraries are not needed";

    ASSERT_TRUE(tools::WriteMovie("openning.bik", tools::MovieParams{}, &QuarterColour));
    platform::SettingsStore settings((m_folder / "settings.ini").string());
    NoMessages messages;
    COpeningMovie player(settings, [] { return std::string("Software\\Test"); }, opener, messages,
                         SystemPaceClock());
    testing::internal::CaptureStderr();
    player.PlayOpeningMovie(1);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(g_failedLoads, 1);
    EXPECT_NE(log.find("quorvane: the movie \"openning.bik\" cannot play: libavformat.so.999 cannot be loaded"),
              std::string::npos)
        << log;
    EXPECT_NE(opener.LoadError().find("libavformat.so.999"), std::string::npos) << opener.LoadError();
    EXPECT_EQ(messages.pumps, 0) << "like a movie that does not open: no loop";
    EXPECT_FALSE(player.IsMoviePlaying());
    EXPECT_FALSE(settings.HasValue(std::string(kLocalMachineRoot) + "\\Software\\Test", "BINKMODE"))
        << "the skip flag is not written";
}

} // namespace
