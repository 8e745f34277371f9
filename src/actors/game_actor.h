#pragma once
// The base of every moving being in the world: player characters, NPCs,
// monsters, companions and skills on the ground. It keeps the server's id,
// job, sex and level, the three status words, the walking path, the guild,
// the windows floating over it and the companion AI records; it chooses
// the drawn job, the facing sector and the pick record, enters numbered
// states and steps them (game_actor_states.cpp, game_actor_process.cpp).
#include <cstdint>
#include <list>
#include <string>

#include "actors/able_to_make_effect.h"
#include "actors/delayed_actor_msg.h"
#include "world/path/path_info.h"

class CMercenaryAI;
struct ACTOR_ACTION_INFO;
struct SKILL_ACTION_INFO;
struct CELL_SKILL_INFO;
namespace actor_actions {
struct ComboRow;
struct CellStep;
}
class UIWindow;
class UIRechargeGage;
class UIPcGage;


class CGameActor : public CAbleToMakeEffect {
public:
    // The companion AI command record: a command kind and its parameters.
    using AIMsg = int32_t[6];

    CGameActor();
    ~CGameActor() override;

    // --- The actor's virtual operations ---
    bool OnProcess() override = 0;
    int GetDirection(float angle) override;
    void RegisterPickBox(const int box[4], int screenX, int screenY) override;
    void SetAction(int action, int motionKind, int playMode) override;
    // The state's work of one fixed step; false when the actor is to go.
    virtual bool ProcessState();
    // Enters a state; flag 1 also ends a knock-back at its end point.
    virtual void SetState(int state, int flag);
    virtual void RegisterCellPos();
    virtual void UnregisterCellPos();
    // The look: the player characters draw it, the base keeps nothing.
    virtual void SetJobLook(int job, int sex, int third);
    virtual void SetLook(int job, int sex, int head, int weapon, int accessory1, int accessory2, int accessory3,
                         int shield, int headPalette, int bodyPalette);
    virtual void SetLookPacked(int job, int sex, int head, int weaponPair, int accessory1, int accessory2,
                               int accessory3, int shield, int headPalette, int bodyPalette, uint32_t effectState);
    virtual void SetBodySprite(int job);
    virtual void SetHeadSprite(int style);
    virtual void SetWeaponSprite(int view);
    virtual void SetWeaponPairSprite(int packed);
    virtual void SetAccessory1Sprite(int view);
    virtual void SetAccessory2Sprite(int view);
    virtual void SetAccessory3Sprite(int view);
    virtual void SetShieldSprite(int view);
    virtual void SetLookValue9(int value);
    virtual void UpdateImfName();
    virtual void UpdateHeadPaletteName();
    virtual void UpdateBodyPaletteName();
    virtual void SetBodyPalette(int value);
    virtual void SetHeadPalette(int value);
    virtual int GetWeapon();
    virtual void CalcMotion();
    virtual int GetAttackMotion();
    virtual void MakeCorpse();
    virtual void SetAttackMotionSpeed(int value);
    virtual void SetMarkValue(int value);
    virtual void SetMarkValues(int value, int second);
    virtual void SetRobe(int robe, int keep);
    virtual double GetNpcLocationRadius();
    virtual void SetAltJobFlag(int flag);
    virtual void SetGuildInfo(int32_t guildId, int32_t emblemVersion);
    virtual int32_t GetGuildId() { return m_guildId; }
    virtual int32_t GetEmblemVersion() { return m_emblemVersion; }
    // Kind 0 the homunculus record, 1 the mercenary's; null for others.
    virtual int32_t* GetAIMsg(int kind);
    virtual void SetAIMsg(const int32_t* record, int kind);
    virtual int32_t* GetAIResMsg(int kind);
    virtual void SetAIResMsg(const int32_t* record, int kind);
    // --- end of the actor's virtual operations ---

    // The job drawn: the base job, or the form an effect-state bit selects.
    int GetJob() const;
    // Whether the homunculus's or the mercenary's AI host runs a script.
    bool IsHomunAIActive() const;
    bool IsMerAIActive() const;
    // The mounted form of a job under an effect-state word.
    static int GetMountedJob(int job, uint32_t effectState);
    // Stores the unmounted base of a mounted id, then the body sprite.
    void SetJob(int job);
    void SetSex(int sex) { m_sex = sex & 1; }
    void SetListedFlag(int value) { m_listed = value; }
    void SetClanInfo(uint8_t hasClan, int emblem)
    {
        m_hasClan = hasClan;
        m_clanEmblem = emblem;
    }
    void SetOverrideBodyStyle(int style);
    void SetBodyStyle(int style, int slot);
    int GetBodyStyle() const;
    void ShowEmblem();
    // The action a state shows, for the standard body and for a body style.
    int GetStateAction(int state);
    static int GetStyledStateAction(int state);
    int GetHeadOffset() const;
    // The user's own character.
    bool IsMe() const;
    // A new id for the actor; the game mode's world is told, so that it
    // finds the actor by it.
    void SetId(uint32_t id);
    // --- Player-character images (pc_spawn_image.cpp) ---
    // Adds to the world a still copy of a player character of that job, sex
    // and hair style at `position`, white, with `alpha` unless it is -1.
    static void SpawnPcImage(int job, int sex, int head, const float position[3], int alpha);
    // --- end of player-character images ---

    // --- Walking and fading (game_actor_process.cpp) ---
    // A path into m_path timed from m_pathStartTime; one that would already
    // be over is searched again from now, faster, so the actor catches up.
    bool FindPath(int32_t startX, int32_t startY, int32_t subX, int32_t subY, int32_t goalX, int32_t goalY,
                  int32_t msPerCell);
    void StartFadeOut();
    bool UpdateFadeOut();
    // --- end of walking and fading ---

    // Values the appear records give; defined here until they do.
    int32_t m_destCellX = 0;
    int32_t m_destCellY = 0;
    int32_t m_moveSpeed = 150;  // milliseconds per cell
    int32_t m_castStarted = 0;
    int32_t m_stateLocked = 0;
    int32_t m_pendingSound = 0;
    int32_t m_poseAfterMove = 0;
    UIWindow* m_emblemWnd = nullptr;
    UIWindow* m_wordWnd = nullptr;
    char m_pendingSoundName[128] = {};
    int16_t m_level = 0;
    CPathInfo m_path;
    uint32_t m_pathStartTime = 0;
    uint8_t m_slideMove = 0;  // walking neither turns nor drives the walk motion
    int32_t m_pathStep = -1;  // -1: the path has ended
    float m_walkDistance = 0;
    uint32_t m_lastProcessTime = 0;
    uint32_t m_lastServerTime = 0;
    int32_t m_targetId = 0;
    float m_hitMotion = -1.0f;  // the motion the attack lands at; -1 none
    int32_t m_job = 0;
    int32_t m_sex = 0;
    uint32_t m_freezeEndTime = 0;
    uint32_t m_petTalkTime = 0;
    int32_t m_xSize = 0;
    int32_t m_ySize = 0;
    int32_t m_objectClass = 0;  // 100 for a pet
    int32_t m_deathPending = 0;
    int32_t m_bodyState = 0;
    uint32_t m_effectState = 0;
    uint32_t m_healthState = 0;
    int32_t m_pickTag = 0;
    int32_t m_altJobFlag = 0;
    float m_knockX = 0;
    float m_knockZ = 0;
    uint32_t m_fadeEndTime = 0;
    int32_t m_pcWord = 0;  // kept by the player-character code
    int32_t m_listed = 0;
    int32_t m_guildId = 0;
    int32_t m_emblemVersion = 0;
    int32_t m_missCount = 0;
    int32_t m_lastDamage = 0;
    int32_t m_markFlag = 0;
    int32_t m_markKind = 0;
    uint8_t m_hasClan = 0;
    int32_t m_clanEmblem = 0;
    CMercenaryAI* m_homunAI = nullptr;
    CMercenaryAI* m_merAI = nullptr;
    uint8_t m_actorKind = 4;  // the appear record's object type
    AIMsg m_homunMsg = {};
    AIMsg m_homunResMsg = {};
    AIMsg m_merMsg = {};
    AIMsg m_merResMsg = {};
    CGameObject* m_attachedFx[12] = {};
    std::list<CGameObject*> m_attached;
    int32_t m_bodyStyle[4] = {-1, -1, -1, -1};  // -1 none; slot 3 overrides
    int32_t m_styleValue = 0;
    uint8_t m_team = 0;            // the side the server gives the actor
    uint32_t m_comboEndTime = 0;   // when the actor's combo window ends (clock ms)
    // --- message effects ---
    // How far a disguise raises what hangs over the actor's head.
    float m_disguiseHeight = 0;
    // --- end of message effects ---

    // --- overhead windows and decorations ---
#include "actors/actor_overhead.h"
    int32_t m_gaugeScale = 0;
    // --- end of overhead windows and decorations ---

    // --- Message handler (game_actor_msg*.cpp) and status words
    // (game_actor_status_flags.cpp) ---
    // Every numbered message: appear, move, hits, death, status words,
    // message effects, emotions, marks and the windows over the actor; the
    // ids it does not handle go on to the effect messages.
    int SendMsg(CGameObject* sender, int message, intptr_t par1 = 0, intptr_t par2 = 0, intptr_t par3 = 0,
                intptr_t par4 = 0) override;
    // Stores the body, effect and health words and turns their changes into
    // sounds (with `withSound`), colours, visibility, freezes and messages.
    void SetStateFlags(int bodyState, uint32_t effectState, uint32_t healthState, int withSound);
    // Frozen and stone bodies hold their motion.
    void FreezeForBodyState();

private:
    int HandleAppearMsg(int message, intptr_t par1, intptr_t par2);
    int HandleMoveMsg(int message, intptr_t par1, intptr_t par2, intptr_t par3, intptr_t par4);
    void WalkTo(bool found, int32_t destX, int32_t destY, bool standOnFailure);
    void LeaveByDeath();
    bool HandleHitMsg(int message, intptr_t par1, intptr_t par2);
    void QueueHit(int message, const DELAYED_ACTOR_MSG& record, int32_t total);
    void ShowHit(int message, const DELAYED_ACTOR_MSG& hit);
    void CheckPendingDeath();
    bool HandleEffectMsg(CGameObject* sender, int message, intptr_t par1);
    void ShowEmotion(int emotion);
    void ShowMark();
    void ShowJobEffect();
    void ShowSecondJobEffect();
    void ShowAura(int message);
    void AttachMsgEffect(CGameObject* effect, int slot);
    void EndSlotEffect(int slot);
    void ForgetMsgEffect(CGameObject* effect);
    bool HandleWindowMsg(int message, intptr_t par1, intptr_t par2, intptr_t par3);
    // Message 110: a status starts or ends (game_actor_msg_status.cpp).
    bool HandleStatusMsg(int message, intptr_t par1, intptr_t par2, intptr_t par3, intptr_t par4);
    void ShowChatBalloon(const char* text, uint32_t color);
    void ShowTitle(UIWindow*& slot, int kind, intptr_t title);
    void ShowProgressBar(int32_t durationMs);
    void CloseProgressBar();
    void UpdateMonsterGauge(int32_t hp, int32_t maxHp, int32_t recreate);
    void ChangeHiding(bool set, bool burrowing, int withSound);
    void ChangeCloaking(bool set);
    void HideMarksAndBalloons();
    void ShowMarksAndEmblem();
    void ChangeBodyState(int oldState, int withSound);
    void ChangeHealthState(int withSound);
    void PlayStatusSound(const char* name);
    // 0 for another actor hidden by effect-state bit 1, 2 or 6, else 1.
    int IsShownToUser() const;
    // The centre of a cell on the ground, and the ground's cell size.
    void PlaceOnCell(int32_t cellX, int32_t cellY);
    static float CellSize();

    // --- Actions, skill use and floating numbers (game_actor_actions.cpp) ---
public:
    static constexpr int kActionMsg = 11, kSkillOnTargetMsg = 37, kSkillOnCellMsg = 38, kFloatingNumberMsg = 88;

private:
    bool HandleActionMsg(int message, intptr_t par1, intptr_t par2, intptr_t par3);
    // The actor an action aims at (the user's character for the user's id,
    // else the world's actor) and the point faced: its position, or without
    // one the user's character's position mirrored through this actor.
    CAbleToMakeEffect* FindActionTarget(int32_t id, float facing[3]) const;
    // The milliseconds until the attack motion lands.
    uint32_t HitMotionMs() const;
    void ShowAction(const ACTOR_ACTION_INFO& info);
    void ShowSkillOnTarget(const SKILL_ACTION_INFO& info);
    void PlayCombo(const actor_actions::ComboRow& combo, CAbleToMakeEffect& target);
    void ShowSkillOnCell(const CELL_SKILL_INFO& info);
    void PlayCellStep(const actor_actions::CellStep& step, const float point[3], int32_t level);
    void PlayActionSound(const char* name, const float* at);
    void ShowFloatingNumber(int32_t value, uint32_t colour, int kind);
    // --- end of actions, skill use and floating numbers ---

public:
    // --- end of message handler and status words ---

protected:
    // --- State work (game_actor_process.cpp) ---
    void ProcessWalk(uint32_t now);
    void ProcessStand();
    void ProcessHit();
    void ProcessCast();
    bool ProcessDead();
    // The actor m_targetId names: the user's character for its id (unless
    // this is the user's character), else the world's actor; null when none.
    CAbleToMakeEffect* FindTarget() const;
    // Turns toward that actor, when there is one.
    void FaceTarget();
    // The state's entry work; false when the state refuses to be entered.
    bool EnterState(int state, int action);
    void EnterEmote(int state, int action);
    // Removes every effect of an id this actor launched.
    void RemoveEffects(int id);

    // Asks the game mode for the guild's emblem when its file is missing.
    void RequestEmblemIfMissing();
};

// A player job: the session's test for player characters.
bool IsPlayerJob(int job);

// --- Message handler and status words ---
// Counts status-word calls of the user's own character after a map entry:
// the login mode sets it to 0, a game-mode path to 2; the call that finds 2
// restores the character's persistent status effects.
extern int g_statusRestoreCounter;
// --- end of message handler and status words ---
