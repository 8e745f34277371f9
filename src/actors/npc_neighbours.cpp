/*
 * Holds the one pointer to the non-player actors' neighbours; it must be set before use, since a
 * null one aborts the program.
 */
#include "actors/npc_neighbours.h"

#include <cstdio>
#include <cstdlib>

namespace {
INpcNeighbours* g_npcNeighbours = nullptr;
} // namespace

INpcNeighbours& NpcNeighbours()
{
    if (!g_npcNeighbours) {
        std::fputs("non-player actors used before their neighbours were installed\n", stderr);
        std::abort();
    }
    return *g_npcNeighbours;
}

void SetNpcNeighbours(INpcNeighbours* neighbours) { g_npcNeighbours = neighbours; }
