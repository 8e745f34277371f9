#pragma once
// PLACEHOLDER for the companion AI host until it is built: the user's
// homunculus (kind 0) or mercenary (kind 1) runs a Lua 5.1 script from the
// working folder whose global `AI` is called with the companion's id, at
// most every 140 ms. The script's state opens the base, table, string and
// math libraries only, without the base functions that load other chunks;
// the host registers no client functions yet, so a script can only compute.
// The script must be Lua source (a precompiled chunk is refused), and its
// main chunk and each call of `AI` run within ScriptBudget::kInPlay
// (script_budget.h): one running longer fails like one raising an error.
//
// A script that fails to load, or whose `AI` raises an error, leaves no
// state: the error is reported once and the host stays stopped. It does
// not try that script again; a load of another script (the custom-AI option
// changed) or a new host (a new actor) does.
#include <cstdint>
#include <string>

struct lua_State;

// Where the host reports a script that failed.
class IMercenaryAIReport {
public:
    virtual ~IMercenaryAIReport() = default;
    // The error text of a script that failed to load or raised an error.
    virtual void ReportAIError(const std::string& text) = 0;
};

class CMercenaryAI {
public:
    enum Kind { kHomunculus = 0, kMercenary = 1 };
    static constexpr uint32_t kStepMs = 140;

    CMercenaryAI(int kind, IMercenaryAIReport& report);
    ~CMercenaryAI();
    CMercenaryAI(const CMercenaryAI&) = delete;
    CMercenaryAI& operator=(const CMercenaryAI&) = delete;

    // Opens a fresh state and runs the script file's main chunk; false (no
    // state, one report) when it fails. A script that failed before is not
    // loaded again: false at once, without a report.
    bool Load(const std::string& path);
    // One step for the companion `id`: `AI`(id) when 140 ms have passed
    // since the last call; an error closes the state (one report).
    void Update(uint32_t id);
    // Closes the script state.
    void Close();

    bool HasLuaState() const { return m_lua != nullptr; }
    int Kind() const { return m_kind; }
    // The script path that failed last; empty when none did.
    const std::string& FailedPath() const { return m_failedPath; }

private:
    void Fail(const std::string& text);

    lua_State* m_lua = nullptr;
    int m_kind;
    uint32_t m_lastRun = 0;
    bool m_hasRun = false;
    std::string m_path;
    std::string m_failedPath;
    IMercenaryAIReport& m_report;
};
