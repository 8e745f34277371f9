#pragma once
// The game mode as the actors see it while it runs: its cells, the world's
// ground, player and actors, its corpses, emblem balloons, follow timers,
// names, message effects, packets and the Shift key the input pass read.
// The path finder and the frame's pick tree come from the client
// (ActorServiceNeighbours).
#include "shell/neighbour_slot.h"
#include <memory>

#include "actors/actor_game_mode.h"

class CGameMode;

namespace game {

class IActorServiceNeighbours {
public:
    virtual ~IActorServiceNeighbours() = default;
    // The path finder set up with the map's attribute grid.
    virtual CPathFinder& PathFinder() = 0;
    // The pick tree of the frame being drawn takes the record.
    virtual void InsertPickRecord(std::unique_ptr<PICK_RECORD> record) = 0;
};

// Reached through shell::Need<IActorServiceNeighbours>(); the client installs it at start-up.

} // namespace game

class GameActorServices final : public IActorGameMode {
public:
    explicit GameActorServices(CGameMode& mode) : m_mode(mode) {}

    intptr_t SendMsg(int message, intptr_t a, intptr_t b, intptr_t c) override;
    void WorldToCell(float x, float z, int32_t& cellX, int32_t& cellY) override;
    void CellToWorld(int32_t cellX, int32_t cellY, float& x, float& z) override;
    float GetGroundHeight(float x, float z) override;
    CAbleToMakeEffect* GetPlayerObject() override;
    CAbleToMakeEffect* GetWorldActor(int32_t id) override;
    void ActorIdChanged(CAbleToMakeEffect& actor) override;
    CPathFinder& GetPathFinder() override;
    void InsertPickRecord(std::unique_ptr<PICK_RECORD> record) override;
    bool IsShiftDown() override;
    bool IsAimedSkillShiftInverted() override;
    void MakeCorpse(const float position[3], const std::string& actName, const std::string& sprName, int action,
                    int motion, float rotation) override;
    void MakeGrannyCorpse(const float position[3], float facing, const std::string& modelName) override;
    void AttachEmblemWnd(CGameActor& actor, int32_t guildId, int32_t emblemVersion) override;
    void ResetFollowTimers() override;
    std::string GetActorNameById(int32_t id) override;
    void LaunchArrowToActor(const float start[3], int32_t targetId, float speed, int job) override;
    void LaunchMandraAttackToActor(int32_t targetId, int job, int extra) override;
    int GetStepsDueThisFrame() override;
    bool IsMapKindFlagSet(int index) override;
    CMsgEffect* CreateMsgEffect(int kind, const float position[3], int32_t actorId, int shown) override;
    CMsgEffect* CreateEmotionEffect(const float position[3], int emotion, int32_t actorId) override;
    CMsgEffect* CreateNumberMsgEffect(const float position[3], uint32_t color, int32_t actorId) override;
    void ClearItemUsePending() override;
    bool GetOwnMark(OwnMark mark) override;
    void SetOwnMark(OwnMark mark, bool set) override;
    void SendPacket(uint8_t* packet, int length) override;
    void SetCameraUpsideDown(bool upsideDown) override;

private:
    CAbleToMakeEffect* ActorOrPlayer(int32_t id) const;

    CGameMode& m_mode;
    bool m_poisoned = false;  // the user's own character's poison mark
};
