// Hot keys as the hot-key script lists them: entries, the shown positions
// (list 1 hides five entries) and the start-up key moves.
#include "data/lua/lua_function_check.h"
#include "session/session.h"

namespace {

// The script's entry count of a list (0..), 0 when it cannot answer.
int ScriptHotKeyListSize(CLuaBridge& lua, int list)
{
    if (!lua.IsOpen() || !HasLuaFunction(lua, "GetOriginalHotKeyListSize"))
        return 0;
    int32_t size = 0;
    if (!lua.CallByName("GetOriginalHotKeyListSize", "d>d", list + 1, &size) || size < 0)
        return 0;
    return size;
}

}  // namespace

bool CSession::IsHiddenHotKey(int list, int index)
{
    if (list != 1)
        return false;
    return index == 30 || index == 36 || index == 43 || index == 45 || index == 48;
}

int CSession::CountHiddenHotKeys(int list, int count)
{
    if (list != 1)
        return 0;
    int hidden = 0;
    for (int i = 30; i < count && i <= 48; ++i) {
        if (IsHiddenHotKey(list, i)) {
            ++hidden;
            ++count;
        }
    }
    return hidden;
}

void CSession::GetHotKey(HOTKEY_INFO& out, int list, int index)
{
    out = HOTKEY_INFO();
    // Only entries the script has: an index from a stale window or a
    // changed script asks nothing.
    if (index < 0 || index >= ScriptHotKeyListSize(m_luaBridge, list) || !HasLuaFunction(m_luaBridge, "GetHotKey"))
        return;
    int32_t key = 0, modifier = 0;
    std::string first, second;
    if (!m_luaBridge.CallByName("GetHotKey", "dd>ddss", list + 1, index, &key, &modifier, &first, &second))
        return;
    out.key = key;
    out.modifier = modifier;
    out.firstText = std::move(first);
    out.secondText = std::move(second);
}

int CSession::GetOriginalHotKeyListSize(int list)
{
    const int size = ScriptHotKeyListSize(m_luaBridge, list);
    return size - CountHiddenHotKeys(list, size);
}

int CSession::GetOriginalHotKeyIndex(int list, int position)
{
    if (position < 0)
        return -1;
    int index = position + CountHiddenHotKeys(list, position);
    if (list == 1 && IsHiddenHotKey(list, index))
        ++index;
    return index < ScriptHotKeyListSize(m_luaBridge, list) ? index : -1;
}

void CSession::ResetDefaultHotKeys()
{
    if (!m_luaBridge.IsOpen())
        return;
    m_luaBridge.CallByName("ResetTheHotKey", "dddd", 1, 132, 192, 18);
    m_luaBridge.CallByName("ResetTheHotKey", "dddd", 1, 135, 36, 18);
}
