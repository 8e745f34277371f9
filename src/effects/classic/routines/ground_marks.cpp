/*
 * Launches the column, rings, footprints and sparkles from constant tables, one primitive for each
 * run of the effect. A call on any frame but 0 launches nothing. The two warp routines copy table
 * rows into layers with SetBandLayer and then add the one field the row does not hold. Both
 * fountains go through SparkFountain, which hands back the new primitive, or null when nothing was
 * launched, so that the caller can adjust it.
 */
#include "effects/classic/routines/ground_marks.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "effects/classic/qvn_effect.h"
#include "effects/classic/routines/band_launch.h"
#include "effects/classic/routines/routine_frame.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kinds.h"

namespace {

constexpr int kWarpPreset = 4;
constexpr const char* kTeleportWave = "effect\\EF_Teleportation.wav";

using routine::BandLayer;
// Alpha, arc, length, yaw, radius and tilt; the column swells to its whole
// length and fades by its own swing.
constexpr std::array<BandLayer, 4> kWarpColumn = {{
    {100, 360, 100, 180, 1.5f, 90},
    {80, 360, 70, 270, 3.0f, 89},
    {60, 360, 40, 0, 4.0f, 88},
    {40, 360, 15, 90, 5.0f, 87},
}};
// The rings fade in, and fade again from a frame of their own.
constexpr std::array<BandLayer, 4> kWarpRings = {{
    {0, 360, 180, 270, 1.8f, 90},
    {0, 360, 70, 180, 2.0f, 88},
    {0, 360, 45, 90, 2.2f, 86},
    {0, 360, 20, 0, 2.4f, 84},
}};
// Matched to kWarpRings by index, so the two arrays must keep the same length and order.
constexpr std::array<int16_t, 4> kWarpRingFadeFrames = {58, 60, 60, 60};

constexpr int kFootprintAlpha = 150;
constexpr float kFootprintHeight = -0.2f;
// The larger print draws its square twice (preset 100), the smaller one
// blended (preset 0).
constexpr int kLargeFootprintPreset = 100, kSmallFootprintPreset = 0;

// SparkFountain draws a texture slot from 0 to 4 and lists these five by hand; adding a picture
// means changing both places.
constexpr const char* kSparkleTextures[] = {"effect\\super1.bmp", "effect\\super2.bmp", "effect\\super3.bmp",
                                            "effect\\super4.bmp", "effect\\super5.bmp"};
constexpr float kSparkleRadius = 3.5f;
// Steps of 60 put the four sparkles of a layer at different points from the start, so they do not
// pulse together.
constexpr float kSparkleAlphas[4] = {70, 130, 190, 250};
constexpr float kLowSparkleRadius = 2.0f;
constexpr float kLowSparkleHeights[4] = {40, 80, 120, 160};
// Sub-sprite q keeps its height in this vector of the layer.
constexpr int kSparkleVec[4] = {2, 0, 3, 1};

} // namespace

void LaunchWarpColumn(CQvnEffect& effect, const char* texture, int)
{
    // The frame test stands before the follow on purpose: with the order used in LaunchWarpRings,
    // the effect would go on moving with its master.
    if (effect.m_frame != 0) return;
    routine::FollowMaster(effect);
    CEffectPrim& prim = routine::LaunchBandPrim(effect, prim_kind::kSwellingColumns, texture);
    prim.m_size = float(kWarpPreset);
    for (size_t k = 0; k < kWarpColumn.size(); ++k) {
        PrimLayer& layer = prim.m_layer[k];
        routine::SetBandLayer(layer, kWarpColumn[k]);
        // The full length is kept in a byte as the mark to swell to, so table lengths must be
        // whole numbers no larger than 255; 100, 70, 40 and 15 all fit.
        layer.m_bytes[1] = uint8_t(int(kWarpColumn[k].length));
    }
    routine::PlayRoutineWave(effect, kTeleportWave);
}

void LaunchWarpRings(CQvnEffect& effect, const char* texture)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = routine::LaunchBandPrim(effect, prim_kind::kWaveWalls, texture);
    prim.m_size = float(kWarpPreset);
    for (size_t k = 0; k < kWarpRings.size(); ++k) {
        PrimLayer& layer = prim.m_layer[k];
        routine::SetBandLayer(layer, kWarpRings[k]);
        // The mode field holds the frame at which this ring begins to fade again: 58 for the
        // first, 60 for the others.
        layer.m_mode = kWarpRingFadeFrames[k];
    }
    routine::PlayRoutineWave(effect, kTeleportWave);
}

void LaunchFootprint(CQvnEffect& effect, const char* texture, int variant)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = routine::LaunchBandPrim(effect, prim_kind::kFadingGroundSquare, texture);
    prim.m_renderFlags = 1;
    const bool large = variant == 1;
    prim.m_size = float(large ? kLargeFootprintPreset : kSmallFootprintPreset);
    PrimLayer& layer = routine::UseLayer(prim, 0);
    layer.m_alpha = kFootprintAlpha;
    layer.m_radius = large ? 6.0f : 5.0f;
    // The step's direction comes in the target point's x, in whole degrees.
    const float direction = effect.m_targetPos.x;
    // Reducing before the cast keeps the value within int16_t, and infinities and NaN become 0
    // because converting them to int is undefined. The sign survives: 725.5 gives 5 and -450 gives
    // -90.
    layer.m_angle = int16_t(std::isfinite(direction) ? int(std::fmod(direction, 360.0f)) : 0);
    layer.m_tilt = 0;
    layer.m_param[0] = kFootprintHeight;
}

namespace {

// One fountain: `count` layers of four sparkles at the given radius, their
// first heights `heights`.
CEffectPrim* SparkFountain(CQvnEffect& effect, int kind, int count, int style, float radius, const float (&heights)[4])
{
    routine::FollowMaster(effect);
    // Null tells the caller that there is no new primitive to adjust on this step.
    if (effect.m_frame != 0) return nullptr;
    CEffectPrim& prim = routine::LaunchRoutinePrim(effect, kind, effect.m_lifetime);
    routine::SetPrimTextures(prim, {kSparkleTextures[0], kSparkleTextures[1], kSparkleTextures[2],
                                    kSparkleTextures[3], kSparkleTextures[4]});
    routine::ClearLayers(prim);
    // A count above 4 is cut to the four layers used; zero or less still launches the primitive,
    // but with no layer switched on.
    for (int k = 0; k < std::min(count, 4); ++k) {
        PrimLayer& layer = prim.m_layer[k];
        layer.m_active = 1;
        layer.m_count = 0;
        layer.m_radius = radius;
        // The starting heights are these random values, from 0 down to -9. Sparkle 0 draws its
        // height before the loop and the others after it, so merging the draws would change the
        // random sequence.
        layer.m_vec[kSparkleVec[0]].y = -float(routine::RandBelow(10));
        for (int q = 0; q < 4; ++q) {
            // Each sparkle owns four consecutive floats, so sparkle 2 uses parameters 8 to 11. The
            // `heights` argument lands in the second of them.
            float* sub = &layer.m_param[4 * q];  // timer, alpha, texture slot, angle
            sub[0] = 10;
            sub[1] = heights[q];
            sub[2] = float(routine::RandBelow(5));
            sub[3] = float(routine::RandBelow(360));
        }
        for (int q = 1; q < 4; ++q) layer.m_vec[kSparkleVec[q]].y = -float(routine::RandBelow(10));
        layer.m_bytes[4] = uint8_t(style);
    }
    return &prim;
}

} // namespace

void LaunchSparkFountain(CQvnEffect& effect, int count, int style)
{
    SparkFountain(effect, prim_kind::kSparkleCluster, count, style, kSparkleRadius, kSparkleAlphas);
}

void LaunchSparkFountainLow(CQvnEffect& effect, int count, int style)
{
    // The size may be changed only on the launching step; on later frames the result is null and
    // the body is skipped.
    if (CEffectPrim* prim = SparkFountain(effect, prim_kind::kSecondSparkleCluster, count, style, kLowSparkleRadius,
                                          kLowSparkleHeights))
        prim->m_size = 0;
}
