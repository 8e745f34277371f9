#pragma once
// The non-player actors' neighbours for tests: a job-name table the test
// fills, companions, gauge values, commands and quest marks it sets, and
// the AI errors reported, recorded.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "actors/npc_neighbours.h"

class FakeNpcNeighbours final : public INpcNeighbours {
public:
    FakeNpcNeighbours() { shell::Install<INpcNeighbours>(this); }
    ~FakeNpcNeighbours() override { shell::Install<INpcNeighbours>(nullptr); }

    std::string GetJobName(int job) override
    {
        auto found = jobNames.find(job);
        return found == jobNames.end() ? std::string() : found->second;
    }
    bool IsMyCompanionId(int32_t id) override { return id != -1 && companionIds.count(id) != 0; }
    CompanionBars GetCompanionBars(int objectType) override
    {
        switch (objectType) {
        case 8: return {&values[0], &values[1], &values[2], &values[3], &values[4], &values[5]};
        case 7: return {nullptr, nullptr, nullptr, nullptr, &values[4], &values[5]};
        case 9:
        case 10: return {&values[0], &values[1], &values[2], &values[3], nullptr, nullptr};
        default: return {};
        }
    }
    bool IsCommandedTarget(int32_t id) override { return id == commandedTarget; }
    bool FindQuestMark(int32_t id, NpcQuestMark& mark) override
    {
        auto found = questMarks.find(id);
        if (found == questMarks.end()) return false;
        mark = found->second;
        return true;
    }
    bool UserHasStatus(int statusId) override { return statuses.count(statusId) != 0; }
    bool IsCustomAIOn(int kind) override { return customAI[kind & 1]; }
    void ReportAIError(const std::string& text) override { aiErrors.push_back(text); }
    // --- actors appearing: shadow sizes ---
    // Half the job unless the test sets the job's radius.
    float GetLocationRadius(int job) override
    {
        auto found = radii.find(job);
        return found == radii.end() ? float(job) / 2 : found->second;
    }
    std::map<int, float> radii;
    // --- end of actors appearing: shadow sizes ---

    std::map<int, std::string> jobNames;
    std::set<int32_t> companionIds;
    int32_t values[6] = {10, 20, 30, 40, 50, 60};
    int32_t commandedTarget = -1;
    std::map<int32_t, NpcQuestMark> questMarks;
    std::set<int> statuses;
    bool customAI[2] = {false, false};
    std::vector<std::string> aiErrors;
};
