#pragma once
// Single layered rings on the ground under an actor or its target: the
// portal's flashing rings, the ripples of a waiting portal and of a lasting
// spot, the shields that stand beside an actor, and the rings and bands
// that close in on a target. Each launches one primitive with the effect's
// lifetime; the band colour preset goes in the primitive's size. (The
// teleport's column and wave rings are with the ground marks.)
#include <cstdint>

class CEffectPrim;
class CQvnEffect;

// Four rings of flashing bands under the master, with the portal's wave.
void LaunchPortalRings(CQvnEffect& effect);
// The waiting portal: every 14 frames it moves to the master and plays its
// wave; its ripples (launched on frame 0) stop restarting after 121 steps.
void LaunchReadyPortal(CQvnEffect& effect);
// A new set of ripples every 100 frames where the effect stands; it never
// follows the master.
void LaunchRippleRing(CQvnEffect& effect);
// The shield beside the master (variant 2 and 3 tint it).
void LaunchGuardShield(CQvnEffect& effect, const char* texture, int variant);
// The turning shield beside the master.
void LaunchBlessShield(CQvnEffect& effect, const char* texture);
// Four arches closing in on the master.
void LaunchTargetRing(CQvnEffect& effect, const char* texture);
// Three arches about the effect's target point; the second target vector
// holds the look: y 0 widens them, x above 50 dims them.
void LaunchTargetBands(CQvnEffect& effect, const char* texture);

// The three ripples of a ripple primitive: layers 0..2 start one after
// another (ages 0, -10, -20) with `ripplePitch`; layer 3 stays off and
// carries the variant.
void FillRipples(CEffectPrim& prim, int16_t ripplePitch, int16_t variant);
