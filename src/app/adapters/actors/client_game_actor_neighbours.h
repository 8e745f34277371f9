#pragma once
// The actors' session neighbours in the client: the session's server clock,
// job classes, map flags, pet and body styles, the emblem file name, the
// resource manager, the window manager's deletion queue and the data
// scripts. The pet talk and attack-motion tables and the companion wait
// codes are placeholders until their owners are built.
#include "actors/game_actor_neighbours.h"

class ClientGameActorNeighbours final : public IGameActorNeighbours {
public:
    uint32_t GetServerTime() override;
    int GetServiceType() override;
    bool IsPcJob(int job) override;
    bool IsNpcJob(int job) override;
    bool IsMerJob(int job) override;
    bool IsHomunOrMerJob(int job) override;
    bool IsEmblemMonsterJob(int job) override;
    bool IsBabyJob(int job) override;
    bool IsAttack2Motion(int job, int sex, int weapon) override;
    bool IsPvpMap() override;
    bool IsMyGuildId(int32_t guildId) override;
    bool IsMyPetId(int32_t id) override;
    int GetPetTalkId(int petJob, int event) override;
    int GetPetEmotion(int event) override;
    int GetMyBodyStyleValue(int kind) override;
    void SetMyBodyStyleValue(int value, int kind) override;
    void ClearCompanionWaitCodes() override;
    std::string MakeEmblemFileName(int32_t guildId, int32_t emblemVersion) override;
    bool ResourceExists(const std::string& name) override;
    void QueueWindowDelete(UIWindow* window) override;
    double GetNpcLocationRadius(int job) override;
    // --- Message handler and status words ---
    bool HasAdminRight(int kind) override;
    bool HasSkill(int skillId) override;
    std::string GetJobHitSound(int job) override;
    std::string GetWeaponHitSound(int weaponClass) override;
    int GetWeaponClass(int32_t itemId) override;
    bool IsHomunJob(int job) override;
    bool IsAnyTalveNoviceJob(int job) override;
    bool IsBattlegroundMap() override;
    bool IsMyHomunId(int32_t id) override;
    bool IsMyMerId(int32_t id) override;
    void ForgetMyHomun() override;
    void ForgetMyMer() override;
    void ClearCompanionMoveTargets() override;
    bool IsReplayPlaying() override;
    bool IsDamageTextOn() override;
    bool IsAuraOptionOn() override;
    int GetMyTextStyle() override;
    bool IsProgressReportPending() override;
    void ClearProgressReport() override;
    // --- end of message handler and status words ---
};
