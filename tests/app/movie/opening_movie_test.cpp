#include "app/movie/opening_movie.h"

#include "platform/core/settings.h"
#include "platform/window/keys.h"
#include "shell/registry_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

// A clock that moves only by the sleeps asked of it (plus a set oversleep).
class FakePaceClock final : public IPaceClock {
public:
    int64_t now = 0;
    int64_t oversleepUs = 0;
    std::vector<uint32_t> sleeps;
    int64_t Counter() override { return now; }
    int64_t Frequency() override { return 1'000'000; }
    void SleepMs(uint32_t ms) override {
        sleeps.push_back(ms);
        now += int64_t(ms) * 1000 + oversleepUs;
    }
};

TEST(MoviePacer, WaitsAddUpToWholeMilliseconds) {
    FakePaceClock clock;
    CMoviePacer pacer(clock);
    pacer.PaceMicroseconds(500);
    pacer.PaceMicroseconds(500);
    EXPECT_TRUE(clock.sleeps.empty()) << "1000 us owed is not more than a millisecond";
    pacer.PaceMicroseconds(500);
    EXPECT_EQ(clock.sleeps, (std::vector<uint32_t>{1}));
}

TEST(MoviePacer, OversleptTimeIsTakenOffLaterWaits) {
    FakePaceClock clock;
    clock.oversleepUs = 1500;  // every sleep runs 1.5 ms long
    CMoviePacer pacer(clock);
    pacer.PaceMicroseconds(2000);  // sleeps 2 ms, oversleeps 1500 us
    ASSERT_EQ(clock.sleeps, (std::vector<uint32_t>{2}));
    pacer.PaceMicroseconds(2000);  // owed 2000 - overslept 1500: no sleep
    EXPECT_EQ(clock.sleeps.size(), 1u);
    pacer.PaceMicroseconds(1000);  // owed 3000 - 1500 > 1000: sleeps 1 ms
    EXPECT_EQ(clock.sleeps, (std::vector<uint32_t>{2, 1}));
}

struct MovieLog {
    int waits = 0;
    std::vector<int> jumps;
    std::vector<bool> pauses;
    bool closed = false;
};

// A movie of `frames` waits; it logs what it is asked.
class FakeMovie final : public IMovie {
public:
    FakeMovie(MovieLog& log, int frames) : m_log(log), m_frames(frames) {}
    ~FakeMovie() override { m_log.closed = true; }
    bool Wait() override { return ++m_log.waits < m_frames; }
    void GoToFrame(int frame) override { m_log.jumps.push_back(frame); }
    void Pause(bool pause) override { m_log.pauses.push_back(pause); }

private:
    MovieLog& m_log;
    int m_frames;
};

class FakeOpener final : public IMovieOpener {
public:
    bool exists = true;
    int frames = 50;
    int opened = 0;
    MovieLog log;
    std::unique_ptr<IMovie> Open(const std::string& fileName) override {
        EXPECT_EQ(fileName, "openning.bik");
        ++opened;
        if (!exists) return nullptr;
        return std::make_unique<FakeMovie>(log, frames);
    }
};

// Each pump runs the scripted step of that pump (a key press, focus...).
class ScriptedMessages final : public IMovieMessages {
public:
    std::function<bool(int pump)> step = [](int) { return true; };
    int pumps = 0;
    bool PumpMessages() override { return step(pumps++); }
};

class OpeningMovieTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = std::filesystem::temp_directory_path() /
                   ("qv_movie_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        m_settings = std::make_unique<platform::SettingsStore>((m_folder / "settings.ini").string());
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    COpeningMovie& Movie() {
        if (!m_movie)
            m_movie = std::make_unique<COpeningMovie>(*m_settings, [] { return std::string("Software\\Test\\Qvn"); },
                                                      m_opener, m_messages, m_clock);
        return *m_movie;
    }
    std::optional<uint32_t> StoredSkipFlag() {
        return m_settings->GetNumber(std::string(kLocalMachineRoot) + "\\Software\\Test\\Qvn", "BINKMODE");
    }
    void StoreSkipFlag(uint32_t value) {
        m_settings->SetNumber(std::string(kLocalMachineRoot) + "\\Software\\Test\\Qvn", "BINKMODE", value);
    }
    // A key pressed on the given pump, through the window procedure's path.
    void PressKeyAt(int pump, platform::KeyCode key) {
        m_messages.step = [this, pump, key](int n) {
            if (n == pump && Movie().IsMoviePlaying()) Movie().MovieKey(KeyInput{.key = key});
            return true;
        };
    }

    std::filesystem::path m_folder;
    std::unique_ptr<platform::SettingsStore> m_settings;
    FakeOpener m_opener;
    ScriptedMessages m_messages;
    FakePaceClock m_clock;
    std::unique_ptr<COpeningMovie> m_movie;
};

TEST_F(OpeningMovieTest, SkipFlagDecidesWhetherTheMovieOpens) {
    struct Case {
        std::optional<uint32_t> stored;
        int skipAllowed;
        int opened;
    };
    const Case cases[] = {{1, 1, 0}, {0, 1, 1}, {std::nullopt, 1, 1}, {1, 0, 1}};
    for (const Case& c : cases) {
        SetUp();
        if (c.stored) StoreSkipFlag(*c.stored);
        Movie().PlayOpeningMovie(c.skipAllowed);
        EXPECT_EQ(m_opener.opened, c.opened) << (c.stored ? int(*c.stored) : -1) << " " << c.skipAllowed;
        m_movie.reset();
        m_opener.opened = 0;
    }
}

TEST_F(OpeningMovieTest, PlaysToTheEndPacingBetweenFrames) {
    m_opener.frames = 5;
    Movie().PlayOpeningMovie(1);
    EXPECT_EQ(m_opener.log.waits, 5);
    EXPECT_TRUE(m_opener.log.closed);
    EXPECT_FALSE(Movie().IsMoviePlaying());
    EXPECT_EQ(StoredSkipFlag(), 0u) << "played through: the flag is written as it was";
}

TEST_F(OpeningMovieTest, KeysStopTheMovieAndSetTheSkipFlag) {
    struct Case {
        platform::KeyCode key;
        uint32_t flag;
    };
    const Case cases[] = {{platform::keys::kEscape, 1}, {'A', 1}, {'R', 0}};
    for (const Case& c : cases) {
        SetUp();
        StoreSkipFlag(c.flag ^ 1);  // the opposite is stored before
        PressKeyAt(3, c.key);
        Movie().PlayOpeningMovie(0);  // played even when skipping was stored
        EXPECT_EQ(m_opener.log.waits, 3) << "the key ends the loop at once";
        EXPECT_EQ(StoredSkipFlag(), c.flag) << c.key;
        m_movie.reset();
        m_opener.log = {};
        m_messages.pumps = 0;
    }
}

TEST_F(OpeningMovieTest, KeypadSevenJumpsAndKeepsPlaying) {
    m_opener.frames = 10;
    PressKeyAt(2, platform::keys::kNumpad0 + 7);
    Movie().PlayOpeningMovie(1);
    EXPECT_EQ(m_opener.log.jumps, (std::vector<int>{1500}));
    EXPECT_EQ(m_opener.log.waits, 10) << "the movie goes on after the jump";
    EXPECT_EQ(StoredSkipFlag(), 1u);
}

TEST_F(OpeningMovieTest, KeysGoOnWhenNoMoviePlays) {
    EXPECT_TRUE(Movie().OnKeyDown('A'));
    EXPECT_FALSE(Movie().IsMoviePlaying());
}

TEST_F(OpeningMovieTest, FocusLossPausesAndFocusResumes) {
    m_messages.step = [this](int n) {
        if (n == 1) Movie().PauseMovie(true);
        if (n == 2) Movie().PauseMovie(false);
        return true;
    };
    Movie().PlayOpeningMovie(1);
    EXPECT_EQ(m_opener.log.pauses, (std::vector<bool>{true, false}));
}

TEST_F(OpeningMovieTest, QuitEndsTheLoop) {
    m_messages.step = [](int n) { return n < 2; };
    Movie().PlayOpeningMovie(1);
    EXPECT_EQ(m_opener.log.waits, 2);
    EXPECT_TRUE(m_opener.log.closed);
}

TEST_F(OpeningMovieTest, MissingMovieIsSkippedWithoutWritingTheFlag) {
    m_opener.exists = false;
    Movie().PlayOpeningMovie(1);
    EXPECT_EQ(m_opener.opened, 1);
    EXPECT_FALSE(StoredSkipFlag().has_value());
    EXPECT_FALSE(Movie().IsMoviePlaying());
}

} // namespace
