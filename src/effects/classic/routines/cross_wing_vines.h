#pragma once
// Layered primitives shaped mostly by their kind: the four arms of a holy
// cross and a pair of crossed bands, a pulsing target mark, flapping
// wings, creeping and spiralling vines about an actor and orbiting light
// points. Each follows the master and launches on frame 0 (the orbs on
// frame 30). The walk's footprints are with the ground marks.
class CQvnEffect;

// Four arms of the cross, starting at `alpha`, with the cross's wave;
// variant 1 is dark.
void LaunchGrandCross(CQvnEffect& effect, int alpha, int variant);
// Two crossed bands; variant 1 is dark, 0 yellow.
void LaunchCrossFlash(CQvnEffect& effect, int variant);
void LaunchTargetMark(CQvnEffect& effect);
void LaunchWings(CQvnEffect& effect, const char* texture);
// Four vines at `angle` + 45 k; variant 1 draws in preset 10, 0 in 4.
void LaunchIvyRing(CQvnEffect& effect, const char* texture, int angle, int variant);
// Four spiralling vines at `angle` + 45 k, starting at random delays.
void LaunchIvySpiral(CQvnEffect& effect, const char* texture, int angle);
// Four layers of light points orbiting the master, on frame 30 only.
void LaunchLightOrbs(CQvnEffect& effect, const char* texture);
