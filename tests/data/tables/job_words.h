#pragma once
// Shared by the tests of the job names and job sprite names: CP949 bytes of
// the words they expect, and Lua source run in the Lua bridge of the
// session's data tables (opened on the first run; a chunk that raises an
// error fails the test).
#include <gtest/gtest.h>
#include <lua.hpp>
#include <string>

#include "data/tables/session_data_tables.h"

namespace tabletest {

inline const std::string kOrkibu = "\xBF\xC0\xB8\xA3\xC5\xB0\xBA\xCE";                       // 오르키부
inline const std::string kKibuKnight = "\xC5\xB0\xBA\xCE\xC5\xB0\xBA\xCE\x5F\xB1\xE2\xBB\xE7";  // 키부키부_기사
inline const std::string kKru = "\xC5\xA9\xB7\xE7";                                           // 크루
inline const std::string kKnight = "\xB1\xE2\xBB\xE7";                                        // 기사

inline void RunLua(SessionDataTables& tables, const char* source)
{
    if (!tables.m_luaBridge.IsOpen())
        tables.m_luaBridge.Open();
    lua_State* L = tables.m_luaBridge.GetState();
    ASSERT_EQ(luaL_dostring(L, source), 0) << lua_tostring(L, -1);
    lua_settop(L, 0);
}

}  // namespace tabletest
