#pragma once
// The effects objects launch around themselves, as the objects, the weather
// and the game mode see them: a classic effect's type and the messages it
// takes, and the effect manager's effects of the types it knows. The effect
// framework implements both (the client installs it at start); the world
// owns a launched effect like any other object.
#include <cstdint>
#include <string>

#include "actors/game_object.h"
#include "shell/math/math3d.h"
#include "shell/neighbour_slot.h"

class CGameActor;

class CLaunchedEffect : public CGameObject {
public:
    virtual int GetType() const = 0;
    // An effect message: the sender (an object, a child primitive or none),
    // the message number and three values, some of them addresses.
    virtual int SendEffectMsg(void* sender, int message, intptr_t p1 = 0, intptr_t p2 = 0, intptr_t p3 = 0) = 0;
    // The steps left before it ends by itself, and an end that many steps
    // from now.
    virtual int StepsLeft() const = 0;
    virtual void EndIn(int steps) = 0;
    // The colour every part of the effect draws with (-1 keeps a channel);
    // an effect of no such parts has nothing to tint.
    virtual void SetTint(int /*red*/, int /*green*/, int /*blue*/) {}
};

class IActorEffects {
public:
    virtual ~IActorEffects() = default;
    // --- Classic effects ---
    // A new effect of that id following `owner` at `offset`; the caller
    // hands it to the world. Null for an id no classic effect has.
    virtual CLaunchedEffect* NewEffect(CGameObject* owner, int effectId, const C3dVector& offset) = 0;
    // The steps an effect of that id lives before it ends by itself.
    virtual int EffectLifetime(int effectId) = 0;
    // --- The effect manager's effects (none without a manager) ---
    virtual bool HasEffectType(int effectId) = 0;
    // Spawns an effect of that id for `ownerId` at (x, y, z) aimed at
    // `targetId`, given `value` unless it is -1; false when nothing was
    // spawned (the type is unknown).
    virtual bool SpawnEffect(int ownerId, int effectId, float x, float y, float z, int targetId, int value) = 0;
    // The actor's top-level aura: unless `keepOld`, the actor's aura
    // effects go, and when `show` the manager's aura comes anew in its
    // lightning texture and colour.
    virtual void SpawnMaxLevelAura(CGameActor* actor, bool show, bool keepOld) = 0;
    // Spawns the orb effect of that id for `ownerId` at (x, y, z) (or takes
    // the owner's live one) and gives it `count` orbs; false when no orb
    // effect came.
    virtual bool SpawnOrbs(int ownerId, int effectId, float x, float y, float z, int count) = 0;
    virtual void RemoveEffect(int ownerId, int effectId) = 0;
    // The smoke column that rises where a monster's skill struck: a particle
    // emitter at (x, y, z), of no owner, that ends by itself; false when
    // none was spawned.
    virtual bool SpawnSmokeColumn(float x, float y, float z) = 0;
    // The camera's frame: the manager's effects are drawn.
    virtual void RenderEffects() = 0;
};

// Reached through shell::Need<IActorEffects>(); the client installs it at
// start-up.
