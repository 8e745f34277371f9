#pragma once
// How often a line stands in what a test captured of the log.
#include <cstddef>
#include <string>

namespace effecttest {

inline int CountLines(const std::string& log, const std::string& line)
{
    int n = 0;
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++n;
    return n;
}

} // namespace effecttest
