#pragma once
// Flat or camera-facing textured discs on and around an actor: expanding
// glow rings, turning magic circles, pairs of glow sprites, delayed
// flashes, pulsing discs and shock rings that keep restarting. Each routine
// launches one primitive whose layers carry the disc's size, angles, alpha
// and delay; the band values of a layer serve as numbered parameters.
#include <cstdint>

class CQvnEffect;

// Eight glow rings 45 degrees apart come from two calls, start angles 0
// and 45. The green one launches on frame 5 and, with start angle 0, steps
// the effect's clip every step; the blue one launches on every call; the
// slow blue one on frame 0.
void LaunchGreenBurstRing(CQvnEffect& effect, int startAngle);
void LaunchBlueBurstRing(CQvnEffect& effect, int startAngle);
void LaunchBlueBurstRingSlow(CQvnEffect& effect, int startAngle);
// A disc turned toward the camera; follows the master on frame 0 only.
void LaunchViewFacingDisc(CQvnEffect& effect, const char* texture);
void LaunchTurningMagicCircle(CQvnEffect& effect, const char* texture, int variant);
void LaunchCrossedGlow(CQvnEffect& effect, const char* texture);
// Restarts when endless.
void LaunchCrossedGlowLoop(CQvnEffect& effect, const char* texture, int variant);
// A flash that shows after `delay` steps (a start age of 0 or below).
void LaunchBlastFlash(CQvnEffect& effect, const char* texture, int delay, int variant);
void LaunchPulseDisc(CQvnEffect& effect, const char* texture, int variant);
// Four rings 20 steps apart on frames 0 and 10; restarts when endless.
void LaunchShockRings(CQvnEffect& effect, const char* texture, int variant);
// The same rings at `alpha`, without following or restarting.
void LaunchShockRingPair(CQvnEffect& effect, const char* texture, int variant, int16_t alpha);
void LaunchSpinDisc(CQvnEffect& effect, const char* texture, int variant);
void LaunchFadeInDisc(CQvnEffect& effect, const char* texture);
