#include "data/lua/lua_bridge.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <lua.hpp>

#include "data/lua/data_file.h"
#include "data/lua/data_hooks.h"
#include "data/lua/host_functions.h"

int32_t TruncToInt32(double v)
{
    if (std::isnan(v))
        return 0;
    if (v <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (v >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v);
}

namespace {

// The text of an error value on top of the stack (error objects need not be
// strings).
const char* ErrorText(lua_State* L)
{
    const char* text = lua_tostring(L, -1);
    return text ? text : "(error object is not a string)";
}

void PushArgument(lua_State* L, char letter, const LuaArg* arg)
{
    if (!arg) {
        // The caller passed fewer values than the signature names.
        lua_pushnil(L);
        return;
    }
    const bool isText = arg->kind() == LuaArg::Kind::Text;
    const double number =
        arg->kind() == LuaArg::Kind::Real ? arg->realValue() : static_cast<double>(arg->intValue());
    switch (letter) {
    case 'b':
        if (isText)
            lua_pushboolean(L, arg->text() != nullptr);
        else
            lua_pushboolean(L, (TruncToInt32(number) & 0xFF) != 0);
        break;
    case 'd':
        lua_pushnumber(L, isText ? 0.0 : static_cast<double>(TruncToInt32(number)));
        break;
    case 'l':
        lua_pushnumber(L, isText ? 0.0 : number);
        break;
    case 's':
        if (isText && arg->text())
            lua_pushstring(L, arg->text());
        else
            lua_pushnil(L);
        break;
    }
}

void WriteResult(lua_State* L, char letter, int index, const LuaOut& out)
{
    // What the letter reads from the value...
    bool truth = false;
    double number = 0.0;
    const char* text = nullptr;
    switch (letter) {
    case 'b':
        truth = lua_toboolean(L, index) != 0;
        number = truth ? 1.0 : 0.0;
        break;
    case 'd':
        number = static_cast<double>(TruncToInt32(lua_tonumber(L, index)));
        truth = number != 0.0;
        break;
    case 'l':
        number = lua_tonumber(L, index);
        truth = number != 0.0;
        break;
    case 's':
        text = lua_tostring(L, index);
        break;
    }
    // ...stored into the caller's slot.
    switch (out.kind()) {
    case LuaOut::Kind::Bool:
        *static_cast<bool*>(out.ptr()) = truth;
        break;
    case LuaOut::Kind::Int:
        *static_cast<int32_t*>(out.ptr()) = TruncToInt32(number);
        break;
    case LuaOut::Kind::Real:
        *static_cast<double*>(out.ptr()) = number;
        break;
    case LuaOut::Kind::Text:
        *static_cast<std::string*>(out.ptr()) = text ? text : "";
        break;
    case LuaOut::Kind::OptText: {
        auto* slot = static_cast<std::optional<std::string>*>(out.ptr());
        if (text)
            *slot = std::string(text);
        else
            slot->reset();
        break;
    }
    }
}

// A file of the user-written "SaveData" folder (loaded relative to the
// working folder).
bool IsSavedFileName(const char* name, bool useDataPath, bool looseOnly)
{
    if (useDataPath || !looseOnly)
        return false;
    static const char kFolder[] = "savedata";
    size_t i = 0;
    for (; kFolder[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(name[i])) != kFolder[i])
            return false;
    return name[i] == '\\' || name[i] == '/';
}

bool IsValueLetter(char c) { return c == 'b' || c == 'd' || c == 'l' || c == 's'; }

}  // namespace

CLuaBridge::~CLuaBridge() { Close(); }

void CLuaBridge::Open()
{
    Close();
    m_state = luaL_newstate();
    if (!m_state)
        return;
    luaL_openlibs(m_state);
    RegisterFunctions();
}

void CLuaBridge::Close()
{
    if (m_state) {
        lua_close(m_state);
        m_state = nullptr;
    }
}

void CLuaBridge::RegisterFunctions()
{
    if (m_state)
        RegisterHostFunctions(m_state);
}

void CLuaBridge::ShowError(const char* caption, const char* format, ...)
{
    char buf[500];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(buf, sizeof buf, format, ap);
    va_end(ap);
    DataMessageBox(caption ? caption : "", buf);
}

bool CLuaBridge::LoadFile(const char* name, bool useDataPath, bool looseOnly)
{
    if (!m_state || !name)
        return false;
    const std::string prefix = looseOnly ? "" : "LuaFiles514\\";
    std::string path = prefix + name + ".lub";
    if (!DataFileExists(path, useDataPath, looseOnly)) {
        path = prefix + name + ".lua";
        if (!DataFileExists(path, useDataPath, looseOnly))
            return false;
    }
    std::vector<char> buffer;
    if (!ReadDataFile(path, useDataPath, looseOnly, buffer))
        return false;

    // Saved files are written by the user's own client (and anyone else with
    // access to the folder): only source text is run from there, never a
    // precompiled chunk, which the Lua loader does not verify.
    if (IsSavedFileName(name, useDataPath, looseOnly) && !buffer.empty() && buffer[0] == '\x1b') {
        ShowError(name, "%s\n", "precompiled chunks are not loaded from saved files");
        return false;
    }

    const size_t size = buffer.size();
    buffer.push_back('\0');
    lua_State* L = m_state;
    const int top = lua_gettop(L);
    if (luaL_loadbuffer(L, buffer.data(), size, "buf") != 0 || lua_pcall(L, 0, 0, 0) != 0) {
        ShowError(name, "%s\n", ErrorText(L));
        lua_settop(L, top);
        return false;
    }
    lua_settop(L, top);
    return true;
}

bool CLuaBridge::CallByNameList(std::string functionName, const char* signature,
                                std::span<const LuaArg> args, std::span<const LuaOut> results)
{
    if (!m_state)
        return false;
    if (!signature)
        signature = "";
    lua_State* L = m_state;
    const char* caption = functionName.c_str();

    lua_getfield(L, LUA_GLOBALSINDEX, caption);

    int argCount = 0;
    size_t nextArg = 0;
    const char* p = signature;
    bool haveResults = false;
    for (; *p; ++p) {
        // Room for one more value; failing here is reported like a Lua error
        // instead of raising one outside a protected call.
        if (!lua_checkstack(L, 1)) {
            ShowError(caption, "%s\n", "too many arguments");
            lua_settop(L, 0);
            return false;
        }
        if (*p == '>') {
            haveResults = true;
            ++p;
            break;
        }
        if (!IsValueLetter(*p)) {
            ShowError(caption, "invalid option (%c)", *p);
            continue;
        }
        const LuaArg* arg = nextArg < args.size() ? &args[nextArg] : nullptr;
        ++nextArg;
        PushArgument(L, *p, arg);
        ++argCount;
    }
    const char* resultLetters = haveResults ? p : "";
    const int resultCount = static_cast<int>(std::strlen(resultLetters));
    // The call writes its results onto the stack: make room first.
    if (!lua_checkstack(L, resultCount)) {
        ShowError(caption, "%s\n", "too many results");
        lua_settop(L, 0);
        return false;
    }

    if (lua_pcall(L, argCount, resultCount, 0) != 0) {
        ShowError(caption, "%s\n", ErrorText(L));
        lua_settop(L, 0);
        return false;
    }

    if (resultCount > 0) {
        size_t nextOut = 0;
        for (int k = 1; k <= resultCount; ++k) {
            const char letter = resultLetters[k - 1];
            if (!IsValueLetter(letter)) {
                ShowError(caption, "invalid option (%c)", letter);
                continue;
            }
            const int index = k - 1 - resultCount;
            if (nextOut < results.size())
                WriteResult(L, letter, index, results[nextOut]);
            ++nextOut;
        }
        lua_settop(L, 0);
    }
    return true;
}

int CLuaBridge::GetTableNumberImpl(const std::string& tableName, const LuaArg& key, int keyKind)
{
    if (!m_state)
        return 0;
    lua_State* L = m_state;
    const int top = lua_gettop(L);
    lua_getfield(L, LUA_GLOBALSINDEX, tableName.c_str());
    if (!lua_istable(L, -1)) {
        lua_settop(L, top);
        return -1;
    }
    if (keyKind == 0) {
        const double n = key.kind() == LuaArg::Kind::Text
                             ? (key.text() ? std::atof(key.text()) : 0.0)
                             : static_cast<double>(key.intValue());
        lua_pushnumber(L, n);
    } else if (key.kind() == LuaArg::Kind::Text) {
        lua_pushstring(L, key.text() ? key.text() : "");
    } else {
        lua_pushstring(L, std::to_string(key.intValue()).c_str());
    }
    lua_gettable(L, -2);
    const int result = lua_isnumber(L, -1) ? TruncToInt32(lua_tonumber(L, -1)) : -1;
    lua_settop(L, top);
    return result;
}

int CLuaBridge::GetTableNumber(const std::string& tableName, int keyKind, int32_t key)
{
    return GetTableNumberImpl(tableName, LuaArg(key), keyKind);
}

int CLuaBridge::GetTableNumber(const std::string& tableName, int keyKind, const char* key)
{
    return GetTableNumberImpl(tableName, LuaArg(key), keyKind);
}

int CLuaBridge::GetGlobalNumber(const char* name)
{
    if (!m_state || !name)
        return 0;
    lua_State* L = m_state;
    lua_getfield(L, LUA_GLOBALSINDEX, name);
    const int result = lua_isnumber(L, -1) ? TruncToInt32(lua_tonumber(L, -1)) : -1;
    lua_pop(L, 1);
    return result;
}

bool CLuaBridge::IsGlobalTable(const char* name)
{
    if (!m_state || !name)
        return false;
    lua_State* L = m_state;
    lua_getfield(L, LUA_GLOBALSINDEX, name);
    const bool result = lua_type(L, -1) == LUA_TTABLE;
    lua_pop(L, 1);
    return result;
}
