/*
 * Looks the global up, tests its type and pops it again, so the stack ends as it began; false
 * while the bridge is closed.
 */
#include "data/lua/lua_function_check.h"

#include <lua.hpp>

#include "data/lua/lua_bridge.h"

bool HasLuaFunction(CLuaBridge& lua, const char* name)
{
    lua_State* L = lua.GetState();
    if (!L)
        return false;
    lua_pushstring(L, name);
    lua_rawget(L, LUA_GLOBALSINDEX);  // no metamethod runs
    const bool isFunction = lua_isfunction(L, -1);
    lua_pop(L, 1);
    return isFunction;
}
