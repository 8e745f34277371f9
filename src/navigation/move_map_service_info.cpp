#include "navigation/move_map_service_info.h"

#include <lua.hpp>

CDidezMoveMapServiceInfo& CDidezMoveMapServiceInfo::Instance()
{
    static CDidezMoveMapServiceInfo info;
    return info;
}

void CDidezMoveMapServiceInfo::AddServiceMap(const std::string& key, const std::string& mapName)
{
    m_serviceMapLists[key].push_back(mapName);
}

void CDidezMoveMapServiceInfo::SetExceptionMiniMapPos(const std::string& mapName, float x, float y)
{
    m_exceptionMiniMapPos[mapName] = {x, y};
}

void CDidezMoveMapServiceInfo::Clear()
{
    m_serviceMapLists.clear();
    m_exceptionMiniMapPos.clear();
}

namespace {

// Arguments are read before any C++ object is made: a bad argument raises a
// Lua error, which unwinds past this frame.
int AddItmeTodidezServiceMapList(lua_State* L)
{
    const char* key = luaL_checklstring(L, 1, nullptr);
    const char* mapName = luaL_checklstring(L, 2, nullptr);
    CDidezMoveMapServiceInfo::Instance().AddServiceMap(key, mapName);
    return 0;
}

int AddItmeToExceptionMiniMapPosList(lua_State* L)
{
    const char* mapName = luaL_checklstring(L, 1, nullptr);
    const auto x = static_cast<float>(luaL_checknumber(L, 2));
    const auto y = static_cast<float>(luaL_checknumber(L, 3));
    CDidezMoveMapServiceInfo::Instance().SetExceptionMiniMapPos(mapName, x, y);
    return 0;
}

}  // namespace

void RegisterMoveMapServiceFunctions(lua_State* L)
{
    lua_pushcclosure(L, AddItmeTodidezServiceMapList, 0);
    lua_setfield(L, LUA_GLOBALSINDEX, "AddItmeTodidezServiceMapList");
    lua_pushcclosure(L, AddItmeToExceptionMiniMapPosList, 0);
    lua_setfield(L, LUA_GLOBALSINDEX, "AddItmeToExceptionMiniMapPosList");
}
