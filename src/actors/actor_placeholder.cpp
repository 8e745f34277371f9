#include "actors/actor_placeholder.h"

#include "data/tables/champion_monster_mgr.h"
#include "data/tables/sprite_data_info_mgr.h"

int OnceMotionCount(const std::string& actName, int action, int actFileCount)
{
    const CSpriteDataInfoMgr* counts = CSpriteDataInfoMgr::GetInstance();
    const int count = counts ? counts->GetMotionCount(actName, action) : 0;
    return count >= 1 ? count : actFileCount;
}

float ChampionDrawScale(int32_t classId, float scale)
{
    const CChampionMonsterMgr* champions = CChampionMonsterMgr::GetInstance();
    if (champions && champions->IsChampion(classId))
        scale *= champions->GetScale(classId);
    return scale;
}

// --- STAND-INS for the world's own objects ---
namespace {
constexpr int kSetUpFromRecord = 14;
}

int CEffectMaker::SendMsg(CGameObject*, int message, intptr_t par1, intptr_t, intptr_t, intptr_t)
{
    if (message == kSetUpFromRecord && par1) {
        m_record = *reinterpret_cast<const C3dWorldEffect*>(par1);
        m_isSetUp = true;
    }
    return 0;
}

int CSoundMaker::SendMsg(CGameObject*, int message, intptr_t par1, intptr_t, intptr_t, intptr_t)
{
    if (message == kSetUpFromRecord && par1) {
        m_record = *reinterpret_cast<const C3dWorldSound*>(par1);
        m_isSetUp = true;
    }
    return 0;
}
