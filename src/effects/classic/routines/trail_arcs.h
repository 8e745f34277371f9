#pragma once
// Glowing particles with short trails on bowed paths: three along the line
// from the effect to its target, or three a frame out in random directions
// and back. The three of a launch bow to three sides. Neither follows the
// master.
class CQvnEffect;

// Frame 0: bluish, the whole way to the target in 60 steps.
void LaunchTrailArcsToTarget(CQvnEffect& effect);
// Frames 0..4: greenish, out and back in 60 steps.
void LaunchTrailBurst(CQvnEffect& effect);
