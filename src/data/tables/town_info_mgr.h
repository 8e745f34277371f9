#pragma once
// The town facilities of each map (label, cell, icon), read once at
// start-up from the table script "System/Towninfo.lub".
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/global_manager.h"

struct lua_State;

struct TOWN_INFO {
    std::string m_name;
    int32_t m_x = -1;
    int32_t m_y = -1;
    std::string m_iconName;  // empty: the record past a map's last facility
};

class CTownInfoMgr : public GlobalManager<CTownInfoMgr> {
public:
    // The facility kinds 0 to 6.
    static constexpr int kKindCount = 7;

    virtual ~CTownInfoMgr() = default;

    // Runs the table script (its callback AddTownInfo); problems are shown
    // captioned "CTownInfoMgr". Rows added before a failure stay.
    bool Init(const char* fileName = "System/Towninfo.lub");

    // Appends a facility to the map's list (the map name as given); false,
    // adding nothing, for a kind outside 0 to 6.
    bool AddTownInfo(std::string map, std::string label, int32_t x, int32_t y, int32_t kind);
    // The index-th facility of a map (its name cut at the first '.'), or the
    // empty record.
    TOWN_INFO GetTownInfo(std::string mapName, int32_t index) const;

private:
    friend class GlobalManager<CTownInfoMgr>;
    CTownInfoMgr() { m_isCreated = true; }

    std::map<std::string, std::vector<TOWN_INFO>> m_towns;
};

// The script's AddTownInfo (map, label, x, y, kind).
int TownInfo_AddTownInfo(lua_State* L);
