#pragma once
// Placeholder for the navigation side of the session's start-up scripts:
// the route finder reading its tables and the world-map view loading its
// scripts are only counted, and say once that navigation is not built.
#include "session/session_navigation.h"
#include "shell/stand_in.h"

class SessionNavigationPlaceholder final : public ISessionNavigation, public StandIn {
public:
    SessionNavigationPlaceholder() : StandIn("navigation (its tables are not read)") {}

    void ReadNaviTables(CLuaBridge&) override { Reached(); ++m_naviTableReads; }
    void LoadWorldViewData(CLuaBridge&) override { Reached(); ++m_worldViewLoads; }

    int m_naviTableReads = 0;
    int m_worldViewLoads = 0;
};
