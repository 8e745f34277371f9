#pragma once
// Rings of upright or leaning bands about an actor: the turning triple
// rings of buffs, the pulsing cast rings under a caster, rings that spread
// and fade, the rings laid out as a heart and a single wobbling band. Each
// routine follows the master every step and launches on frame 0 (the
// nested pulse rings on frames 0 to 3); the band colour preset goes in the
// primitive's size.
class CQvnEffect;

void LaunchSlowBandRing(CQvnEffect& effect, const char* texture);
// Variant 1 draws in preset 7, the others in 4; restarts when endless.
void LaunchTripleRing(CQvnEffect& effect, const char* texture, int variant);
void LaunchTripleRingSteady(CQvnEffect& effect, const char* texture);
void LaunchQuadRingBands(CQvnEffect& effect, const char* texture);
// Also the cast-ring launchers' rings: first raises the effect's lifetime
// to at least 56 steps; a short effect starts its layers one after another.
void LaunchCastRingBands(CQvnEffect& effect, int alphaBase, const char* texture, int variant);
void LaunchSpellCastRing(CQvnEffect& effect, const char* texture);
// One ring of the heart of effect 343, offset on the ground by (x, z)
// turned with the camera.
void LaunchOffsetRing(CQvnEffect& effect, const char* texture, float x, float z);
void LaunchSpreadRing(CQvnEffect& effect, const char* texture, int variant);
void LaunchSlowSpreadRing(CQvnEffect& effect, const char* texture, int variant);
void LaunchPulseRing(CQvnEffect& effect, const char* texture, int preset);
void LaunchNestedPulseRings(CQvnEffect& effect, const char* texture, int preset);
void LaunchWobbleBand(CQvnEffect& effect, const char* texture, int preset);

// The twenty ground offsets of effect 343's heart, in order.
struct RingOffset {
    float x, z;
};
extern const RingOffset kHeartRingOffsets[20];
