#include "actors/actor_positions.h"

#include <cmath>
#include <limits>

void PackCellDir(int32_t x, int32_t y, int32_t direction, uint8_t out[3])
{
    out[0] = uint8_t(x >> 2);
    out[1] = uint8_t((x << 6) | ((y >> 4) & 0x3F));
    out[2] = uint8_t((y << 4) | (direction & 0x0F));
}

namespace {

// Truncation held to the int range: a facing or coordinate out of it (or
// not a number) has no defined int.
int32_t TruncToInt(double value)
{
    if (!(value > double(std::numeric_limits<int32_t>::min()))) return std::isnan(value) ? 0 : std::numeric_limits<int32_t>::min();
    if (value >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return int32_t(value);
}

} // namespace

int AngleToDirection(float angle)
{
    const int64_t shifted = int64_t(TruncToInt(angle)) + 180;
    return int((shifted / 45) % 8);
}

void SplitCoord(float value, int32_t& cell, int32_t& sub)
{
    if (!(value > 0)) {
        cell = sub = 0;
        return;
    }
    const double centred = double(value) + 0.5;
    cell = TruncToInt(centred);
    sub = TruncToInt((centred - double(cell)) * 16);
}
