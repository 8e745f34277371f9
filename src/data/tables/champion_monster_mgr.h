#pragma once
// The drawing scale and the effect of selected monster classes, read once
// at start-up from the table script "System/monster_size_effect.lub".
#include <cstdint>
#include <map>

#include "data/global_manager.h"

struct lua_State;

class CChampionMonsterMgr : public GlobalManager<CChampionMonsterMgr> {
public:
    class lcData {
    public:
        virtual ~lcData() = default;
        float m_scale = 0.0f;
        int32_t m_effectId = -1;  // -1: none
    };

    virtual ~CChampionMonsterMgr() = default;

    // Runs the table script (its callback AddItem); problems are shown
    // captioned "ChampionMonsterMgr". Rows stored before a failure stay.
    bool Init(const char* fileName = "System/monster_size_effect.lub");

    bool IsChampion(int32_t classId) const;
    float GetScale(int32_t classId) const;     // 0.0 without a row
    int32_t GetEffectId(int32_t classId) const;  // -1 without a row
    // The first row for an id stays.
    void SetData(int32_t classId, float scale, int32_t effectId);

private:
    friend class GlobalManager<CChampionMonsterMgr>;
    CChampionMonsterMgr() { m_isCreated = true; }
    const lcData* Find(int32_t classId) const;

    std::map<int32_t, lcData> m_rows;
};

// The script's AddItem (class id, scale, effect id).
int ChampionMonster_AddItem(lua_State* L);
