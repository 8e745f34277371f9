#pragma once
// Lightning-like bolts, sparks and a whirling storm band at the effect's
// master. Each routine launches band primitives whose four layers are
// separate bolts: a start point, a direction (the layer's tilt), a band that
// grows step by step and a short trail of earlier band values. A routine
// that acts on several frames launches one primitive on each. The kinds
// are those of prim_kinds.h.
class CQvnEffect;

// At frame 0: a kSquareStack primitive, one whirling band in layer 0 (variant 10 is the
// long-lived thin one; variant 2 never fades on its own).
void LaunchStormBand(CQvnEffect& effect, const char* texture, int variant);
// At frames 0 to 3: a kBounceChain primitive, four sparks in random directions.
void LaunchSparkBurst(CQvnEffect& effect, int variant);
// Variant 1 at frames 0 and 1, variant 3 at frames 0 to 4: a kArcChain primitive,
// four bolts; any other variant launches nothing.
void LaunchBoltBurst(CQvnEffect& effect, int variant);
// At frames 6 to 9: a kArcChain primitive, four late bolts.
void LaunchLateBoltBurst(CQvnEffect& effect, int variant);
// At frames 0 to 2: a kArcChain primitive at the target, bolts aimed back at the effect
// within 60 degrees.
void LaunchBoltToTarget(CQvnEffect& effect, int variant);
// Fans of four bolts 45 degrees apart at frames 0 to 3, 11 to 14 and 20 to
// 23 (kJitterArcChain); their cases call each twice, turned by 0 and 180.
void LaunchArcFanEarly(CQvnEffect& effect, int variant, int tiltOffset);
void LaunchArcFanMid(CQvnEffect& effect, int variant, int tiltOffset);
void LaunchArcFanLate(CQvnEffect& effect, int variant, int tiltOffset);
// At frame 0: a kJitterLineChain primitive, four bolts toward the effect's target.
void LaunchArcToTarget(CQvnEffect& effect, int variant);
