#pragma once
// Float to integer conversion for values that may lie past the integer
// range (positions projected from the camera's plane, figures of a file).
#include <cstdint>

// Truncated toward zero; values past the integer range keep to its ends
// and NaN counts as 0.
inline int32_t TruncateToInt32(float value)
{
    if (!(value == value)) return 0;
    if (value >= 2147483520.0f) return INT32_MAX;
    if (value <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(value);
}
