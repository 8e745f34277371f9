#include "shell/frame_timer.h"

#include "platform/core/clock.h"

#include <gtest/gtest.h>

namespace {

class FrameTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        CFrameTimer::SetClock(&m_clock);
        CFrameTimer::SetFixedStep(true);
        ASSERT_TRUE(CFrameTimer::SetRate(60));
    }
    void TearDown() override {
        CFrameTimer::SetClock(nullptr);
        CFrameTimer::SetFixedStep(true);
        CFrameTimer::SetRate(60);
    }
    platform::ManualClock m_clock{1000};
};

TEST_F(FrameTimerTest, SixtyPerSecondIsSixteenMillisecondTicks) {
    EXPECT_EQ(CFrameTimer::TickLength(), 16u);
    m_clock.Advance(1000);
    EXPECT_EQ(CFrameTimer::GetElapsedTicks(), 62u);  // 992 ms handed out
    m_clock.Advance(8);                               // 8 ms were carried
    EXPECT_EQ(CFrameTimer::GetElapsedTicks(), 1u);
}

TEST_F(FrameTimerTest, RemainderIsCarriedFromCallToCall) {
    m_clock.Advance(40);
    EXPECT_EQ(CFrameTimer::GetElapsedTicks(), 2u);  // base moves 32 ms
    m_clock.Advance(10);                            // 18 ms past the base
    EXPECT_EQ(CFrameTimer::GetElapsedTicks(), 1u);
    EXPECT_EQ(CFrameTimer::GetElapsedTicks(), 0u);
    EXPECT_EQ(CFrameTimer::IsRenderFrame(), 1);
}

TEST_F(FrameTimerTest, FixedStepOffReportsOneTickButMovesTheBase) {
    CFrameTimer::SetFixedStep(false);
    m_clock.Advance(100);
    EXPECT_EQ(CFrameTimer::GetElapsedTicks(), 1u);  // base moves 96 ms
    CFrameTimer::SetFixedStep(true);
    m_clock.Advance(12);                            // 16 ms past the base
    EXPECT_EQ(CFrameTimer::GetElapsedTicks(), 1u);
}

TEST_F(FrameTimerTest, ClockWrapAndResetAndBadRates) {
    m_clock.Set(0xFFFFFFF0u);
    CFrameTimer::Reset();
    m_clock.Set(0x20);  // 48 ms later, across the wrap
    EXPECT_EQ(CFrameTimer::GetElapsedTicks(), 3u);

    // Time spent inactive does not turn into a burst after Reset.
    m_clock.Advance(5000);
    EXPECT_EQ(CFrameTimer::Reset(), m_clock.NowMs());
    EXPECT_EQ(CFrameTimer::GetElapsedTicks(), 0u);

    EXPECT_FALSE(CFrameTimer::SetRate(0));
    EXPECT_FALSE(CFrameTimer::SetRate(1001));  // would be a 0 ms tick
    EXPECT_EQ(CFrameTimer::TickLength(), 16u);
    EXPECT_TRUE(CFrameTimer::SetRate(1000));
    EXPECT_EQ(CFrameTimer::TickLength(), 1u);
}

} // namespace
