/*
 * Keeps one Lua state for a companion and drives its global `AI` function from the game clock.
 * Load builds a fresh state and runs the script's main chunk; Update first lets RunWaits settle
 * the attack motion and the rest, then calls `AI` when the step time has passed. A script error in
 * either goes through Fail, which drops the state and remembers the file, so Load refuses it until
 * it changes. The wait code that starts a rest lives in the session, not in the host.
 */
#include "actors/ai/mercenary_ai.h"

#include <lua.hpp>

#include "actors/actor_game_mode.h"
#include "actors/actor_neighbours.h"
#include "actors/ai/companion_ai_functions.h"
#include "actors/game_actor.h"
#include "data/lua/lua_error_text.h"
#include "data/lua/restricted_libs.h"
#include "data/lua/script_budget.h"
#include "session/session.h"

namespace {

enum ActorState { kStanding = 0, kAttacking = 2, kAttackingAgain = 7 };
// The homunculus wait code the game sets when it is told to rest, and what
// the rest looks like.
constexpr int32_t kRestWaitCode = 29;
constexpr uint32_t kRestMs = 3000;
constexpr int kRestAction = 56, kEvolvedRestAction = 48;
constexpr int kFirstEvolvedJob = 6048, kLastEvolvedJob = 6052;
constexpr int kMotionOnce = 4;

// Runs in a protected call: opening a library can run out of memory.
int OpenLibraries(lua_State* L)
{
    OpenRestrictedLibraries(L);
    // Index 1 holds the light userdata lua_cpcall passes on: the address of the host's m_kind.
    RegisterCompanionFunctions(L, *static_cast<const int*>(lua_touserdata(L, 1)));
    return 0;
}

std::filesystem::file_time_type WriteTimeOf(const std::string& path)
{
    std::error_code error;
    const auto time = std::filesystem::last_write_time(path, error);
    // A file that cannot be read gives the default time, so a missing script compares as unchanged
    // until it appears.
    return error ? std::filesystem::file_time_type{} : time;
}

int32_t& WaitCodeOf(int kind)
{
    // Returned by reference so that RunWaits can clear the session's own value.
    return kind == CMercenaryAI::kHomunculus ? g_session.m_homunWaitCode : g_session.m_merWaitCode;
}

} // namespace

CMercenaryAI::CMercenaryAI(int kind, IMercenaryAIReport& report) : m_kind(kind), m_report(report) {}

CMercenaryAI::~CMercenaryAI() { Close(); }

void CMercenaryAI::Close()
{
    CloseScriptState(m_lua);
    m_lua = nullptr;
}

bool CMercenaryAI::HasFailedOn(const std::string& path) const
{
    return !m_failedPath.empty() && path == m_failedPath && WriteTimeOf(path) == m_failedWriteTime;
}

bool CMercenaryAI::Load(const std::string& path)
{
    // A refused path returns before Close, so a script already running keeps its state.
    if (path.empty() || HasFailedOn(path)) return false;
    Close();
    // Set before anything can fail, because Fail records m_path as the failed file.
    m_path = path;
    m_lua = NewScriptState();
    if (!m_lua) {
        Fail("not enough memory for the AI script");
        return false;
    }
    bool ran;
    {
        // The inner block ends the budget before Fail can close the state it was given.
        ScriptBudget budget(m_lua, ScriptBudget::kInPlay, path);
        ran = lua_cpcall(m_lua, OpenLibraries, &m_kind) == 0 && LoadSourceFile(m_lua, path.c_str()) == 0 &&
              lua_pcall(m_lua, 0, 0, 0) == 0;
    }
    if (!ran) {
        Fail(LuaErrorText(m_lua));
        return false;
    }
    m_failedPath.clear();
    return true;
}

bool CMercenaryAI::RunWaits(CGameActor& actor, uint32_t now)
{
    if (actor.m_state == kAttacking || actor.m_state == kAttackingAgain) {
        // The attack motion plays until m_holdMotion is set; only then does the companion stand
        // and the step go on.
        if (!actor.m_holdMotion) return false;
        actor.SetState(kStanding, 1);
    }
    int32_t& waitCode = WaitCodeOf(m_kind);
    if (m_waiting) {
        // Strictly greater: a rest begun at 10000 still holds at 13000 and ends at 13001.
        if (now - m_waitStart > m_waitDuration) {
            actor.SetState(kStanding, 1);
            waitCode = 0;
            m_waiting = false;
            m_waitStart = m_waitDuration = 0;
        }
        return true;
    }
    if (m_kind != kHomunculus || waitCode == 0) return true;
    // A code other than the rest is cleared when this empty wait runs out.
    m_waiting = true;
    m_waitStart = now;
    if (waitCode == kRestWaitCode) {
        const int job = g_session.m_homunJob;
        actor.SetAction(job >= kFirstEvolvedJob && job <= kLastEvolvedJob ? kEvolvedRestAction : kRestAction,
                        kMotionOnce, 0);
        m_waitDuration = kRestMs;
    }
    return false;
}

void CMercenaryAI::Update(uint32_t id)
{
    IActorGameMode* gameMode = ActorGameMode();
    auto* actor = gameMode ? dynamic_cast<CGameActor*>(gameMode->GetWorldActor(int32_t(id))) : nullptr;
    if (!actor) return;
    const uint32_t now = shell::Need<IActorNeighbours>().NowMs();
    if (!RunWaits(*actor, now)) return;
    if (m_hasRun && now - m_lastRun < kStepMs) return;
    m_hasRun = true;
    m_lastRun = now;
    if (!m_lua) return;
    bool ran;
    {
        ScriptBudget budget(m_lua, ScriptBudget::kInPlay, m_path);
        lua_getfield(m_lua, LUA_GLOBALSINDEX, "AI");
        // A double holds each 32-bit id exactly.
        lua_pushnumber(m_lua, lua_Number(id));
        ran = lua_pcall(m_lua, 1, 0, 0) == 0;
    }
    if (!ran) Fail(LuaErrorText(m_lua));
}

// A half-loaded or failing script never runs again as it is: the state
// goes, the file is remembered and the error is reported this once.
void CMercenaryAI::Fail(const std::string& text)
{
    Close();
    m_failedPath = m_path;
    m_failedWriteTime = WriteTimeOf(m_path);
    m_report.ReportAIError(text + "\n");
}
