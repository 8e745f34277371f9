/*
 * Logs the missing part's name once per object, keeping only the pointer to it.
 */
#include "shell/stand_in.h"

#include "shell/pending_routes.h"

// Null becomes an empty string, because LogNotBuilt needs a std::string built from it.
StandIn::StandIn(const char* what) : m_what(what ? what : "") {}

StandIn::~StandIn() = default;

const char* StandIn::StandInName() const { return m_what; }

void StandIn::Reached() const {
    if (m_reported.First(0)) LogNotBuilt(m_what);
}
