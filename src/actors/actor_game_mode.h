#pragma once
// What actors ask of the game mode: its numbered messages, the cell grid
// of the map, the world's player and actors, the path finder, the pick
// tree, corpses, the emblem balloon, the follow timers and the input state
// read each frame. The game mode installs its implementation while it
// runs; with none installed an actor does no picking, registers no cell and
// faces no one.
#include <cstdint>
#include <memory>
#include <string>
#include "shell/neighbour_slot.h"

class CAbleToMakeEffect;
class CMsgEffect;
class CGameActor;
class CPathFinder;
struct PICK_RECORD;

class IActorGameMode {
public:
    virtual ~IActorGameMode() = default;

    // --- States, walking, picking and the look ---
    // The game mode's numbered message (12: the actor stands on a cell,
    // 13: forget its cell, 126: request a guild emblem, 148: pet talk).
    virtual intptr_t SendMsg(int message, intptr_t a, intptr_t b, intptr_t c) = 0;
    // The cell under a world point, and the world point of a cell's centre.
    virtual void WorldToCell(float x, float z, int32_t& cellX, int32_t& cellY) = 0;
    virtual void CellToWorld(int32_t cellX, int32_t cellY, float& x, float& z) = 0;
    // The height of the attribute grid at world (x, z); 0 without a world.
    virtual float GetGroundHeight(float x, float z) = 0;
    // The world's player object, and the world's actor of an id; null when
    // there is none.
    virtual CAbleToMakeEffect* GetPlayerObject() = 0;
    virtual CAbleToMakeEffect* GetWorldActor(int32_t id) = 0;
    // The actor's id has changed: the world finds it by the new one from
    // now on.
    virtual void ActorIdChanged(CAbleToMakeEffect& actor) = 0;
    // The path finder set up with the map's attribute grid.
    virtual CPathFinder& GetPathFinder() = 0;
    // Hands a pick record to the pick tree of the frame being drawn.
    virtual void InsertPickRecord(std::unique_ptr<PICK_RECORD> record) = 0;
    // The Shift key's state read this frame, and whether the skill being
    // aimed swaps the pick preferences with it.
    virtual bool IsShiftDown() = 0;
    virtual bool IsAimedSkillShiftInverted() = 0;
    // Adds a corpse of a sprite actor to the world.
    virtual void MakeCorpse(const float position[3], const std::string& actName, const std::string& sprName,
                            int action, int motion, float rotation) = 0;
    // Adds a corpse of a model actor to the world: the model of that file
    // at the position, turned to `facing` degrees.
    virtual void MakeGrannyCorpse(const float position[3], float facing, const std::string& modelName) = 0;
    // The guild emblem balloon over the actor, unless it has one or is hidden.
    virtual void AttachEmblemWnd(CGameActor& actor, int32_t guildId, int32_t emblemVersion) = 0;
    // Both follow timers (last follow request, follow lost) back to 0.
    virtual void ResetFollowTimers() = 0;
    // --- end of states, walking, picking and the look ---
    // --- Overhead windows and decorations ---
    // The cached name of the actor of that id; empty when unknown.
    virtual std::string GetActorNameById(int32_t id) = 0;
    // A flying arrow from `start` to the actor `targetId`.
    virtual void LaunchArrowToActor(const float start[3], int32_t targetId, float speed, int job) = 0;
    // A ground attack moving to the actor `targetId`.
    virtual void LaunchMandraAttackToActor(int32_t targetId, int job, int extra) = 0;
    // The number of fixed steps due in the current frame.
    virtual int GetStepsDueThisFrame() = 0;
    // The world's map-kind flag `index` (0..3).
    virtual bool IsMapKindFlagSet(int index) = 0;
    // --- end of overhead windows and decorations ---
    // --- Message handler and status words ---
    // A message effect of `kind` over the actor `actorId` at `position`,
    // added to the world; null when none is made.
    virtual CMsgEffect* CreateMsgEffect(int kind, const float position[3], int32_t actorId, int shown) = 0;
    // The emotion effect of `emotion` over the actor.
    virtual CMsgEffect* CreateEmotionEffect(const float position[3], int emotion, int32_t actorId) = 0;
    // The miss text (a kind-13 message effect) in `color`.
    virtual CMsgEffect* CreateNumberMsgEffect(const float position[3], uint32_t color, int32_t actorId) = 0;
    // The flag kept while an item-use request is out, cleared.
    virtual void ClearItemUsePending() = 0;
    // The user's own character's poison and blind marks.
    enum class OwnMark { Poison, Blind };
    virtual bool GetOwnMark(OwnMark mark) = 0;
    virtual void SetOwnMark(OwnMark mark, bool set) = 0;
    // Sends a packet of `length` bytes to the zone server.
    virtual void SendPacket(uint8_t* packet, int length) = 0;
    // The camera's up vector: (0, -1, 0) while the view stands upside down,
    // else (0, 1, 0).
    virtual void SetCameraUpsideDown(bool upsideDown) = 0;
    // --- end of message handler and status words ---
};

// The game mode installed with shell::Install<IActorGameMode>() (the game
// mode puts itself in while it runs), or null. Actors also run without one
// (the actor tests step actors on their own, and check that nothing moves
// then).
IActorGameMode* ActorGameMode();
