#pragma once
// The cool-down timers' clock in the client: the system clock, or the
// replay player's play clock while a replay plays.
#include "windows/quest/cooltimer.h"

class ClientCooltimerClock final : public ICooltimerClock {
public:
    uint32_t NowMs() override;
};
