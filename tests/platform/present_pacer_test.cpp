#include "platform/window/present_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::PresentPacer;

// A clock that moves only when the client "works" or the pacer sleeps.
class FakeClock final : public platform::IPaceClock {
public:
    uint64_t NowUs() override { return now; }
    void SleepUntilUs(uint64_t deadline) override {
        sleeps.push_back(deadline > now ? deadline - now : 0);
        if (deadline > now) now = deadline;
    }
    uint64_t now = 5'000'000;
    std::vector<uint64_t> sleeps;
};

// Presents `count` frames, each after `workUs` of work; returns their start times.
std::vector<uint64_t> Present(PresentPacer& pacer, FakeClock& clock, int count, uint64_t workUs) {
    std::vector<uint64_t> starts;
    for (int i = 0; i < count; ++i) {
        clock.now += workUs;
        pacer.WaitForNextPresent();
        starts.push_back(clock.now);
    }
    return starts;
}

TEST(PresentPacer, NeverPresentsFasterThanTheRefreshRate) {
    struct Case {
        int refreshHz;
        uint64_t workUs;   // time the client spends on a frame
        uint64_t minGapUs; // the display's refresh interval
    };
    const Case cases[] = {
        {60, 0, 16667},      // an idle client that does nothing between presents
        {60, 2000, 16667},
        {144, 100, 6945},
        {0, 0, 16667},       // unknown rate: 60 Hz
        {-1, 500, 16667},
        {75, 30000, 13334},  // slower than the display: never held back
    };
    for (const Case& c : cases) {
        FakeClock clock;
        PresentPacer pacer(clock, c.refreshHz);
        EXPECT_EQ(pacer.IntervalUs(), c.minGapUs) << c.refreshHz;
        std::vector<uint64_t> starts = Present(pacer, clock, 120, c.workUs);
        for (size_t i = 1; i < starts.size(); ++i)
            ASSERT_GE(starts[i] - starts[i - 1], c.minGapUs) << c.refreshHz << " Hz, frame " << i;
        const uint64_t span = starts.back() - starts.front();
        if (c.workUs >= c.minGapUs) {
            EXPECT_TRUE(clock.sleeps.empty()) << "a slow client is never slowed further";
            EXPECT_EQ(span, 119 * c.workUs);
        }
    }
}

TEST(PresentPacer, FirstPresentAndLateFramesDoNotWait) {
    FakeClock clock;
    PresentPacer pacer(clock, 60);
    pacer.WaitForNextPresent();
    EXPECT_TRUE(clock.sleeps.empty());
    // A frame that took longer than an interval is shown at once, and the next
    // one waits a full interval from it, not from a schedule it fell behind.
    clock.now += 50'000;
    pacer.WaitForNextPresent();
    EXPECT_TRUE(clock.sleeps.empty());
    const uint64_t late = clock.now;
    clock.now += 1000;
    pacer.WaitForNextPresent();
    ASSERT_EQ(clock.sleeps.size(), 1u);
    EXPECT_EQ(clock.now, late + 16667);
}

TEST(PresentPacer, FollowsAChangeOfDisplay) {
    FakeClock clock;
    PresentPacer pacer(clock, 60);
    Present(pacer, clock, 2, 0);
    pacer.SetRefreshRate(120);
    const uint64_t before = clock.now;
    Present(pacer, clock, 1, 0);
    EXPECT_EQ(clock.now - before, 8334u);
}

} // namespace
