#pragma once
// The actors' actions and skill uses in the client: the session's skill
// effect tables and scripts, the effect manager, the game mode's effects on
// the ground and the C library's random numbers. The session keeps no
// per-actor combo timings yet: every actor's is absent (-1), logged once.
#include "actors/actor_action_neighbours.h"

class ClientActorActionNeighbours final : public IActorActionNeighbours {
public:
    void GetSkillBeginEffect(int skillId, int& effect, int& state) override;
    int GetSkillHitEffect(int skillId) override;
    int GetSkillHitEffect2(int skillId) override;
    bool IsSkillWithUseEffect(int skillId) override;
    void PlaySkillEffect(int skillId, int level, CAbleToMakeEffect* user, CAbleToMakeEffect* target) override;
    bool PlayGroundSkillEffect(int skillId, const float point[3]) override;
    int GetActorTiming(int32_t actorId) override;
    bool IsReducedEffectsOn() override;
    int EffectLifetime(int effectId) override;
    void LaunchEffectAtPos(int effectId, const float position[3], int lifetime) override;
    void SpawnEffect(int effectId, const float position[3]) override;
    int Rand() override;
};
