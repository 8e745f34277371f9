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
