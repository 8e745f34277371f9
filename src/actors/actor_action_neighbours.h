#pragma once
// What the actions and skill uses of an actor ask of the session, the
// effect manager and the game mode: the skills' begin, hit and use
// effects, their scripted sounds and ground effects, the per-actor combo
// timing, the effect lifetimes, effects placed on the ground and the
// random numbers that scatter them. The client installs its
// implementation at start; tests install a recording one.
#include <cstdint>

#include "shell/neighbour_slot.h"

class CGameActor;
class CAbleToMakeEffect;

class IActorActionNeighbours {
public:
    virtual ~IActorActionNeighbours() = default;

    // --- The session's skill effect lookups ---
    // The begin effect and the state a skill's use enters (16 and 7 when
    // nothing names them).
    virtual void GetSkillBeginEffect(int skillId, int& effect, int& state) = 0;
    // The effect launched on the user after a skill, and the one put into
    // its hits (the hit kind); -1 when none.
    virtual int GetSkillHitEffect(int skillId) = 0;
    virtual int GetSkillHitEffect2(int skillId) = 0;
    // The skills whose begin effect a skill use shows.
    virtual bool IsSkillWithUseEffect(int skillId) = 0;
    // The skill's own sounds and scripted effects on a use by `user` on
    // `target` (either may be null).
    virtual void PlaySkillEffect(int skillId, int level, CAbleToMakeEffect* user, CAbleToMakeEffect* target) = 0;
    // The scripted ground effects of a skill at a point; false when the
    // scripts describe none.
    virtual bool PlayGroundSkillEffect(int skillId, const float point[3]) = 0;
    // The session's timing value kept for an actor id, -1 when none.
    virtual int GetActorTiming(int32_t actorId) = 0;
    // The reduced-effects option.
    virtual bool IsReducedEffectsOn() = 0;
    // --- end of the session's skill effect lookups ---

    // --- Effects on the ground ---
    // The standard lifetime in frames of a classic effect.
    virtual int EffectLifetime(int effectId) = 0;
    // A classic effect at a point of the world for `lifetime` frames.
    virtual void LaunchEffectAtPos(int effectId, const float position[3], int lifetime) = 0;
    // A new-style effect of the effect manager at a point, owned by no actor.
    virtual void SpawnEffect(int effectId, const float position[3]) = 0;
    // --- end of effects on the ground ---

    // The C library's rand(): 0..RAND_MAX.
    virtual int Rand() = 0;
};

// Reached through shell::Need<IActorActionNeighbours>(); the client installs it at start-up.
