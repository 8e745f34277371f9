#pragma once
// Precompiles Lua source the way luac does (lua_dump of the loaded chunk).
#include <lua.hpp>
#include <string>

namespace datatest {

inline std::string CompileLua(const std::string& source)
{
    lua_State* L = luaL_newstate();
    std::string out;
    if (luaL_loadbuffer(L, source.data(), source.size(), "chunk") == 0) {
        lua_dump(
            L,
            [](lua_State*, const void* p, size_t n, void* ud) {
                static_cast<std::string*>(ud)->append(static_cast<const char*>(p), n);
                return 0;
            },
            &out);
    }
    lua_close(L);
    return out;
}

}  // namespace datatest
