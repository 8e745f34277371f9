#pragma once
// Arrows falling from above and beside the master onto the ground near it,
// one every ten frames from frame 12 (the effect's level is their number),
// with a ring where one lands; and an ice path whose unseen head moves from
// the caster to the target two units a frame, leaving a shard each frame
// until it arrives.
class CQvnEffect;

namespace qvn {

bool IceArrow(CQvnEffect& effect, int arg);
// The ice arrows with burning arrows, a yellow ring and sparks every
// fourth frame from where the last arrow flies.
bool FireArrow(CQvnEffect& effect, int arg);
// `arg` 3 marks the shards with 3 in their first layer byte. Nothing at all
// while effects are reduced.
bool IcePath(CQvnEffect& effect, int arg);

} // namespace qvn
