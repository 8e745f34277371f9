#pragma once
// Stand-in for the game mode's long-lived send times of the ping packet kept
// for the connection log, until that log is built: it exists and is empty.
// The active status records are real (active_status_list.h).
#include <cstdint>
#include <deque>

#include "game/active_status_list.h"

class CPingSendTimes {
public:
    const std::deque<uint32_t>& Times() const { return m_times; }

private:
    std::deque<uint32_t> m_times;
};
