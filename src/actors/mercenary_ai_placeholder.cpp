#include "actors/mercenary_ai_placeholder.h"

#include <lua.hpp>

#include "actors/actor_neighbours.h"
#include "data/lua/lua_error_text.h"
#include "data/lua/restricted_libs.h"
#include "data/lua/script_budget.h"

namespace {

// Runs in a protected call: opening a library can run out of memory.
int OpenLibraries(lua_State* L)
{
    OpenRestrictedLibraries(L);
    return 0;
}

} // namespace

CMercenaryAI::CMercenaryAI(int kind, IMercenaryAIReport& report) : m_kind(kind), m_report(report) {}

CMercenaryAI::~CMercenaryAI() { Close(); }

void CMercenaryAI::Close()
{
    if (m_lua) lua_close(m_lua);
    m_lua = nullptr;
}

bool CMercenaryAI::Load(const std::string& path)
{
    if (path.empty() || path == m_failedPath) return false;
    Close();
    m_path = path;
    m_lua = luaL_newstate();
    if (!m_lua) {
        Fail("not enough memory for the AI script");
        return false;
    }
    bool ran;
    {
        ScriptBudget budget(m_lua, ScriptBudget::kInPlay, path);
        ran = lua_cpcall(m_lua, OpenLibraries, nullptr) == 0 && LoadSourceFile(m_lua, path.c_str()) == 0 &&
              lua_pcall(m_lua, 0, 0, 0) == 0;
    }
    if (!ran) {
        Fail(LuaErrorText(m_lua));
        return false;
    }
    m_failedPath.clear();
    return true;
}

void CMercenaryAI::Update(uint32_t id)
{
    if (!m_lua) return;
    const uint32_t now = shell::Need<IActorNeighbours>().NowMs();
    if (m_hasRun && now - m_lastRun < kStepMs) return;
    m_hasRun = true;
    m_lastRun = now;
    bool ran;
    {
        ScriptBudget budget(m_lua, ScriptBudget::kInPlay, m_path);
        lua_getfield(m_lua, LUA_GLOBALSINDEX, "AI");
        lua_pushnumber(m_lua, lua_Number(id));
        ran = lua_pcall(m_lua, 1, 0, 0) == 0;
    }
    if (!ran) Fail(LuaErrorText(m_lua));
}

// A half-loaded or failing script never runs again: the state goes, the
// path is remembered and the error is reported this once.
void CMercenaryAI::Fail(const std::string& text)
{
    Close();
    m_failedPath = m_path;
    m_report.ReportAIError(text + "\n");
}
