#pragma once
// The game mode's time scheduler: one per program, made at start-up, holding
// timed jobs that the game frame runs once per pass. A job fires when its
// interval has passed since its last run, in whole seconds of calendar
// time; the scheduler owns its jobs and deletes those that have finished.
#include <cstdint>
#include <ctime>
#include <list>
#include <memory>

namespace game {

// Calendar time in seconds and its local breakdown.
class ICalendar {
public:
    virtual ~ICalendar() = default;
    virtual int32_t Now() = 0;
    virtual std::tm Local(int32_t time) = 0;
};

// The machine's clock and time zone.
class SystemCalendar final : public ICalendar {
public:
    int32_t Now() override;
    std::tm Local(int32_t time) override;
};

} // namespace game

// One timed job. Modes: 0 runs once, 1 at a fixed interval, 2 at a random
// interval of 30 to 330 seconds chosen anew by each run.
class CSchedule {
public:
    static constexpr int32_t kOnce = 0, kFixed = 1, kRandom = 2;

    CSchedule(int32_t lastRun, int32_t interval, int32_t mode, int32_t id)
        : m_id(id), m_lastRun(lastRun), m_interval(interval), m_mode(mode) {}
    virtual ~CSchedule() = default;

    virtual void Run(int32_t now);
    // An interval of 0 or less is never due; otherwise strictly after it ran out.
    bool IsDue(int32_t now) const;

    int32_t m_id;
    int32_t m_lastRun;
    int32_t m_interval;
    int32_t m_mode;
    uint8_t m_active = 1;  // a cleared job goes at the next tick
    uint8_t m_paused = 0;  // a paused job is skipped
};

class CTimeScheduler {
public:
    explicit CTimeScheduler(game::ICalendar& calendar) : m_calendar(calendar) {}
    ~CTimeScheduler() { Clear(); }
    CTimeScheduler(const CTimeScheduler&) = delete;
    CTimeScheduler& operator=(const CTimeScheduler&) = delete;

    // The program's scheduler on the machine's calendar; false when it exists.
    static bool CreateInstance();
    static void DestroyInstance();
    static CTimeScheduler* GetInstance();

    // Takes the job, stamps its last run with the current time and appends
    // it; a null job stays null.
    CSchedule* Add(std::unique_ptr<CSchedule> job);
    // One pass: every due job runs, finished jobs are deleted.
    void Tick();
    // Deletes every job and clears the pause.
    void Clear();

    game::ICalendar& Calendar() { return m_calendar; }
    const std::list<std::unique_ptr<CSchedule>>& Jobs() const { return m_jobs; }

    bool m_paused = false;

private:
    game::ICalendar& m_calendar;
    std::list<std::unique_ptr<CSchedule>> m_jobs;
};
