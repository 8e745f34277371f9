// The shadow size of a non-player job.
#include "data/lua/lua_function_check.h"
#include "session/session.h"

float CSession::GetNpcLocationRadius(int job)
{
    // Data without the function answers nothing rather than showing a
    // script error for every actor that comes into sight.
    int32_t radius = 0;
    if (HasLuaFunction(m_luaBridge, "GetNpcLocationRadius") &&
        m_luaBridge.CallByName("GetNpcLocationRadius", "d>d", job, &radius) && radius != 0)
        return float(2 * int64_t(radius) + 1);
    const auto kept = m_npcRadiusMap.find(job);
    return kept != m_npcRadiusMap.end() ? kept->second : 1.0f;
}
