#pragma once
// The records of a skill's use that the game mode's packet handlers fill
// for the actor who used it: on a target (actor message 37) and on a cell
// (actor message 38).
#include <cstdint>

struct SKILL_ACTION_INFO {
    int32_t skillId;
    int32_t damage;
    int32_t action;  // the action type
    int32_t targetId;
    int32_t serverTime;
    int32_t level;  // -2: no casting effect
    int32_t count;  // hits
    int32_t cellX;  // -1 when none
    int32_t cellY;
    int32_t attackMotion;
    int32_t damageMotion;
};

struct CELL_SKILL_INFO {
    int32_t skillId;
    int32_t serverTime;
    int32_t cellX;
    int32_t cellY;
    int32_t level;
};
