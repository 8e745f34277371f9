#include "data/lua/table_script.h"

#include <cstring>
#include <lua.hpp>

#include "data/lua/data_hooks.h"
#include "data/lua/lua_state.h"

namespace {

void OpenDataLibraries(lua_State* L)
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
}

const char* ErrorText(lua_State* L)
{
    const char* text = lua_tostring(L, -1);
    return text ? text : "(error object is not a string)";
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
    OpenDataLibraries(L);
    for (const TableScriptFunction& cb : callbacks) {
        lua_pushcclosure(L, cb.fn, 0);
        lua_setfield(L, LUA_GLOBALSINDEX, cb.name);
    }
    if (luaL_loadfile(L, fileName) != 0 || lua_pcall(L, 0, 0, 0) != 0) {
        DataMessageBox(caption, ErrorText(L));
        return false;
    }
    lua_getfield(L, LUA_GLOBALSINDEX, entryName);
    if (lua_pcall(L, 0, 2, 0) != 0) {
        DataMessageBox(caption, ErrorText(L));
        return false;
    }
    if (!lua_isstring(L, -1)) {
        DataMessageBox(caption, "second return value is not string...");
        return false;
    }
    if (!lua_toboolean(L, -2)) {
        DataMessageBox(caption, std::string("error found :") + lua_tostring(L, -1));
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
