#pragma once
// The session's skill effects, launched through the effect manager, the
// actors of the current world, the game mode and the sound player.
#include <array>

#include "session/session_skill_effects.h"

class CAbleToMakeEffect;
class CLaunchedEffect;

// An actor of the world as the skill effects see it.
class ClientSkillEffectActor final : public ISkillEffectActor {
public:
    void Bind(CAbleToMakeEffect* actor);
    CAbleToMakeEffect* Actor() const { return m_actor; }
    int32_t EffectOwnerId() const override;
    void EffectPosition(float out[3]) const override;
    bool LaunchEffect(int effectId) override;
    void SetLaunchedEffectLevel(int level) override;
    void AimLaunchedEffectAt(const float position[3]) override;
    bool HasEffect(int effectId) const override;

private:
    CAbleToMakeEffect* m_actor = nullptr;
    CLaunchedEffect* m_launched = nullptr;
};

// Runs `launch` with a skill use's two sides bound to their actors; an
// absent actor is handed on as null.
template <class Launch>
void WithSkillEffectSides(CAbleToMakeEffect* user, CAbleToMakeEffect* target, Launch&& launch)
{
    ClientSkillEffectActor userSide, targetSide;
    userSide.Bind(user);
    targetSide.Bind(target);
    launch(user ? &userSide : nullptr, target ? &targetSide : nullptr);
}

class ClientSessionSkillEffects final : public ISessionSkillEffects {
public:
    bool HasEffectType(int effectId) override;
    void SpawnEffect(int ownerId, int effectId, float x, float y, float z, int extra) override;
    int EffectLifetime(int effectId) override;
    // An actor handed out stays bound until the fourth FindActor or Player
    // call after it: long enough for one skill's user, target and player.
    ISkillEffectActor* FindActor(int32_t actorId) override;
    ISkillEffectActor* Player() override;
    void LaunchEffectAtPos(int effectId, const float position[3], int lifetime) override;
    void LaunchArrowToPos(const float from[3], const float to[3], float speed) override;
    bool CellCentreNear(const float position[3], int dx, int dy, float out[3]) override;
    bool LaunchEffectToTarget(int effectId, ISkillEffectActor& user, ISkillEffectActor& target) override;
    void ShakeScreen() override;
    void PlayWave(const std::string& name) override;

private:
    ISkillEffectActor* Hand(CAbleToMakeEffect* actor);
    std::array<ClientSkillEffectActor, 4> m_actors;
    size_t m_next = 0;
};
