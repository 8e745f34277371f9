#pragma once
// Placeholder for the navigation subsystem: the teleport-service map lists
// and the mini-map positions that the Lua data files register, with the two
// Lua functions that fill them. The world map window that draws them is not
// built yet.
#include <map>
#include <string>
#include <utility>
#include <vector>

struct lua_State;

class CDidezMoveMapServiceInfo {
public:
    static CDidezMoveMapServiceInfo& Instance();

    void AddServiceMap(const std::string& key, const std::string& mapName);
    void SetExceptionMiniMapPos(const std::string& mapName, float x, float y);
    void Clear();

    // Map names by service key, in the order the scripts added them.
    std::map<std::string, std::vector<std::string>> m_serviceMapLists;
    // Mini-map positions by map name.
    std::map<std::string, std::pair<float, float>> m_exceptionMiniMapPos;
};

// Registers AddItmeTodidezServiceMapList and AddItmeToExceptionMiniMapPosList
// (in that order) as globals of the state.
void RegisterMoveMapServiceFunctions(lua_State* L);
