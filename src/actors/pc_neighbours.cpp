/*
 * Keeps one global pointer to the installed neighbours, which must be set before the first fetch.
 */
#include "actors/pc_neighbours.h"

#include <cstdio>
#include <cstdlib>

namespace {
IPcNeighbours* g_pcNeighbours = nullptr;
} // namespace

IPcNeighbours& PcNeighbours()
{
    // Aborts because a reference cannot stand for null.
    if (!g_pcNeighbours) {
        std::fputs("player characters used before their neighbours were installed\n", stderr);
        std::abort();
    }
    return *g_pcNeighbours;
}

// Stores the pointer without owning it; null makes the next fetch abort.
void SetPcNeighbours(IPcNeighbours* neighbours) { g_pcNeighbours = neighbours; }
