#include "data/lua/lua_state.h"

#include <lua.hpp>

NLuaState::NLuaState() : m_state(luaL_newstate()), m_valid(m_state != nullptr) {}

NLuaState::~NLuaState()
{
    if (m_state)
        lua_close(m_state);
}
