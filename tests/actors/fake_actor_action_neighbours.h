/*
 * Constructing this fake installs it as the IActorActionNeighbours and destroying it installs
 * null, so it has to outlive the code that asks for that interface. The test fills public maps and
 * sets keyed by skill or actor id, and the queries answer from them. Calls that would show
 * something only append to public vectors in call order, ready to be compared with expected
 * values.
 */
#pragma once
// The actions' neighbours for tests: skill effect tables the test fills,
// the scripted skill and ground effects, effects placed on the ground and
// new-style effects recorded, and a seeded random sequence.
#include <map>
#include <set>
#include <vector>

#include "actors/actor_action_neighbours.h"

class FakeActorActionNeighbours final : public IActorActionNeighbours {
public:
    FakeActorActionNeighbours() { shell::Install<IActorActionNeighbours>(this); }
    ~FakeActorActionNeighbours() override { shell::Install<IActorActionNeighbours>(nullptr); }

    struct SkillUse {
        int skill, level;
        const CAbleToMakeEffect *user, *target;
        // Users and targets compare by address, so an expected entry must name the very same
        // objects.
        bool operator==(const SkillUse&) const = default;
    };
    struct Placed {
        int effect;
        float x, y, z;
        int lifetime;  // -1 for a new-style effect
        bool operator==(const Placed&) const = default;
    };

    void GetSkillBeginEffect(int skillId, int& effect, int& state) override
    {
        // A skill missing from the table gets effect 16 with state 7.
        auto found = begin.find(skillId);
        effect = found == begin.end() ? 16 : found->second.first;
        state = found == begin.end() ? 7 : found->second.second;
    }
    int GetSkillHitEffect(int skillId) override { return Look(hitEffect, skillId); }
    int GetSkillHitEffect2(int skillId) override { return Look(hitKind, skillId); }
    bool IsSkillWithUseEffect(int skillId) override { return useEffect.count(skillId) != 0; }
    void PlaySkillEffect(int skillId, int level, CAbleToMakeEffect* user, CAbleToMakeEffect* target) override
    {
        skillUses.push_back({skillId, level, user, target});
    }
    bool PlayGroundSkillEffect(int skillId, const float*) override
    {
        // Recorded before the answer is known, so refused skills are listed too.
        groundAsked.push_back(skillId);
        return scriptedGround.count(skillId) != 0;
    }
    int GetActorTiming(int32_t actorId) override { return Look(timing, actorId); }
    bool IsReducedEffectsOn() override { return reduced; }
    // The offset ties a lifetime to its effect: effect 16 gives 1016.
    int EffectLifetime(int effectId) override { return effectId + 1000; }
    void LaunchEffectAtPos(int effectId, const float* p, int lifetime) override
    {
        placed.push_back({effectId, p[0], p[1], p[2], lifetime});
    }
    void SpawnEffect(int effectId, const float* p) override { placed.push_back({effectId, p[0], p[1], p[2], -1}); }
    int Rand() override
    {
        // Unsigned arithmetic wraps, which keeps the sequence repeatable; seed 1 yields 16838
        // first.
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) & 0x7FFF);
    }

    std::map<int, std::pair<int, int>> begin;
    std::map<int, int> hitEffect, hitKind, timing;
    std::set<int> useEffect, scriptedGround;
    bool reduced = false;
    uint32_t seed = 1;
    std::vector<SkillUse> skillUses;
    std::vector<int> groundAsked;
    std::vector<Placed> placed;

private:
    static int Look(const std::map<int, int>& table, int key)
    {
        // find leaves the test's table unchanged, where operator[] would insert a zero entry; -1
        // means not listed.
        auto found = table.find(key);
        return found == table.end() ? -1 : found->second;
    }
};
