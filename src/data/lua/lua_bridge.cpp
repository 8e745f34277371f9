/*
 * Runs scripts in one Lua state: creates and closes it, loads chunks into it, calls global
 * functions by name and reads globals. Open has to come first; on a closed bridge the operations
 * return early. Calls and reads fill a job struct in their own frame and pass its address through
 * lua_cpcall to a static function, which writes the outcome back into the struct. A ScriptBudget
 * is held around each load, call and read. After a failure the error value is on top of the stack,
 * so it is shown first and removed afterwards.
 */
#include "data/lua/lua_bridge.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <limits>
#include <lua.hpp>

#include "data/lua/data_file.h"
#include "data/lua/host_functions.h"
#include "data/lua/lua_error_text.h"
#include "platform/core/log.h"
#include "data/lua/neighbours.h"
#include "data/lua/restricted_libs.h"
#include "data/lua/saved_file_env.h"
#include "data/lua/script_budget.h"

int32_t TruncToInt32(double v)
{
    // NaN compares false with both limits below and would otherwise reach the cast.
    if (std::isnan(v))
        return 0;
    // Both limits are exact as doubles, so the comparisons do not round: 3e9 gives 2147483647,
    // while -2.9 passes both and the cast gives -2.
    if (v <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (v >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v);
}

namespace {

// Pushes exactly one value for each of the letters b, d, l and s, which lets CallProtected count
// its arguments. Another letter would push nothing, so the caller filters with IsValueLetter
// first.
void PushArgument(lua_State* L, char letter, const LuaArg* arg)
{
    if (!arg) {
        // The caller passed fewer values than the signature names.
        lua_pushnil(L);
        return;
    }
    const bool isText = arg->kind() == LuaArg::Kind::Text;
    // A bool is held as 0 or 1 in the integer field, so it is read like an int. A text gives 0
    // here; the branches below test isText before they use the number.
    const double number =
        arg->kind() == LuaArg::Kind::Real ? arg->realValue() : static_cast<double>(arg->intValue());
    switch (letter) {
    // A number counts by its low byte alone: 256 is false, 257 and -1 are true. A text is true
    // when its pointer is not null, even if it is empty.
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
        // lua_tonumber answers 0 for a value that is no number, and takes a numeric string such as
        // "12" as 12.
        number = static_cast<double>(TruncToInt32(lua_tonumber(L, index)));
        truth = number != 0.0;
        break;
    case 'l':
        number = lua_tonumber(L, index);
        truth = number != 0.0;
        break;
    case 's':
        // Null for anything but a string or number. A number is turned into a string in its stack
        // slot; the pointer holds because the value stays on the stack until it is copied below.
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
// working folder); such a file runs with data only.
bool IsSavedFileName(const char* name, bool useDataPath, bool looseOnly)
{
    if (useDataPath || !looseOnly)
        return false;
    static const char kFolder[] = "savedata";
    size_t i = 0;
    // A name shorter than the folder stops the loop at its terminating zero, which matches no
    // letter, so nothing past the end is read. The separator test afterwards keeps "savedata2/x"
    // from matching.
    for (; kFolder[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(name[i])) != kFolder[i])
            return false;
    return name[i] == '\\' || name[i] == '/';
}

bool IsValueLetter(char c) { return c == 'b' || c == 'd' || c == 'l' || c == 's'; }

// Every step below that touches the Lua state runs inside lua_cpcall: a
// script's metamethods (say an erroring __index on the globals) and memory
// errors end up as an error result, never outside a protected call. The
// protected functions hold no C++ object with a destructor.

int OpenLibraries(lua_State* L)
{
    OpenRestrictedLibraries(L);
    return 0;
}

int RegisterAll(lua_State* L)
{
    RegisterHostFunctions(L);
    return 0;
}

// Carries one call through lua_cpcall, which passes a single pointer. The name, signature and
// spans are borrowed and must outlive the call.
struct CallJob {
    const char* name;
    const char* signature;
    std::span<const LuaArg> args;
    std::span<const LuaOut> results;
    int resultCount = 0;
};

int CallProtected(lua_State* L)
{
    // lua_cpcall hands the job over as the only value on a fresh stack frame. Dropping it puts the
    // function at index 1, where the first result will land.
    auto* job = static_cast<CallJob*>(lua_touserdata(L, 1));
    lua_settop(L, 0);
    lua_getfield(L, LUA_GLOBALSINDEX, job->name);

    int argCount = 0;
    size_t nextArg = 0;
    const char* p = job->signature;
    bool haveResults = false;
    // With "dd>s" this pushes two numbers, then steps past '>' so that p points at "s", giving one
    // result. Without '>' the loop runs to the end and no results are asked for.
    for (; *p; ++p) {
        if (!lua_checkstack(L, 1))
            luaL_error(L, "too many arguments");
        if (*p == '>') {
            haveResults = true;
            ++p;
            break;
        }
        // A bad letter uses up no argument: in "dxs" the 's' takes the second value.
        if (!IsValueLetter(*p)) {
            CLuaBridge::ShowError(job->name, "invalid option (%c)", *p);
            continue;
        }
        const LuaArg* arg = nextArg < job->args.size() ? &job->args[nextArg] : nullptr;
        ++nextArg;
        PushArgument(L, *p, arg);
        ++argCount;
    }
    const char* resultLetters = haveResults ? p : "";
    // Bad letters are counted too. lua_call pads with nil or drops extras to reach this count, so
    // letter k always belongs to stack index k.
    job->resultCount = static_cast<int>(std::strlen(resultLetters));
    // The call writes its results onto the stack: make room first.
    if (!lua_checkstack(L, job->resultCount))
        luaL_error(L, "too many results");
    lua_call(L, argCount, job->resultCount);

    // The results are all that is left on the stack, the first the deepest.
    size_t nextOut = 0;
    // A bad letter skips its stack value but no output slot: "sxd" writes results 1 and 3 to the
    // first two slots. Results beyond the last slot are dropped.
    for (int k = 1; k <= job->resultCount; ++k) {
        const char letter = resultLetters[k - 1];
        if (!IsValueLetter(letter)) {
            CLuaBridge::ShowError(job->name, "invalid option (%c)", letter);
            continue;
        }
        if (nextOut < job->results.size())
            WriteResult(L, letter, k, job->results[nextOut]);
        ++nextOut;
    }
    return 0;
}

struct IdTextsJob {
    const char* name;
    int first, last;
    std::vector<std::pair<int, std::string>>* answers;
    ScriptBudget* budget;
};

// Shows the error on top of the stack, captioned with the function's name.
void ShowCallError(lua_State* L, const char* name)
{
    // The message is passed through "%s" because script text may itself contain '%'.
    CLuaBridge::ShowError(name, "%s\n", LuaErrorText(L).c_str());
}

// Each call runs in a protected call of its own, with the whole budget: a
// failing one is shown and the next id goes on. One the budget stopped ends
// the run.
int IdTextsProtected(lua_State* L)
{
    auto* job = static_cast<IdTextsJob*>(lua_touserdata(L, 1));
    lua_settop(L, 0);
    for (int id = job->first; id <= job->last; ++id) {
        job->budget->Restart();
        // This lookup is outside the inner pcall: an error raised by a metamethod on the globals
        // ends the whole run in TextsForIds, which still returns the answers gathered so far.
        lua_getfield(L, LUA_GLOBALSINDEX, job->name);
        lua_pushinteger(L, id);
        if (lua_pcall(L, 1, 1, 0) != 0) {
            ShowCallError(L, job->name);
            if (job->budget->Stopped() != ScriptBudget::Stop::None)
                break;
        } else if (const char* text = lua_tostring(L, -1))
            job->answers->emplace_back(id, text);
        // Drops the result or error of this id; otherwise the stack would grow by one value per
        // id.
        lua_settop(L, 0);
    }
    return 0;
}

// Reads a global, or the value under a key of a global table.
struct ReadJob {
    enum class Key { None, Number, Text };
    const char* name;
    Key keyKind = Key::None;
    double numberKey = 0.0;
    const char* textKey = nullptr;
    // What was found.
    bool notATable = false;
    int type = LUA_TNIL;
    bool isNumber = false;
    double number = 0.0;
};

int ReadProtected(lua_State* L)
{
    auto* job = static_cast<ReadJob*>(lua_touserdata(L, 1));
    lua_settop(L, 0);
    lua_getfield(L, LUA_GLOBALSINDEX, job->name);
    if (job->keyKind != ReadJob::Key::None) {
        // Indexing a plain number or nil would raise an error and show a box; the flag lets the
        // caller answer -1 quietly.
        if (!lua_istable(L, -1)) {
            job->notATable = true;
            return 0;
        }
        // Lua keeps the number 3 and the text "3" as different keys, so the kind has to be chosen
        // here.
        if (job->keyKind == ReadJob::Key::Number)
            lua_pushnumber(L, job->numberKey);
        else
            lua_pushstring(L, job->textKey);
        lua_gettable(L, -2);
    }
    job->type = lua_type(L, -1);
    // True for numeric strings as well, so a global holding "12" reads as 12, while type still
    // says string.
    job->isNumber = lua_isnumber(L, -1) != 0;
    job->number = lua_tonumber(L, -1);
    return 0;
}

// False (after showing the error, captioned with the name) when reading
// raised an error.
bool ReadValue(lua_State* L, ReadJob& job, std::chrono::milliseconds budget)
{
    // A read can run script code through an __index metamethod, so it needs a budget like a call.
    ScriptBudget held(L, budget, job.name);
    if (lua_cpcall(L, ReadProtected, &job) == 0)
        return true;
    CLuaBridge::ShowError(job.name, "%s\n", LuaErrorText(L).c_str());
    lua_pop(L, 1);
    return false;
}

}  // namespace

CLuaBridge::~CLuaBridge() { Close(); }

void CLuaBridge::Open()
{
    Close();
    m_state = NewScriptState();
    if (!m_state)
        return;
    // On failure the error value needs no pop, since closing discards the whole state.
    if (lua_cpcall(m_state, OpenLibraries, nullptr) != 0) {
        ShowError("Lua", "%s\n", LuaErrorText(m_state).c_str());
        Close();
        return;
    }
    RegisterFunctions();
}

void CLuaBridge::Close()
{
    if (m_state) {
        CloseScriptState(m_state);
        m_state = nullptr;
    }
}

void CLuaBridge::RegisterFunctions()
{
    if (m_state && lua_cpcall(m_state, RegisterAll, nullptr) != 0) {
        ShowError("Lua", "%s\n", LuaErrorText(m_state).c_str());
        lua_pop(m_state, 1);
    }
}

// Leaves the error on the stack; the caller removes it.
void CLuaBridge::ReportError(const char* caption, lua_State* L) const
{
    if (m_errorsToLog)
        platform::LogLine(std::string("Lua error in ") + (caption ? caption : "") + ": " + LuaErrorText(L));
    else
        ShowError(caption, "%s\n", LuaErrorText(L).c_str());
}

void CLuaBridge::ShowError(const char* caption, const char* format, ...)
{
    char buf[500];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(buf, sizeof buf, format, ap);
    va_end(ap);
    ScriptErrorBox(caption ? caption : "", buf);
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

    const bool saved = IsSavedFileName(name, useDataPath, looseOnly);
    // Saved files are written by the user's own client (and anyone else with
    // access to the folder): only source text is run from there, never a
    // precompiled chunk, which the Lua loader does not verify. (The loader
    // takes a chunk as precompiled when its first byte is the signature's.)
    if (saved && !buffer.empty() && buffer[0] == LUA_SIGNATURE[0]) {
        ShowError(name, "%s\n", "precompiled chunks are not loaded from saved files");
        return false;
    }

    // Taken before the terminator is added, so the zero is not part of the chunk. An empty file
    // still has a valid pointer, with size 0.
    const size_t size = buffer.size();
    buffer.push_back('\0');
    lua_State* L = m_state;
    const int top = lua_gettop(L);
    ScriptBudget budget(L, ScriptBudget::kLoading, path);
    // Only zero or non-zero matters below, so one code stands for every load failure. pcall runs
    // only after a successful load, which left the chunk on the stack.
    const int status = saved ? RunSavedFile(L, buffer.data(), size)
                             : (luaL_loadbuffer(L, buffer.data(), size, "buf") != 0
                                    ? LUA_ERRSYNTAX
                                    : lua_pcall(L, 0, 0, 0));
    if (status != 0) {
        ReportError(name, L);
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
    lua_State* L = m_state;
    // The job points into functionName, which is a by-value parameter and so lives until the call
    // is over.
    CallJob job{functionName.c_str(), signature ? signature : "", args, results};
    ScriptBudget budget(L, m_callBudget, functionName);
    if (lua_cpcall(L, CallProtected, &job) != 0) {
        ReportError(job.name, L);
        lua_settop(L, 0);
        return false;
    }
    // The results were in CallProtected's own frame. This empties the caller's level of the stack,
    // so nothing kept there survives a call with results.
    if (job.resultCount > 0)
        lua_settop(L, 0);
    return true;
}

std::vector<std::pair<int, std::string>> CLuaBridge::TextsForIds(const char* functionName, int first, int last)
{
    std::vector<std::pair<int, std::string>> answers;
    if (!m_state || !functionName)
        return answers;
    ScriptBudget budget(m_state, m_callBudget, functionName);
    // The budget is shared with the loop, which restarts it for each id. When first is greater
    // than last, no call is made.
    IdTextsJob job{functionName, first, last, &answers, &budget};
    if (lua_cpcall(m_state, IdTextsProtected, &job) != 0) {
        ShowCallError(m_state, functionName);
        lua_settop(m_state, 0);
    }
    return answers;
}

int CLuaBridge::GetTableNumberImpl(const std::string& tableName, const LuaArg& key, int keyKind)
{
    if (!m_state)
        return 0;
    ReadJob job{tableName.c_str()};
    // Declared outside the branch because job.textKey points into it until ReadValue returns.
    std::string textKey;
    // The key is converted to the kind asked for: the text "12" becomes 12 for a number key, and
    // the int 7 becomes "7" for a text key.
    if (keyKind == 0) {
        job.keyKind = ReadJob::Key::Number;
        job.numberKey = key.kind() == LuaArg::Kind::Text
                            ? (key.text() ? std::atof(key.text()) : 0.0)
                            : static_cast<double>(key.intValue());
    } else {
        textKey = key.kind() == LuaArg::Kind::Text ? (key.text() ? key.text() : "")
                                                   : std::to_string(key.intValue());
        job.keyKind = ReadJob::Key::Text;
        job.textKey = textKey.c_str();
    }
    // A stored -1 gives the same answer as a failure, so callers cannot tell them apart.
    if (!ReadValue(m_state, job, m_callBudget) || job.notATable || !job.isNumber)
        return -1;
    return TruncToInt32(job.number);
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
    ReadJob job{name};
    if (!ReadValue(m_state, job, m_callBudget) || !job.isNumber)
        return -1;
    return TruncToInt32(job.number);
}

bool CLuaBridge::IsGlobalTable(const char* name)
{
    if (!m_state || !name)
        return false;
    ReadJob job{name};
    // The type is looked at only after a successful read; a failed one has shown its error and
    // gives false.
    return ReadValue(m_state, job, m_callBudget) && job.type == LUA_TTABLE;
}
