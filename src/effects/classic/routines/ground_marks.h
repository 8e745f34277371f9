#pragma once
// What an actor leaves on the ground about itself: the swelling column and
// the rings of a teleport or a log-out, the footprints of a walk, and the
// fountain of sparkles a lasting flag keeps about it. Each launches one
// layered primitive on frame 0 with the effect's lifetime.
class CQvnEffect;

// Four columns of the texture swelling up from the ground and sinking back
// (variant 0), with the teleport's wave; placed where the master stood at
// frame 0.
void LaunchWarpColumn(CQvnEffect& effect, const char* texture, int variant);
// Four upright rings of waving bands under the master, with the teleport's
// wave; they follow it.
void LaunchWarpRings(CQvnEffect& effect, const char* texture);
// One footprint under the master, turned by the direction the effect's
// target point carries in x: variant 1 is the larger, additive print,
// variant 0 the smaller, blended one.
void LaunchFootprint(CQvnEffect& effect, const char* texture, int variant);
// `count` layers (1..4) of four twinkling sparkles each, in the style given
// (1 draws them red).
void LaunchSparkFountain(CQvnEffect& effect, int count, int style);
// The lower, smaller fountain of the same sparkles, drawn as halos.
void LaunchSparkFountainLow(CQvnEffect& effect, int count, int style);
