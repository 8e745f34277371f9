/*
 * Builds the light around an actor, one primitive a launch. The launchers take a call on each
 * processed frame and return early on frames that are not their own. LaunchGlow makes the
 * primitive with its texture and render flags, GlowLayer or BackLayer prepares a layer, and the
 * launcher then sets what differs. Nothing is remembered here between calls: the timing rests on
 * the effect's frame count alone.
 */
#include "effects/classic/routines/actor_glows.h"

#include "effects/classic/qvn_effect.h"
#include "effects/classic/routines/band_launch.h"
#include "effects/classic/routines/routine_frame.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kinds.h"

namespace {

constexpr const char* kWhite02 = "effect\\white02.bmp";
constexpr const char* kFullGlow = "effect\\fullb.tga";
// Blended, and drawn after the actor.
constexpr int kOverActorFlags = 0x201;
// The glows about the body stand this far above the master's feet.
constexpr float kBodyRaise = 9, kLateGlowRaise = 10;

// The flags are assigned after the launch, so they replace whatever LaunchBandPrim had set.
CEffectPrim& LaunchGlow(CQvnEffect& effect, int kind, const char* texture, int renderFlags)
{
    CEffectPrim& prim = routine::LaunchBandPrim(effect, kind, texture);
    prim.m_renderFlags = renderFlags;
    return prim;
}

PrimLayer& GlowLayer(CEffectPrim& prim, int index)
{
    // Alpha starts at 0 and no launcher here raises it, so fading in is left to the primitive's
    // kind.
    PrimLayer& layer = routine::UseLayer(prim, index);
    layer.m_alpha = 0;
    return layer;
}

// The quads behind the actor: length and radius 8.
PrimLayer& BackLayer(CEffectPrim& prim, int index, int16_t arc)
{
    PrimLayer& layer = GlowLayer(prim, index);
    layer.m_scale = 8.0f;
    layer.m_radius = 8.0f;
    layer.m_arcSpan = arc;
    return layer;
}

} // namespace

void LaunchLateGlow(CQvnEffect& effect, const char* texture)
{
    constexpr int kLateFrame = 100;
    // Tested before the follow, unlike in the other launchers, so the effect is moved on frame 100
    // only.
    if (effect.m_frame != kLateFrame) return;
    routine::FollowMaster(effect);
    effect.m_pos.y -= kLateGlowRaise;
    CEffectPrim& prim = LaunchGlow(effect, prim_kind::kDimGlow, texture, routine::kBlendedRenderFlags);
    PrimLayer& layer = GlowLayer(prim, 0);
    layer.m_radius = 8;
    layer.m_arcSpan = 360;
}

void LaunchAuraGlow(CQvnEffect& effect, int level)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    // Up is negative y. The raise comes after the follow, which would otherwise overwrite it.
    effect.m_pos.y -= kBodyRaise;
    CEffectPrim& prim = LaunchGlow(effect, prim_kind::kBrighteningGlow, kFullGlow, kOverActorFlags);
    routine::SetPrimTextures(prim, {kFullGlow, kWhite02});
    PrimLayer& layer = GlowLayer(prim, 0);
    const bool levelled = level >= 1;
    // Level 3 gives 140 - 30 = 110; level 0 and negative levels take the fixed 50.
    layer.m_radius = levelled ? float(140 - 10 * level) : 50.0f;
    layer.m_bytes[0] = levelled ? 1 : 0;
}

void LaunchShellGlow(CQvnEffect& effect, int variant)
{
    // Has to come before the frame test, so that a count set back to 0 launches a new shell in the
    // same call.
    routine::RestartEndless(effect);
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    effect.m_pos.y -= kBodyRaise;
    CEffectPrim& prim =
        LaunchGlow(effect, prim_kind::kCyclingGlow, variant == 0 ? "effect\\poison_f.bmp" : kWhite02, kOverActorFlags);
    PrimLayer& layer = GlowLayer(prim, 0);
    layer.m_radius = 30;
    layer.m_scale = 0;
    layer.m_bytes[10] = uint8_t(variant);
}

void LaunchBackGlow(CQvnEffect& effect, const char* texture)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = LaunchGlow(effect, prim_kind::kFacingSphere, texture, kOverActorFlags);
    prim.m_size = 0;
    BackLayer(prim, 0, 180);
}

void LaunchBackHalo(CQvnEffect& effect, const char* texture)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = LaunchGlow(effect, prim_kind::kFacingCone, texture, kOverActorFlags);
    prim.m_size = 100.0f;
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = BackLayer(prim, k, 360);
        layer.m_param[0] = 20.0f;
        // Tilts of 0, 45, 90 and 135 spread the four quads evenly over a half turn.
        layer.m_tilt = int16_t(45 * k);
    }
}

void LaunchPulseHalo(CQvnEffect& effect, const char* texture)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0 && effect.m_frame != 4) return;
    CEffectPrim& prim = LaunchGlow(effect, prim_kind::kFacingSphereBand, texture, routine::kBlendedRenderFlags);
    prim.m_size = 4.0f;
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = BackLayer(prim, k, 360);
        layer.m_param[0] = 10.0f;
        layer.m_tilt = int16_t(45 * k);
        // Gives the quads 0, 22, 44 and 66, so they differ in more than their tilt.
        layer.m_param[1] = float(22 * k);
    }
}
