/*
 * Builds decimal text: values to be grouped are split into sign and unsigned magnitude for
 * WithSeparators, while plain ones go through IntToString, where showPlus has no effect.
 */
#include "ui/manager/number_format.h"

#include <cinttypes>
#include <cstdio>

std::string IntToString(int value, int digits) {
    char text[32];
    if (digits == 0) {
        std::snprintf(text, sizeof text, "%d", value);
        return text;
    }
    // Pads to ten digits, then cuts from the front: 42 with digits 3 goes from "0000000042" to
    // "042".
    std::string s = (std::snprintf(text, sizeof text, "%.10d", value), text);
    const size_t keep = static_cast<unsigned>(digits);
    if (s.size() > keep) s.erase(0, s.size() - keep);
    return s;
}

namespace {

// The magnitude arrives unsigned, so the most negative values keep their
// digits.
std::string WithSeparators(uint64_t magnitude, bool negative, bool showPlus) {
    char text[32];
    std::snprintf(text, sizeof text, "%" PRIu64, magnitude);
    const std::string digits = text;
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // 1234567 gets commas at i = 1 and i = 4; the i != 0 test keeps 123456 from starting with
        // one.
        if ((digits.size() - i) % 3 == 0 && i != 0) out += ',';
        out += digits[i];
    }
    if (negative) return "-" + out;
    if (showPlus && magnitude != 0) return "+" + out;
    return out;
}

uint64_t Magnitude(int64_t value) {
    // Subtracting as unsigned avoids signed overflow: INT64_MIN gives 9223372036854775808.
    return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

} // namespace

std::string FormatNumber(int value, bool withSeparators, bool showPlus) {
    if (!withSeparators) return IntToString(value, 0);
    return WithSeparators(Magnitude(value), value < 0, showPlus);
}

std::string FormatNumber64(int64_t value, bool showPlus) {
    return WithSeparators(Magnitude(value), value < 0, showPlus);
}
