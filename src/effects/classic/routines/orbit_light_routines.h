#pragma once
// Small lights that circle the actor, each with a shadow on the ground
// below it; the burst that sends rings of them flying outward and ends the
// circling light; and the diving strike whose strokes gather on the actor
// before green flashes fall on it.
class CQvnEffect;

namespace qvn {

// A light every second frame, turning 10 degrees a launch, with its shadow.
bool Sight(CQvnEffect& effect, int arg);
// The same light, dimmer and without a shadow (a recipe's step).
bool SightDim(CQvnEffect& effect, int arg);
// A sparkle every third frame with its shadow.
bool OrbitSparkle(CQvnEffect& effect, int arg);
// Ends the master's circling light; four rings of lights fly outward.
bool GlareCutter(CQvnEffect& effect, int arg);
// Ten strokes on frame 0; from frame 36 a flash every third frame until
// the flashes of every such strike reach the effect's level.
bool TalonDive(CQvnEffect& effect, int arg);

} // namespace qvn
