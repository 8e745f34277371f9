#pragma once
// A short-lived Lua state for one run of a table script.
struct lua_State;

class NLuaState {
public:
    NLuaState();
    virtual ~NLuaState();
    NLuaState(const NLuaState&) = delete;
    NLuaState& operator=(const NLuaState&) = delete;

    lua_State* m_state;
    bool m_valid;
};
