#pragma once
// The world-anchored drawings whose steps come with other families: the
// flat square at a layer's position (the outward fliers draw it too), the
// diamond of the flash, the pentagonal tube between two points and the
// beam that grows from one point to another.
class CEffectPrim;
struct C3dMatrix;

// Per drawn layer a flat square round m_vec[0], its half-diagonal
// m_radius, turned by m_angle, coloured by the style m_bytes[1].
void RenderAnchoredSquare(CEffectPrim& prim, const C3dMatrix& view);
// The same flat square turned by m_tilt + 90, drawn only in the three
// tints of the style m_bytes[3].
void RenderAnchoredSquareTinted(CEffectPrim& prim, const C3dMatrix& view);
// An upright square round m_vec[0] in the plane of the heading m_angle,
// turned in it by m_tilt + 90.
void RenderAnchoredUprightSquare(CEffectPrim& prim, const C3dMatrix& view);
// Per drawn layer an upright diamond round m_vec[0], m_radius from its
// centre, turned by m_tilt.
void RenderAnchoredDiamond(CEffectPrim& prim, const C3dMatrix& view);
// Per drawn layer a five-sided tube from m_vec[0] to m_vec[1], an inner
// and an outer shell coloured by the style m_param[4].
void RenderPentagonTube(CEffectPrim& prim, const C3dMatrix& view);
// Layer 0's ten-sided beam from m_vec[1] growing to m_vec[3] over its
// first 15 frames, two shells coloured by the style m_param[4].
void RenderGrowingBeam(CEffectPrim& prim, const C3dMatrix& view);
