#pragma once
// The login mode's clocks and its pending state: state requests wait for the
// next frame (and for any open message box to close), the keep-alive goes
// out every 12 s in the states that hold a connection to a character
// server, and waiting states time out. Every time is compared as a clock
// difference, so the millisecond counter may wrap.
#include <cstdint>
#include <optional>

namespace login {

class CPendingState {
public:
    // The last request of a frame wins.
    void Request(int state) { m_pending = state; }
    bool HasRequest() const { return m_pending >= 0; }
    // The requested state, -1 for none.
    int Requested() const { return m_pending; }
    // The state to enter now: none while a modal box is open.
    std::optional<int> TakeDue(bool modalBoxOpen);

private:
    int m_pending = -1;
};

class CKeepAliveTimer {
public:
    static constexpr uint32_t kIntervalMs = 12000;
    explicit CKeepAliveTimer(uint32_t now) : m_next(now + kIntervalMs) {}
    // True when a keep-alive is due in `state` (7, 8, 11 and 19 only); the
    // timer is then re-armed. The timer runs from construction in any state.
    bool Due(int state, uint32_t now);

private:
    uint32_t m_next;
};

struct TimeoutActions {
    bool sendTimeoutMessage = false;  // state 4: mode message 10021
    bool notifyWaitWindow = false;    // state 4, service type 5: UI message 88 to the wait window
    bool disconnectToStart = false;   // states 5, 12: box text 1, then state 3
    bool disconnectAndQuit = false;   // state 6: box text 1, then the program ends
};

constexpr uint32_t kWaitTimeoutMs = 15000;
constexpr uint32_t kLongWaitTimeoutMs = 120000;  // state 4 of service type 5

// What has timed out in `state` entered (or re-armed) at `enteredAt`. A
// re-arm into the future counts as not yet entered.
TimeoutActions CheckTimeouts(int state, int serviceType, uint32_t enteredAt, uint32_t now);

} // namespace login
