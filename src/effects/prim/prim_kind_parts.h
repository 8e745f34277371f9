#pragma once
// The built families' shared renderers that other kinds reuse.
class CEffectPrim;
struct C3dMatrix;

// The trail of act motions at the segment positions, shared with the
// drifting sprite kinds.
void RenderSpriteTrail(CEffectPrim& prim, const C3dMatrix& view);
// The crown ring: per active layer a circle of radius m_radius with a wall
// of m_param[j] at each of its points, leaning by m_tilt, in the band
// preset of m_size.
void RenderCrownRing(CEffectPrim& prim, const C3dMatrix& view);
// A flat square per active layer at height m_param[0], its size pulsing
// with m_tilt, its colour by the preset number m_size.
void RenderGroundSquare(CEffectPrim& prim, const C3dMatrix& view);
// A camera-facing square per active layer at m_vec[0], its size pulsing
// with m_param[8], coloured and blended by layer 0's style byte.
void RenderLayerSquares(CEffectPrim& prim, const C3dMatrix& view);
// One camera-facing plate per drawable layer at m_vec[0], a square or a
// rectangle on the circle of m_radius, in the colour style m_bytes[2].
void RenderShapedPlate(CEffectPrim& prim, const C3dMatrix& view);
// Kind 147's step: the burst squares' rings brighten, then fade.
bool ProcessBurstSquares(CEffectPrim& prim);
// The crown ring variants: ten points (with an offset turned by layer 2's
// m_mode), raised by m_scale, swirling, anchored at m_offset.
void RenderCrownRingCoarse(CEffectPrim& prim, const C3dMatrix& view);
void RenderRaisedCrownRing(CEffectPrim& prim, const C3dMatrix& view);
void RenderSwirlRing(CEffectPrim& prim, const C3dMatrix& view);
void RenderAnchoredCrownRing(CEffectPrim& prim, const C3dMatrix& view);
// Kind 60's and 110's step: the wave walls.
bool ProcessWaveWalls(CEffectPrim& prim);
// Once per kind: a layer whose arc is shorter than its renderer's step
// count draws nothing and says so in the log.
void ReportShortArcOnce(int kind);
// The step of a walk round `span` in `parts`; 0 (logged once for the kind)
// when the span is too short to make one degree.
int ArcStepOf(const CEffectPrim& prim, int span, int parts);
// Kind 73's step: the pulse layers flash in and fade out.
bool ProcessPulseLayers(CEffectPrim& prim);
// Kind 123's step: the wandering mote fades in and out and drifts.
bool ProcessWanderingMote(CEffectPrim& prim);
// Kinds 68's and 131's steps: the ten nested squares open and close.
bool ProcessSquareBurst(CEffectPrim& prim);
bool ProcessSquareBurstBlue(CEffectPrim& prim);
// The sparkle cluster: sub-sprite q of a layer is the record m_param[4q ..
// 4q + 3] (timer, alpha, texture slot, angle) and stands at
// m_vec[kSubVec[q]]; its texture is one of the first kTextures.
namespace sparkle {
inline constexpr int kSubVec[4] = {2, 0, 3, 1};
inline constexpr int kTextures = 5;
} // namespace sparkle
// Kinds 35's and 99's step: each sub-sprite flares, falls and starts again.
bool ProcessSparkleCluster(CEffectPrim& prim);
// Four camera-facing sparkles per active layer on a circle of 4 round the
// primitive, mirrored by the side of the camera they lie on (kind 35), or
// each three times, growing and darkening, as a halo (kind 99).
void RenderSparkleCluster(CEffectPrim& prim, const C3dMatrix& view);
void RenderSparkleHalo(CEffectPrim& prim, const C3dMatrix& view);
// Camera-facing glows at layer 0's m_vec[0]: a pulsing orb stacked by its
// colour style (kind 32), a white core before a grey halo (kind 171); and
// per layer a square at m_vec[0] and a fainter one at m_vec[2] (kind 52).
void RenderGlowOrb(CEffectPrim& prim, const C3dMatrix& view);
void RenderHaloOrb(CEffectPrim& prim, const C3dMatrix& view);
void RenderTwinSquares(CEffectPrim& prim, const C3dMatrix& view);
// Per layer a square at m_vec[0], tilted by m_tilt about its heading
// m_angle, coloured by m_param[0..2] (kind 78).
void RenderTiltedSquare(CEffectPrim& prim, const C3dMatrix& view);
// The chains of triangular tubes through a layer's joint values m_param:
// one arc (kind 100), shrinking bounces counted by m_bytes (70), a shaking
// arc (101) and a shaking wavy line (102), starting at m_vec[0].
void RenderArcChain(CEffectPrim& prim, const C3dMatrix& view);
void RenderBouncingChain(CEffectPrim& prim, const C3dMatrix& view);
void RenderJitterArcChain(CEffectPrim& prim, const C3dMatrix& view);
void RenderJitterLineChain(CEffectPrim& prim, const C3dMatrix& view);
// Kind 120's drawing: nothing drawn; in ticked frames it starts the dart
// trail's classic effects on the user's character, aimed at layer 0.
void RenderTrailSpawner(CEffectPrim& prim, const C3dMatrix& view);
// Light rays fanning out from the primitive per drawn layer, a narrow
// bright ray over a wider coloured one: turned to the camera (kind 54) or
// in a plane leaning by m_angle, coloured by m_param[4] (kind 89).
void RenderFacingRays(CEffectPrim& prim, const C3dMatrix& view);
void RenderTiltedRays(CEffectPrim& prim, const C3dMatrix& view);
// Per layer ten sweeps of 11 wave points over the arc, point j m_param[j]
// tall (kind 74).
void RenderWaveBand(CEffectPrim& prim, const C3dMatrix& view);
// Layer 0's stream of plates along the line to m_vec[0] (kind 133), and
// the plate comets with their followers (kind 134).
void RenderPlateStream(CEffectPrim& prim, const C3dMatrix& view);
void RenderPlateComet(CEffectPrim& prim, const C3dMatrix& view);
