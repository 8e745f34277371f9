#include "data/lua/restricted_libs.h"

#include <lua.hpp>

namespace {
const char* const kLoaderFunctions[] = {"dofile", "loadfile", "load", "loadstring"};
} // namespace

void OpenRestrictedLibraries(lua_State* L)
{
    static const luaL_Reg libs[] = {
        {"", luaopen_base},
        {LUA_TABLIBNAME, luaopen_table},
        {LUA_STRLIBNAME, luaopen_string},
        {LUA_MATHLIBNAME, luaopen_math},
    };
    for (const luaL_Reg& lib : libs) {
        lua_pushcfunction(L, lib.func);
        lua_pushstring(L, lib.name);
        lua_call(L, 1, 0);
    }
    for (const char* name : kLoaderFunctions) {
        lua_pushnil(L);
        lua_setfield(L, LUA_GLOBALSINDEX, name);
    }
}
