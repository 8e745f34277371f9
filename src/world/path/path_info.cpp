/*
 * Places a walker on a timed route by finding the segment that holds the given time. GetPosAt
 * interpolates along it and starts its search at m_cursor, so times asked of one route must not
 * run backwards: a time before the remembered segment, but not before step 0, matches nothing and
 * yields the last step. GetNextCell scans from step 0 and leaves the cursor alone.
 */
#include "world/path/path_info.h"

int32_t CPathInfo::GetPosAt(uint32_t time, float& x, float& y, int32_t& dir) {
    const size_t n = m_steps.size();
    if (n < 2) return -1;
    if (time < m_steps[0].time) {
        x = float(m_steps[0].x);
        y = float(m_steps[0].y);
        dir = m_steps[1].dir;
        return 0;
    }
    for (size_t i = m_cursor; i + 1 < n; ++i) {
        const PATH_STEP& from = m_steps[i];
        const PATH_STEP& to = m_steps[i + 1];
        // A segment of zero duration can never hold a time, so span below is not 0.
        if (time < from.time || time >= to.time) continue;
        const float ax = i == 0 ? m_startX : float(from.x);
        const float ay = i == 0 ? m_startY : float(from.y);
        const float span = float(to.time - from.time);
        const float part = float(time - from.time);
        x = ax + (float(to.x) - ax) * part / span;
        y = ay + (float(to.y) - ay) * part / span;
        // The facing changes halfway: from 1000 to 1150 it is from.dir up to 1074 and to.dir from
        // 1075 on.
        dir = time < from.time + (to.time - from.time) / 2 ? from.dir : to.dir;
        m_cursor = uint32_t(i);
        return int32_t(i);
    }
    const PATH_STEP& last = m_steps[n - 1];
    x = float(last.x);
    y = float(last.y);
    dir = last.dir;
    return -1;
}

int32_t CPathInfo::GetNextCell(uint32_t time, uint32_t& arrival, float& x, float& y) const {
    const size_t n = m_steps.size();
    if (n < 2 || m_steps[0].time == 0) return -1;
    auto answer = [&](const PATH_STEP& step, int32_t index) {
        arrival = step.time;
        x = float(step.x);
        y = float(step.y);
        return index;
    };
    if (time < m_steps[0].time) return answer(m_steps[1], 0);
    for (size_t i = 0; i + 1 < n; ++i)
        if (m_steps[i].time <= time && time < m_steps[i + 1].time)
            return answer(m_steps[i + 1], int32_t(i));
    return answer(m_steps[n - 1], -1);
}

uint32_t CPathInfo::GetEndTime() const {
    return m_steps.empty() ? 0 : m_steps.back().time;
}
