#include "shell/stand_in.h"

#include <string>

#include "platform/core/log.h"

StandIn::StandIn(const char* what) : m_what(what) {}

void StandIn::Reached() const {
    if (m_reached) return;
    m_reached = true;
    platform::LogLine("quorvane: not built yet: " + std::string(m_what));
}

const char* StandIn::StandInName() const { return m_what; }
