/*
 * Reports the use of ids whose handling is not built yet. Reach looks an id up in a sorted list,
 * and a hit that m_reported lets through goes to LogNotBuilt, which writes to the installed sink
 * or, without one, to the platform log.
 */
#include "shell/pending_routes.h"

#include <algorithm>

#include "platform/core/log.h"

namespace {

PendingLogFn& LogSink() {
    static PendingLogFn fn;
    return fn;
}

// The binary searches need the order, and dropping duplicates gives each id a single index: {5, 3,
// 5} becomes {3, 5}.
std::vector<int> SortedIds(std::initializer_list<int> list) {
    std::vector<int> ids(list);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

} // namespace

void SetPendingLog(PendingLogFn fn) { LogSink() = std::move(fn); }

void LogNotBuilt(const std::string& what) {
    const std::string line = "not built yet: " + what;
    if (LogSink()) LogSink()(line);
    else platform::LogLine("quorvane: " + line);
}

PendingRoutes::PendingRoutes(const char* what, Format format, std::initializer_list<int> ids)
    : m_what(what), m_format(format), m_ids(SortedIds(ids)), m_reported(m_ids.size()) {}

bool PendingRoutes::Contains(int id) const { return std::binary_search(m_ids.begin(), m_ids.end(), id); }

bool PendingRoutes::Reach(int id) {
    const auto it = std::lower_bound(m_ids.begin(), m_ids.end(), id);
    // lower_bound finds the first id not below the one sought: with 3 and 5 listed, 4 lands on 5
    // and must be refused.
    if (it == m_ids.end() || *it != id) return false;
    if (m_reported.First(it - m_ids.begin())) LogNotBuilt(Name(id));
    return true;
}

std::string PendingRoutes::Name(int id) const {
    char number[16];
    std::snprintf(number, sizeof number, m_format == Format::Hex ? "0x%04X" : "%d", id);
    return std::string(m_what) + " " + number;
}
