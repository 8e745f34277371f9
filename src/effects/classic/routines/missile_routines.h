#pragma once
// Missiles that fly from the caster to the effect's target point within
// their lifetime: spirit bolts and a water ball arcing along a trail, fire
// balls and spears flying straight.
class CQvnEffect;

namespace qvn {

// `arg` 1 draws the bolts with the violet particle, 0 with the white one.
bool SpiritDart(CQvnEffect& effect, int arg);
bool WaterBall(CQvnEffect& effect, int arg);
bool FireBall(CQvnEffect& effect, int arg);
bool TripleFireBall(CQvnEffect& effect, int arg);
bool SpearThrow(CQvnEffect& effect, int arg);

} // namespace qvn
