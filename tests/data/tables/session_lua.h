#pragma once
// Runs Lua source in the Lua bridge of the session's data tables, opening
// the bridge on the first run; a chunk that raises an error fails the test.
#include <gtest/gtest.h>
#include <lua.hpp>

#include "data/tables/session_data_tables.h"

namespace tabletest {

inline void RunLua(SessionDataTables& tables, const char* source)
{
    if (!tables.m_luaBridge.IsOpen())
        tables.m_luaBridge.Open();
    lua_State* L = tables.m_luaBridge.GetState();
    ASSERT_EQ(luaL_dostring(L, source), 0) << lua_tostring(L, -1);
    lua_settop(L, 0);
}

}  // namespace tabletest
