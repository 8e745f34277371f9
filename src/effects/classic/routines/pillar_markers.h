#pragma once
// Single panels at the effect: a coloured pillar that widens and rises in
// nine looks, a rising flame panel, and three long-lived markers: a
// lock-on sight and a party sign on the ground under the master, and a
// curse sign floating above the effect.
class CQvnEffect;

namespace qvn {

// The low byte of `variant` (0..8) picks the pillar's sound, colour and
// timing.
bool ColorPillar(CQvnEffect& effect, int variant);
bool FireIvy(CQvnEffect& effect, int arg);
bool LockOnMarker(CQvnEffect& effect, int arg);
bool PartyMarker(CQvnEffect& effect, int arg);
bool CurseMarker(CQvnEffect& effect, int arg);

} // namespace qvn
