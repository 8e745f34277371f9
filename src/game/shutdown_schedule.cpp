/*
 * Warns in chat of a coming shutdown and sets the interval to the next warning. Init stores the
 * shutdown time and plans the first interval. Run then recomputes the time left and shows hours
 * and minutes or, under an hour, the shutdown's date and time. The warning index carries the last
 * hour's progress between runs.
 */
#include "game/shutdown_schedule.h"

#include <iterator>

#include "text/checked_format.h"

namespace {
constexpr int32_t kHour = 3600, kTwoHours = 7200, kFirstWarningBefore = 3000;
constexpr int kWarningCount = int(std::size(CPartialShutDownSchedule::kWarnings));
constexpr size_t kLineLimit = 255;  // the line's buffer holds 256 bytes with its terminator
int32_t g_nextShutdownScheduleId = 1;
} // namespace

CPartialShutDownSchedule::CPartialShutDownSchedule(int32_t lastRun, int32_t interval, int32_t mode,
                                                   game::IShutdownWarningOutput& output, game::ICalendar& calendar)
    : CSchedule(lastRun, interval, mode, g_nextShutdownScheduleId++), m_output(output), m_calendar(calendar) {}

void CPartialShutDownSchedule::Init(int32_t shutdownTime, int32_t now) {
    m_baseTime = now;
    m_shutdownTime = shutdownTime;
    if (shutdownTime <= now) return;
    m_remaining = shutdownTime - now;
    if (m_remaining < kHour) ChooseNextWarning();
    else if (m_remaining < kTwoHours) m_interval = m_remaining - kFirstWarningBefore;
}

void CPartialShutDownSchedule::ChooseNextWarning() {
    while (m_warningIndex < kWarningCount) {
        // With 1000 seconds left, 1800 gives -800 and is skipped, then 900 gives a wait of 100.
        const int32_t wait = m_remaining - kWarnings[m_warningIndex];
        if (wait > 0) {
            m_interval = wait;
            return;
        }
        ++m_warningIndex;
    }
}

void CPartialShutDownSchedule::Run(int32_t now) {
    CSchedule::Run(now);
    // Stays unset until Init, so an earlier run shows nothing.
    if (!m_shutdownTime) return;
    m_remaining = int32_t(int64_t(*m_shutdownTime) - now);
    if (m_remaining >= kHour) {
        ShowLine(text::CheckedFormat(m_output.MsgStr(kHoursLeftMsg), {m_remaining / kHour, m_remaining % kHour / 60}));
        return;
    }
    // The index reaches the count after the final warning, and the next run ends the schedule
    // here.
    if (m_warningIndex >= kWarningCount) {
        m_active = 0;
        return;
    }
    // Returning before the index moves keeps this warning due for a later run.
    if (!m_output.IsGameModeCurrent()) return;
    const std::tm at = m_calendar.Local(*m_shutdownTime);
    ShowLine(text::CheckedFormat(m_output.MsgStr(kShutdownAtMsg),
                                 {at.tm_year + 1900, at.tm_mon + 1, at.tm_mday, at.tm_hour, at.tm_min, at.tm_sec}));
    ++m_warningIndex;
    ChooseNextWarning();
}

void CPartialShutDownSchedule::ShowLine(const std::string& line) {
    m_output.AddChatLine(line.substr(0, kLineLimit), kColour);
}
