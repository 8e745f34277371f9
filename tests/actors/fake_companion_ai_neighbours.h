#pragma once
// The companion AI's game-mode questions for tests: the world's actor ids,
// cells a walk may not end on (with an optional replacement) and skill
// ranges, all set by the test.
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "actors/ai/companion_ai_neighbours.h"

class FakeCompanionAINeighbours final : public ICompanionAINeighbours {
public:
    FakeCompanionAINeighbours() { shell::Install<ICompanionAINeighbours>(this); }
    ~FakeCompanionAINeighbours() override { shell::Install<ICompanionAINeighbours>(nullptr); }

    std::vector<int32_t> WorldActorIds() override { return actorIds; }
    bool IsMoveCellValid(int32_t x, int32_t y) override { return !blocked.count({x, y}); }
    bool FindReachableCellNear(int32_t& x, int32_t& y) override
    {
        if (!replacement) return false;
        x = replacement->first;
        y = replacement->second;
        return true;
    }
    int GetSkillAttackRange(int skillId, int) override
    {
        auto found = skillRanges.find(skillId);
        return found == skillRanges.end() ? 1 : found->second;
    }

    std::vector<int32_t> actorIds;
    std::set<std::pair<int32_t, int32_t>> blocked;
    std::optional<std::pair<int32_t, int32_t>> replacement;
    std::map<int, int> skillRanges;
};
