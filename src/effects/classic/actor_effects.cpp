/*
 * Lets actor code start, query, remove and draw effects without holding the effect manager.
 * NewEffect builds a classic effect directly, while spawning, removing and drawing look up
 * CEffectMgr on each call. With no manager, those that report success give false and the others do
 * nothing.
 */
#include "effects/actor_effects.h"

#include "effects/classes/emitter_effect.h"
#include "effects/classes/energy_orb_effect.h"
#include "effects/effect.h"
#include "effects/effect_mgr.h"
#include "effects/classic/qvn_effect.h"
#include "effects/classic/tables/effect_lifetimes.h"

CLaunchedEffect* EffectMgrActorEffects::NewEffect(CGameObject* owner, int effectId, const C3dVector& offset)
{
    // Ids outside the classic set give null, so the caller must test the result.
    if (!IsClassicEffectId(effectId)) return nullptr;
    auto* effect = new CQvnEffect;
    effect->Init(owner, effectId, offset);
    return effect;
}

// The leading :: reaches the free function of the same name; without it the method would call
// itself without end.
int EffectMgrActorEffects::EffectLifetime(int effectId) { return ::EffectLifetime(effectId); }

bool EffectMgrActorEffects::HasEffectType(int effectId)
{
    const CEffectMgr* manager = CEffectMgr::GetInstance();
    return manager && manager->HasEffectType(effectId);
}

bool EffectMgrActorEffects::SpawnEffect(int ownerId, int effectId, float x, float y, float z, int targetId, int value)
{
    CEffectMgr* manager = CEffectMgr::GetInstance();
    if (!manager) return false;
    // The value is in place before the effect is built: a thrown bottle
    // takes its colour from it.
    return manager->SpawnEffect(ownerId, effectId, x, y, z, targetId, value) != nullptr;
}

void EffectMgrActorEffects::SpawnMaxLevelAura(CGameActor* actor, bool show, bool keepOld)
{
    if (CEffectMgr* manager = CEffectMgr::GetInstance()) manager->SpawnMaxLevelAura(actor, show, keepOld);
}

bool EffectMgrActorEffects::SpawnOrbs(int ownerId, int effectId, float x, float y, float z, int count)
{
    CEffectMgr* manager = CEffectMgr::GetInstance();
    // A missing manager, a failed spawn and an effect of another class all end as null here, since
    // dynamic_cast passes null through. In the last case the effect has been spawned all the same.
    auto* orbs = dynamic_cast<CEnergyOrbEffect*>(manager ? manager->SpawnEffect(ownerId, effectId, x, y, z, 0) : nullptr);
    if (!orbs) return false;
    orbs->SetOrbCount(count);
    return true;
}

void EffectMgrActorEffects::RemoveEffect(int ownerId, int effectId)
{
    if (CEffectMgr* manager = CEffectMgr::GetInstance()) manager->RemoveEffect(ownerId, effectId);
}

bool EffectMgrActorEffects::SpawnSmokeColumn(float x, float y, float z)
{
    CEffectMgr* manager = CEffectMgr::GetInstance();
    auto* emitter = dynamic_cast<CEmitterEffect*>(
        manager ? manager->SpawnEffect(0, CEmitterEffect::kEffectId, x, y, z, 0) : nullptr);
    if (!emitter) return false;
    // The emitter gets its smoke settings after the spawn, so SpawnEffect runs without them.
    MakeSmokeColumn(*emitter);
    return true;
}

void EffectMgrActorEffects::RenderEffects()
{
    if (CEffectMgr* manager = CEffectMgr::GetInstance()) manager->Render();
}
