#pragma once
// What actors ask of the game mode while the game mode is a stand-in: no
// world is entered, so there is no player, no actor, no ground and no pick
// tree; cells of `m_cellSize` units are centred on a grid of `m_mapWidth`
// x `m_mapHeight` cells around the origin; messages, corpses, emblem
// balloons and follow timers are only counted.
// PLACEHOLDER for the game mode's side of the actors: each call says once
// that the game mode is not built.
#include "actors/actor_game_mode.h"
#include "shell/stand_in.h"
#include "world/path/path_finder.h"

class ActorGameModePlaceholder final : public IActorGameMode, public StandIn {
public:
    ActorGameModePlaceholder() : StandIn("the game mode's side of the actors") {}

    intptr_t SendMsg(int message, intptr_t a, intptr_t b, intptr_t c) override;
    void WorldToCell(float x, float z, int32_t& cellX, int32_t& cellY) override;
    void CellToWorld(int32_t cellX, int32_t cellY, float& x, float& z) override;
    float GetGroundHeight(float, float) override { Reached(); return 0; }
    CAbleToMakeEffect* GetPlayerObject() override { Reached(); return nullptr; }
    CAbleToMakeEffect* GetWorldActor(int32_t) override { Reached(); return nullptr; }
    // No world files actors by id.
    void ActorIdChanged(CAbleToMakeEffect&) override {}
    CPathFinder& GetPathFinder() override { Reached(); return m_pathFinder; }
    void InsertPickRecord(std::unique_ptr<PICK_RECORD> record) override;
    bool IsShiftDown() override { Reached(); return false; }
    bool IsAimedSkillShiftInverted() override { Reached(); return false; }
    void MakeGrannyCorpse(const float position[3], float facing, const std::string& modelName) override;
    void MakeCorpse(const float position[3], const std::string& actName, const std::string& sprName, int action,
                    int motion, float rotation) override;
    void AttachEmblemWnd(CGameActor& actor, int32_t guildId, int32_t emblemVersion) override;
    void ResetFollowTimers() override { Reached(); ++m_followResets; }
    // No names are cached and no missile is launched without a game mode;
    // one fixed step per frame, and no map kind flag.
    std::string GetActorNameById(int32_t) override { Reached(); return {}; }
    void LaunchArrowToActor(const float[3], int32_t, float, int) override { Reached(); ++m_missiles; }
    void LaunchMandraAttackToActor(int32_t, int, int) override { Reached(); ++m_missiles; }
    int GetStepsDueThisFrame() override { Reached(); return 1; }
    bool IsMapKindFlagSet(int) override { Reached(); return false; }
    void SetCameraUpsideDown(bool) override { Reached(); }
    // --- Message handler and status words ---
    // Message effects go to the world's object list, which owns them (an
    // emotion plays its first action: no data script is asked); packets go
    // out through the client's connection.
    CMsgEffect* CreateMsgEffect(int kind, const float position[3], int32_t actorId, int shown) override;
    CMsgEffect* CreateEmotionEffect(const float position[3], int emotion, int32_t actorId) override;
    CMsgEffect* CreateNumberMsgEffect(const float position[3], uint32_t color, int32_t actorId) override;
    void ClearItemUsePending() override { Reached(); m_itemUsePending = false; }
    bool GetOwnMark(OwnMark mark) override { Reached(); return m_ownMarks[int(mark)]; }
    void SetOwnMark(OwnMark mark, bool set) override { Reached(); m_ownMarks[int(mark)] = set; }
    void SendPacket(uint8_t* packet, int length) override;
    bool m_itemUsePending = false;
    bool m_ownMarks[2] = {};
    // --- end of message handler and status words ---

    CPathFinder m_pathFinder;
    int32_t m_mapWidth = 0;
    int32_t m_mapHeight = 0;
    float m_cellSize = 5.0f;
    int m_messages = 0;
    int m_corpses = 0;
    int m_emblemBalloons = 0;
    int m_followResets = 0;
    int m_missiles = 0;
};
