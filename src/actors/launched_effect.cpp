/*
 * Holds one unowned pointer to the effects; SetActorEffects must run before ActorEffects, which
 * otherwise aborts instead of returning.
 */
#include "actors/launched_effect.h"

#include <cstdio>
#include <cstdlib>

namespace {
IActorEffects* g_effects = nullptr;
}

IActorEffects& ActorEffects()
{
    if (!g_effects) {
        std::fputs("an effect was launched before the effects were installed\n", stderr);
        std::abort();
    }
    return *g_effects;
}

void SetActorEffects(IActorEffects* effects) { g_effects = effects; }
