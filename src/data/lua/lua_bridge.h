#pragma once
// The client's one long-lived Lua state. The session opens it, loads the
// game's Lua data files and the saved option files into it, and keeps it
// for the whole run; the rest of the client calls global Lua functions by
// name through it and reads a few globals. Scripts write into the client
// through the host functions it registers (host_functions.h).
//
// Every operation touches the state inside a protected call: an error that a
// script's metamethods raise while a global or a table entry is read is shown
// like any script error (captioned with the function or global's name) and
// answered with the operation's failure value.
#include <chrono>
#include <cstdarg>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "data/lua/lua_call_values.h"
#include "data/lua/script_budget.h"

struct lua_State;

class CLuaBridge {
public:
    CLuaBridge() = default;
    ~CLuaBridge();
    CLuaBridge(const CLuaBridge&) = delete;
    CLuaBridge& operator=(const CLuaBridge&) = delete;

    // Replaces any present state by a new one with the host functions and the
    // libraries of a state that reads no files (restricted_libs.h): scripts
    // reach no file, program, module, debug hook or other chunk; the client
    // loads them (LoadFile). The bridge stays closed when no state can be
    // made.
    void Open();
    void Close();
    bool IsOpen() const { return m_state != nullptr; }

    // Runs name + ".lub", else name + ".lua". Game data is loaded with
    // useDataPath (under "LuaFiles514\" in the data folder, archives first);
    // saved files with looseOnly (relative to the working folder). Files of
    // the user-written "SaveData" folder must be Lua source (a precompiled
    // chunk there is refused) and run with data only (saved_file_env.h). A
    // file runs within ScriptBudget::kLoading: one that runs longer (or while
    // the client is asked to end) fails like a file with an error, the error
    // naming the file; what a stopped saved file assigned is not kept.
    bool LoadFile(const char* name, bool useDataPath, bool looseOnly);

    // What each call into the state (CallByName, each id of TextsForIds, a
    // read) may take: ScriptBudget::kLoading while the client starts,
    // ScriptBudget::kInPlay once it runs. A call past it fails as one that
    // raised an error.
    void SetCallBudget(std::chrono::milliseconds budget) { m_callBudget = budget; }

    // A state whose files and calls report their errors to the log instead
    // of a box (a map's data, which no one at the desk can mend).
    void SetErrorsToLog(bool toLog) { m_errorsToLog = toLog; }

    // Calls a global Lua function. signature: argument letters, an optional
    // '>' and result letters (see lua_call_values.h). Results are written only
    // when the call ran; on a failure the error is shown in a box captioned
    // with the function name and false is returned.
    template <class... T>
    bool CallByName(std::string functionName, const char* signature, T&&... values)
    {
        std::vector<LuaArg> args;
        std::vector<LuaOut> outs;
        (Collect(args, outs, std::forward<T>(values)), ...);
        return CallByNameList(std::move(functionName), signature, args, outs);
    }
    bool CallByNameList(std::string functionName, const char* signature,
                        std::span<const LuaArg> args, std::span<const LuaOut> results);

    // Calls a global function once for each id from first to last, the id its
    // one argument, as CallByName(functionName, "d>s", id, &text) would, and
    // answers the ids whose call gave a text, in order. A failing call is
    // shown like CallByName's and leaves its id out. Start-up asks thousands
    // of ids this way: one protected call for the whole run costs a fraction
    // of a call each.
    std::vector<std::pair<int, std::string>> TextsForIds(const char* functionName, int first, int last);

    // The number under a key of a global table, truncated toward zero; -1 when
    // the global is no table, the value no number or reading raised an
    // error; 0 while closed.
    // keyKind 0: a number key; 1: a text key.
    int GetTableNumber(const std::string& tableName, int keyKind, int32_t key);
    int GetTableNumber(const std::string& tableName, int keyKind, const char* key);
    // The number held by a global; -1 when it is none (or reading raised an
    // error); 0 while closed.
    int GetGlobalNumber(const char* name);
    bool IsGlobalTable(const char* name);

    // Formats like printf (at most 499 bytes) and shows the text in a box
    // (in the log while the client is closing; ScriptErrorBox).
    static void ShowError(const char* caption, const char* format, ...)
        __attribute__((format(printf, 2, 3)));

    void RegisterFunctions();

    lua_State* GetState() const { return m_state; }

private:
    static void Collect(std::vector<LuaArg>& args, std::vector<LuaOut>&, LuaArg v)
    {
        args.push_back(v);
    }
    static void Collect(std::vector<LuaArg>&, std::vector<LuaOut>& outs, LuaOut v)
    {
        outs.push_back(v);
    }
    // A null text argument (pushed as nil).
    static void Collect(std::vector<LuaArg>& args, std::vector<LuaOut>&, std::nullptr_t)
    {
        args.push_back(LuaArg(nullptr));
    }
    int GetTableNumberImpl(const std::string& tableName, const LuaArg& key, int keyKind);
    // The error on top of the stack, in a box or the log.
    void ReportError(const char* caption, lua_State* L) const;

    lua_State* m_state = nullptr;
    std::chrono::milliseconds m_callBudget = ScriptBudget::kLoading;
    bool m_errorsToLog = false;
};
