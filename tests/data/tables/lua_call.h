#pragma once
// Calls a table-script callback in a bare Lua state with the arguments given
// as Lua source, and returns its two answers as "true good" / "false text".
#include <lua.hpp>
#include <string>

namespace tabletest {

inline std::string CallCallback(lua_CFunction fn, const std::string& args)
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    lua_pushcfunction(L, fn);
    lua_setglobal(L, "callback");
    std::string answer = "<error>";
    const std::string chunk =
        "local ok, text = callback(" + args + ") return tostring(ok) .. ' ' .. tostring(text)";
    if (luaL_dostring(L, chunk.c_str()) == 0)
        answer = lua_tostring(L, -1);
    lua_close(L);
    return answer;
}

}  // namespace tabletest
