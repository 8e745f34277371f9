#pragma once
// A classic effect started on an actor by a primitive while it runs: the
// actor is named by a float id, the user's own character when the id is
// the user's account id.
#include "shell/math/math3d.h"

class CAbleToMakeEffect;

namespace prim {

// The actor a float id names (the user's own character for the user's
// account id); null without a game mode, for an id no actor can have and
// when the world has no actor of that id.
CAbleToMakeEffect* ActorNamed(float actorId);

// Launches classic effect `effectId` on the actor `actorId` names (offset
// zero, angle 0) and sends the effect `target` as the point it aims at.
// Nothing without a game mode, a world or an actor of that id, or when the
// actor launches nothing.
void LaunchOnActor(float actorId, int effectId, const C3dVector& target);
// The same on the user's own character, sending `second` (when given) as
// the message's second value.
void LaunchOnPlayer(int effectId, const C3dVector& target, const C3dVector* second = nullptr);

} // namespace prim
