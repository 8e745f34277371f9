#pragma once
// What the companion AI's client functions ask of the game mode beyond what
// every actor asks (actor_game_mode.h): the ids of the world's actors and
// the walk-cell rules of the map. The client installs its implementation at
// start; without a running game mode it answers "none". Tests install a
// fake.
#include <cstdint>
#include <vector>

#include "shell/neighbour_slot.h"

class ICompanionAINeighbours {
public:
    virtual ~ICompanionAINeighbours() = default;
    // The ids of the world's actors, in the order of its actor list.
    virtual std::vector<int32_t> WorldActorIds() = 0;
    // Whether a click could walk to the cell (open, free and reachable).
    virtual bool IsMoveCellValid(int32_t x, int32_t y) = 0;
    // A reachable cell near (x, y), written over it; false when none is.
    virtual bool FindReachableCellNear(int32_t& x, int32_t& y) = 0;
    // A skill's attack range in cells at a level.
    virtual int GetSkillAttackRange(int skillId, int level) = 0;
};

// Reached through shell::Need<ICompanionAINeighbours>(); the client installs it at start-up.
