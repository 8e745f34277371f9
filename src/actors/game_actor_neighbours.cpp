#include "actors/game_actor_neighbours.h"

#include <cstdio>
#include <cstdlib>

#include "actors/actor_game_mode.h"

namespace {
IGameActorNeighbours* g_neighbours = nullptr;
IActorGameMode* g_gameMode = nullptr;
} // namespace

IGameActorNeighbours& GameActorNeighbours()
{
    if (!g_neighbours) {
        std::fputs("actors used before their neighbours were installed\n", stderr);
        std::abort();
    }
    return *g_neighbours;
}

void SetGameActorNeighbours(IGameActorNeighbours* neighbours) { g_neighbours = neighbours; }

IActorGameMode* ActorGameMode() { return g_gameMode; }
void SetActorGameMode(IActorGameMode* gameMode) { g_gameMode = gameMode; }
