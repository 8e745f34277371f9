#pragma once
// The game mode's time scheduler: one per program, made at start-up. Issue 36
// gives it its jobs; until then it keeps the play-time shutdown warnings it
// is handed.
#include <cstdint>
#include <vector>

class CTimeScheduler {
public:
    static bool CreateInstance();
    static void DestroyInstance();
    static CTimeScheduler* GetInstance();

    // A play-time shutdown warning is only kept: nothing runs the schedule
    // until issue 36 builds the scheduler's jobs.
    struct PartialShutDownSchedule {
        int32_t seconds, repeatSeconds, count;
    };
    void AddPartialShutDownSchedule(int32_t seconds, int32_t repeatSeconds, int32_t count) {
        m_shutdownWarnings.push_back({seconds, repeatSeconds, count});
    }
    // One pass of the schedule, once per game frame (issue 36 runs the jobs).
    void Tick();

    std::vector<PartialShutDownSchedule> m_shutdownWarnings;
};
