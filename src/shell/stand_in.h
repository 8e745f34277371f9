#pragma once
// The base of every stand-in: an object that takes the place of a part not
// built yet. The first time one is reached, the log gets "not built yet:
// <what>"; later reaches of the same object stay quiet. The memory is one
// flag per object, so a stand-in reached in a long session stays small.
#include "shell/log_once.h"

class StandIn {
protected:
    // `what` names the missing part in the log line; it must outlive the
    // object (a string literal).
    explicit StandIn(const char* what);
    // Logs the line on the first reach of this object.
    void Reached() const;

public:
    virtual ~StandIn();
    const char* StandInName() const;

private:
    const char* m_what;
    mutable LogOnce m_reported{1};  // the one key 0: this object
};
