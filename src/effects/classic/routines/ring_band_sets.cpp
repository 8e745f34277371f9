/*
 * Launches sets of beams and rings as primitives whose layers each hold one beam or band. The
 * stacked rings go through StartRings, which follows the master, tests the frame and raises the
 * lifetime, and then through FillStackedRings; the beam clusters share FillBeams, steered by a
 * BeamLook. Most of the ring launchers follow the master on every step, but the beam clusters and
 * bubble arcs test the frame first and so move to the master only on frame 0. The ripples repeat
 * during the effect's life instead of launching once.
 */
#include "effects/classic/routines/ring_band_sets.h"

#include <algorithm>
#include <array>

#include "effects/classic/qvn_effect.h"
#include "effects/classic/routines/band_launch.h"
#include "effects/classic/routines/ground_rings.h"
#include "effects/classic/routines/ring_band_effects.h"
#include "effects/classic/routines/routine_frame.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kinds.h"

using routine::RandBelow;

namespace {

// Slots of a layer's m_vec as used here: its place, a start value and an end value.
constexpr int kPos = 0, kStart = 1, kEnd = 3;
constexpr const char* kBeginSpell = "effect\\EF_BeginSpell.wav";
constexpr float kSpellWaveHeight = -100;
constexpr const char* kBubbles = "effect\\W_bubble";
constexpr int kBubbleFrames = 27;
constexpr std::array<int16_t, 4> kQuarterYaws = {180, 270, 0, 90};

// --- Beam clusters ---

struct BeamLook {
    int16_t alpha;
    float lengths[4];
    int firstAge, ages;       // start ages first..first+ages-1
    float spread, spreadStep;  // the distance g = spread + step x (0..spreads-1)
    int spreads;
};
BeamLook BeamClusterLook(int variant)
{
    // Variant 11 puts beams 6 to 9 from the centre in steps of 0.1, with start ages 60 to 99.
    // Variant 12 scatters them 0 to 16 out, with ages 50 to 99. Any other variant places them all
    // exactly 5 out.
    if (variant == 11) return {50, {60, 80, 100, 120}, 60, 40, 6.0f, 0.1f, 31};
    if (variant == 12) return {130, {30, 60, 90, 120}, 50, 50, 0, 1, 17};
    return {150, {120, 120, 120, 120}, 60, 40, 5.0f, 0, 1};
}

void FillBeams(CEffectPrim& prim, const BeamLook& look, const C3dVector& shift)
{
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = routine::UseLayer(prim, k);
        layer.m_arcSpan = 360;
        layer.m_angle = int16_t(90 * k);
        layer.m_mode = 0;
        layer.m_tilt = 90;
        layer.m_alpha = look.alpha;
        layer.m_scale = look.lengths[k];
        // Eleven possible radii, from 0.15 to 0.30.
        layer.m_radius = routine::RandStep(0.15f, 0.015f, 11);
        layer.m_count = look.firstAge + RandBelow(look.ages);
        const float g = routine::RandStep(look.spread, look.spreadStep, look.spreads);
        const int a = RandBelow(360);
        // Distance and angle are drawn separately, so where the distances start at 0 the beams
        // crowd towards the centre rather than cover the disc evenly.
        layer.m_vec[kPos] = {g * CosDeg(a), 0, g * SinDeg(a)};
        layer.m_vec[kEnd] = shift;
    }
}

// --- Stacked rings ---

// Four rings stacked from the bottom: the given lengths less one a ring,
// alphas base + 135, + 90, + 45, + 0.
void FillStackedRings(CEffectPrim& prim, int alpha, float length, float radius, int variant)
{
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = routine::UseLayer(prim, k);
        layer.m_arcSpan = 360;
        // A length of 30 gives 30, 29, 28 and 27, and an alpha of 20 gives 155, 110, 65 and 20.
        layer.m_scale = length - float(k);
        layer.m_angle = kQuarterYaws[size_t(k)];
        layer.m_alpha = int16_t(alpha + 45 * (3 - k));
        layer.m_radius = radius;
        layer.m_tilt = 80;
        layer.m_mode = int16_t(variant);
        layer.m_vec[kPos].y = 0;
    }
}

// Returns null on every frame but 0, so a caller must test the result unless it has already
// checked the frame itself. The master is followed even when null comes back.
CEffectPrim* StartRings(CQvnEffect& effect, int minLifetime, int kind, const char* texture, float preset)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return nullptr;
    // Raised before the launch, so the primitive is created from an effect that already has its
    // final lifetime.
    effect.m_lifetime = std::max(effect.m_lifetime, minLifetime);
    CEffectPrim& prim = routine::LaunchBandPrim(effect, kind, texture);
    prim.m_size = preset;
    return &prim;
}

void BubbleRings(CQvnEffect& effect, int kind, int alpha, int variant, float radius)
{
    CEffectPrim* prim = StartRings(effect, 100, kind, "", variant == 1 ? 4.0f : 0.0f);
    if (!prim) return;
    routine::SetNumberedTextures(*prim, kBubbles, ".tga", 1, kBubbleFrames);
    FillStackedRings(*prim, alpha, 30, radius, variant);
}

} // namespace

void LaunchBeamCluster(CQvnEffect& effect, const char* texture, int variant)
{
    if (effect.m_frame != 0) return;
    routine::FollowMaster(effect);
    CEffectPrim& prim = routine::LaunchBandPrim(effect, prim_kind::kLightPillars, texture);
    constexpr float kRedPresets[3] = {4, 40, 41};
    // The preset is drawn once for the primitive, so the four beams of a variant 12 cluster share
    // one colour.
    prim.m_size = variant == 3 ? 6.0f : variant == 11 ? 5.0f : variant == 12 ? kRedPresets[RandBelow(3)] : 0.0f;
    FillBeams(prim, BeamClusterLook(variant), {});
}

void LaunchBeamClusterAimed(CQvnEffect& effect, const char* texture, int)
{
    if (effect.m_frame != 0) return;
    routine::FollowMaster(effect);
    CEffectPrim& prim = routine::LaunchBandPrim(effect, prim_kind::kLightPillars, texture);
    prim.m_size = float(4 + RandBelow(5));
    // Borrows the look of variant 3 for its alpha of 150 and lengths of 120, then replaces the age
    // and distance ranges: ages 0 to 99, distances 0 to 40.
    BeamLook look = BeamClusterLook(3);
    look.firstAge = 0, look.ages = 100;
    look.spread = 0, look.spreadStep = 1, look.spreads = 41;
    // FollowMaster has already run, so the shift is measured from where the effect now stands. It
    // is taken once, on frame 0; a target position that changes later does not alter it.
    FillBeams(prim, look, effect.m_targetPos - effect.m_pos);
}

void LaunchPulseRings(CQvnEffect& effect, int alpha, const char* texture, int variant)
{
    CEffectPrim* prim = StartRings(effect, 56, prim_kind::kBreathingCrown, texture, 4);
    if (!prim) return;
    FillStackedRings(*prim, alpha, 20, 4.1f, variant);
    // A short effect starts its rings one after another, from nothing.
    if (effect.m_lifetime > 60) return;
    // Overwrites what FillStackedRings has just set, so it has to come after it. The counts become
    // 0, -5, -10 and -15, five steps between rings.
    for (int k = 0; k < 4; ++k) {
        prim->m_layer[k].m_alpha = 0;
        prim->m_layer[k].m_count = -5 * k;
    }
}

void LaunchBubbleRings(CQvnEffect& effect, int alpha, int variant)
{
    BubbleRings(effect, prim_kind::kBreathingWall, alpha, variant, 4.1f);
}

void LaunchBubbleRingsNarrow(CQvnEffect& effect, int alpha, int variant)
{
    BubbleRings(effect, prim_kind::kRaisedWall, alpha, variant, 3.5f);
}

void LaunchTurningBands(CQvnEffect& effect, int variant)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    routine::PlayRoutineWave(effect, kBeginSpell, kSpellWaveHeight);
    // No null test is needed, because the frame was checked above and StartRings tests the same
    // frame. The sound comes after FollowMaster and that check, so it is played once.
    CEffectPrim* prim = StartRings(effect, 120, prim_kind::kTurningWall, "", 0);
    if (variant == 10) routine::SetNumberedTextures(*prim, "effect\\YBfire_", ".bmp", 1, 4);
    else routine::SetNumberedTextures(*prim, kBubbles, ".tga", 1, kBubbleFrames);
    // Only the tilt and the start angle tell the four bands apart; length and radius are shared,
    // so the falling tilts fan them out from one circle.
    constexpr int16_t kTilts[4] = {75, 63, 52, 40};
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = routine::UseLayer(*prim, k);
        layer.m_arcSpan = 360;
        layer.m_scale = 23;
        layer.m_angle = kQuarterYaws[size_t(k)];
        layer.m_alpha = 0;
        layer.m_radius = 4.3f;
        layer.m_tilt = kTilts[k];
        layer.m_mode = int16_t(variant);
        layer.m_vec[kPos].y = 0;
    }
}

void LaunchBubbleArcs(CQvnEffect& effect, int variant)
{
    if (effect.m_frame != 0) return;
    routine::FollowMaster(effect);
    CEffectPrim& prim = routine::LaunchBandPrim(effect, prim_kind::kDriftingRings, "");
    routine::SetNumberedTextures(prim, kBubbles, ".tga", 2, 26, 2);
    // Holds 0 beforehand, so the sum below has a defined value even if the call writes nothing.
    int16_t toTarget = 0;
    VectorToAngle(effect.m_targetPos.x - effect.m_pos.x, effect.m_targetPos.z - effect.m_pos.z, &toTarget);
    // The opposite direction plus 15 degrees, wrapped into a full turn: 30 gives 225, and 300
    // gives 495, which wraps to 135.
    const auto away = int16_t((toTarget + 195) % 360);
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = routine::UseLayer(prim, k);
        // Counts of 0, -8, -16 and -24 hold each arc back eight steps behind the one before, while
        // radius and tilt shrink from 3.0 and 70 to 2.7 and 55.
        layer.m_count = -8 * k;
        layer.m_scale = 30;
        layer.m_angle = away;
        layer.m_arcSpan = 315;
        layer.m_alpha = 0;
        layer.m_radius = 3.0f - 0.1f * float(k);
        layer.m_tilt = int16_t(70 - 5 * k);
        layer.m_vec[kPos].y = 0;
        layer.m_vec[kStart].x = layer.m_vec[kStart].z = 0;
        layer.m_vec[kEnd].x = variant == 1 ? 7.0f : 0.0f;
    }
}

void LaunchRipples(CQvnEffect& effect, int variant)
{
    // Launches again on every hundredth frame. It makes no FollowMaster call of its own, so the
    // ripples start wherever the effect stands.
    if (!routine::EveryNthFrame(effect, 100)) return;
    CEffectPrim& prim = routine::LaunchBandPrim(effect, prim_kind::kRepeatingRings, "effect\\ring_white.tga");
    prim.m_size = variant == 1 ? 8.0f : variant == 2 ? 6.0f : 4.0f;
    FillRipples(prim, 100, 4);
}

void LaunchWideRings(CQvnEffect& effect, const char* texture)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = routine::LaunchBandPrim(effect, prim_kind::kWaveWalls, texture);
    prim.m_size = 16;
    for (int k = 0; k < 3; ++k) {
        PrimLayer& layer = routine::UseLayer(prim, k);
        layer.m_arcSpan = 360;
        // Longer bands get smaller radii: 74 at 1.3, 77 at 1.0 and 80 at 0.7, so the inner ones
        // stand out beyond the outer.
        layer.m_scale = 74 + 3 * float(k);
        layer.m_angle = int16_t(RandBelow(360));
        layer.m_alpha = 0;
        layer.m_radius = 1.3f - 0.3f * float(k);
        layer.m_tilt = 90;
        layer.m_mode = 3080;
    }
}

void LaunchSpinRingPair(CQvnEffect& effect, const char* texture)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = routine::LaunchBandPrim(effect, prim_kind::kSpinningSquares, texture);
    prim.m_size = 18;
    for (int k = 0; k < 2; ++k) {
        PrimLayer& layer = routine::UseLayer(prim, k);
        layer.m_arcSpan = 360;
        layer.m_radius = 24;
        // The two layers differ in this value alone, 0 and 180, a half turn apart.
        layer.m_tilt = int16_t(180 * k);
        layer.m_alpha = 200;
        layer.m_param[0] = -1.0f;
    }
}

void ProcessSpellRingPair(CQvnEffect& effect)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    routine::PlayRoutineWave(effect, kBeginSpell, kSpellWaveHeight);
    // Variant 15 selects preset 7 and the default length of 20. Both calls pass their own frame
    // test because the frame is still 0, and the second finds the lifetime already raised. In an
    // effect of more than 60 steps the alphas start at 180 and 160.
    LaunchCastRingBands(effect, 45, "effect\\ring_white.tga", 15);
    LaunchCastRingBands(effect, 25, "effect\\ring_white.tga", 15);
}
