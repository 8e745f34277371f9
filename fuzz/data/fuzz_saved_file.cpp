// A saved file of any text run with data only: no crash, and afterwards no
// global (nor an entry of a data script's table) holds a function that was
// not there before, and the libraries are as they were.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <lua.hpp>

#include "data/lua/saved_file_env.h"

namespace {

// Memory for one run is capped, so scripts that build huge texts or tables
// fail like any script instead of exhausting (or slowing) the fuzzer; a
// saved file of options needs a few kilobytes.
constexpr size_t kMemoryCap = 4u << 20;

struct Budget {
    size_t used = 0;
    size_t cap = kMemoryCap;
};

void* CappedAlloc(void* ud, void* ptr, size_t oldSize, size_t newSize)
{
    auto* budget = static_cast<Budget*>(ud);
    if (newSize == 0) {
        std::free(ptr);
        budget->used -= oldSize;
        return nullptr;
    }
    if (newSize > oldSize && budget->used + (newSize - oldSize) > budget->cap)
        return nullptr;
    void* grown = std::realloc(ptr, newSize);
    if (grown)
        budget->used = budget->used - oldSize + newSize;
    return grown;
}

// Stops endless loops.
void StopLongRuns(lua_State* L, lua_Debug*) { luaL_error(L, "too long"); }

const char kDataScript[] =
    "OptionInfoList = { WIDTH = 640, Tag = function() return 1 end, Nested = { 1, 2 } } "
    "function l_GetOptionValue(k) return OptionInfoList[k] end "
    "Shared = { n = 1 } Counter = 3";

// What must hold after any saved file.
const char kCheck[] =
    "assert(type(io.open) == 'function' and type(os.execute) == 'function' "
    "and type(loadstring) == 'function' and type(package.loadlib) == 'function') "
    "assert(package.cpath == Before.cpath and package.path == Before.path) "
    "for k, v in pairs(_G) do "
    "  if type(v) == 'function' then assert(Before.functions[k] == v, k) end "
    "end "
    "if type(OptionInfoList) == 'table' then "
    "  for k, v in pairs(OptionInfoList) do "
    "    if type(v) == 'function' then assert(k == 'Tag' and v == Before.tag, k) end "
    "  end "
    "end";

const char kRecord[] =
    "Before = { functions = {}, tag = OptionInfoList.Tag, path = package.path, "
    "cpath = package.cpath } "
    "for k, v in pairs(_G) do if type(v) == 'function' then Before.functions[k] = v end end";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Budget budget;
    lua_State* L = lua_newstate(CappedAlloc, &budget);
    if (!L)
        return 0;
    luaL_openlibs(L);
    if (luaL_dostring(L, kDataScript) != 0 || luaL_dostring(L, kRecord) != 0)
        std::abort();
    if (size > 0 && data[0] != 0x1b) {
        // A saved file of options runs in a few thousand instructions.
        lua_sethook(L, StopLongRuns, LUA_MASKCOUNT, 100000);
        RunSavedFile(L, reinterpret_cast<const char*>(data), size);
        lua_sethook(L, nullptr, 0, 0);
        lua_settop(L, 0);
        // Checking needs memory of its own.
        budget.cap = SIZE_MAX;
        if (luaL_dostring(L, kCheck) != 0)
            std::abort();
    }
    lua_close(L);
    return 0;
}
