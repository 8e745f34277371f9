/*
 * Keeps one neighbours pointer without owning it and hands it out as a reference, so use before
 * installation aborts with a message.
 */
#include "actors/actor_neighbours.h"

#include <cstdio>
#include <cstdlib>

namespace {
IActorNeighbours* g_neighbours = nullptr;
}

IActorNeighbours& ActorNeighbours()
{
    if (!g_neighbours) {
        std::fputs("game objects used before their neighbours were installed\n", stderr);
        std::abort();
    }
    return *g_neighbours;
}

void SetActorNeighbours(IActorNeighbours* neighbours) { g_neighbours = neighbours; }
