#pragma once
// Glows and bursts of rays drawn on the screen over the master: the
// bash's glow and rays with its clip, the stone curse's widening glow, the
// overthrust's glow that keeps the effect for a long time, and a burst of
// twenty turning rays that tells the master when it has played.
class CQvnEffect;

namespace qvn {

// False once the clip has played: the effect ends.
bool PeraskBash(CQvnEffect& effect, int arg);
bool StoneCurseGlow(CQvnEffect& effect, int arg);
bool OverthrustGlow(CQvnEffect& effect, int arg);
bool RayBurst(CQvnEffect& effect, int arg);

} // namespace qvn
