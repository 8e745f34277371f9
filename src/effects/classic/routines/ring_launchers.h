#pragma once
// Cone-band rings over the master: a ring with a burst of sparks ahead and
// behind, a slash facing away from the master, a yellow ring that pulses
// every 25 frames, a stack of three rings turning backwards, and a ring
// that fades in as it rises (a building block of the auras).
class CQvnEffect;

namespace qvn {

bool RingAndSparks(CQvnEffect& effect, int arg);
bool SonicBlowSlash(CQvnEffect& effect, int arg);
bool YellowRingPulse(CQvnEffect& effect, int arg);
// The low byte of `variant`: 0 the red rings, else the white ones.
bool RingStack(CQvnEffect& effect, int variant);
// One rising ring on every call (no frame test of its own).
void RisingRing(CQvnEffect& effect, float heightSpeed, int lifetime);
// The rising ring of effect 221: 1 a frame, 50 frames, on every frame.
bool RisingRingEveryFrame(CQvnEffect& effect, int arg);

} // namespace qvn
