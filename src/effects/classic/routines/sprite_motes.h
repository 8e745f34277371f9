#pragma once
// Sprite particles about the effect: poison motes that rise round it, dust
// puffs, a chimney's smoke, a dark red breath, sparks that arc to the
// effect's target point, and the motes of a sprinkling blessing.
class CQvnEffect;

namespace qvn {

// `variant` 1: a smaller mote every 9th frame, silent; else one every 5th
// frame, with two waves at the start.
bool PoisonSparkle(CQvnEffect& effect, int variant);
bool PoisonMist(CQvnEffect& effect, int arg);
bool DustPuffs(CQvnEffect& effect, int arg);
bool ChimneySmokePuff(CQvnEffect& effect, int arg);
bool DarkBreath(CQvnEffect& effect, int arg);
// `count` red sparks, turned -90, 0, 90, ... about their heading.
bool SeekingSparks(CQvnEffect& effect, int count);
bool SeekingSparksBlue(CQvnEffect& effect, int arg);
// False when the frame counter meets the lifetime: the effect ends.
bool Ostelvia(CQvnEffect& effect, int arg);

} // namespace qvn
