/*
 * Turns clock time into whole simulation ticks, with one base time, tick length and clock shared
 * by the whole process. Reset and SetRate restart the count from now.
 */
#include "shell/frame_timer.h"

#include "platform/core/clock.h"

namespace {
uint32_t g_baseTime = 0;
uint32_t g_tickLength = 16;
bool g_fixedStep = true;
platform::IClock* g_clock = nullptr;

uint32_t Now() { return g_clock ? g_clock->NowMs() : platform::SystemClock().NowMs(); }
} // namespace

uint32_t CFrameTimer::Reset() {
    g_baseTime = Now();
    return g_baseTime;
}

bool CFrameTimer::SetRate(uint32_t framesPerSecond) {
    if (framesPerSecond == 0 || framesPerSecond > 1000) return false;
    g_baseTime = Now();
    g_tickLength = 1000 / framesPerSecond;
    return true;
}

uint32_t CFrameTimer::GetElapsedTicks() {
    uint32_t now = Now();
    // Unsigned subtraction stays right when the millisecond counter wraps past zero.
    uint32_t n = (now - g_baseTime) / g_tickLength;
    // The base moves by whole ticks only: at 16 ms, 50 ms passed gives 3 ticks, moves it 48 and
    // leaves 2 ms for the next call.
    g_baseTime += n * g_tickLength;
    return g_fixedStep ? n : 1;
}

void CFrameTimer::SetFixedStep(bool on) { g_fixedStep = on; }
bool CFrameTimer::IsFixedStep() { return g_fixedStep; }
uint32_t CFrameTimer::TickLength() { return g_tickLength; }
void CFrameTimer::SetClock(platform::IClock* clock) { g_clock = clock; }
