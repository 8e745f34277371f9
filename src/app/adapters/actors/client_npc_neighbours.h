#pragma once
// Non-player actors' neighbours in the client: the session's job names,
// companions, their values and the commands given to them, the game mode's
// quest marks, the user's status icons, the custom-AI options and the
// companion AI's error box.
#include "actors/npc_neighbours.h"

class ClientNpcNeighbours final : public INpcNeighbours {
public:
    std::string GetJobName(int job) override;
    bool IsMyCompanionId(int32_t id) override;
    CompanionBars GetCompanionBars(int objectType) override;
    bool IsCommandedTarget(int32_t id) override;
    bool FindQuestMark(int32_t id, NpcQuestMark& mark) override;
    bool UserHasStatus(int statusId) override;
    bool IsCustomAIOn(int kind) override;
    void ReportAIError(const std::string& text) override;
    float GetLocationRadius(int job) override;  // actors appearing: shadow sizes
};
