#pragma once
// The flat quads built from a layer's numbers: walls, ground bars and
// strips, the shadow square and the tile grid. Each draws the layers that
// are on with an alpha above 0.
class CEffectPrim;
struct C3dMatrix;

// An upright wall from the ground points m_vec[0] to m_vec[2], m_scale
// tall, coloured and blended by the number m_param[0].
void RenderLightWall(CEffectPrim& prim, const C3dMatrix& view);
// A white bar on the ground along the heading m_tilt, m_param[0] aside,
// m_scale half-wide and m_radius half-long.
void RenderGroundBar(CEffectPrim& prim, const C3dMatrix& view);
// A strip just above the ground along the heading m_tilt, m_param[0] aside
// and m_scale half-wide, from m_param[1] to m_param[1] + m_param[2] less
// the zero point m_radius, in the colour style m_bytes[0].
void RenderGroundStrip(CEffectPrim& prim, const C3dMatrix& view);
// A dark square of half-side m_radius with a border 50 wide, turned to the
// camera (m_bytes[0] 1: a lighter shade).
void RenderShadowSquare(CEffectPrim& prim, const C3dMatrix& view);
// A grid of 7 x 6 tiles 30 apart from the offset m_scale, m_radius wide,
// turned to the camera, coloured by m_bytes[10].
void RenderTileGrid(CEffectPrim& prim, const C3dMatrix& view);
