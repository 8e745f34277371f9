#pragma once
// The solid and flat figures: the steps that turn, grow, breathe and fade
// them, and the drawings of the spheres, cones, fans, spikes, boxes, cards,
// panels, strips and columns. The ground squares, the cube, the square
// stack and the rolled bands are drawn by their own families' renderers;
// their steps are declared here for those families' rows.
class CEffectPrim;
struct C3dMatrix;

namespace solid {

// --- Steps ---
bool ProcessFacingSphere(CEffectPrim& prim);        // 104
bool ProcessFacingCone(CEffectPrim& prim);          // 105
bool ProcessFacingSphereBand(CEffectPrim& prim);    // 106
bool ProcessTileSphere(CEffectPrim& prim);          // 61
bool ProcessBladeFans(CEffectPrim& prim);           // 76
bool ProcessSpike(CEffectPrim& prim);               // 81
bool ProcessTurningGroundSquare(CEffectPrim& prim); // 26
bool ProcessGroundSquareAnim(CEffectPrim& prim);    // 28
bool ProcessSpreadingSquares(CEffectPrim& prim);    // 88
bool ProcessTwinGroundSquares(CEffectPrim& prim);   // 39
bool ProcessCube(CEffectPrim& prim);                // 114
bool ProcessOpenBox(CEffectPrim& prim);             // 37
bool ProcessTintedBox(CEffectPrim& prim);           // 64
bool ProcessCard(CEffectPrim& prim);                // 44
bool ProcessTracedBorder(CEffectPrim& prim);        // 90
bool ProcessPanelRipples(CEffectPrim& prim);        // 132
bool ProcessSquareStack(CEffectPrim& prim);         // 103
bool ProcessSpinBand(CEffectPrim& prim);            // 77
bool ProcessWideningBand(CEffectPrim& prim);        // 91
bool ProcessRainbow(CEffectPrim& prim);             // 93
bool ProcessPentagonColumn(CEffectPrim& prim);      // 66
bool ProcessBreathingConeBand(CEffectPrim& prim);   // 129
bool ProcessScrollingStrip(CEffectPrim& prim);      // 79

// --- Drawings: spheres, cones and fans ---
void RenderBandedSphere(CEffectPrim& prim, const C3dMatrix& view);  // 104
void RenderVerticalCone(CEffectPrim& prim, const C3dMatrix& view);  // 105
void RenderSphereBand(CEffectPrim& prim, const C3dMatrix& view);    // 106
void RenderTileSphere(CEffectPrim& prim, const C3dMatrix& view);    // 61
void RenderBladeFans(CEffectPrim& prim, const C3dMatrix& view);     // 76
void RenderSpike(CEffectPrim& prim, const C3dMatrix& view);         // 81

// --- Drawings: boxes, panels and strips ---
void RenderOpenBox(CEffectPrim& prim, const C3dMatrix& view);        // 37
void RenderTintedBox(CEffectPrim& prim, const C3dMatrix& view);      // 64
void RenderTracedBorder(CEffectPrim& prim, const C3dMatrix& view);   // 90
void RenderPanel(CEffectPrim& prim, const C3dMatrix& view);          // 132
void RenderCard(CEffectPrim& prim, const C3dMatrix& view);           // 44
void RenderScrollingStrip(CEffectPrim& prim, const C3dMatrix& view); // 79

// --- Drawings: columns between two rings ---
void RenderPentagonColumn(CEffectPrim& prim, const C3dMatrix& view); // 66
void RenderWideConeBand(CEffectPrim& prim, const C3dMatrix& view);   // 129

// A float truncated toward zero to a whole number within the int16 range;
// no number gives 0.
int WholeOf(float value);
// The low eight bits of a float's whole part.
unsigned char LowEightBits(float value);

} // namespace solid
