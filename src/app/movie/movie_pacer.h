#pragma once
// Sleeps in whole milliseconds for waits given in microseconds: the wanted
// time adds up until more than a millisecond is owed, and time overslept is
// taken off what is owed next.
#include <cstdint>

class IPaceClock {
public:
    virtual ~IPaceClock() = default;
    virtual int64_t Counter() = 0;    // a monotonic count
    virtual int64_t Frequency() = 0;  // counts per second
    virtual void SleepMs(uint32_t ms) = 0;
};

// The real clock: nanosecond counts, a real sleep.
IPaceClock& SystemPaceClock();

class CMoviePacer {
public:
    explicit CMoviePacer(IPaceClock& clock) : m_clock(clock) {}
    void PaceMicroseconds(int64_t us);

private:
    IPaceClock& m_clock;
    int64_t m_frequency = 0;  // read once
    int64_t m_owed = 0;
    int64_t m_overslept = 0;
};
