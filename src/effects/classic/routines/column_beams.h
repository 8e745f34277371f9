#pragma once
// Shapes that rise or link: cloud columns and waterfalls, beams that link
// the effect to a target actor, arcs of cloud, pillars of light that sink
// (some as soon as their owner moves), crossed bars, and the quake that
// throws stone and ice chunks and shakes the camera. Each launches on
// frame 0 with the effect's lifetime (the quake's chunks with their own
// render flags). (The first sparkle fountain is with the ground marks.)
class CQvnEffect;

// Variant 0, 1, 2, 10..13: 10 rises only 60 above the effect, the others
// 300; the raised point becomes the effect's target point.
void LaunchRisingCloudColumn(CQvnEffect& effect, const char* texture, int variant);
void LaunchShortColumn(CQvnEffect& effect, const char* texture, int style);
// Mirror, scale (1: half as wide) and texture set (0 or 1), each 0 or 1.
void LaunchWaterfall(CQvnEffect& effect, int mirror, int scale, int textureSet);
// Mirror 0 or 1; variant 0, 1 or 10; texture set 0 or 10.
void LaunchWaterfallVariant(CQvnEffect& effect, int mirror, int variant, int textureSet);
// A beam from the effect to the actor whose id the target point's y holds
// (the user's own character for the user's account id); without such an
// actor the beam is off. Variant 2 fades in and out once.
void LaunchLinkBeam(CQvnEffect& effect, int variant);
void LaunchLinkBeamThin(CQvnEffect& effect);
void LaunchLinkBeamWide(CQvnEffect& effect);
void LaunchCloudArcs(CQvnEffect& effect);
// Four chunks, two of stone and two of ice, jerking out of the ground, and
// the camera's shake; the effect stays where it was launched.
void LaunchQuakeDebris(CQvnEffect& effect);
// Variant 0, 1, 10, 11, 20 or 21: 10..19 sink at the end of the effect's
// life, 20 and 21 as soon as their owner moves.
void LaunchLightPillar(CQvnEffect& effect, const char* texture, int variant);
// Variant 0..4: four bars scattered (0) or crossed (1, 2), or two crossed
// bars (3, 4).
void LaunchBarCross(CQvnEffect& effect, const char* texture, int variant);
