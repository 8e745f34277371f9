#pragma once
// The companion AI's neighbours in the client: the running game mode's
// world actors, walk cells and skill ranges; "none" without one.
#include "actors/ai/companion_ai_neighbours.h"

class ClientCompanionAINeighbours final : public ICompanionAINeighbours {
public:
    std::vector<int32_t> WorldActorIds() override;
    bool IsMoveCellValid(int32_t x, int32_t y) override;
    bool FindReachableCellNear(int32_t& x, int32_t& y) override;
    int GetSkillAttackRange(int skillId, int level) override;
};
