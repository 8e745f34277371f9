#pragma once
// What the manager asks of the PIN windows (199 and 200) each time it opens
// one: lay the keypad out from the seed, then say which of the two it is
// (0 the log-in PIN, 1 the set-up).
#include <cstdint>

class IPinKeypadWindow {
public:
    virtual ~IPinKeypadWindow() = default;
    virtual void BuildKeypad(uint32_t seed) = 0;
    virtual void SetKind(int kind) = 0;
};
