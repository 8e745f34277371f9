#pragma once
// Larger ground effects built of several primitives launched in sequence:
// healing rings with sparkles that keep rising for a while, a two-ring
// healing circle, a turning column of cloud bands, and magic circles of a
// ring, a ripple and a cloud launched on frames 0, 1 and 2.
class CQvnEffect;

// A ring on frame 0 with the healing wave, then sparkles every 6th frame
// (to frame 48 for variant 0, to 24 for variant 1, which twinkles).
void LaunchHealRing(CQvnEffect& effect, const char* texture, int variant);
// A ring of two upright and two leaning bands on frame 0; variants 0 and 1
// add the healing wave and sparkles every 6th frame, variant 1 a second
// ring on frame 1 and larger sparkles on the frames 2 mod 9.
void LaunchHealCircle(CQvnEffect& effect, const char* texture, int variant);
// Four turning cloud bands on frame 0 (variant 0..3: their lengths, radii
// and how they fade).
void LaunchCloudColumn(CQvnEffect& effect, int variant);
// The ring (frame 0), the ripples (frame 1) and the cloud (frame 2);
// variant 3 draws red and contracts its ripples.
void LaunchMagicCircle(CQvnEffect& effect, int variant);
// The turning violet ring (frame 0) and the cloud (frame 2) where the
// effect started; variant 1's ring never fades.
void LaunchRuneCircle(CQvnEffect& effect, int variant);
