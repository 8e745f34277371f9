#pragma once
// Where a blow lands or an item is taken: flash rings turned by the
// master's facing, sparks to the front and back, lens flares and crossed
// streaks, the sparkles of a steal and the coin scatter. One processed
// frame each; false ends the effect (only the coin scatter ends early).
class CQvnEffect;

namespace qvn {

bool HitSparks(CQvnEffect& effect, int arg);
bool HitLensRing(CQvnEffect& effect, int arg);
// The lens ring again on frames 20 to 60, every tenth, with a pulse wave.
bool LensRingPulses(CQvnEffect& effect, int arg);
bool HitFlashBurst(CQvnEffect& effect, int arg);
bool HitFlashSmall(CQvnEffect& effect, int arg);
bool HitCrossLarge(CQvnEffect& effect, int arg);
bool HitCrossSmall(CQvnEffect& effect, int arg);
bool DoubleBlueRing(CQvnEffect& effect, int arg);
bool SpinningRings(CQvnEffect& effect, int arg);
bool RepeatedSlash(CQvnEffect& effect, int arg);
bool Steal(CQvnEffect& effect, int arg);
bool CoinScatter(CQvnEffect& effect, int arg);

} // namespace qvn
