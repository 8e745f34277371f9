/*
 * Holds the one installed IPlayerNeighbours pointer without owning it; asking for it while none is
 * set prints a message and aborts the process.
 */
#include "actors/player_neighbours.h"

#include <cstdio>
#include <cstdlib>

namespace {
IPlayerNeighbours* g_playerNeighbours = nullptr;
}

IPlayerNeighbours& PlayerNeighbours()
{
    if (!g_playerNeighbours) {
        std::fputs("the user's character used before its neighbours were installed\n", stderr);
        std::abort();
    }
    return *g_playerNeighbours;
}

void SetPlayerNeighbours(IPlayerNeighbours* neighbours) { g_playerNeighbours = neighbours; }
