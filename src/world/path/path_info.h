#pragma once
// A walking route on the attribute grid: the cells in order, the direction
// of the step that reached each one and the time (system-clock
// milliseconds) at which the walker gets there. Walkers ask it where they
// are at the current time.
#include <cstddef>
#include <cstdint>
#include <vector>

struct PATH_STEP {
    int32_t x = 0;
    int32_t y = 0;
    int32_t dir = 0;
    uint32_t time = 0;
};

class CPathInfo {
public:
    // Position at `time`: between step 0 and step 1 the walk starts from
    // the exact start position. Before the first step: the start cell, the
    // first step's direction, 0. Inside a segment: its index, remembered as
    // the place the next call starts looking. At or past the last step's
    // time: the last step, -1. A path of fewer than two steps answers -1 and
    // writes nothing.
    int32_t GetPosAt(uint32_t time, float& x, float& y, int32_t& dir);
    // The next cell to reach after `time` and when. Before the first step:
    // step 1, 0. Inside a segment: the segment's end and index. At or past
    // the end: the last step, -1. A path of fewer than two steps, or one
    // whose start time is 0, answers -1 and writes nothing.
    int32_t GetNextCell(uint32_t time, uint32_t& arrival, float& x, float& y) const;
    // Time of the last step; 0 for an empty path.
    uint32_t GetEndTime() const;

    std::vector<PATH_STEP> m_steps;
    // Segment found last; where GetPosAt starts looking.
    uint32_t m_cursor = 0;
    // The walker's exact start position in cell units.
    float m_startX = 0;
    float m_startY = 0;
};
