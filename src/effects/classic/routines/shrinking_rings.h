#pragma once
// Rings round the effect's master: four-layer rings that close in towards
// the centre or grow outward, walls of glass-like bands rising in waves,
// short bands flaring one after another, the two-ring cast circles under a
// caster and the circle of opening rune pictures. Each follows the master;
// the band colour preset goes in the primitive's size.
class CQvnEffect;

// The closing rings on frames 1 and 2, a ground glow on frame 0 and a rising
// sprite particle every 10th frame; an endless count starts again at 0.
void ProcessConvergingRings(CQvnEffect& effect, const char* texture);
// The growing rings on frames 1 and 2.
void LaunchExpandingRings(CQvnEffect& effect, const char* texture);
// One glass wall on frame 0 and a step of the clip every frame; true while
// the effect's frame is not its lifetime.
bool ProcessGlassWallRing(CQvnEffect& effect, const char* texture);
// Glass walls on frames 0 and 30, and 60 for variant 0; the same result.
bool ProcessGlassWallWaves(CQvnEffect& effect, const char* texture, int variant);
// Up to ten pairs of flaring bands on frames 27, 30, .. 54, counted in the
// effect's state.
void LaunchFlareRings(CQvnEffect& effect, const char* texture);
// The cast circles: two pulsing rings on frame 0.
void LaunchBlueCastRings(CQvnEffect& effect);
// `mute` 0 plays the cast wave, any other value keeps silent.
void LaunchBlackCastRings(CQvnEffect& effect, int mute);
void LaunchWhiteYellowCastRings(CQvnEffect& effect);
// The white cast circle on frame 0 (the effect lives at least 350 steps)
// and two sets of rune pictures opening out on frames 1 and 21.
void LaunchPictureRuneCircle(CQvnEffect& effect, int variant);
