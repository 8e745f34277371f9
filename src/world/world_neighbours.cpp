/*
 * Keeps one pointer, never deleted here, that must be set before its first use; otherwise the
 * accessor prints and aborts.
 */
#include "world/world_neighbours.h"

#include <cstdio>
#include <cstdlib>

namespace {
IWorldNeighbours* g_installed = nullptr;
}

IWorldNeighbours& WorldNeighbours()
{
    if (!g_installed) {
        std::fputs("a world was used before its neighbours were installed\n", stderr);
        std::abort();
    }
    return *g_installed;
}

void SetWorldNeighbours(IWorldNeighbours* neighbours) { g_installed = neighbours; }
