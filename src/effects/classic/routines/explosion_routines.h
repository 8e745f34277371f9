#pragma once
// One-shot explosions on the ground round the master: rings spreading
// round a turning blast sphere, a long-lived blast, a scatter of animated
// explosion sprites, a spinning ring of fire, and a burst of ice shards
// with smoke. Everything but the scatter (frames 0..14) and the second
// smoke (frame 7) launches on frame 0.
class CQvnEffect;

namespace qvn {

bool MagnumBreak(CQvnEffect& effect, int arg);
// The rings and blast of a water ball landing, their sound at the listener.
bool WaterBallRings(CQvnEffect& effect, int arg);
bool BigExplosion(CQvnEffect& effect, int arg);
bool EmberPulse(CQvnEffect& effect, int arg);
bool FireRing(CQvnEffect& effect, int arg);
bool IceBurst(CQvnEffect& effect, int arg);

} // namespace qvn
