/*
 * Keeps a list of timed jobs and runs the due ones when Tick is called. CreateInstance must come
 * before GetInstance, which returns null until then and again after DestroyInstance. Add stamps a
 * job with the calendar's time, IsDue compares against that stamp, and Run moves the stamp or
 * marks the job finished.
 */
#include "game/time_scheduler.h"

#include "platform/core/project_rand.h"

namespace game {

int32_t SystemCalendar::Now() { return int32_t(std::time(nullptr)); }

std::tm SystemCalendar::Local(int32_t time) {
    const std::time_t value = time;
    std::tm local{};
    localtime_r(&value, &local);
    return local;
}

} // namespace game

namespace {
// Defined before the scheduler, so it is destroyed after it; the scheduler keeps a reference to
// this calendar.
game::SystemCalendar g_systemCalendar;
std::unique_ptr<CTimeScheduler> g_scheduler;
constexpr int kRandomBaseSeconds = 30, kRandomSpanSeconds = 300;
} // namespace

bool CSchedule::IsDue(int32_t now) const {
    // The sum is made in 64 bits so that a late last run plus a long interval cannot overflow.
    // With a last run at 100 and an interval of 30, 130 is not yet due and 131 is.
    return m_interval > 0 && int64_t(m_lastRun) + m_interval < int64_t(now);
}

void CSchedule::Run(int32_t now) {
    switch (m_mode) {
    // Only the flag is cleared here; Tick erases the job on its following pass, so the pointer
    // from Add outlives the run by one pass.
    case kOnce: m_active = 0; break;
    case kRandom:
        // A draw of half kRandMax gives 0.5 * 300 + 30 = 180 seconds. The first interval comes
        // from the constructor and must be above 0, or the job is never due and no interval is
        // ever drawn.
        m_interval = int32_t(double(qv::Rand()) / qv::kRandMax * kRandomSpanSeconds + kRandomBaseSeconds);
        m_lastRun = now;
        break;
    case kFixed: m_lastRun = now; break;
    default: break;
    }
}

bool CTimeScheduler::CreateInstance() {
    if (g_scheduler) return false;
    g_scheduler = std::make_unique<CTimeScheduler>(g_systemCalendar);
    return true;
}

void CTimeScheduler::DestroyInstance() { g_scheduler.reset(); }
CTimeScheduler* CTimeScheduler::GetInstance() { return g_scheduler.get(); }

CSchedule* CTimeScheduler::Add(std::unique_ptr<CSchedule> job) {
    if (!job) return nullptr;
    // Replaces the last run given to the constructor, so the first interval counts from the moment
    // of adding.
    job->m_lastRun = m_calendar.Now();
    m_jobs.push_back(std::move(job));
    return m_jobs.back().get();
}

void CTimeScheduler::Tick() {
    if (m_paused) return;
    for (auto it = m_jobs.begin(); it != m_jobs.end();) {
        CSchedule* job = it->get();
        if (!job) {
            ++it;
        } else if (job->m_active) {
            const int32_t now = m_calendar.Now();
            if (!job->m_paused && job->IsDue(now)) job->Run(now);
            ++it;
        } else {
            // An inactive job is erased even while it is paused, since the active flag is tested
            // first.
            it = m_jobs.erase(it);
        }
    }
}

void CTimeScheduler::Clear() {
    m_jobs.clear();
    m_paused = false;
}
