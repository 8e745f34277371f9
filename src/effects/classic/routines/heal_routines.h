#pragma once
// Effects that stand on the actor for a while: columns and rings of soft
// light at its feet and motes that rise or spiral round it (heals,
// blessings, auras, spirals, the trap removal).
class CQvnEffect;

namespace qvn {

bool Heal(CQvnEffect& effect, int arg);
bool HealLarge(CQvnEffect& effect, int arg);
bool YellowRingAura(CQvnEffect& effect, int arg);
bool YellowPillarAura(CQvnEffect& effect, int arg);
bool Detoxication(CQvnEffect& effect, int arg);
bool Blessing(CQvnEffect& effect, int arg);
bool LoopingAura(CQvnEffect& effect, int arg);
bool SlowSpiral(CQvnEffect& effect, int arg);
bool ShrinkingSpiral(CQvnEffect& effect, int arg);
bool RemoveTrap(CQvnEffect& effect, int arg);

} // namespace qvn
