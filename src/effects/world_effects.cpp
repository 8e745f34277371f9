#include "effects/world_effects.h"

#include "effects/effect_mgr_placeholder.h"

bool EffectMgrWorldEffects::SpawnMapEffect(int effectId, const C3dVector& position)
{
    CEffectMgr* manager = CEffectMgr::GetInstance();
    if (!manager || !manager->HasEffectType(effectId)) return false;
    manager->SpawnEffect(0, effectId, position.x, position.y, position.z, 0);
    return true;
}

void EffectMgrWorldEffects::LoadEffectTool(int which)
{
    if (CEffectMgr* manager = CEffectMgr::GetInstance()) manager->LoadEffectTool(which);
}

void EffectMgrWorldEffects::ClearEffects()
{
    if (CEffectMgr* manager = CEffectMgr::GetInstance()) manager->ClearEffects();
}
