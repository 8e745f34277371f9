#pragma once
// What the start-up scripts hand to the navigation side once their scripts
// have run in the session's Lua state: the route finder reads its tables,
// and the world-map view runs and reads its own scripts.
#include "shell/neighbour_slot.h"

class CLuaBridge;

class ISessionNavigation {
public:
    virtual ~ISessionNavigation() = default;
    // After the eight navigation scripts ran: the route finder's tables.
    virtual void ReadNaviTables(CLuaBridge& lua) = 0;
    // The world-map view's own scripts and tables.
    virtual void LoadWorldViewData(CLuaBridge& lua) = 0;
};
