// The saved options as the option file leaves them in the Lua state.
#include <cmath>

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

float CSession::GetOptionFloat(const char* name, float defaultValue) {
    if (!name || !m_luaBridge.IsOpen() || !HasLuaFunction(m_luaBridge, "l_GetOptionValue")) return defaultValue;
    double value = -1.0;
    if (!m_luaBridge.CallByName("l_GetOptionValue", "s>l", name, &value)) value = -1.0;
    // A value that is not finite (a hand-edited "0/0") counts as missing:
    // no clamp can place it.
    if (value == -1.0 || !std::isfinite(value)) return defaultValue;
    const float narrowed = static_cast<float>(value);
    return std::isfinite(narrowed) ? narrowed : defaultValue;
}

std::string CSession::GetOptionText(const char* name, const std::string& defaultValue) {
    if (!name || !m_luaBridge.IsOpen() || !HasLuaFunction(m_luaBridge, "l_GetOptionValue")) return defaultValue;
    std::string value = "-1";
    if (!m_luaBridge.CallByName("l_GetOptionValue", "s>s", name, &value)) value = "-1";
    return value == "-1" ? defaultValue : value;
}
