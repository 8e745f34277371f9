/*
 * Supplies the real pace clock and turns many short microsecond waits into whole-millisecond
 * sleeps. Each call adds to a debt, and the thread sleeps only when that debt, less earlier
 * oversleep, passes 1000.
 */
#include "app/movie/movie_pacer.h"

#include "platform/core/clock.h"

namespace {
class SystemClockSource final : public IPaceClock {
public:
    int64_t Counter() override { return static_cast<int64_t>(platform::NowUs()); }
    int64_t Frequency() override { return 1'000'000; }
    void SleepMs(uint32_t ms) override { platform::SleepMs(ms); }
};
} // namespace

IPaceClock& SystemPaceClock() {
    static SystemClockSource clock;
    return clock;
}

void CMoviePacer::PaceMicroseconds(int64_t us) {
    if (m_frequency == 0) m_frequency = m_clock.Frequency();
    m_owed += us;
    // With calls of 500 and no oversleep, the sums 500 and 1000 return here; the third, 1500,
    // sleeps 1 ms.
    if (m_owed - m_overslept <= 1000) return;
    m_owed -= m_overslept;
    const int64_t before = m_clock.Counter();
    m_clock.SleepMs(static_cast<uint32_t>(m_owed / 1000));
    // Multiplying before dividing keeps the fraction of a second that integer division would drop.
    const int64_t slept = (m_clock.Counter() - before) * 1'000'000 / m_frequency;
    m_overslept = slept - m_owed;
    m_owed %= 1000;
}
