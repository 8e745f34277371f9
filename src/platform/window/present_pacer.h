#pragma once
// Keeps the window's presents at or below the display's refresh rate.
//
// With vsync honoured the swap itself waits for the display and the pacer
// never holds a frame back for longer than the swap would have waited
// anyway: it measures from the start of one present to the start of the next,
// and both fall in the same refresh interval. Without vsync (turned off, or a
// driver that swaps at once, such as a virtual X server) it is what stops an
// idle client from presenting hundreds of frames a second.
#include <cstdint>

namespace platform {

// Time for the pacer; tests pass a clock that only moves when told.
class IPaceClock {
public:
    virtual ~IPaceClock() = default;
    virtual uint64_t NowUs() = 0;  // monotonic microseconds
    virtual void SleepUntilUs(uint64_t deadline) = 0;
};

// The process-wide monotonic clock.
IPaceClock& SystemPaceClock();

class PresentPacer {
public:
    static constexpr int kDefaultRefreshHz = 60;

    // refreshHz <= 0 (unknown) counts as kDefaultRefreshHz.
    PresentPacer(IPaceClock& clock, int refreshHz);

    void SetRefreshRate(int refreshHz);
    uint64_t IntervalUs() const { return m_intervalUs; }

    // Call right before each present: waits until one refresh interval has
    // passed since the previous present began.
    void WaitForNextPresent();

private:
    IPaceClock& m_clock;
    uint64_t m_intervalUs = 0;
    uint64_t m_lastStart = 0;
    bool m_hasPresented = false;
};

} // namespace platform
