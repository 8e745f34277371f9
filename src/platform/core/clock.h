#pragma once
// Monotonic time for the whole client.
#include <cstdint>

namespace platform {

// Milliseconds since an arbitrary start, from a monotonic clock. Wraps after
// 2^32 ms like the 32-bit tick counts the game logic is written around:
// compare tick values by subtraction, never by <.
uint32_t NowMs();

// Microsecond-resolution monotonic time, for profiling and benchmarks.
uint64_t NowUs();

void SleepMs(uint32_t ms);

// A clock source that tests can replace.
class IClock {
public:
    virtual ~IClock() = default;
    virtual uint32_t NowMs() = 0;
};

// The process-wide real clock.
IClock& SystemClock();

// A clock that only moves when told; for tests.
class ManualClock final : public IClock {
public:
    explicit ManualClock(uint32_t start = 0) : m_now(start) {}
    uint32_t NowMs() override { return m_now; }
    void Set(uint32_t ms) { m_now = ms; }
    void Advance(uint32_t ms) { m_now += ms; }

private:
    uint32_t m_now;
};

} // namespace platform
