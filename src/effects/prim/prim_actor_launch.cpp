/*
 * Finds an actor from a float id, or takes the player's own, launches an effect on it and sends
 * that effect its target. Both launch functions end in LaunchOn, which does nothing for a null
 * actor.
 */
#include "effects/prim/prim_actor_launch.h"

#include <cmath>
#include <cstdint>

#include "actors/able_to_make_effect.h"
#include "actors/actor_game_mode.h"
#include "actors/launched_effect.h"
#include "effects/prim/prim_neighbours.h"

namespace prim {

namespace {

constexpr int kMsgTarget = 14;

CAbleToMakeEffect* ActorIn(IActorGameMode& mode, float actorId)
{
    // The account id is rounded to float like the id it meets, so 16777217 still matches an id
    // stored as 16777216.
    if (actorId == float(shell::Need<IClassicEffectGame>().OwnAccountId())) return mode.GetPlayerObject();
    // An id no actor can have (no number, or past the id range) finds none.
    if (!std::isfinite(actorId) || actorId <= float(INT32_MIN) || actorId >= float(INT32_MAX)) return nullptr;
    // float(INT32_MAX) rounds up to 2147483648, so the >= above is needed to keep this conversion
    // from overflowing.
    return mode.GetWorldActor(int32_t(actorId));
}

void LaunchOn(CAbleToMakeEffect* actor, int effectId, const C3dVector& target, const C3dVector* second)
{
    if (!actor) return;
    // The message carries the addresses of the caller's vectors, not copies.
    if (CLaunchedEffect* effect = actor->LaunchEffect(effectId, 0, 0, 0, 0))
        effect->SendEffectMsg(nullptr, kMsgTarget, reinterpret_cast<intptr_t>(&target),
                              reinterpret_cast<intptr_t>(second), 0);
}

} // namespace

CAbleToMakeEffect* ActorNamed(float actorId)
{
    IActorGameMode* mode = ActorGameMode();
    return mode ? ActorIn(*mode, actorId) : nullptr;
}

void LaunchOnActor(float actorId, int effectId, const C3dVector& target)
{
    LaunchOn(ActorNamed(actorId), effectId, target, nullptr);
}

void LaunchOnPlayer(int effectId, const C3dVector& target, const C3dVector* second)
{
    IActorGameMode* mode = ActorGameMode();
    LaunchOn(mode ? mode->GetPlayerObject() : nullptr, effectId, target, second);
}

} // namespace prim
