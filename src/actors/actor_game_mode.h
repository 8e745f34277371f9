#pragma once
// What an actor asks of the game mode: names of actors, missiles and
// ground attacks, the fixed steps of the frame and the map's kind flags.
// The game mode installs itself while it runs; while none is installed the
// actors skip their game-mode work (no balloons, no missiles, empty names).
#include <cstdint>
#include <string>

class IActorGameMode {
public:
    virtual ~IActorGameMode() = default;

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
};

// The running game mode, or null when there is none.
IActorGameMode* ActorGameMode();
void SetActorGameMode(IActorGameMode* gameMode);
