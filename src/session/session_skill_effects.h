#pragma once
// What the session's skill effect lookups launch through: the effect
// manager's new-style effects, classic effects on actors, the game mode's
// effects at a place and the sound player. The effect framework and the game
// mode sit above the session; the client installs one implementation at
// start-up (shell::Install<ISessionSkillEffects>), tests a recording one.
#include <cstdint>
#include <string>

#include "shell/neighbour_slot.h"

// An actor that can carry effects, as the skill effects see it.
class ISkillEffectActor {
public:
    virtual ~ISkillEffectActor() = default;
    virtual int32_t EffectOwnerId() const = 0;
    virtual void EffectPosition(float out[3]) const = 0;
    // Launches a classic effect of that id on the actor (no offset, angle
    // 0); false when none was made. The effect made is the one the two
    // messages below go to.
    virtual bool LaunchEffect(int effectId) = 0;
    // Effect message 44 (level) and 14 (position) to the effect last
    // launched; nothing when none was.
    virtual void SetLaunchedEffectLevel(int level) = 0;
    virtual void AimLaunchedEffectAt(const float position[3]) = 0;
    // The actor already carries an effect of that type.
    virtual bool HasEffect(int effectId) const = 0;
};

class ISessionSkillEffects {
public:
    virtual ~ISessionSkillEffects() = default;
    // --- The effect manager ---
    virtual bool HasEffectType(int effectId) = 0;
    virtual void SpawnEffect(int ownerId, int effectId, float x, float y, float z, int extra) = 0;
    // The standard lifetime in frames of a classic effect.
    virtual int EffectLifetime(int effectId) = 0;
    // --- The current world (null or nothing without one) ---
    virtual ISkillEffectActor* FindActor(int32_t actorId) = 0;
    virtual ISkillEffectActor* Player() = 0;
    virtual void LaunchEffectAtPos(int effectId, const float position[3], int lifetime) = 0;
    virtual void LaunchArrowToPos(const float from[3], const float to[3], float speed) = 0;
    // The centre of the cell (dx, dy) cells away from the one holding
    // `position`, at the height of `position`; false without a world.
    virtual bool CellCentreNear(const float position[3], int dx, int dy, float out[3]) = 0;
    // A new-style effect from the user toward the target, else a classic one
    // on the user aimed at the target; false when nothing was launched.
    virtual bool LaunchEffectToTarget(int effectId, ISkillEffectActor& user, ISkillEffectActor& target) = 0;
    // The game mode's screen shake.
    virtual void ShakeScreen() = 0;
    // --- Sound: at the origin, heard from 40 to 250 units, full volume ---
    virtual void PlayWave(const std::string& name) = 0;
};
