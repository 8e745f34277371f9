#pragma once
// What a non-player actor asks of the session and the game mode besides
// what every actor asks: the job-name table, the user's companions with the
// values their gauges show and the commands given to them, the quest marks
// the zone server set, the user's active statuses, the custom companion-AI
// options and where a failed AI script is reported. The client installs
// its implementation at start; tests install a fake.
#include "shell/neighbour_slot.h"
#include <cstdint>
#include <string>

#include "actors/ai/mercenary_ai.h"

// The session values a companion gauge shows, each a value and its
// maximum; null for a bar the companion does not have.
struct CompanionBars {
    const int32_t* hp = nullptr;
    const int32_t* maxHp = nullptr;
    const int32_t* sp = nullptr;
    const int32_t* maxSp = nullptr;
    const int32_t* third = nullptr;
    const int32_t* thirdMax = nullptr;
};

// A quest mark over a non-player character: where the minimap shows it,
// the mark (9999: none) and its colour.
struct NpcQuestMark {
    int16_t x = 0;
    int16_t y = 0;
    int16_t mark = 9999;
    int16_t colour = 0;
};

class INpcNeighbours : public IMercenaryAIReport {
public:
    // The name of a job in the session's job-name table; empty for a job
    // outside the table.
    virtual std::string GetJobName(int job) = 0;
    // The user's homunculus, mercenary, pet or fourth companion.
    virtual bool IsMyCompanionId(int32_t id) = 0;
    // The bars of the user's companion of an object type (8 homunculus,
    // 7 pet, 9 mercenary, 10 the fourth kind); all null for another type.
    virtual CompanionBars GetCompanionBars(int objectType) = 0;
    // Whether the user's active command to the homunculus or the mercenary
    // targets the actor `id`.
    virtual bool IsCommandedTarget(int32_t id) = 0;
    // The quest mark the zone server set over the non-player character
    // `id`; false when it set none.
    virtual bool FindQuestMark(int32_t id, NpcQuestMark& mark) = 0;
    // Whether the user's character has the status among its active icons.
    virtual bool UserHasStatus(int statusId) = 0;
    // The custom AI option of the homunculus (kind 0) or the mercenary (1).
    virtual bool IsCustomAIOn(int kind) = 0;
    // --- actors appearing: shadow sizes ---
    // The session's location radius of the job: the size its shadow is
    // drawn with.
    virtual float GetLocationRadius(int job) = 0;
    // --- end of actors appearing: shadow sizes ---
};

// Reached through shell::Need<INpcNeighbours>(); the client installs it at start-up.
