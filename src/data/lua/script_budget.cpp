/*
 * Limits how long scripts run by raising a Lua error from a count hook or from CheckFromC. Budgets
 * held on one thread form a chain through m_outer, and the checks look at t_innermost alone,
 * whichever state runs. They must end in reverse order of construction, since each destructor
 * makes its outer budget current again.
 */
#include "data/lua/script_budget.h"

#include <lua.hpp>

#include "data/lua/neighbours.h"
#include "platform/core/log.h"
#include "platform/core/termination.h"

namespace {

// Instructions between two looks at the clock.
constexpr int kCheckEvery = 1000;

thread_local ScriptBudget* t_innermost = nullptr;

}  // namespace

ScriptBudget::ScriptBudget(lua_State* L, std::chrono::milliseconds limit, std::string what)
    : m_state(L), m_limit(limit), m_what(std::move(what)), m_outer(t_innermost)
{
    Restart();
    t_innermost = this;
    lua_sethook(L, Hook, LUA_MASKCOUNT, kCheckEvery);
}

ScriptBudget::~ScriptBudget()
{
    t_innermost = m_outer;
    // An outer budget on the same state still needs the hook, and the call below sets it again
    // with the right count.
    if (!m_outer || m_outer->m_state != m_state)
        lua_sethook(m_state, nullptr, 0, 0);
    // The inner budget may have changed the count, so it is derived anew: an outer budget that has
    // already stopped keeps raising at every instruction.
    if (m_outer)
        lua_sethook(m_outer->m_state, Hook, LUA_MASKCOUNT,
                    m_outer->m_stop == Stop::None ? kCheckEvery : 1);
}

void ScriptBudget::Restart()
{
    m_deadline = std::chrono::steady_clock::now() + m_limit;
    // With 30 ms left outside, an inner limit of 50 ms ends after 30. The outer deadline was
    // capped the same way, so comparing with one level covers the whole chain.
    if (m_outer && m_outer->m_deadline < m_deadline)
        m_deadline = m_outer->m_deadline;
}

bool ScriptBudget::CurrentStopped() { return t_innermost && t_innermost->m_stop != Stop::None; }

bool ScriptBudget::HasStopped(lua_State* L, ScriptBudget& budget)
{
    if (budget.m_stop == Stop::None) {
        if (platform::TerminationRequested())
            budget.m_stop = Stop::Termination;
        else if (std::chrono::steady_clock::now() >= budget.m_deadline)
            budget.m_stop = Stop::Time;
        else
            return false;
        // From now on every instruction raises: a pcall in the script only
        // delays the end by one instruction of its caller.
        lua_sethook(L, Hook, LUA_MASKCOUNT, 1);
    }
    return true;
}

void ScriptBudget::Raise(lua_State* L, const ScriptBudget& budget)
{
    if (budget.m_stop == Stop::Termination)
        lua_pushfstring(L, "%s: stopped, the client is closing", budget.m_what.c_str());
    else
        lua_pushfstring(L, "%s: stopped after running longer than %d ms", budget.m_what.c_str(),
                        static_cast<int>(budget.m_limit.count()));
    // lua_error leaves by a long jump and does not return, though its declared int result hides
    // that from the compiler.
    lua_error(L);
    __builtin_unreachable();
}

void ScriptBudget::Hook(lua_State* L, lua_Debug*)
{
    ScriptBudget* budget = t_innermost;
    if (budget && HasStopped(L, *budget))
        Raise(L, *budget);
}

void ScriptBudget::CheckFromC(lua_State* L)
{
    ScriptBudget* budget = t_innermost;
    if (budget && HasStopped(L, *budget))
        Raise(L, *budget);
}

void ScriptErrorBox(const std::string& caption, const std::string& text)
{
    if (platform::TerminationRequested())
        platform::LogLine(caption + ": " + text);
    else
        DataMessageBox(caption, text);
}
