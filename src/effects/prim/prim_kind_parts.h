#pragma once
// The built families' shared renderers that other kinds reuse.
class CEffectPrim;
struct C3dMatrix;

// The trail of act motions at the segment positions, shared with the
// drifting sprite kinds.
void RenderSpriteTrail(CEffectPrim& prim, const C3dMatrix& view);
