/*
 * Spaces presents by remembering when the last one started and sleeping until a full interval
 * after it, on a clock the caller supplies.
 */
#include "platform/window/present_pacer.h"

#include "platform/core/clock.h"

#include <cerrno>
#include <ctime>

namespace platform {

namespace {

class MonotonicPaceClock final : public IPaceClock {
public:
    uint64_t NowUs() override { return platform::NowUs(); }
    void SleepUntilUs(uint64_t deadline) override {
        timespec at{static_cast<time_t>(deadline / 1000000u), static_cast<long>(deadline % 1000000u) * 1000L};
        // The deadline is absolute, so a sleep cut short by a signal resumes without growing
        // longer.
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
        }
    }
};

} // namespace

IPaceClock& SystemPaceClock() {
    static MonotonicPaceClock clock;
    return clock;
}

PresentPacer::PresentPacer(IPaceClock& clock, int refreshHz) : m_clock(clock) { SetRefreshRate(refreshHz); }

void PresentPacer::SetRefreshRate(int refreshHz) {
    const uint64_t hz = static_cast<uint64_t>(refreshHz > 0 ? refreshHz : kDefaultRefreshHz);
    // At 60 Hz, (1000000 + 59) / 60 gives 16667 us; plain division would give 16666, slightly too
    // fast.
    m_intervalUs = (1000000u + hz - 1) / hz;  // rounded up: never above the rate
}

void PresentPacer::WaitForNextPresent() {
    uint64_t now = m_clock.NowUs();
    if (m_hasPresented && now - m_lastStart < m_intervalUs) {
        m_clock.SleepUntilUs(m_lastStart + m_intervalUs);
        now = m_clock.NowUs();
    }
    // Counting from the actual start means a late frame is not followed by a burst to catch up.
    m_lastStart = now;
    m_hasPresented = true;
}

} // namespace platform
