/*
 * Reads the system's monotonic clock in microseconds, derives the wrapping 32-bit millisecond tick
 * from it and serves that same tick through IClock.
 */
#include "platform/core/clock.h"

#include <ctime>
#include <cerrno>

namespace platform {

uint64_t NowUs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000000u + static_cast<uint64_t>(ts.tv_nsec) / 1000u;
}

uint32_t NowMs() { return static_cast<uint32_t>(NowUs() / 1000u); }

void SleepMs(uint32_t ms) {
    timespec req{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    // An interrupted nanosleep leaves the unslept time in req, so the repeat waits only for the
    // rest.
    while (nanosleep(&req, &req) != 0 && errno == EINTR) {
    }
}

namespace {
class RealClock final : public IClock {
public:
    uint32_t NowMs() override { return platform::NowMs(); }
};
} // namespace

IClock& SystemClock() {
    static RealClock clock;
    return clock;
}

} // namespace platform
