/*
 * Checks that the real clock advances across a sleep and that the manual clock moves by exactly
 * what it is told.
 */
#include "platform/core/clock.h"

#include <gtest/gtest.h>

TEST(Clock, MonotonicAndSleeps) {
    uint32_t a = platform::NowMs();
    platform::SleepMs(20);
    uint32_t b = platform::NowMs();
    // Unsigned subtraction stays right even if the tick count wraps between the readings.
    EXPECT_GE(static_cast<uint32_t>(b - a), 19u);
    EXPECT_LT(static_cast<uint32_t>(b - a), 2000u);
}

TEST(Clock, ManualClockMovesOnlyWhenTold) {
    platform::ManualClock c(100);
    EXPECT_EQ(c.NowMs(), 100u);
    c.Advance(16);
    EXPECT_EQ(c.NowMs(), 116u);
    c.Set(0xFFFFFFF0u);
    c.Advance(0x20);
    EXPECT_EQ(c.NowMs(), 0x10u);  // wraps like a 32-bit tick count
}
