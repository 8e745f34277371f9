#pragma once
// Auras of rising beams that tell the master when they start and stop, a
// blast ring that comes twice, a lens ring with short camera shakes, the
// concentration rings, and four pulsing halo orbs round the master. All
// but the orbs step the effect's clip themselves and answer whether the
// effect goes on.
class CQvnEffect;

namespace qvn {

// Ring and blast at frames 7 and 20; false after frame 299.
bool MagnumBreakLoop(CQvnEffect& effect, int arg);
// The lens ring on frame 0, short shakes at 3, 7 and 9; the clip's answer.
bool LensShake(CQvnEffect& effect, int arg);
// A rising ring with its sound on frame 0 (30 for the late one); the
// clip's answer.
bool Concentration(CQvnEffect& effect, int arg);
bool ConcentrationLate(CQvnEffect& effect, int arg);
// Red (yellow) beams every 4th frame from 16 to 108 round the master, a
// short shake at 18 (with a sound for the red one); from frame 151 the
// master is told the aura ends and the effect ends.
bool RedAura(CQvnEffect& effect, int arg);
bool YellowAura(CQvnEffect& effect, int arg);
// Four halo orbs at the quarters round the master, on frame 0; always true.
bool KitatSunez(CQvnEffect& effect, int arg);

} // namespace qvn
