/*
 * Holds the one pointer through which sprite drawing reaches its neighbours; it must be set before
 * the getter runs, which otherwise aborts.
 */
#include "actors/sprite_draw_neighbours.h"

#include <cstdio>
#include <cstdlib>

namespace {
ISpriteDrawNeighbours* g_neighbours = nullptr;
}

ISpriteDrawNeighbours& SpriteDrawNeighbours()
{
    if (!g_neighbours) {
        std::fputs("sprites drawn before their neighbours were installed\n", stderr);
        std::abort();
    }
    return *g_neighbours;
}

void SetSpriteDrawNeighbours(ISpriteDrawNeighbours* neighbours) { g_neighbours = neighbours; }
