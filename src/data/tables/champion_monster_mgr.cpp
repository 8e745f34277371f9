/*
 * Fills a map from class id to scale and effect by running a table script, then answers lookups
 * from it. The script's AddItem calls reach SetData through the manager's instance, and the
 * getters go through Find, turning its null into their own defaults.
 */
#include "data/tables/champion_monster_mgr.h"

#include <lua.hpp>

#include "data/lua/lua_call_values.h"
#include "data/lua/table_script.h"

bool CChampionMonsterMgr::Init(const char* fileName)
{
    return RunTableScript(fileName, "main", {{"AddItem", ChampionMonster_AddItem}},
                          "ChampionMonsterMgr");
}

const CChampionMonsterMgr::lcData* CChampionMonsterMgr::Find(int32_t classId) const
{
    if (m_rows.empty())
        return nullptr;
    const auto it = m_rows.find(classId);
    return it == m_rows.end() ? nullptr : &it->second;
}

bool CChampionMonsterMgr::IsChampion(int32_t classId) const { return Find(classId) != nullptr; }

float CChampionMonsterMgr::GetScale(int32_t classId) const
{
    const lcData* row = Find(classId);
    return row ? row->m_scale : 0.0f;
}

int32_t CChampionMonsterMgr::GetEffectId(int32_t classId) const
{
    const lcData* row = Find(classId);
    return row ? row->m_effectId : -1;
}

void CChampionMonsterMgr::SetData(int32_t classId, float scale, int32_t effectId)
{
    lcData row;
    row.m_scale = scale;
    row.m_effectId = effectId;
    m_rows.emplace(classId, row);
}

int ChampionMonster_AddItem(lua_State* L)
{
    // A failed check has already pushed false and the message, so returning 2 hands both to the
    // script.
    if (!CheckTableScriptArgs(L, "nnn"))
        return 2;
    // Negative indices count from the stack top, so -3 is the first of three arguments.
    const int32_t classId = TruncToInt32(lua_tonumber(L, -3));
    const auto scale = static_cast<float>(lua_tonumber(L, -2));
    const int32_t effectId = TruncToInt32(lua_tonumber(L, -1));
    if (CChampionMonsterMgr* mgr = CChampionMonsterMgr::GetInstance())
        mgr->SetData(classId, scale, effectId);
    return TableScriptGood(L);
}
