#include "data/lua/restricted_libs.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <lua.hpp>

#include "data/lua/bounded_strings.h"

namespace {
// The functions that read or compile other chunks, and newproxy: a
// userdata of its making can carry a finaliser, which the collector runs
// outside any call the client makes (so outside any script budget).
const char* const kRemovedFunctions[] = {"dofile", "loadfile", "load", "loadstring", "newproxy"};
// xpcall, with the handler called once the failed call has unwound rather
// than at the point of the error. An error a hook raises would otherwise run
// the handler inside the hook, where no hook is called: a handler that never
// ends could not be stopped (script_budget.h). Results as the library's: true
// and the call's results, or false and what the handler answered ("error in
// error handling" when the handler fails too).
int XpcallAfterUnwind(lua_State* L)
{
    luaL_checkany(L, 2);
    lua_settop(L, 2);
    lua_insert(L, 1);  // the handler below the function
    const int status = lua_pcall(L, 0, LUA_MULTRET, 0);
    if (status == 0) {
        lua_pushboolean(L, 1);
        lua_replace(L, 1);
        return lua_gettop(L);
    }
    if (status != LUA_ERRMEM) {
        lua_pushvalue(L, 1);
        lua_insert(L, -2);
        if (lua_pcall(L, 1, 1, 0) != 0) {
            lua_pop(L, 1);
            lua_pushliteral(L, "error in error handling");
        }
    }
    lua_pushboolean(L, 0);
    lua_insert(L, -2);
    return 2;
}

// What a script state holds, counted by its allocator.
struct Allowance {
    size_t used = 0;
};

void* BoundedAlloc(void* ud, void* block, size_t oldSize, size_t newSize)
{
    auto* allowance = static_cast<Allowance*>(ud);
    if (newSize == 0) {
        std::free(block);
        allowance->used -= oldSize;
        return nullptr;
    }
    // Lua asks for a larger block only after it has the size it needs: a
    // refusal is its "not enough memory". Shrinking never fails.
    if (newSize > oldSize &&
        (newSize > kMostTextBytes || newSize - oldSize > kMostScriptMemory - allowance->used))
        return nullptr;
    void* grown = std::realloc(block, newSize);
    if (grown) allowance->used = allowance->used - oldSize + newSize;
    return grown;
}

int Panic(lua_State* L)
{
    std::fprintf(stderr, "quorvane: unprotected error in a script state: %s\n", lua_tostring(L, -1));
    return 0;
}

} // namespace

lua_State* NewScriptState()
{
    auto* allowance = new Allowance;
    lua_State* L = lua_newstate(BoundedAlloc, allowance);
    if (!L) {
        delete allowance;
        return nullptr;
    }
    lua_atpanic(L, Panic);
    return L;
}

void CloseScriptState(lua_State* L)
{
    if (!L) return;
    void* allowance = nullptr;
    const lua_Alloc alloc = lua_getallocf(L, &allowance);
    lua_close(L);
    if (alloc == BoundedAlloc) delete static_cast<Allowance*>(allowance);
}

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
    for (const char* name : kRemovedFunctions) {
        lua_pushnil(L);
        lua_setfield(L, LUA_GLOBALSINDEX, name);
    }
    lua_pushcfunction(L, XpcallAfterUnwind);
    lua_setfield(L, LUA_GLOBALSINDEX, "xpcall");
    InstallBoundedStrings(L);
}

int LoadSourceFile(lua_State* L, const char* path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        lua_pushfstring(L, "cannot open %s", path);
        return LUA_ERRFILE;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        lua_pushfstring(L, "cannot read %s", path);
        return LUA_ERRFILE;
    }
    // The first line is skipped when it starts with '#' (kept as an empty
    // line, so line numbers stay right).
    size_t start = 0;
    if (!text.empty() && text[0] == '#') {
        start = text.find('\n');
        if (start == std::string::npos)
            start = text.size();
    }
    if (start < text.size() && text[start] == LUA_SIGNATURE[0]) {
        lua_pushfstring(L, "%s: precompiled chunks are not loaded", path);
        return LUA_ERRFILE;
    }
    const std::string chunkName = std::string("@") + path;
    return luaL_loadbuffer(L, text.data() + start, text.size() - start, chunkName.c_str());
}
