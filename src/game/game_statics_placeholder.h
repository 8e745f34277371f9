#pragma once
// Stand-ins for the game mode's long-lived lists until the game mode is
// built: the active status records and the send times of the ping packet
// kept for the connection log. Both exist and are empty.
#include <cstdint>
#include <deque>
#include <vector>

struct ActiveStatus {
    int id = 0;
    uint32_t endTick = 0;
};

class CActiveStatusList {
public:
    const std::vector<ActiveStatus>& Records() const { return m_records; }

private:
    std::vector<ActiveStatus> m_records;
};

class CPingSendTimes {
public:
    const std::deque<uint32_t>& Times() const { return m_times; }

private:
    std::deque<uint32_t> m_times;
};
