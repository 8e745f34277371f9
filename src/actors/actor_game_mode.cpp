/*
 * Keeps one game mode pointer without owning it, null until set.
 */
#include "actors/actor_game_mode.h"

namespace {
IActorGameMode* g_gameMode = nullptr;
}

IActorGameMode* ActorGameMode() { return g_gameMode; }

void SetActorGameMode(IActorGameMode* gameMode) { g_gameMode = gameMode; }
