#pragma once
// Paces the fixed-step simulation: the game advances in whole ticks of
// 1000 / rate ms, as many per frame as have passed, and draws once per frame.
#include <cstdint>

namespace platform {
class IClock;
}

class CFrameTimer {
public:
    // Base time = now; returns the clock time.
    static uint32_t Reset();
    // Base time = now, tick length = 1000 / fps (16 ms for 60). Rates outside
    // 1..1000 would make the tick 0 ms long: they are refused (false) and the
    // timer keeps its rate.
    static bool SetRate(uint32_t framesPerSecond);
    // Whole ticks due now; the remainder below one tick is carried over. With
    // the fixed-step switch off, always 1 (the base moves all the same).
    static uint32_t GetElapsedTicks();
    static int IsRenderFrame() { return 1; }

    // The switch the game's chat command flips (on at start).
    static void SetFixedStep(bool on);
    static bool IsFixedStep();

    static uint32_t TickLength();
    // The clock the timer reads (the system clock unless a test sets one;
    // nullptr restores it).
    static void SetClock(platform::IClock* clock);
};
