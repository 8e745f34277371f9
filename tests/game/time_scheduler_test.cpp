// The scheduler's due rule and job kinds, and the play-time shutdown
// warnings on a calendar set by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_calendar.h"
#include "game/shutdown_schedule.h"
#include "game/time_scheduler.h"

namespace {

using gametest::FakeCalendar;

// Stands in for the game's chat and texts. The two known ids return formats that are easy to tell
// apart, so the recorded line shows which kind of warning was chosen; another id would show up as
// "?".
struct Warnings final : game::IShutdownWarningOutput {
    bool IsGameModeCurrent() override { return gameMode; }
    std::string MsgStr(int id) override {
        if (id == CPartialShutDownSchedule::kHoursLeftMsg) return "%d hours %d minutes left";
        if (id == CPartialShutDownSchedule::kShutdownAtMsg) return "ends %04d-%02d-%02d %02d:%02d:%02d";
        return "?";
    }
    void AddChatLine(const std::string& text, uint32_t colour) override {
        lines.push_back(text);
        // The colour is checked on the spot and not stored, so a wrong one fails whichever test
        // caused the line.
        EXPECT_EQ(colour, 0xFFFFu);
    }
    // Tests set this to false to make the job believe that the game mode is not the current one.
    bool gameMode = true;
    std::vector<std::string> lines;
};

// 2026-03-02 16:00:00 UTC.
constexpr int32_t k1600 = 1772467200;

// A job is due when now minus m_lastRun is greater than its interval, not equal to it: added at
// 100 with interval 60, it rests at 160 and runs at 161. An interval of zero or less is not due
// however much time passes.
TEST(TimeScheduler, DueIsStrictAndIntervalZeroNeverFires) {
    FakeCalendar calendar(100);
    CTimeScheduler scheduler(calendar);
    // The leading 0 is the start time given to the job, and Add overwrites it with the calendar's
    // 100. The scheduler owns the job; the returned raw pointer is valid for as long as the job
    // stays in the list.
    CSchedule* fixed = scheduler.Add(std::make_unique<CSchedule>(0, 60, CSchedule::kFixed, 1));
    CSchedule* never = scheduler.Add(std::make_unique<CSchedule>(0, 0, CSchedule::kOnce, 2));
    CSchedule* negative = scheduler.Add(std::make_unique<CSchedule>(0, -5, CSchedule::kRandom, 3));
    EXPECT_EQ(fixed->m_lastRun, 100);  // stamped when added

    calendar.now = 160;
    scheduler.Tick();
    EXPECT_EQ(fixed->m_lastRun, 100);
    calendar.now = 161;
    scheduler.Tick();
    EXPECT_EQ(fixed->m_lastRun, 161);

    calendar.now = 1000000;
    scheduler.Tick();
    EXPECT_EQ(never->m_active, 1);
    EXPECT_EQ(never->m_lastRun, 100);
    EXPECT_EQ(negative->m_lastRun, 100);
    // The kOnce job is still listed because it has not run; being of that kind does not remove it.
    EXPECT_EQ(scheduler.Jobs().size(), 3u);
}

// A kOnce job that runs is just marked inactive, and the following Tick deletes it. That is why
// `once` may be read after the first Tick but not after the second.
TEST(TimeScheduler, OnceJobGoesAtTheNextTickRandomJobRedrawsItsInterval) {
    FakeCalendar calendar(0);
    CTimeScheduler scheduler(calendar);
    CSchedule* once = scheduler.Add(std::make_unique<CSchedule>(0, 10, CSchedule::kOnce, 1));
    CSchedule* random = scheduler.Add(std::make_unique<CSchedule>(0, 10, CSchedule::kRandom, 2));
    calendar.now = 11;
    scheduler.Tick();
    EXPECT_EQ(once->m_active, 0);
    EXPECT_EQ(random->m_lastRun, 11);
    // The interval of 10 serves for the first run alone; after it the job draws a new one from 30
    // to 330.
    EXPECT_GE(random->m_interval, 30);
    EXPECT_LE(random->m_interval, 330);
    scheduler.Tick();
    ASSERT_EQ(scheduler.Jobs().size(), 1u);
    EXPECT_EQ(scheduler.Jobs().front().get(), random);
}

// At time 5 the job with interval 1 is overdue, so an unchanged m_lastRun can come only from the
// pause flags, which are tried one at a time.
TEST(TimeScheduler, PausedJobAndPausedSchedulerDoNotRun) {
    FakeCalendar calendar(0);
    CTimeScheduler scheduler(calendar);
    CSchedule* job = scheduler.Add(std::make_unique<CSchedule>(0, 1, CSchedule::kFixed, 1));
    EXPECT_EQ(scheduler.Add(nullptr), nullptr);
    calendar.now = 5;
    job->m_paused = 1;
    scheduler.Tick();
    EXPECT_EQ(job->m_lastRun, 0);
    job->m_paused = 0;
    scheduler.m_paused = true;
    scheduler.Tick();
    EXPECT_EQ(job->m_lastRun, 0);
    // Clear also lifts the scheduler's pause and deletes the jobs, so `job` must not be used from
    // here on.
    scheduler.Clear();
    EXPECT_FALSE(scheduler.m_paused);
    EXPECT_TRUE(scheduler.Jobs().empty());
}

// A second CreateInstance fails while an instance exists. Destroying it at the end matters,
// because the instance is shared by the whole program and would be found by later tests.
TEST(TimeScheduler, OneProgramInstance) {
    ASSERT_TRUE(CTimeScheduler::CreateInstance());
    EXPECT_FALSE(CTimeScheduler::CreateInstance());
    ASSERT_NE(CTimeScheduler::GetInstance(), nullptr);
    CTimeScheduler::DestroyInstance();
    EXPECT_EQ(CTimeScheduler::GetInstance(), nullptr);
}

// Ticks once a second from `from` to `to`, noting the time of every new line.
std::vector<std::pair<int32_t, std::string>> RunSeconds(CTimeScheduler& scheduler, FakeCalendar& calendar,
                                                        Warnings& out, int32_t from, int32_t to) {
    std::vector<std::pair<int32_t, std::string>> shown;
    // The calendar's own time is the loop variable, so the job sees the same second as the
    // scheduler. Both ends are included, and the calendar is left at `to` + 1.
    for (calendar.now = from; calendar.now <= to; ++calendar.now) {
        const size_t before = out.lines.size();
        scheduler.Tick();
        // Times are noted relative to k1600, and several lines from one tick would share the same
        // time.
        for (size_t i = before; i < out.lines.size(); ++i) shown.emplace_back(calendar.now - k1600, out.lines[i]);
    }
    return shown;
}

// The strict due rule puts each warning one second late. The first comes at 3601 with 7199 seconds
// left, which is 1 hour 59 minutes. At 7202 there are 3598 left, less than an hour, so the end
// time is shown and the next interval is 3598 - 900 = 2698. That is exceeded at 9901, or 10800 -
// 899.
TEST(ShutdownWarnings, ThreeHoursAheadWarnsHourlyThenInTheLastHour) {
    FakeCalendar calendar(k1600);
    CTimeScheduler scheduler(calendar);
    Warnings out;
    auto job = std::make_unique<CPartialShutDownSchedule>(k1600, 3600, CSchedule::kFixed, out, calendar);
    job->Init(k1600 + 3 * 3600, k1600);
    // Taken before the move, since `job` is empty afterwards. The pointer is good until the
    // scheduler deletes the finished job inside RunSeconds.
    const CPartialShutDownSchedule* warnings = job.get();
    scheduler.Add(std::move(job));
    EXPECT_EQ(warnings->m_interval, 3600);

    const auto shown = RunSeconds(scheduler, calendar, out, k1600, k1600 + 3 * 3600 + 120);
    const std::string at = "ends 2026-03-02 19:00:00";
    const std::vector<std::pair<int32_t, std::string>> expected = {
        {3601, "1 hours 59 minutes left"},
        {7202, at},
        {10800 - 899, at},
        {10800 - 599, at},
        {10800 - 299, at},
        {10800 - 179, at},
        {10800 - 59, at},
    };
    EXPECT_EQ(shown, expected);
    // Its run at 19:01:01 finishes it; the next tick deletes it.
    EXPECT_TRUE(scheduler.Jobs().empty());
}

TEST(ShutdownWarnings, FirstWarningByTimeLeftAtStart) {
    struct Case {
        int32_t secondsLeft;
        // The seconds left minus the interval give how long before the end the first warning
        // falls: 5400 - 2400 = 3000, 3000 - 1200 = 1800, 1000 - 100 = 900. Index 6 with 30 seconds
        // left lies past the last warning, so the constructor's 3600 stays.
        int32_t interval, warningIndex;
    } cases[] = {
        {5400, 2400, 0},   // one to two hours: 50 minutes before
        {3000, 1200, 0},   // under an hour: the 30-minute warning
        {1000, 100, 1},    // past 30 minutes: the 15-minute one
        {30, 3600, 6},     // past every warning: the interval stays
        {-10, 3600, 0},    // already over: nothing planned
    };
    for (const Case& c : cases) {
        FakeCalendar calendar(k1600);
        Warnings out;
        CPartialShutDownSchedule job(k1600, 3600, CSchedule::kFixed, out, calendar);
        job.Init(k1600 + c.secondsLeft, k1600);
        EXPECT_EQ(job.m_interval, c.interval) << c.secondsLeft;
        EXPECT_EQ(job.m_warningIndex, c.warningIndex) << c.secondsLeft;
    }
}

// With 1000 seconds left the 15-minute warning is planned after 100. A run outside the game mode
// shows nothing and leaves the index alone, so the warning is kept for the next run and not lost.
TEST(ShutdownWarnings, LastHourWarningsWaitForTheGameMode) {
    FakeCalendar calendar(k1600);
    Warnings out;
    out.gameMode = false;
    CPartialShutDownSchedule job(k1600, 3600, CSchedule::kFixed, out, calendar);
    job.Init(k1600 + 1000, k1600);
    job.Run(k1600 + 101);
    EXPECT_TRUE(out.lines.empty());
    EXPECT_EQ(job.m_warningIndex, 1);
    out.gameMode = true;
    job.Run(k1600 + 102);
    EXPECT_EQ(out.lines.size(), 1u);
    EXPECT_EQ(job.m_warningIndex, 2);
    // At 102 there are 1000 - 102 = 898 seconds left, and the next warning falls 600 before the
    // end, hence an interval of 298.
    EXPECT_EQ(job.m_interval, 898 - 600);
}

// The end is already 10 seconds past at Init, so no warning is planned and the interval stays
// 3600. The first run still shows the end time and keeps the job active; the second shows nothing
// more and finishes it.
TEST(ShutdownWarnings, PastShutdownWarnsOnceThenFinishes) {
    FakeCalendar calendar(k1600);
    Warnings out;
    CPartialShutDownSchedule job(k1600, 3600, CSchedule::kFixed, out, calendar);
    job.Init(k1600 - 10, k1600);
    job.Run(k1600 + 3601);
    ASSERT_EQ(out.lines.size(), 1u);
    EXPECT_EQ(out.lines[0], "ends 2026-03-02 15:59:50");
    EXPECT_EQ(job.m_active, 1);
    job.Run(k1600 + 7202);
    EXPECT_EQ(out.lines.size(), 1u);
    EXPECT_EQ(job.m_active, 0);
}

TEST(ShutdownWarnings, AFormatTextWithTheWrongConversionsIsShownAsItStands) {
    struct BadTexts final : game::IShutdownWarningOutput {
        bool IsGameModeCurrent() override { return true; }
        // The arguments of a warning are numbers. With %s an int would be read as a pointer, and
        // %n would write through one, so the job has to compare the conversions with its arguments
        // before it formats the text.
        std::string MsgStr(int) override { return "%s hours %n"; }
        void AddChatLine(const std::string& text, uint32_t) override { lines.push_back(text); }
        std::vector<std::string> lines;
    } out;
    FakeCalendar calendar(k1600);
    CPartialShutDownSchedule job(k1600, 3600, CSchedule::kFixed, out, calendar);
    job.Init(k1600 + 3 * 3600, k1600);
    job.Run(k1600 + 3601);
    ASSERT_EQ(out.lines.size(), 1u);
    EXPECT_EQ(out.lines[0], "%s hours %n");
}

} // namespace
