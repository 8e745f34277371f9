/*
 * Hands callers the one installed route finder through a plain, unlocked global pointer.
 */
#include "game/route_finder.h"

#include <cstdio>
#include <cstdlib>

namespace game {

namespace {
IRouteFinder* g_routeFinder = nullptr;
} // namespace

IRouteFinder& RouteFinder()
{
    // A returned reference cannot be null, so a missing finder aborts.
    if (!g_routeFinder) {
        std::fputs("the game mode reached the route finder before one was installed\n", stderr);
        std::abort();
    }
    return *g_routeFinder;
}

void SetRouteFinder(IRouteFinder* finder) { g_routeFinder = finder; }

} // namespace game
