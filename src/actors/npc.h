#pragma once
// A non-player character, monster, homunculus, mercenary or pet the zone
// server reports. Beside every actor's work it picks its sprite folder by
// job, plays the actions of its job class in each state, keeps the gauges
// over the user's own companions, steps the companion AI of the user's
// homunculus and mercenary, shows the quest mark the zone server set, and
// gives a few special jobs their own rules (npc_states.cpp):
//   45   a marker: no body, a fixed pick box, effect 321
//   104  an effect emitter: no body, relaunches an effect on an interval
//   111  an invisible click area sized by its appear record
//   139  inert
// None of these four takes a cell on the game mode's cell marks.
#include <cstdint>

#include "actors/game_actor.h"

class UIPlayerGage;

class CNpc : public CGameActor {
public:
    enum SpecialJob { kMarkerJob = 45, kEmitterJob = 104, kClickAreaJob = 111, kInertJob = 139 };
    static constexpr int kMarkerEffect = 321;
    static constexpr int kNoQuestMark = 9999;

    CNpc();
    ~CNpc() override;

    // --- Look and messages (npc.cpp) ---
    void SetJobLook(int job, int sex, int third) override;
    // The sprite and action files of a job: "NPC\" for NPC jobs, the human
    // body folder for the human-bodied homunculi 6017..6046, "homun\" for
    // the other homunculi 6001..6052 and the monster folder for the rest.
    // A job outside the job-name table loads no sprite.
    void SetBodySprite(int job) override;
    // 4: after the appear record, the special jobs are hidden and the guild
    // is shown; 34: the gauge over the actor (p1 and p2 the hit points and
    // their maximum of another's actor).
    int SendMsg(CGameObject* sender, int message, intptr_t par1 = 0, intptr_t par2 = 0, intptr_t par3 = 0,
                intptr_t par4 = 0) override;
    void RegisterCellPos() override;
    void UnregisterCellPos() override;
    // --- end of look and messages ---

    // The action of each state by job class (npc_states.cpp).
    void SetState(int state, int flag) override;
    // The step (npc_process.cpp): the state's work by job, the companion
    // AI, the gauges, the commanded-target mark and the quest mark.
    bool OnProcess() override;
    // The body, shadow and pick box by job (npc_render.cpp).
    void Render(const C3dMatrix& view) override;

    // Whether the job has one of the four special rules above.
    static bool IsSpecialJob(int job);
    // Whether the job's sprite comes from the NPC folder.
    static bool IsNpcFolderJob(int job);
    // The homunculi drawn as a layered human body.
    static bool IsHumanHomunJob(int job) { return job >= 6017 && job <= 6046; }

    uint32_t m_emitterTime = 0;      // last launch of the job-104 effect
    int32_t m_markerEffectLaunched = 0;
    UIPlayerGage* m_companionGauge = nullptr;
    CGameObject* m_questMark = nullptr;
    uint16_t m_questMarkKind = kNoQuestMark;
    uint16_t m_questMarkValue = 0;
    uint32_t m_standStartTime = 0;   // when the actor last began to stand
    int32_t m_emitterEffect = -1;    // the effect job 104 relaunches; -1 none
    // Job 111's pick box: twice the appear record's sizes, derived from the
    // record at each state change (never from the last box).
    int32_t m_clickWidth = 0;
    int32_t m_clickHeight = 0;

private:
    // --- npc_states.cpp ---
    void EnterStand();
    void EnterAttack();
    void EnterDead();
    // False when the hurt state is not entered (no tail).
    bool EnterHurt();
    void StartPetEmote();
    void EndStoneBody();
    // --- npc_process.cpp ---
    bool ProcessByJob();
    void RunCompanionAI();
    void RunCompanionAI(CMercenaryAI*& ai, int kind, const char* customPath, const char* defaultPath);
    void UpdateQuestMark();
    void RemoveQuestMark();
    // --- npc_gauges.cpp ---
    void ShowGauge(int32_t hp, int32_t maxHp);
    void CreateCompanionGauge();
    void PlaceGauges();
    void MoveGauge(UIWindow& gauge) const;
    // --- npc_render.cpp ---
    void RenderMarker(const SpriteView& view);
    void RenderClickArea(const SpriteView& view);
    void RenderSprite(const SpriteView& view);
    // The screen place of an actor not drawn, for its windows.
    void KeepScreenPlace(const SpriteView& view);
};
