/*
 * While an instance lives it is the installed IGameActorNeighbours, and its destructor installs
 * null. Answers come from three sources: fixed job ranges, simple formulas whose results a test
 * can predict, and public fields the test sets. Requests that would change the session mostly just
 * raise a counter or extend a list, so a test can check that they were made without the other
 * answers shifting.
 */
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
    FakeGameActorNeighbours() { shell::Install<IGameActorNeighbours>(this); }
    ~FakeGameActorNeighbours() override { shell::Install<IGameActorNeighbours>(nullptr); }

    uint32_t GetServerTime() override { return serverTime; }
    int GetServiceType() override { return serviceType; }
    bool IsPcJob(int job) override { return InJobRanges(job, {{0, 29}, {4001, 5999}}); }
    bool IsNpcJob(int job) override { return InJobRanges(job, {{45, 999}, {10001, 19998}}); }
    bool IsMerJob(int job) override { return InJobRanges(job, {{6018, 6052}}); }
    bool IsHomunOrMerJob(int job) override { return InJobRanges(job, {{6001, 6052}}); }
    bool IsEmblemMonsterJob(int job) override { return InJobRanges(job, {{1285, 1287}}); }
    // These jobs also lie inside the second range of IsPcJob, so job 4023 answers true to both.
    bool IsBabyJob(int job) override { return InJobRanges(job, {{4023, 4045}}); }
    // Only the job decides; the other two arguments are ignored.
    bool IsAttack2Motion(int job, int, int) override { return attack2Jobs.count(job) != 0; }
    bool IsPvpMap() override { return pvp; }
    // Guild 0 never matches, even though myGuild starts at 0; otherwise actors without a guild
    // would count as the user's own.
    bool IsMyGuildId(int32_t guildId) override { return guildId != 0 && guildId == myGuild; }
    bool IsMyPetId(int32_t id) override { return id != 0 && id == petId; }
    // Job 1002 with event 3 gives 10023. Results stay distinct between jobs only for events 0 to
    // 9, since event 10 would give 10030, the same as job 1003 with event 0.
    int GetPetTalkId(int petJob, int event) override { return petJob * 10 + event; }
    int GetPetEmotion(int event) override { return 700 + event; }
    // The kind indexes myStyles directly, so it must be 0, 1 or 2.
    int GetMyBodyStyleValue(int kind) override { return myStyles[kind]; }
    void SetMyBodyStyleValue(int value, int kind) override { myStyles[kind] = value; }
    void ClearCompanionWaitCodes() override { ++waitClears; }
    std::string MakeEmblemFileName(int32_t guild, int32_t version) override
    {
        return "emblem_" + std::to_string(guild) + "_" + std::to_string(version) + ".ebm";
    }
    bool ResourceExists(const std::string& name) override { return existing.count(name) != 0; }
    // The pointer is only noted; this fake neither owns nor deletes the window.
    void QueueWindowDelete(UIWindow* window) override { deleted.push_back(window); }
    // Dividing by 2.0 keeps the half: job 1285 gives 642.5.
    double GetNpcLocationRadius(int job) override { return job / 2.0; }
    // --- Message handler and status words ---
    bool HasAdminRight(int kind) override { return adminRights.count(kind) != 0; }
    bool HasSkill(int skillId) override { return skills.count(skillId) != 0; }
    std::string GetJobHitSound(int job) override { return "job_hit_" + std::to_string(job) + ".wav"; }
    std::string GetWeaponHitSound(int weaponClass) override
    {
        // A negative class has no sound and yields an empty name.
        return weaponClass < 0 ? std::string() : "weapon_hit_" + std::to_string(weaponClass) + ".wav";
    }
    // Item 1201 gives class 1. The remainder keeps the sign, so item -1 gives class -1, for which
    // GetWeaponHitSound returns an empty name.
    int GetWeaponClass(int32_t itemId) override { return itemId % 100; }
    // The second range overlaps IsMerJob: job 6050 is both, while 6017 is neither, though
    // IsHomunOrMerJob accepts it.
    bool IsHomunJob(int job) override { return InJobRanges(job, {{6001, 6016}, {6048, 6052}}); }
    bool IsAnyTalveNoviceJob(int job) override { return InJobRanges(job, {{4046, 4046}, {4190, 4193}}); }
    bool IsBattlegroundMap() override { return battleground; }
    // An id of -1 means no companion, so it never matches the initial homunId.
    bool IsMyHomunId(int32_t id) override { return id != -1 && id == homunId; }
    bool IsMyMerId(int32_t id) override { return id != -1 && id == merId; }
    // Only counted: homunId stays, and IsMyHomunId keeps matching until the test changes it.
    void ForgetMyHomun() override { ++homunForgotten; }
    void ForgetMyMer() override { ++merForgotten; }
    void ClearCompanionMoveTargets() override { ++moveTargetClears; }
    bool IsReplayPlaying() override { return replayPlaying; }
    bool IsDamageTextOn() override { return damageText; }
    bool IsAuraOptionOn() override { return auraOption; }
    int GetMyTextStyle() override { return myTextStyle; }
    bool IsProgressReportPending() override { return progressReport; }
    // Drops the flag itself, so a pending report is seen once unless the test sets it again.
    void ClearProgressReport() override { progressReport = false; }
    // --- end of message handler and status words ---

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
    // --- Message handler and status words ---
    std::set<int> adminRights;
    std::set<int> skills;
    bool battleground = false;
    int32_t homunId = -1;
    int32_t merId = -1;
    int homunForgotten = 0;
    int merForgotten = 0;
    int moveTargetClears = 0;
    bool replayPlaying = false;
    bool damageText = true;
    bool auraOption = true;
    int myTextStyle = 0;
    bool progressReport = false;
    // --- end of message handler and status words ---
};
