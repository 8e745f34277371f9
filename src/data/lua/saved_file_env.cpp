#include "data/lua/saved_file_env.h"

#include <lua.hpp>

#include "data/lua/script_budget.h"

// Nothing here holds a C++ object with a destructor: Lua errors unwind these
// frames with longjmp.

namespace {

// Deeper tables than this are refused (the copy and the merge recurse).
constexpr int kMaxDepth = 100;

struct SavedSource {
    const char* text;
    size_t size;
};

bool IsPlainValue(int type)
{
    return type == LUA_TNUMBER || type == LUA_TSTRING || type == LUA_TBOOLEAN;
}

bool IsDataValue(int type) { return IsPlainValue(type) || type == LUA_TTABLE; }

int AbsIndex(lua_State* L, int index) { return index > 0 ? index : lua_gettop(L) + index + 1; }

void CheckDepth(lua_State* L, int depth)
{
    if (depth > kMaxDepth)
        luaL_error(L, "tables nested more than %d deep", kMaxDepth);
    luaL_checkstack(L, 8, "tables nested too deep");
}

// True when the table at `index` is the table of a library or module (a
// value of the registry's "_LOADED").
bool IsLoadedModule(lua_State* L, int index)
{
    lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
    const int loaded = lua_gettop(L);
    bool found = false;
    if (lua_istable(L, loaded)) {
        lua_pushnil(L);
        while (!found && lua_next(L, loaded)) {
            found = lua_rawequal(L, -1, index) != 0;
            lua_pop(L, 1);
        }
    }
    lua_settop(L, loaded - 1);  // also the key a stopped traversal left
    return found;
}

// Pushes the data of the value at `index`: plain values as they are, a table
// as a copy with the data entries only (keys and values that are numbers,
// texts, truth values or such tables), anything else as nil. The globals
// table itself and the tables of the libraries and loaded modules (string,
// package, io, ...) are no data either: they give nil, so a saved file can
// neither reach nor change them (say package.cpath). `copies` maps
// each table already copied to its copy, so shared and cyclic tables stay
// shared; `origins` (0: not kept) maps each copy back to its table.
void PushData(lua_State* L, int index, int copies, int origins, int depth)
{
    index = AbsIndex(L, index);
    const int type = lua_type(L, index);
    if (IsPlainValue(type)) {
        lua_pushvalue(L, index);
        return;
    }
    if (type != LUA_TTABLE || lua_rawequal(L, index, LUA_GLOBALSINDEX) ||
        IsLoadedModule(L, index)) {
        lua_pushnil(L);
        return;
    }
    lua_pushvalue(L, index);
    lua_rawget(L, copies);
    if (!lua_isnil(L, -1))
        return;
    lua_pop(L, 1);
    CheckDepth(L, depth);

    lua_newtable(L);
    const int copy = lua_gettop(L);
    lua_pushvalue(L, index);
    lua_pushvalue(L, copy);
    lua_rawset(L, copies);
    if (origins) {
        lua_pushvalue(L, copy);
        lua_pushvalue(L, index);
        lua_rawset(L, origins);
    }
    lua_pushnil(L);
    while (lua_next(L, index)) {
        const int value = lua_gettop(L);
        if (IsPlainValue(lua_type(L, value - 1)) && IsDataValue(lua_type(L, value))) {
            lua_pushvalue(L, value - 1);
            PushData(L, value, copies, origins, depth + 1);
            lua_rawset(L, copy);
        }
        lua_pop(L, 1);
    }
}

// __index of a saved file's environment (upvalues: copies, origins): the
// data of the global of that name. A copied table is kept in the
// environment, so the file reads and changes one copy.
int ReadGlobalData(lua_State* L)
{
    // 1: the environment, 2: the name.
    lua_settop(L, 2);
    if (lua_type(L, 2) != LUA_TSTRING)
        return 0;
    lua_pushvalue(L, 2);
    lua_rawget(L, LUA_GLOBALSINDEX);
    PushData(L, 3, lua_upvalueindex(1), lua_upvalueindex(2), 0);
    if (lua_istable(L, -1)) {
        lua_pushvalue(L, 2);
        lua_pushvalue(L, -2);
        lua_rawset(L, 1);
    }
    return 1;
}

struct MergeTables {
    int origins;  // copy -> the global table it was read from
    int copies;   // for tables the file made: its table -> the copy kept
    int merged;   // read copies already written back
};

void MergeInto(lua_State* L, const MergeTables& m, int original, int copy, int depth);

// True when target[key] is empty or data, so a saved file may set it: what
// holds a function, a library or another object is kept.
bool HoldsDataOrNothing(lua_State* L, int target, int key)
{
    lua_pushvalue(L, key);
    lua_rawget(L, target);
    const int type = lua_type(L, -1);
    const bool data = type == LUA_TNIL || IsPlainValue(type) ||
                      (type == LUA_TTABLE && !lua_rawequal(L, -1, LUA_GLOBALSINDEX) &&
                       !IsLoadedModule(L, lua_gettop(L)));
    lua_pop(L, 1);
    return data;
}

// target[key] = the data of the value at `value` (target, key and value are
// stack indices). A table read from the globals goes back into its own
// table; a table the file made is stored as a copy of its data.
void StoreData(lua_State* L, const MergeTables& m, int target, int key, int value, int depth)
{
    const int type = lua_type(L, value);
    if (!IsDataValue(type) || !HoldsDataOrNothing(L, target, key))
        return;
    lua_pushvalue(L, key);
    if (type == LUA_TTABLE) {
        lua_pushvalue(L, value);
        lua_rawget(L, m.origins);
        if (lua_istable(L, -1))
            MergeInto(L, m, lua_gettop(L), value, depth + 1);
        else {
            lua_pop(L, 1);
            PushData(L, value, m.copies, 0, depth);
        }
    } else {
        lua_pushvalue(L, value);
    }
    lua_rawset(L, target);
}

// Writes a changed copy back into the table it was read from: its data
// entries, and the removal of data entries the file cleared.
void MergeInto(lua_State* L, const MergeTables& m, int original, int copy, int depth)
{
    lua_pushvalue(L, copy);
    lua_rawget(L, m.merged);
    const bool done = lua_toboolean(L, -1);
    lua_pop(L, 1);
    if (done)
        return;
    CheckDepth(L, depth);
    lua_pushvalue(L, copy);
    lua_pushboolean(L, 1);
    lua_rawset(L, m.merged);

    lua_pushnil(L);
    while (lua_next(L, copy)) {
        const int value = lua_gettop(L);
        if (IsPlainValue(lua_type(L, value - 1)))
            StoreData(L, m, original, value - 1, value, depth);
        lua_pop(L, 1);
    }
    lua_pushnil(L);
    while (lua_next(L, original)) {
        const int value = lua_gettop(L);
        if (IsPlainValue(lua_type(L, value - 1)) && HoldsDataOrNothing(L, original, value - 1)) {
            lua_pushvalue(L, value - 1);
            lua_rawget(L, copy);
            const bool cleared = lua_isnil(L, -1);
            lua_pop(L, 1);
            if (cleared) {
                // Clearing a field during the traversal is allowed.
                lua_pushvalue(L, value - 1);
                lua_pushnil(L);
                lua_rawset(L, original);
            }
        }
        lua_pop(L, 1);
    }
}

// Runs the saved file given as light userdata; see the header.
int RunSavedFileProtected(lua_State* L)
{
    const auto* source = static_cast<const SavedSource*>(lua_touserdata(L, 1));
    lua_settop(L, 0);
    if (luaL_loadbuffer(L, source->text, source->size, "buf") != 0)
        lua_error(L);
    const int chunk = 1;

    lua_newtable(L);  // 2: copies
    lua_newtable(L);  // 3: origins
    lua_newtable(L);  // 4: the environment
    const int env = 4;
    lua_newtable(L);  // its metatable
    lua_pushvalue(L, 2);
    lua_pushvalue(L, 3);
    lua_pushcclosure(L, ReadGlobalData, 2);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, env);
    lua_pushvalue(L, env);
    lua_setfenv(L, chunk);

    lua_pushvalue(L, chunk);
    const int status = lua_pcall(L, 0, 0, 0);
    const int error = lua_gettop(L);  // the error text when status != 0
    // A file its time budget stopped leaves nothing behind.
    if (status != 0 && ScriptBudget::CurrentStopped())
        lua_error(L);

    // What the file assigned goes into the globals, also after an error.
    lua_newtable(L);
    lua_newtable(L);
    const MergeTables m{3, lua_gettop(L) - 1, lua_gettop(L)};
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    const int globals = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, env)) {
        const int value = lua_gettop(L);
        if (lua_type(L, value - 1) == LUA_TSTRING)
            StoreData(L, m, globals, value - 1, value, 0);
        lua_pop(L, 1);
    }
    if (status != 0) {
        lua_pushvalue(L, error);
        lua_error(L);
    }
    return 0;
}

}  // namespace

int RunSavedFile(lua_State* L, const char* source, size_t size)
{
    SavedSource job{source, size};
    return lua_cpcall(L, RunSavedFileProtected, &job);
}
