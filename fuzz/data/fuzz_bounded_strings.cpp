// The script states' pattern functions on any text and pattern: no crash,
// every call ends with its budget, and each call that ends in time answers
// as Lua's own library does (one that the state's bounds stopped, by depth
// or memory, is not compared: Lua's own would have run on).
// Input: one byte choosing the function (find, match, gmatch, gsub), then
// the text, a zero byte, and the pattern.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <lua.hpp>
#include <string>

#include "data/lua/restricted_libs.h"
#include "data/lua/script_budget.h"

namespace {

const char* const kCalls[] = {
    "local s, p = ... local r = { pcall(string.find, s, p) } return r",
    "local s, p = ... local r = { pcall(string.match, s, p, 2) } return r",
    "local s, p = ... local r = { pcall(function() local t = {} for a, b in string.gmatch(s, p) do "
    "t[#t + 1] = tostring(a) .. '/' .. tostring(b) if #t > 200 then break end end return table.concat(t, ';') end) } "
    "return r",
    "local s, p = ... local r = { pcall(string.gsub, s, p, '<%0|%1>', 50) } return r",
};

int Open(lua_State* L) {
    OpenRestrictedLibraries(L);
    return 0;
}

// The answer of one call, as text: "ok|a|b" or "error|message".
std::string Answer(lua_State* L, int call, const std::string& text, const std::string& pattern) {
    if (luaL_loadstring(L, kCalls[call]) != 0) std::abort();
    lua_pushlstring(L, text.data(), text.size());
    lua_pushlstring(L, pattern.data(), pattern.size());
    if (lua_pcall(L, 2, 1, 0) != 0) {
        std::string error = "stopped|";
        if (const char* message = lua_tostring(L, -1)) error += message;
        lua_pop(L, 1);
        return error;
    }
    std::string out;
    const int n = int(lua_objlen(L, -1));
    for (int i = 1; i <= n; ++i) {
        lua_rawgeti(L, -1, i);
        size_t length = 0;
        if (lua_isboolean(L, -1)) {
            out += lua_toboolean(L, -1) ? "true" : "false";
        } else if (lua_isstring(L, -1)) {
            const char* value = lua_tolstring(L, -1, &length);
            out.append(value, length);
        } else {
            out += lua_typename(L, lua_type(L, -1));
        }
        out += '|';
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2 || size > 4096) return 0;
    const int call = data[0] % 4;
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t zero = rest.find('\0');
    if (zero == std::string::npos) return 0;
    const std::string text = rest.substr(0, zero), pattern = rest.substr(zero + 1);

    lua_State* bounded = NewScriptState();
    if (!bounded || lua_cpcall(bounded, Open, nullptr) != 0) std::abort();
    std::string ours;
    bool stopped = false;
    {
        ScriptBudget budget(bounded, std::chrono::milliseconds(20), "fuzz");
        ours = Answer(bounded, call, text, pattern);
        stopped = budget.Stopped() != ScriptBudget::Stop::None;
    }
    CloseScriptState(bounded);
    // A call the budget or the bounds ended is not Lua's to answer in time.
    if (stopped || ours.rfind("stopped|", 0) == 0 || ours.find("pattern too complex") != std::string::npos ||
        ours.find("not enough memory") != std::string::npos)
        return 0;

    lua_State* own = luaL_newstate();
    if (!own) return 0;
    luaL_openlibs(own);
    const std::string theirs = Answer(own, call, text, pattern);
    lua_close(own);
    if (ours != theirs) std::abort();
    return 0;
}
