/*
 * Builds rings of bands by launching one primitive at a time and writing up to four of its layers,
 * each layer being one band with its own arc, length, tilt, radius and start angle. Every launcher
 * calls FollowMaster before it tests the frame, so the effect keeps up with its master on later
 * steps while the ring is built only at the start. LaunchRing creates the primitive and stores the
 * colour preset; a fill helper or a local loop then sets the layers.
 */
#include "effects/classic/routines/ring_band_effects.h"

#include <algorithm>

#include "effects/classic/qvn_effect.h"
#include "effects/classic/routines/band_launch.h"
#include "effects/classic/routines/routine_frame.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kinds.h"

using routine::RandBelow;

namespace {


// This minimum lies below the short limit of 60, so an effect that has to be raised to it always
// takes the staggered start.
constexpr int kCastRingMinLifetime = 56;
constexpr int kShortCastRing = 60;
// The drawing moves a ring whose layer position holds this height by the
// layer's (x, z) turned with the camera.
constexpr float kCameraTurnedOffset = 1234.5f;
constexpr uint8_t kWavingPoint = 33;
constexpr float kSlowMode = 99;

// The triple ring's three layers: length, start angle, radius (and the
// steady ring's wider one), tilt.
struct TripleLayer {
    // Each steady radius is the plain one plus 9, so the bands keep their 0.2 spacing in both
    // rings.
    float length;
    int16_t yaw;
    float radius, steadyRadius;
    int16_t tilt;
};
constexpr TripleLayer kTripleLayers[3] = {
    {15, 0, 3.9f, 12.9f, 55}, {13, 90, 4.1f, 13.1f, 50}, {11, 180, 4.3f, 13.3f, 45}};

CEffectPrim& LaunchRing(CQvnEffect& effect, int kind, const char* texture, float preset)
{
    CEffectPrim& prim = routine::LaunchBandPrim(effect, kind, texture);
    prim.m_size = preset;
    return prim;
}

// Fills layers 0 to 2 and does not touch the fourth. Each arc leaves 45 degrees open, and the
// start angles move that gap round by 90 degrees from band to band. Only the steady ring writes
// m_mode; otherwise it stays as UseLayer leaves it.
void FillTripleRing(CEffectPrim& prim, int16_t alpha, bool steady)
{
    for (int k = 0; k < 3; ++k) {
        PrimLayer& layer = routine::UseLayer(prim, k);
        layer.m_arcSpan = 315;
        layer.m_alpha = alpha;
        layer.m_scale = kTripleLayers[k].length;
        layer.m_angle = kTripleLayers[k].yaw;
        layer.m_radius = steady ? kTripleLayers[k].steadyRadius : kTripleLayers[k].radius;
        layer.m_tilt = kTripleLayers[k].tilt;
        layer.m_vec[0].y = 0;
        if (steady) layer.m_mode = 1;
    }
}

float CastRingPreset(int variant)
{
    switch (variant) {
    case 1: return 8;
    case 3: return 10;
    case 5: return 4;
    case 6: return 12;
    case 15: return 7;
    default: return 5;
    }
}

float CastRingLength(int variant)
{
    // Variants 2 and 22 differ in length alone, since CastRingPreset gives both the default 5.
    return variant == 2 ? 25.0f : variant == 22 ? 15.0f : 20.0f;
}

// Lays four full circles at radii 1 to 4, their start angles a quarter turn apart, all beginning
// at alpha 0. The variant travels on in each layer's m_mode.
void FillSpreadRing(CEffectPrim& prim, int variant, float length, int16_t tilt)
{
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = routine::UseLayer(prim, k);
        layer.m_arcSpan = 360;
        layer.m_angle = int16_t(90 * k);
        layer.m_alpha = 0;
        layer.m_radius = float(k + 1);
        layer.m_mode = int16_t(variant);
        layer.m_vec[0].y = 0;
        layer.m_scale = length;
        layer.m_tilt = tilt;
    }
}

} // namespace

// The points run from the notch at the top, down the negative x side to the tip at index 10, and
// back up the other side. The header's extern declaration must be seen first: without it a const
// array at namespace scope has internal linkage and other files could not link to it.
const RingOffset kHeartRingOffsets[20] = {
    {0, 9.99f},       {-3.51f, 11.88f}, {-7.83f, 12.96f}, {-12.42f, 11.34f}, {-15.12f, 7.02f},
    {-15.39f, 1.62f}, {-13.77f, -3.24f}, {-10.8f, -7.02f}, {-6.75f, -10.26f}, {-2.7f, -12.69f},
    {0, -16.2f},      {2.97f, -12.69f}, {7.02f, -10.26f}, {11.07f, -7.02f},  {14.04f, -3.24f},
    {15.66f, 1.62f},  {15.39f, 7.02f},  {12.42f, 11.34f}, {8.1f, 12.96f},    {3.78f, 11.88f},
};

void LaunchSlowBandRing(CQvnEffect& effect, const char* texture)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = LaunchRing(effect, prim_kind::kDelayedColumns, texture, 5);
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = routine::UseLayer(prim, k);
        layer.m_count = 200;
        layer.m_arcSpan = 360;
        layer.m_scale = 120;
        layer.m_angle = int16_t(90 * k);
        layer.m_alpha = 40;
        layer.m_radius = 6 + 0.5f * float(k);
        layer.m_tilt = int16_t(83 - k);
        layer.m_mode = 1;
        layer.m_vec[0].y = 0;
    }
}

void LaunchTripleRing(CQvnEffect& effect, const char* texture, int variant)
{
    routine::FollowMaster(effect);
    // Comes before the frame test, so that an effect set back to frame 0 here launches its ring
    // again in the same call.
    routine::RestartEndless(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = LaunchRing(effect, prim_kind::kGrowingDomes, texture, variant == 1 ? 7 : 4);
    FillTripleRing(prim, 120, false);
}

void LaunchTripleRingSteady(CQvnEffect& effect, const char* texture)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = LaunchRing(effect, prim_kind::kGrowingDomes, texture, 0);
    FillTripleRing(prim, 50, true);
}

void LaunchQuadRingBands(CQvnEffect& effect, const char* texture)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = LaunchRing(effect, prim_kind::kBreathingDomes, texture, 0);
    constexpr int16_t kYaws[4] = {180, 270, 0, 90};
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = routine::UseLayer(prim, k);
        layer.m_arcSpan = 360;
        layer.m_alpha = 0;
        layer.m_tilt = 90;
        // Each band is 1 shorter and 0.1 narrower than the one before, from 40 and 8.0 down to 37
        // and 7.7, so the four surfaces do not coincide.
        layer.m_scale = float(40 - k);
        layer.m_angle = kYaws[k];
        layer.m_radius = 8.0f - 0.1f * float(k);
        layer.m_vec[0].y = 0;
    }
}

void LaunchCastRingBands(CQvnEffect& effect, int alphaBase, const char* texture, int variant)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    // Must precede the staggered test below, which reads the raised value: a lifetime of 40
    // becomes 56 and staggers, while 61 stays as it is and does not.
    effect.m_lifetime = std::max(effect.m_lifetime, kCastRingMinLifetime);
    CEffectPrim& prim = LaunchRing(effect, prim_kind::kBurstColumns, texture, CastRingPreset(variant));
    constexpr int16_t kYaws[4] = {180, 270, 0, 90};
    const bool staggered = effect.m_lifetime <= kShortCastRing;
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = routine::UseLayer(prim, k);
        layer.m_arcSpan = 360;
        layer.m_radius = 4.1f;
        layer.m_tilt = 80;
        layer.m_mode = int16_t(variant);
        layer.m_vec[0].y = 0;
        layer.m_angle = kYaws[k];
        layer.m_scale = CastRingLength(variant) - float(k);
        // Staggered bands start at alpha 0 with counts 0, -5, -10 and -15, and alphaBase then
        // plays no part. Otherwise all four start together, the first one strongest: a base of 45
        // gives 180, 135, 90 and 45.
        layer.m_alpha = staggered ? 0 : int16_t(alphaBase + 45 * (3 - k));
        layer.m_count = staggered ? -5 * k : 0;
    }
}

void LaunchSpellCastRing(CQvnEffect& effect, const char* texture)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    // The frame test above keeps the sound to one play. The two calls below repeat FollowMaster
    // and the test, which still passes on frame 0. They differ only in alpha base, so in a short,
    // staggered effect both rings get the same layer values.
    routine::PlayRoutineWave(effect, "effect\\EF_BeginSpell.wav");
    LaunchCastRingBands(effect, 45, texture, 3);
    LaunchCastRingBands(effect, 25, texture, 3);
}

void LaunchOffsetRing(CQvnEffect& effect, const char* texture, float x, float z)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = LaunchRing(effect, prim_kind::kOffsetWaveWalls, texture, 10);
    struct OffsetLayer {
        float length, radius;
        int16_t tilt;
    };
    constexpr OffsetLayer kLayers[2] = {{12, 2.3f, 86}, {25, 2.0f, 90}};
    for (int k = 0; k < 2; ++k) {
        PrimLayer& layer = routine::UseLayer(prim, k);
        layer.m_arcSpan = 360;
        layer.m_scale = kLayers[k].length;
        layer.m_angle = int16_t(RandBelow(360));
        layer.m_alpha = 0;
        layer.m_radius = kLayers[k].radius;
        layer.m_tilt = kLayers[k].tilt;
        // The step 25 before the effect's end, taken from the lifetime at launch: 100 gives 75.
        layer.m_mode = int16_t(effect.m_lifetime - 25);
        // The y value is a mark, not a height. A float holds 1234.5 without rounding, so it can be
        // compared exactly; changing it would lose the camera turn of x and z.
        layer.m_vec[0] = C3dVector{x, kCameraTurnedOffset, z};
        for (uint8_t& flag : layer.m_bytes) flag = kWavingPoint;
    }
}

void LaunchSpreadRing(CQvnEffect& effect, const char* texture, int variant)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = LaunchRing(effect, prim_kind::kSinkingDomes, texture, variant == 3 ? 17 : 0);
    // Variant 2 is the one with its own shape, shorter and at a lower tilt; variant 3 differs from
    // the rest by its preset.
    if (variant == 2)
        FillSpreadRing(prim, variant, 15, 70);
    else
        FillSpreadRing(prim, variant, 25, 80);
}

void LaunchSlowSpreadRing(CQvnEffect& effect, const char* texture, int variant)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = LaunchRing(effect, prim_kind::kSinkingDomes, texture, 0);
    // This mark sits on the primitive, because the layers carry only the variant and are filled
    // just as LaunchSpreadRing fills them for variants other than 2.
    prim.m_speedAccel = kSlowMode;
    FillSpreadRing(prim, variant, 25, 80);
}

void LaunchPulseRing(CQvnEffect& effect, const char* texture, int preset)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = LaunchRing(effect, prim_kind::kFastBurstColumns, texture, float(preset));
    PrimLayer& layer = routine::UseLayer(prim, 0);
    layer.m_arcSpan = 360;
    layer.m_scale = 15;
    // Random start angle and alpha (0 to 99) keep several such rings launched together from
    // looking alike.
    layer.m_angle = int16_t(RandBelow(360));
    layer.m_alpha = int16_t(RandBelow(100));
    layer.m_radius = 2.6f;
    layer.m_tilt = 80;
}

void LaunchNestedPulseRings(CQvnEffect& effect, const char* texture, int preset)
{
    routine::FollowMaster(effect);
    // Four frames launch one primitive each, which makes sixteen rings in all.
    if (effect.m_frame < 0 || effect.m_frame > 3) return;
    CEffectPrim& prim = LaunchRing(effect, prim_kind::kBasedBurstColumns, texture, float(preset));
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = routine::UseLayer(prim, k);
        layer.m_arcSpan = 360;
        layer.m_angle = int16_t(RandBelow(360));
        layer.m_alpha = int16_t(RandBelow(100));
        layer.m_tilt = 80;
        layer.m_scale = float(15 + k);
        // The frame moves each set out by 2 and the layer by 0.5, so the bases run evenly from 0.5
        // (frame 0, k = 0) to 8 (frame 3, k = 3). The base is kept in m_vec[1].x, because the
        // starting radius is shifted away from it.
        const float base = 2.0f * float(effect.m_frame) + 0.5f * float(k + 1);
        layer.m_vec[1].x = base;
        const float spread = 0.1f * float(RandBelow(21));
        // Even layers start inside their base and odd ones outside, by 0 to 2.0. On frame 2 with a
        // spread of 1.3, k = 0 goes from 4.5 to 3.2 and k = 1 from 5 to 6.3.
        layer.m_radius = k % 2 == 0 ? base - spread : base + spread;
    }
}

void LaunchWobbleBand(CQvnEffect& effect, const char* texture, int preset)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = LaunchRing(effect, prim_kind::kWobblingDomes, texture, float(preset));
    PrimLayer& layer = routine::UseLayer(prim, 0);
    layer.m_arcSpan = 315;
    // RandBelow(10) yields 0 to 9, so the length falls in 25 to 34 and the alpha below in 41 to
    // 50.
    layer.m_scale = float(25 + RandBelow(10));
    layer.m_angle = int16_t(RandBelow(360));
    layer.m_alpha = int16_t(50 - RandBelow(10));
    layer.m_tilt = 90;
    layer.m_mode = int16_t(RandBelow(360));
    layer.m_vec[0].y = 0;
}
