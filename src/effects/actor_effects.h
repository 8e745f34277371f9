#pragma once
// The effects the objects and the game mode launch: classic effects
// (effects/classic/), and the effect manager's effects when there is a
// manager. Built with the classic effects (effects/classic/actor_effects.cpp).
#include "actors/launched_effect.h"

class EffectMgrActorEffects final : public IActorEffects {
public:
    CLaunchedEffect* NewEffect(CGameObject* owner, int effectId, const C3dVector& offset) override;
    int EffectLifetime(int effectId) override;
    bool HasEffectType(int effectId) override;
    bool SpawnEffect(int ownerId, int effectId, float x, float y, float z, int targetId, int value) override;
    void SpawnMaxLevelAura(CGameActor* actor, bool show, bool keepOld) override;
    bool SpawnOrbs(int ownerId, int effectId, float x, float y, float z, int count) override;
    void RemoveEffect(int ownerId, int effectId) override;
    bool SpawnSmokeColumn(float x, float y, float z) override;
    void RenderEffects() override;
};
