#pragma once
// A ground skill unit: the cells a fire wall, a trap, a song or a magic
// circle occupies for a while. It draws no sprite: it keeps classic effects
// alive or relaunches them on a period (skill_process.cpp), places a trap
// model in the world, plays its sounds, and deals the hits of a trap. The
// unit handlers create it and send message 45 with a SKILL_UNIT_INFO; the
// world deletes it when the unit's disappear packet names its id.
#include <cstdint>
#include <memory>

#include "actors/game_actor.h"

class C3dObject;
class CLaunchedEffect;

// The record of message 45 (cleared to zero first), eight 4-byte fields.
struct SKILL_UNIT_INFO {
    int32_t m_id;         // the unit's object id
    int32_t m_creatorId;  // the actor that made it
    int32_t m_unitJob;    // the unit type
    int32_t m_x, m_y;     // its cell
    int32_t m_visible;    // only the low byte is read
    int32_t m_range;      // in cells
    int32_t m_variant;
};

class CSkill : public CGameActor {
public:
    enum Message { kMsgBalloon = 7, kMsgHit = 37, kMsgAppear = 45, kMsgJobChange = 47, kMsgInSight = 119 };
    // The job a unit has until message 45 gives it its own.
    static constexpr int kDefaultJob = 126;
    // The counter's start: the first periodic check of a new unit fires.
    static constexpr uint32_t kFreshFrameCount = 36000;

    explicit CSkill(int unitKey = 0);
    ~CSkill() override;

    bool OnProcess() override;
    int SendMsg(CGameObject* sender, int message, intptr_t par1 = 0, intptr_t par2 = 0, intptr_t par3 = 0,
                intptr_t par4 = 0) override;
    void Render(const C3dMatrix& view) override;
    void RegisterPickBox(const int box[4], int screenX, int screenY) override;

    // The trap model file of the current job, or null for a job without one.
    const char* GetTrapModelName() const;
    // Places the named model at the unit while it is in sight; a model that
    // cannot be loaded leaves the unit without one.
    void LoadTrapModel(const char* name);
    void ReleaseModel();
    bool InSight() const { return m_bodyVisible != 0; }
    bool HasTrapModel() const { return m_trapModel != nullptr; }
    const C3dObject* TrapModel() const { return m_trapModel.get(); }

    int32_t m_creatorId = 0;
    uint32_t m_frameCount = kFreshFrameCount;
    int32_t m_unitKey = 0;
    CLaunchedEffect* m_effect = nullptr;  // the classic effect kept alive
    int32_t m_triggerEffect = -1;
    uint8_t m_newEffectSpawned = 0;
    int32_t m_range = 0;
    uint8_t m_bodyVisible = 0;  // in sight

protected:
    // The sounds of a unit: at its place relative to the user's character.
    void PlayUnitSound(const char* name) const;

private:
    void Appear(const SKILL_UNIT_INFO& info);
    void SetUpByJob(int job, int variant);
    void DealHits(const SKILL_ACTION_INFO& info);
    void ChangeJob(int job);
    void ComeIntoSight();
    void ShowBalloon(const char* text);
    // --- per-frame work by job (skill_process.cpp) ---
    void KeepAlive(int effectId);
    CLaunchedEffect* Repeat(int effectId, int k);
    void ScatterEffects(int effectId, int period);
    bool ProcessByJob();

    std::unique_ptr<C3dObject> m_trapModel;
};
