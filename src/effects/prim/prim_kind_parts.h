#pragma once
// Each family of built kinds fills its rows of the kind table (its row
// replaces the pending one); the families' shared renderers that other
// kinds reuse are named here too.
struct PrimKindRow;
class CEffectPrim;
struct C3dMatrix;

// Kinds 5-9, 21 and 117 (prim_flying_sprites.cpp).
void FillFlyingSpriteKinds(PrimKindRow* rows);
// The trail of act motions at the segment positions, shared with the
// drifting sprite kinds.
void RenderSpriteTrail(CEffectPrim& prim, const C3dMatrix& view);
// Kinds 15, 16 and 22 (prim_panels.cpp).
void FillPanelKinds(PrimKindRow* rows);
