/*
 * Launches the shared one-texture primitive with its layers cleared, then switches layers on one
 * by one for the calling routine.
 */
#include "effects/classic/routines/band_launch.h"

#include <algorithm>

#include "effects/classic/qvn_effect.h"
#include "effects/classic/routines/routine_frame.h"
#include "effects/prim/effect_prim.h"

namespace routine {

CEffectPrim& LaunchBandPrim(CQvnEffect& effect, int kind, const char* texture)
{
    CEffectPrim& prim = LaunchRoutinePrim(effect, kind, effect.m_lifetime);
    SetPrimTextures(prim, {texture});
    ClearLayers(prim);
    return prim;
}

PrimLayer& UseLayer(CEffectPrim& prim, int index)
{
    PrimLayer& layer = prim.m_layer[index];
    layer.m_active = 1;
    layer.m_count = 0;
    // Radius, tilt, alpha and the vectors are not reset here, so the caller sets those it uses.
    std::fill(std::begin(layer.m_param), std::end(layer.m_param), 0.0f);
    std::fill(std::begin(layer.m_bytes), std::end(layer.m_bytes), uint8_t{0});
    return layer;
}

} // namespace routine
