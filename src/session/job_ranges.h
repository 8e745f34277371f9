#pragma once
// A small set of job ids given as single ids and inclusive ranges, as the
// job tables list them.
#include <initializer_list>

struct JobRange {
    int first;
    int last;
    constexpr JobRange(int id) : first(id), last(id) {}  // NOLINT: a single id
    constexpr JobRange(int from, int to) : first(from), last(to) {}
};

inline bool InJobRanges(int job, std::initializer_list<JobRange> ranges)
{
    for (const JobRange& r : ranges)
        if (job >= r.first && job <= r.last)
            return true;
    return false;
}
