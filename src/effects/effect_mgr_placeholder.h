#pragma once
// Placeholders for the effect manager and its memory pools until the effect
// framework is built: they exist and hold no effects. The manager knows no
// effect type of its own; it logs once that effects are not built and keeps
// the last calls the world and the actors made of it.
#include <cstddef>
#include <cstdint>
#include <list>
#include <set>
#include <vector>

#include "shell/stand_in.h"

class CEffectMgr : public StandIn {
public:
    CEffectMgr() : StandIn("effects (none is drawn)") {}

    static bool CreateInstance();
    static void DestroyInstance();
    static CEffectMgr* GetInstance();
    void DeleteQueuedEffects() {}

    // --- Calls of the world and the effect-launching objects (the last kKeptCalls) ---
    static constexpr size_t kKeptCalls = 256;
    struct Call {
        enum Kind { Spawn, Remove, LoadEffectTool, Clear } kind;
        int ownerId = 0;
        int effectId = 0;
        float position[3] = {};
    };
    bool HasEffectType(int effectId) const;
    // --- effects launched at a target: known types and spawned records ---
    // A spawned effect of a known type: its owner, id, target and value.
    struct Spawned {
        int ownerId = 0, effectId = 0, targetId = 0;
        int value = -1;
    };
    // The ids a test registers as known; the manager knows none by itself.
    std::set<int> m_knownTypes;
    std::list<Spawned> m_spawned;
    // --- end of effects launched at a target ---
    // A known type is recorded as spawned and returned; else null.
    Spawned* SpawnEffect(int ownerId, int effectId, float x, float y, float z, int extra);
    void RemoveEffect(int ownerId, int effectId);
    void LoadEffectTool(int which);
    void ClearEffects();
    // The camera's frame: draws nothing.
    void Render() {}
    // One fixed step of the game: there is nothing to step.
    void Process() {}
    std::vector<Call> m_calls;

private:
    void Keep(const Call& call);
};

class CEffectMemoryMgr {
public:
    static bool CreateInstance();
    static void DestroyInstance();
    static CEffectMemoryMgr* GetInstance();
};
