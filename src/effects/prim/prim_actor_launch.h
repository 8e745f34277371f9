#pragma once
// A classic effect started on an actor by a primitive while it runs: the
// actor is named by a float id, the user's own character when the id is
// the user's account id.
#include "shell/math/math3d.h"

namespace prim {

// Launches classic effect `effectId` on the actor `actorId` names (offset
// zero, angle 0) and sends the effect `target` as the point it aims at.
// Nothing without a game mode, a world or an actor of that id, or when the
// actor launches nothing.
void LaunchOnActor(float actorId, int effectId, const C3dVector& target);

} // namespace prim
