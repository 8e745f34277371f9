/*
 * Pins down the login timing rules with plain numbers: each test passes the clock or the open-box
 * flag in as an argument, so nothing sleeps or opens a window. Pending requests and keep-alives
 * carry state from call to call, so the order of their checks matters. Timeouts are worked out
 * afresh from each row.
 */
#include <gtest/gtest.h>

#include "login/login_timers.h"

namespace {

TEST(PendingState, WaitsForTheBoxAndTheLastRequestWins) {
    login::CPendingState pending;
    EXPECT_FALSE(pending.TakeDue(false));
    pending.Request(8);
    pending.Request(4);
    EXPECT_FALSE(pending.TakeDue(true));  // a box is open: nothing yet
    // Still 4 because the refused call above left the request in place; 8 was overwritten, not
    // queued.
    EXPECT_EQ(pending.TakeDue(false), 4);
    EXPECT_FALSE(pending.TakeDue(false));  // taken once
}

TEST(KeepAlive, OnlyInConnectedStatesAndWrapSafe) {
    for (int state : {0, 3, 4, 6, 9, 12, 20}) {
        login::CKeepAliveTimer timer(1000);
        EXPECT_FALSE(timer.Due(state, 1000 + 500000)) << state;
    }
    for (int state : {7, 8, 11, 19}) {
        // A fresh timer for each state, since a successful Due moves the start time.
        login::CKeepAliveTimer timer(1000);
        EXPECT_FALSE(timer.Due(state, 13000)) << state;  // strictly later
        EXPECT_TRUE(timer.Due(state, 13001)) << state;
        EXPECT_FALSE(timer.Due(state, 20000)) << state;  // re-armed
        // Counted from the last success: 25002 - 13001 = 12001, while 20000 gave only 6999.
        EXPECT_TRUE(timer.Due(state, 25002)) << state;
    }
    // The millisecond counter wraps between two keep-alives.
    login::CKeepAliveTimer timer(0xfffff000u);
    EXPECT_FALSE(timer.Due(7, 0xfffffff0u));
    // Unsigned subtraction carries over the wrap: 12000 - 0xfffff000 is 16096, past the 12000
    // limit.
    EXPECT_TRUE(timer.Due(7, 12000));
}

TEST(Timeouts, ByStateAndServiceType) {
    struct Case {
        int state, service;
        uint32_t waited;
        bool message, waitWindow, toStart, quit;
    } cases[] = {
        {4, 0, 15000, false, false, false, false},
        {4, 0, 15001, true, false, false, false},
        {4, 5, 15001, false, true, false, false},   // the long wait: only the wait window hears
        {4, 5, 120001, true, true, false, false},
        {5, 0, 15001, false, false, true, false},
        {12, 3, 15001, false, false, true, false},
        {6, 0, 15001, false, false, false, true},
        {7, 0, 999999, false, false, false, false},
        {3, 0, 999999, false, false, false, false},
    };
    for (const Case& c : cases) {
        const uint32_t entered = 0xffffff00u;  // the clock wraps while waiting
        // The sum wraps too: 15001 waited gives a present time of 14745, below the entry time.
        const auto a = login::CheckTimeouts(c.state, c.service, entered, entered + c.waited);
        EXPECT_EQ(a.sendTimeoutMessage, c.message) << c.state << "/" << c.service << "/" << c.waited;
        EXPECT_EQ(a.notifyWaitWindow, c.waitWindow) << c.state << "/" << c.service;
        EXPECT_EQ(a.disconnectToStart, c.toStart) << c.state;
        EXPECT_EQ(a.disconnectAndQuit, c.quit) << c.state;
    }
    // A state re-armed 90 s ahead (remaining play time) has not timed out.
    EXPECT_FALSE(login::CheckTimeouts(6, 0, 100000 + 90000, 100000 + 20000).disconnectAndQuit);
}

} // namespace
