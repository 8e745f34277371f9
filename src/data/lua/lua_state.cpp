/*
 * Ties a script state's lifetime to an object, which holds null when creation failed.
 */
#include "data/lua/lua_state.h"

#include <lua.hpp>

#include "data/lua/restricted_libs.h"

// m_valid reads m_state, so m_state must stay declared first.
NLuaState::NLuaState() : m_state(NewScriptState()), m_valid(m_state != nullptr) {}

NLuaState::~NLuaState()
{
    if (m_state)
        CloseScriptState(m_state);
}
