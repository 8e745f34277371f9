#pragma once
// The launch the ring-band, glow-ring and bolt routines share: one layered
// primitive with the effect's lifetime and a single texture, every layer
// off until the routine switches the ones it uses on.
class CEffectPrim;
class CQvnEffect;
struct PrimLayer;

namespace routine {

// Kept as the effect's last primitive; never null.
CEffectPrim& LaunchBandPrim(CQvnEffect& effect, int kind, const char* texture);
// The layer on at age 0, its per-point values and flags cleared.
PrimLayer& UseLayer(CEffectPrim& prim, int index);

} // namespace routine
