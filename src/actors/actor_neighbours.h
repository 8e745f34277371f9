#pragma once
// What the game and render objects need of their neighbours: the clock,
// the camera's turn, resources, the replay speed, the effect option, the
// default sprite name, sounds, the player's position and the world's object
// list. The client installs its implementation at start; tests install a
// fake.
#include "shell/neighbour_slot.h"
#include <cstdint>
#include <string>

class CGameObject;
class CRes;

class IActorNeighbours {
public:
    virtual ~IActorNeighbours() = default;

    // Milliseconds, wrapping after 2^32 like every tick count of the game.
    virtual uint32_t NowMs() = 0;
    // The longitude of the game mode's camera in degrees; false when there
    // is no game mode.
    virtual bool GetCameraLongitude(float& longitude) = 0;
    // The resource of that name through the resource manager, or null.
    virtual CRes* GetRes(const std::string& name) = 0;
    // The replay's delay factor while a replay plays; false otherwise.
    virtual bool GetReplayDelayFactor(float& factor) = 0;
    // What times of live play are multiplied by while a replay plays (1 /
    // its speed); false otherwise.
    virtual bool GetReplayTimeScale(float& scale) = 0;
    // The clock queued hits fall due by: NowMs live; while a replay plays,
    // the recording's own time (that of the packet being handled), so that
    // a hit lands at the same moment of the recording at every speed and
    // waits while the play is paused.
    virtual uint32_t HitClockMs() = 0;
    // The session's effect option.
    virtual bool IsEffectOptionOn() = 0;
    // The job name that names the default sprite of a new object.
    virtual std::string GetDefaultJobName() = 0;
    virtual void PlayWave(const std::string& name, float x, float y, float z, float maxDistance,
                          float minDistance, float volume) = 0;
    // The world's player object's position; false without a player.
    virtual bool GetPlayerPosition(float position[3]) = 0;
    // Appends an object to the world's object list, which then owns it;
    // without a world the object is deleted and the result is false.
    virtual bool AddWorldObject(CGameObject* object) = 0;

    // --- Targets ---
    // The user's own character's id held by the session (the player's actor
    // id).
    virtual int32_t GetPlayerId() = 0;
    // The position of the world's actor of that id; false when the world
    // has none.
    virtual bool GetWorldActorPosition(int32_t id, float position[3]) = 0;
    // --- end of targets ---
};

// Reached through shell::Need<IActorNeighbours>(); the client installs it at start-up.
