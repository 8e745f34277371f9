/*
 * Forwards the world's effect requests to the effect manager, looked up anew on every call, so
 * that a request made while there is no manager does nothing and SpawnMapEffect answers false.
 */
#include "effects/world_effects.h"

#include "effects/effect_mgr.h"

bool EffectMgrWorldEffects::SpawnMapEffect(int effectId, const C3dVector& position)
{
    CEffectMgr* manager = CEffectMgr::GetInstance();
    if (!manager || !manager->HasEffectType(effectId)) return false;
    manager->SpawnEffect(0, effectId, position.x, position.y, position.z, 0);
    return true;
}

void EffectMgrWorldEffects::LoadEffectTool(const char* worldFileName)
{
    CEffectMgr* manager = CEffectMgr::GetInstance();
    if (manager && worldFileName) manager->LoadEffectToolData(worldFileName);
}

void EffectMgrWorldEffects::ClearEffects()
{
    if (CEffectMgr* manager = CEffectMgr::GetInstance()) manager->ClearEffects();
}
