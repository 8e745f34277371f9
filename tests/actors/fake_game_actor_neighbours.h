#pragma once
// The session's side of the actors for tests: job classes by their id
// ranges, a server clock set by the test, and the windows an actor queues
// for deletion recorded (the test's window manager deletes them).
#include <set>
#include <string>
#include <vector>

#include "actors/game_actor_neighbours.h"
#include "session/job_ranges.h"

class FakeGameActorNeighbours final : public IGameActorNeighbours {
public:
    FakeGameActorNeighbours() { SetGameActorNeighbours(this); }
    ~FakeGameActorNeighbours() override { SetGameActorNeighbours(nullptr); }

    uint32_t GetServerTime() override { return serverTime; }
    int GetServiceType() override { return serviceType; }
    bool IsPcJob(int job) override { return InJobRanges(job, {{0, 29}, {4001, 5999}}); }
    bool IsNpcJob(int job) override { return InJobRanges(job, {{45, 999}, {10001, 19998}}); }
    bool IsMerJob(int job) override { return InJobRanges(job, {{6018, 6052}}); }
    bool IsHomunOrMerJob(int job) override { return InJobRanges(job, {{6001, 6052}}); }
    bool IsEmblemMonsterJob(int job) override { return InJobRanges(job, {{1285, 1287}}); }
    bool IsBabyJob(int job) override { return InJobRanges(job, {{4023, 4045}}); }
    bool IsAttack2Motion(int job, int, int) override { return attack2Jobs.count(job) != 0; }
    bool IsPvpMap() override { return pvp; }
    bool IsMyGuildId(int32_t guildId) override { return guildId != 0 && guildId == myGuild; }
    bool IsMyPetId(int32_t id) override { return id != 0 && id == petId; }
    int GetPetTalkId(int petJob, int event) override { return petJob * 10 + event; }
    int GetPetEmotion(int event) override { return 700 + event; }
    int GetMyBodyStyleValue(int kind) override { return myStyles[kind]; }
    void SetMyBodyStyleValue(int value, int kind) override { myStyles[kind] = value; }
    void ClearCompanionWaitCodes() override { ++waitClears; }
    std::string MakeEmblemFileName(int32_t guild, int32_t version) override
    {
        return "emblem_" + std::to_string(guild) + "_" + std::to_string(version) + ".ebm";
    }
    bool ResourceExists(const std::string& name) override { return existing.count(name) != 0; }
    void QueueWindowDelete(UIWindow* window) override { deleted.push_back(window); }
    double GetNpcLocationRadius(int job) override { return job / 2.0; }

    uint32_t serverTime = 50000;
    int serviceType = 0;
    std::set<int> attack2Jobs;
    bool pvp = false;
    int32_t myGuild = 0;
    int32_t petId = 0;
    int myStyles[3] = {-1, -1, -1};
    int waitClears = 0;
    std::set<std::string> existing;
    std::vector<UIWindow*> deleted;
};
