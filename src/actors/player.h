#pragma once
// The user's own character: a player character that walks where the server
// lets it, turns its head and body toward what the user points at, and
// carries out the chosen action (attack, pick up, a skill on an actor, a
// cell or a skill object) by walking close enough and then asking the game
// mode for the request. It talks to the game mode by mode messages.
//
// player.cpp: set-up, messages, states and the step.
// player_walk.cpp: walking and turning.
// player_actions.cpp: the pending action of every step.
// player_status_effects.cpp: the effects of the user's statuses.
#include <cstddef>
#include <cstdint>

#include "actors/pc.h"

struct ACTOR_PATH_INFO;
class CLaunchedEffect;

class CPlayer : public CPc {
public:
    // The chosen action.
    enum PendingKind {
        kNoAction = 0, kAttackTarget = 1, kPickUpItem = 2, kSkillOnActor = 3, kSkillOnCell = 4,
        kChaseAttack = 5, kSkillOnObject = 6,
    };
    // The attack mode of message 10.
    static constexpr int kEndedAttackMode = 2;

    CPlayer();

    bool OnProcess() override;
    int SendMsg(CGameObject* sender, int message, intptr_t par1 = 0, intptr_t par2 = 0, intptr_t par3 = 0,
                intptr_t par4 = 0) override;
    void SetState(int state, int flag) override;
    // The user's character is not entered in the game mode's cell marks.
    void RegisterCellPos() override {}
    void UnregisterCellPos() override {}

    // Re-launches the lasting effects of the user's active statuses.
    void ReapplyStatusEffects();
    // The status words' path to the same.
    void RestoreStatusEffects() { ReapplyStatusEffects(); }

    // The chosen action's work of one step.
    void ProcessPendingAction();

    int32_t m_destX = -1, m_destY = -1;
    uint32_t m_lastAttackTime = 0;
    uint32_t m_localWalkTime = 0;
    int32_t m_pendingKind = kNoAction;
    bool m_localWalkPending = false;
    int32_t m_attackMode = 0;
    bool m_attackSent = false;
    bool m_walkRequested = false;
    uint32_t m_walkRequestTime = 0;
    bool m_deferredWalk = false;
    int32_t m_deferredX = -1, m_deferredY = -1;
    int32_t m_pendingTargetId = 0;
    int32_t m_attackCount = 0;
    uint32_t m_lastChaseTime = 0;
    int32_t m_skillId = 0, m_skillLevel = 0;
    int32_t m_groundX = 0, m_groundY = 0;
    // Launches the kept effect (164) on the user's character, in place of
    // the one kept before, and keeps it; the ammunition's effect message 44
    // reaches it there. Null when it could not be launched.
    CLaunchedEffect* LaunchKeptEffect();
    CLaunchedEffect* m_cursorEffect = nullptr;
    // While set, only companion skills may be used from the keyboard and
    // the plain and continuous actions are refused.
    uint8_t m_skillLocked = 0;

private:
    void Init();
    // Walking (player_walk.cpp).
    void StartWalk(const ACTOR_PATH_INFO& path);
    void StartLocalWalkIfDue(uint32_t now);
    void TurnTowardCell(int32_t cellX, int32_t cellY);
    void RequestWalk(int32_t cellX, int32_t cellY);
    void SendDeferredWalk();
    // The action messages (player.cpp).
    bool HandleActionMsg(int message, intptr_t par1, intptr_t par2, intptr_t par3);
    bool IsHidden() const;
    bool IsSitting() const;
    template <size_t N> bool MayAimSkill(int skill, const int (&allowedHidden)[N]) const;
    // Pending actions (player_actions.cpp).
    void ProcessAttack(uint32_t now);
    void ProcessPickUp();
    void ProcessSkillOnActor();
    void ProcessSkillOnCell();
    void ProcessSkillOnObject();
    bool AimAtCell(int32_t cellX, int32_t cellY, int range, int32_t& approachX, int32_t& approachY,
                   bool& inReach) const;
    void WalkToward(int32_t cellX, int32_t cellY);
    void StopAction();
    void PlayerCell(int32_t& cellX, int32_t& cellY) const;
    bool IsDestination(int32_t cellX, int32_t cellY) const { return m_destX == cellX && m_destY == cellY; }
    float DistanceTo(const float point[3]) const;
};

// A character of this name shows no effect of status 152.
extern const char kNoStatus152EffectsName[];
// A skill-object type that the plain action (0 or 7) names by its own id.
bool IsActionSkillObject(int job);
// A facing direction 0..7 of a rotation (rotation = direction x 45 + 180).
int DirectionFromRotation(float rotation);
// The distance to an actor less its size: 20 for the large model monsters,
// (radius + 1) x 4 for actors with a location radius; never below 0.
float ReduceDistanceBySize(CAbleToMakeEffect* target, float distance);
