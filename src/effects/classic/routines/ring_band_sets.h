#pragma once
// Sets of ring bands about the master: clusters of thin light beams that
// flare up one after another, pulsing rings that widen and restart, rings
// of bubbles, bubble arcs thrown away from the target, turning bands,
// ripples, wide rings and a pair of spinning squares. Each launch is one
// primitive of up to four rings; the cases often call a routine several
// times in one step, or twice with two start alphas, to stack rings.
class CQvnEffect;

// Variant 3, 11 or 12: the beams' colour, lengths, delays and spread.
void LaunchBeamCluster(CQvnEffect& effect, const char* texture, int variant);
// Beams standing about the effect's target point.
void LaunchBeamClusterAimed(CQvnEffect& effect, const char* texture, int variant);
// These keep the effect alive at least 56, 100, 100 and 120 steps.
void LaunchPulseRings(CQvnEffect& effect, int alpha, const char* texture, int variant);
void LaunchBubbleRings(CQvnEffect& effect, int alpha, int variant);
void LaunchBubbleRingsNarrow(CQvnEffect& effect, int alpha, int variant);
void LaunchTurningBands(CQvnEffect& effect, int variant);
// Variant 1 draws in green.
void LaunchBubbleArcs(CQvnEffect& effect, int variant);
// A new set of ripples every 100 frames where the effect stands.
void LaunchRipples(CQvnEffect& effect, int variant);
void LaunchWideRings(CQvnEffect& effect, const char* texture);
void LaunchSpinRingPair(CQvnEffect& effect, const char* texture);
// Two white cast rings with the spell's wave.
void ProcessSpellRingPair(CQvnEffect& effect);
