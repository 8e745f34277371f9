/*
 * Launches crosses, a target mark, wings, ivy and orbs, each as one primitive whose layers get
 * their start values in the same call. The routines are meant to be called on every frame: each
 * call follows the master, and a single frame does the launch, frame 0 for all but the light orbs,
 * which wait for frame 30. Most go through a shared helper that returns null on the other frames,
 * which tells the caller to stop.
 */
#include "effects/classic/routines/cross_wing_vines.h"

#include <array>

#include "effects/classic/qvn_effect.h"
#include "effects/classic/routines/band_launch.h"
#include "effects/classic/routines/routine_frame.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kinds.h"

namespace {

constexpr const char* kRingBlack = "effect\\ring_black.tga";

// Follows the master on every call but launches only on frame 0. Callers must check for null
// before touching a layer. The preset goes into the primitive's m_size, so each routine picks its
// own value there.
CEffectPrim* LaunchOnFirstFrame(CQvnEffect& effect, int kind, const char* texture, float preset)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return nullptr;
    CEffectPrim& prim = routine::LaunchBandPrim(effect, kind, texture);
    prim.m_size = preset;
    return &prim;
}

// A vine's random length (base + 0.2 x 0..10), start angle, arc of 180..270
// degrees and turn of 3..6 degrees a step.
void DrawVine(PrimLayer& layer, float lengthBase)
{
    // The spread is the same for every vine and only the base differs: a base of 4 gives lengths
    // from 4 to 6, a base of 2 from 2 to 4.
    layer.m_scale = routine::RandStep(lengthBase, 0.2f, 11);
    layer.m_angle = int16_t(routine::RandBelow(360));
    layer.m_arcSpan = int16_t(180 + routine::RandBelow(91));
    layer.m_param[1] = float(3 + routine::RandBelow(4));
}

} // namespace

void LaunchGrandCross(CQvnEffect& effect, int alpha, int variant)
{
    // Any variant other than 0 counts as dark, which changes the texture and m_size but not the
    // arms.
    const bool dark = variant != 0;
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    routine::PlayRoutineWave(effect, "effect\\cru_grand cross.wav");
    CEffectPrim& prim = routine::LaunchBandPrim(effect, prim_kind::kSwirlColumns, dark ? kRingBlack : "effect\\ring_white.tga");
    prim.m_size = dark ? 12.0f : 1.0f;
    constexpr std::array<int16_t, 4> kYaws = {180, 90, 0, 270};
    // The arms' end offsets, read by the kind as signed bytes.
    constexpr std::array<std::array<int8_t, 2>, 4> kEnds = {{{23, 23}, {23, -23}, {-23, -23}, {-23, 23}}};
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = routine::UseLayer(prim, k);
        layer.m_arcSpan = 90;
        layer.m_scale = 120.0f;
        layer.m_alpha = int16_t(alpha);
        layer.m_radius = 19.9f;
        layer.m_tilt = 90;
        layer.m_angle = kYaws[size_t(k)];
        // The cast keeps the bits of a negative offset: -23 is stored as 233 and reads back as -23
        // when taken as a signed byte.
        layer.m_bytes[0] = uint8_t(kEnds[size_t(k)][0]);
        layer.m_bytes[1] = uint8_t(kEnds[size_t(k)][1]);
    }
}

void LaunchCrossFlash(CQvnEffect& effect, int variant)
{
    CEffectPrim* prim =
        LaunchOnFirstFrame(effect, prim_kind::kOpenBox, variant != 0 ? kRingBlack : "effect\\ring_yellow.tga", 1.0f);
    if (!prim) return;
    for (int k = 0; k < 2; ++k) {
        PrimLayer& layer = routine::UseLayer(*prim, k);
        layer.m_scale = 60.0f;
        layer.m_alpha = 0;
        layer.m_param[0] = 24.0f;
        layer.m_param[1] = 3.2f;
        layer.m_param[2] = 0;
        // The two layers differ only in this angle, 0 and 90, which makes the cross.
        layer.m_angle = int16_t(90 * k);
    }
}

void LaunchTargetMark(CQvnEffect& effect)
{
    CEffectPrim* prim = LaunchOnFirstFrame(effect, prim_kind::kMagicCircle, "effect\\magic_target.tga", 1.0f);
    if (prim) routine::UseLayer(*prim, 0).m_angle = 0;
}

void LaunchWings(CQvnEffect& effect, const char* texture)
{
    CEffectPrim* prim = LaunchOnFirstFrame(effect, prim_kind::kBladeFans, texture, 4.0f);
    if (!prim) return;
    // Both layers get identical values, so nothing set here tells one wing from the other.
    for (int k = 0; k < 2; ++k) {
        PrimLayer& layer = routine::UseLayer(*prim, k);
        layer.m_scale = 10.0f;
        layer.m_radius = 2.0f;
        layer.m_param[0] = -8.0f;
        layer.m_angle = 0;
        layer.m_arcSpan = 0;
        layer.m_alpha = 200;
        layer.m_tilt = 0;
    }
}

void LaunchIvyRing(CQvnEffect& effect, const char* texture, int angle, int variant)
{
    CEffectPrim* prim = LaunchOnFirstFrame(effect, prim_kind::kSpinBand, texture, variant == 1 ? 10.0f : 4.0f);
    if (!prim) return;
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = routine::UseLayer(*prim, k);
        DrawVine(layer, 4.0f);
        layer.m_radius = 14.0f;
        layer.m_param[0] = -14.0f;
        // Spreads the four vines 45 degrees apart from the caller's angle: 0 gives 0, 45, 90 and
        // 135.
        layer.m_tilt = int16_t(angle + 45 * k);
        layer.m_alpha = 100;
    }
}

void LaunchIvySpiral(CQvnEffect& effect, const char* texture, int angle)
{
    CEffectPrim* prim = LaunchOnFirstFrame(effect, prim_kind::kWideningBand, texture, 10.0f);
    if (!prim) return;
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = routine::UseLayer(*prim, k);
        // Starts each layer at a random count from -19 to 0, so the vines need not begin together,
        // though two may draw the same number.
        layer.m_count = -routine::RandBelow(20);
        DrawVine(layer, 2.0f);
        layer.m_radius = 5.0f;
        layer.m_param[0] = -10.0f;
        layer.m_tilt = int16_t(angle + 45 * k);
        layer.m_alpha = 0;
    }
}

void LaunchLightOrbs(CQvnEffect& effect, const char* texture)
{
    constexpr int kOrbFrame = 30;
    routine::FollowMaster(effect);
    // Following the master goes on until this frame, so the orbs launch from its place at frame
    // 30. An effect that ends sooner launches none.
    if (effect.m_frame != kOrbFrame) return;
    CEffectPrim& prim = routine::LaunchBandPrim(effect, prim_kind::kSparkBurst, texture);
    prim.m_size = 0;
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = routine::UseLayer(prim, k);
        layer.m_scale = 1.0f;
        layer.m_radius = routine::RandStep(2.5f, 0.1f, 6);
        // Three pairs of start angles: about the vertical, then the tilt.
        for (int pair = 0; pair < 3; ++pair) {
            // The pairs land at indices 0 and 2, 4 and 6, 8 and 10; the odd places between them
            // are not written here.
            layer.m_param[4 * pair] = float(routine::RandBelow(360));
            layer.m_param[4 * pair + 2] = float(routine::RandBelow(180));
        }
        layer.m_param[12] = layer.m_param[13] = layer.m_param[14] = 230;
        // A whole number from 1 to 3, drawn separately for each layer.
        layer.m_param[15] = float(1 + routine::RandBelow(3));
        layer.m_vec[0] = layer.m_vec[2] = layer.m_vec[3] = {};
    }
}
