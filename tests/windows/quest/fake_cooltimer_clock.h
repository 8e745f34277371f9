#pragma once
// The cool-down timers' clock as a test sets it.
#include "windows/quest/cooltimer.h"

class FakeCooltimerClock final : public ICooltimerClock {
public:
    uint32_t NowMs() override { return now; }
    uint32_t now = 0;
};
