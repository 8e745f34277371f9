// The saved options as the option file leaves them in the Lua state.
#include "data/lua/lua_function_check.h"
#include "session/session.h"

int CSession::GetOptionValue(const char* name, int defaultValue) {
    if (!name || !m_luaBridge.IsOpen()) return defaultValue;
    int32_t value = -1;
    if (HasLuaFunction(m_luaBridge, "l_GetOptionValue")) {
        if (!m_luaBridge.CallByName("l_GetOptionValue", "s>d", name, &value)) value = -1;
    } else {
        value = m_luaBridge.GetTableNumber("OptionInfoList", 1, name);
    }
    return value == -1 ? defaultValue : value;
}
