#pragma once
// What an actor reads of the session and the rest of the client besides
// the game mode: the server clock, the job classes, the map's guild rule,
// the user's pet and body styles, the emblem files, the window manager's
// deletion queue and the data scripts. The client installs its
// implementation at start; tests install a fake.
#include "shell/neighbour_slot.h"
#include <cstdint>
#include <string>

class UIWindow;

class IGameActorNeighbours {
public:
    virtual ~IGameActorNeighbours() = default;

    // The estimated server tick in milliseconds.
    virtual uint32_t GetServerTime() = 0;
    // The running service type (0: the main service).
    virtual int GetServiceType() = 0;

    // --- Job classes ---
    virtual bool IsPcJob(int job) = 0;
    virtual bool IsNpcJob(int job) = 0;
    virtual bool IsMerJob(int job) = 0;
    virtual bool IsHomunOrMerJob(int job) = 0;
    virtual bool IsEmblemMonsterJob(int job) = 0;
    virtual bool IsBabyJob(int job) = 0;
    // Whether the job attacks with action 88 instead of 80.
    virtual bool IsAttack2Motion(int job, int sex, int weapon) = 0;
    // --- end of job classes ---

    // The current map switches the pick preference and emblems by guild.
    virtual bool IsPvpMap() = 0;
    // A non-zero guild id that is the user's own character's guild.
    virtual bool IsMyGuildId(int32_t guildId) = 0;
    virtual bool IsMyPetId(int32_t id) = 0;
    // The pet's talk text id and its emotion for an event, by the pet's
    // hunger and intimacy bands.
    virtual int GetPetTalkId(int petJob, int event) = 0;
    virtual int GetPetEmotion(int event) = 0;
    // The user's own body style values, kinds 0..2.
    virtual int GetMyBodyStyleValue(int kind) = 0;
    virtual void SetMyBodyStyleValue(int value, int kind) = 0;
    // The companion AIs' wait codes back to 0.
    virtual void ClearCompanionWaitCodes() = 0;

    // The session's emblem file name of a guild's emblem version, and
    // whether the resource manager holds such a file.
    virtual std::string MakeEmblemFileName(int32_t guildId, int32_t emblemVersion) = 0;
    virtual bool ResourceExists(const std::string& name) = 0;
    // The window manager deletes the window at its next mouse pass.
    virtual void QueueWindowDelete(UIWindow* window) = 0;
    // The data scripts' "GetNpcLocationRadius" of a job.
    virtual double GetNpcLocationRadius(int job) = 0;

    // --- Message handler and status words ---
    // The user's admin right of a kind (7: sees hidden actors, 8: sees
    // cloaked ones) and whether the user knows a skill.
    virtual bool HasAdminRight(int kind) = 0;
    virtual bool HasSkill(int skillId) = 0;
    // The hit sounds of a player job and of a weapon class; empty when the
    // table holds none for it.
    virtual std::string GetJobHitSound(int job) = 0;
    virtual std::string GetWeaponHitSound(int weaponClass) = 0;
    // The weapon class of an item id.
    virtual int GetWeaponClass(int32_t itemId) = 0;
    virtual bool IsHomunJob(int job) = 0;
    virtual bool IsAnyTalveNoviceJob(int job) = 0;
    virtual bool IsBattlegroundMap() = 0;
    // The user's own homunculus and mercenary.
    virtual bool IsMyHomunId(int32_t id) = 0;
    virtual bool IsMyMerId(int32_t id) = 0;
    // A companion of the user died: its pending command and its AI flag go.
    virtual void ForgetMyHomun() = 0;
    virtual void ForgetMyMer() = 0;
    // The user's pending companion move targets, cleared where set.
    virtual void ClearCompanionMoveTargets() = 0;
    // A replay is being played back (replay state 6).
    virtual bool IsReplayPlaying() = 0;
    // The miss-text switch, the aura option and the user's own text style.
    virtual bool IsDamageTextOn() = 0;
    virtual bool IsAuraOptionOn() = 0;
    virtual int GetMyTextStyle() = 0;
    // The flag a server-started progress bar of the user sets.
    virtual bool IsProgressReportPending() = 0;
    virtual void ClearProgressReport() = 0;
    // --- end of message handler and status words ---
};

// Reached through shell::Need<IGameActorNeighbours>(); the client installs it at start-up.
