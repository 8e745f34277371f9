#pragma once
// The ground arrows of the guidance: which path cells get one, and in what
// colour, as the clock runs.
#include <cstdint>

namespace navi {

// Cells within this many of the player (both axes) get an arrow.
inline constexpr int32_t kArrowReach = 10;
// Arrival on the final leg counts within this many cells (a square).
inline constexpr int32_t kArrivalReach = 7;
// The bright arrow runs one cell every 100 ms, one in every ten.
inline constexpr uint32_t kBrightArrow = 0xAAFF0000;  // alpha 170, red 255
inline constexpr uint32_t kDimArrow = 0x77990000;     // alpha 119, red 153
// The colour of path cell i at the timer's millisecond count.
inline uint32_t ArrowColour(int i, uint32_t nowMs) {
    const int tenth = int((nowMs % 1000) / 100);
    return i % 10 == tenth ? kBrightArrow : kDimArrow;
}

}  // namespace navi
