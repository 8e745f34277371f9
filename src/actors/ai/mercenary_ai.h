#pragma once
// The companion AI host: the user's homunculus (kind 0) or mercenary
// (kind 1) runs a Lua 5.1 script from the working folder whose global `AI`
// is called with the companion's id at most every 140 ms. Through the
// client functions the host registers, the script reads the world (actors,
// cells, hit points, the command the user gave) and acts: it walks the
// companion, attacks, uses companion skills or calls it back to the owner.
//
// The script's state opens the base, table, string and math libraries only,
// without the base functions that load other chunks; the script must be Lua
// source (a precompiled chunk is refused). Its main chunk and each call of
// `AI` run within ScriptBudget::kInPlay (script_budget.h): one running
// longer fails like one raising an error.
//
// A script that fails to load, or whose `AI` raises an error, leaves no
// state: the error is reported once and the host stays stopped. It does not
// try that script again until the file changes (another file is chosen, or
// the file is written anew); a new host (a new actor) tries it again.
#include <cstdint>
#include <filesystem>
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
    virtual ~CMercenaryAI();
    CMercenaryAI(const CMercenaryAI&) = delete;
    CMercenaryAI& operator=(const CMercenaryAI&) = delete;

    // Opens a fresh state with the client functions and runs the script
    // file's main chunk; false (no state, one report) when it fails. A
    // script that failed before and has not changed since is not loaded
    // again: false at once, without a report.
    bool Load(const std::string& path);
    // One step for the companion `id`: the attack motion ends, a wait runs
    // out, then `AI`(id) when 140 ms have passed since the last call; an
    // error closes the state (one report).
    void Update(uint32_t id);
    // Closes the script state.
    void Close();

    bool HasLuaState() const { return m_lua != nullptr; }
    int Kind() const { return m_kind; }
    // Whether `path` is the script that failed last and is unchanged since.
    bool HasFailedOn(const std::string& path) const;

private:
    void Fail(const std::string& text);
    // Ends the step (false) while the companion finishes its attack motion
    // or waits.
    bool RunWaits(class CGameActor& actor, uint32_t now);

    lua_State* m_lua = nullptr;
    uint32_t m_waitStart = 0;
    uint32_t m_waitDuration = 0;
    bool m_waiting = false;
    int m_kind;
    uint32_t m_lastRun = 0;
    bool m_hasRun = false;
    std::string m_path;
    std::string m_failedPath;
    std::filesystem::file_time_type m_failedWriteTime{};
    IMercenaryAIReport& m_report;
};
