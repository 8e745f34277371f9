/*
 * Forwards the weather's effect calls to the actor or effect concerned and keeps no state of its
 * own. Launch passes zero for the four other arguments, and StepsLeft and EndIn take references,
 * so they need an effect that still exists.
 */
#include "actors/weather_effects.h"

#include "actors/able_to_make_effect.h"
#include "actors/actor_neighbours.h"
#include "actors/launched_effect.h"

bool ActorWeatherEffects::IsEffectOptionOn() { return shell::Need<IActorNeighbours>().IsEffectOptionOn(); }

CLaunchedEffect* ActorWeatherEffects::Launch(CAbleToMakeEffect& actor, int effectId)
{
    return actor.LaunchEffect(effectId, 0, 0, 0, 0);
}

bool ActorWeatherEffects::Holds(const CAbleToMakeEffect& actor, const CLaunchedEffect* effect)
{
    return actor.HasEffectObject(effect);
}

int ActorWeatherEffects::StepsLeft(const CLaunchedEffect& effect) { return effect.StepsLeft(); }

void ActorWeatherEffects::EndIn(CLaunchedEffect& effect, int steps) { effect.EndIn(steps); }
