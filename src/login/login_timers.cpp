/*
 * Works out, from the clock value passed in, when a requested state may be entered, when a
 * keep-alive is due and which waits have run out. The results only tell the caller what to do;
 * nothing is sent or closed here.
 */
#include "login/login_timers.h"

namespace login {
namespace {

// True when `now` is strictly more than `limit` ms after `since`.
bool Past(uint32_t since, uint32_t limit, uint32_t now) { return int32_t(now - since) > int32_t(limit); }

} // namespace

std::optional<int> CPendingState::TakeDue(bool modalBoxOpen) {
    if (modalBoxOpen || m_pending < 0) return std::nullopt;
    const int state = m_pending;
    m_pending = -1;
    return state;
}

bool CKeepAliveTimer::Due(int state, uint32_t now) {
    const bool keptAlive = state == 7 || state == 8 || state == 11 || state == 19;
    if (!keptAlive || !Past(m_next, 0, now)) return false;
    // Counted from now and not from the old due time, so a long stay in other states gives one
    // keep-alive, not a burst.
    m_next = now + kIntervalMs;
    return true;
}

TimeoutActions CheckTimeouts(int state, int serviceType, uint32_t enteredAt, uint32_t now) {
    TimeoutActions actions;
    const bool waited = Past(enteredAt, kWaitTimeoutMs, now);
    switch (state) {
    case 4:
        // For service type 5 after 20 s, the wait window is notified but the message still waits
        // for 120 s.
        actions.sendTimeoutMessage = Past(enteredAt, serviceType == 5 ? kLongWaitTimeoutMs : kWaitTimeoutMs, now);
        actions.notifyWaitWindow = serviceType == 5 && waited;
        break;
    case 5:
    case 12:
        actions.disconnectToStart = waited;
        break;
    case 6:
        actions.disconnectAndQuit = waited;
        break;
    default:
        break;
    }
    return actions;
}

} // namespace login
