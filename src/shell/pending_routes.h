#pragma once
// Routes the client knows but does not serve yet: a zone packet without its
// handler, a mode message without its request, a window id without its
// class. Each kind keeps one fixed list of ids; the first time an id of the
// list is reached the log gets "not built yet: <what> <id>", later times
// stay quiet. The memory is the list itself and one flag per id.
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "shell/log_once.h"

class PendingRoutes {
public:
    enum class Format { Decimal, Hex };

    // `what` names the kind in the log line ("packet", "mode message").
    PendingRoutes(const char* what, Format format, std::initializer_list<int> ids);

    bool Contains(int id) const;
    // True for an id of the list; its first reach writes the log line.
    bool Reach(int id);
    // The ids, in ascending order.
    const std::vector<int>& Ids() const { return m_ids; }
    // "packet 0x0073", "mode message 16".
    std::string Name(int id) const;

private:
    const char* m_what;
    Format m_format;
    std::vector<int> m_ids;
    LogOnce m_reported;  // one key per id: its index in m_ids
};

// Where the lines go: the standard error stream, or the sink set here (null
// puts the default back).
using PendingLogFn = std::function<void(const std::string& line)>;
void SetPendingLog(PendingLogFn fn);
// Writes "not built yet: <what>"; a stand-in calls it once, when first reached.
void LogNotBuilt(const std::string& what);
