#include "data/lua/table_script.h"

#include <cstring>
#include <string>
#include <lua.hpp>

#include "data/lua/lua_error_text.h"
#include "data/lua/neighbours.h"
#include "data/lua/lua_state.h"
#include "data/lua/restricted_libs.h"
#include "data/lua/script_budget.h"

namespace {

// Runs in a protected call (no C++ object here has a destructor).
int PrepareState(lua_State* L)
{
    const auto* callbacks =
        static_cast<const std::initializer_list<TableScriptFunction>*>(lua_touserdata(L, 1));
    OpenRestrictedLibraries(L);
    for (const TableScriptFunction& cb : *callbacks) {
        lua_pushcclosure(L, cb.fn, 0);
        lua_setfield(L, LUA_GLOBALSINDEX, cb.name);
    }
    return 0;
}

// Calls the entry function and judges its answer; a bad answer is raised as
// an error whose text is the message to show. Runs in a protected call: the
// script's metamethods on its globals cannot raise outside one.
int CallEntry(lua_State* L)
{
    const char* entryName = static_cast<const char*>(lua_touserdata(L, 1));
    lua_settop(L, 0);
    lua_getfield(L, LUA_GLOBALSINDEX, entryName);
    lua_call(L, 0, 2);
    if (!lua_isstring(L, -1)) {
        lua_pushstring(L, "second return value is not string...");
        lua_error(L);
    }
    if (!lua_toboolean(L, -2)) {
        lua_pushstring(L, "error found :");
        lua_pushvalue(L, -2);
        lua_concat(L, 2);
        lua_error(L);
    }
    return 0;
}

const char* const kOrdinals[] = {"1st", "2nd", "3th", "4th", "5th", "6th", "7th"};

}  // namespace

bool RunTableScript(const char* fileName, const char* entryName,
                    std::initializer_list<TableScriptFunction> callbacks, const char* caption)
{
    NLuaState state;
    if (!state.m_valid)
        return false;
    lua_State* L = state.m_state;
    ScriptBudget budget(L, ScriptBudget::kLoading, fileName);
    if (lua_cpcall(L, PrepareState, &callbacks) != 0 || luaL_loadfile(L, fileName) != 0 ||
        lua_pcall(L, 0, 0, 0) != 0 ||
        lua_cpcall(L, CallEntry, const_cast<char*>(entryName)) != 0) {
        ScriptErrorBox(caption, LuaErrorText(L));
        return false;
    }
    return true;
}

int TableScriptArgIndex(int n, int count) { return n - count - 1; }

bool CheckTableScriptArgs(lua_State* L, const char* kinds)
{
    const int count = static_cast<int>(std::strlen(kinds));
    const int given = lua_gettop(L);
    for (int n = count; n >= 1; --n) {
        const bool wantNumber = kinds[n - 1] == 'n';
        // With fewer arguments than expected the missing ones fail; nothing
        // below the call's own arguments is looked at.
        bool ok = false;
        if (count - n < given) {
            const int index = TableScriptArgIndex(n, count);
            ok = wantNumber ? lua_isnumber(L, index) != 0 : lua_isstring(L, index) != 0;
        }
        if (!ok) {
            const char* ordinal = n <= 7 ? kOrdinals[n - 1] : "nth";
            lua_pushboolean(L, 0);
            lua_pushfstring(L, "%s argment is must %s", ordinal, wantNumber ? "number" : "string");
            return false;
        }
    }
    return true;
}

int TableScriptGood(lua_State* L)
{
    lua_pushboolean(L, 1);
    lua_pushstring(L, "good");
    return 2;
}
