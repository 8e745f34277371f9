#pragma once
// The shortest time a benchmark runs for. Benchmarks that need a longer
// minimum than the library's default name it here instead of as a fixed
// ->MinTime(): QV_BENCH_MIN_TIME (seconds) overrides it for every benchmark
// of the program, so the test run of each benchmark program stays short.
#include <cstdlib>

namespace benchutil {

inline double MinTime(double seconds) {
    const char* text = std::getenv("QV_BENCH_MIN_TIME");
    if (!text || !*text) return seconds;
    char* end = nullptr;
    const double asked = std::strtod(text, &end);
    return end != text && *end == '\0' && asked > 0 ? asked : seconds;
}

} // namespace benchutil
