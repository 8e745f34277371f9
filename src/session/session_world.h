#pragma once
// What the session reads of the current world, reached through the game
// mode: its actors by id, the player actor's guild and the two map flags.
// Until the game mode installs its world the session has none, and every
// reader answers "no world" (null, false).
#include <cstdint>
#include <string>

// The few actor values the session's predicates read.
class ISessionActor {
public:
    virtual ~ISessionActor() = default;
    virtual int GetJob() const = 0;
    virtual int32_t GetGuildId() const = 0;
    // Where its feet are on screen, and the size of one world unit there.
    virtual int GetScreenX() const = 0;
    virtual int GetScreenY() const = 0;
    virtual float GetScreenScale() const = 0;
};

class ISessionWorld {
public:
    virtual ~ISessionWorld() = default;
    // The actor with that id in the world's actor list, or null.
    virtual ISessionActor* GetGameActorById(int32_t id) = 0;
    // The world's player actor, or null.
    virtual ISessionActor* GetPlayer() = 0;
    // Free for all: every other player counts as hostile.
    virtual bool IsPvpMap() const = 0;
    virtual bool IsBattlegroundMap() const = 0;
    // The game mode's name for the actor of that id (empty while unknown).
    virtual std::string GetActorName(int32_t /*id*/) { return std::string(); }
};
