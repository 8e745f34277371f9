/*
 * Launches ring, ripple, shield and arch primitives on or around an actor or target, and fills
 * their layers from small tables or formulas. LaunchRing and LaunchShield create the primitive and
 * set its colour preset; the public routines decide on which frame that happens, whether the
 * effect follows its master, and which wave plays. FillRipples works on a primitive that already
 * exists and leaves its size alone, so the creator must set the preset.
 */
#include "effects/classic/routines/ground_rings.h"

#include <array>

#include "effects/classic/qvn_effect.h"
#include "effects/classic/routines/band_launch.h"
#include "effects/classic/routines/routine_frame.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kinds.h"

namespace {

using routine::BandLayer;

constexpr const char* kRingBlue = "effect\\ring_blue.tga";
constexpr float kBluePreset = 4, kWhitePreset = 5, kGreenPreset = 16, kPaleBluePreset = 11;

// Length, radius and tilt of the portal's rings: two upright walls and two
// flat rings on the ground.
struct PortalRing {
    float length, radius;
    int16_t tilt;
};
constexpr std::array<PortalRing, 4> kPortalRings = {{{30, 3.7f, 90}, {30, 3.4f, 90}, {4, 3.6f, 10}, {4, 3.7f, 5}}};
// The portal's bands flash once and fade from this age on.
constexpr int16_t kPortalFadeAge = 1400;
constexpr uint8_t kFlashingBand = 2;
constexpr float kPortalWaveHeight = -150;

constexpr int kReadyPortalPeriod = 14;
constexpr int kRipplePeriod = 100;
// The ripple marker length raises the band's foot off the ground.
constexpr float kRippleMarker = 6.001f;
// Passed to FillRipples as the variant, which ends up in the mode of layer 3.
constexpr int16_t kStoppingRipples = 1;

// The target bands: length, start angle, tilt, radius.
constexpr std::array<BandLayer, 3> kTargetBands = {{
    {0, 315, 13, 0, 2.4f, 55},
    {0, 315, 11, 90, 2.6f, 50},
    {0, 315, 9, 180, 2.8f, 45},
}};
constexpr float kWideBands = 1.0f;

CEffectPrim& LaunchRing(CQvnEffect& effect, int kind, const char* texture, float preset)
{
    CEffectPrim& prim = routine::LaunchBandPrim(effect, kind, texture);
    prim.m_size = preset;
    return prim;
}

void LaunchShield(CQvnEffect& effect, const char* texture, const char* second, float length, uint8_t style)
{
    CEffectPrim& prim = routine::LaunchBandPrim(effect, prim_kind::kTileSphere, texture);
    // A null texture becomes an empty string before it enters the list. `second` goes in as it is,
    // and both callers pass a literal.
    routine::SetPrimTextures(prim, {texture ? texture : "", second});
    prim.m_size = kPaleBluePreset;
    PrimLayer& layer = routine::UseLayer(prim, 0);
    layer.m_alpha = 0;
    layer.m_scale = length;
    layer.m_radius = 1.0f;
    layer.m_bytes[0] = style;
}

} // namespace

void FillRipples(CEffectPrim& prim, int16_t ripplePitch, int16_t variant)
{
    for (int k = 0; k < 3; ++k) {
        PrimLayer& layer = routine::UseLayer(prim, k);
        // The negative ages hold back the later ripples. For k = 2 the layer gets age -20, angle
        // 50 and tilt 4, so the three differ in start, angle and tilt.
        layer.m_count = -10 * k;
        layer.m_arcSpan = 360;
        layer.m_scale = kRippleMarker;
        layer.m_angle = int16_t(25 * k);
        layer.m_alpha = 0;
        layer.m_radius = 0;
        layer.m_tilt = int16_t(2 + k);
        layer.m_mode = ripplePitch;
        for (uint8_t& b : layer.m_bytes) b = 1;
    }
    // This layer is storage, not a fourth ripple. It is filled by hand and kept inactive;
    // switching it on or reusing it would disturb the variant kept in its mode.
    PrimLayer& counter = prim.m_layer[3];
    counter.m_active = 0;
    counter.m_count = 0;
    counter.m_mode = variant;
}

void LaunchPortalRings(CQvnEffect& effect)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = LaunchRing(effect, prim_kind::kWaveWalls, kRingBlue, kBluePreset);
    for (size_t k = 0; k < kPortalRings.size(); ++k) {
        PrimLayer& layer = routine::UseLayer(prim, int(k));
        layer.m_arcSpan = 360;
        layer.m_alpha = 0;
        // Each ring draws its own start angle, so the nearly equal radii (3.4 to 3.7) do not show
        // the texture lined up.
        layer.m_angle = int16_t(routine::RandBelow(360));
        layer.m_mode = kPortalFadeAge;
        layer.m_scale = kPortalRings[k].length;
        layer.m_radius = kPortalRings[k].radius;
        layer.m_tilt = kPortalRings[k].tilt;
        for (uint8_t& b : layer.m_bytes) b = kFlashingBand;
    }
    routine::PlayRoutineWave(effect, "effect\\EF_Portal.wav", kPortalWaveHeight);
}

void LaunchReadyPortal(CQvnEffect& effect)
{
    // The period test comes first, so follow and wave both happen on every 14th frame only. On
    // frames 14, 28 and so on the routine stops after the wave; the ripples already launched are
    // not doubled.
    if (!routine::EveryNthFrame(effect, kReadyPortalPeriod)) return;
    routine::FollowMaster(effect);
    routine::PlayRoutineWave(effect, "effect\\EF_ReadyPortal.wav");
    if (effect.m_frame != 0) return;
    FillRipples(LaunchRing(effect, prim_kind::kRepeatingRings, kRingBlue, kWhitePreset), 0, kStoppingRipples);
}

void LaunchRippleRing(CQvnEffect& effect)
{
    // With no test for frame 0 after this one, each period launches a fresh primitive, unlike the
    // waiting portal, which launches once.
    if (!routine::EveryNthFrame(effect, kRipplePeriod)) return;
    FillRipples(LaunchRing(effect, prim_kind::kRepeatingRings, "effect\\ring_white.tga", kGreenPreset), 0,
                kStoppingRipples);
}

void LaunchGuardShield(CQvnEffect& effect, const char* texture, int variant)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    // The variant travels as the style byte of the shield's single layer; the bless shield uses a
    // fixed style of 1.
    LaunchShield(effect, texture, "effect\\guardK2.tga", 7.8f, uint8_t(variant));
    routine::PlayRoutineWave(effect, "effect\\kyrie_guard.wav");
}

void LaunchBlessShield(CQvnEffect& effect, const char* texture)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    LaunchShield(effect, texture, "effect\\a01.bmp", 10, 1);
    routine::PlayRoutineWave(effect, "effect\\black_maximize_power_sword_bic.wav");
}

void LaunchTargetRing(CQvnEffect& effect, const char* texture)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = LaunchRing(effect, prim_kind::kShrinkingDomes, texture, kBluePreset);
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = routine::UseLayer(prim, k);
        layer.m_alpha = 0;
        layer.m_arcSpan = 315;
        layer.m_scale = 15;
        layer.m_angle = int16_t(routine::RandBelow(360));
        layer.m_tilt = 50;
        // The four arches are nested half a unit apart: 20, 19.5, 19 and 18.5.
        layer.m_radius = 20.0f - 0.5f * float(k);
    }
}

void LaunchTargetBands(CQvnEffect& effect, const char* texture)
{
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = LaunchRing(effect, prim_kind::kAnchoredDomes, texture, kBluePreset);
    // The place is copied once, at launch, and the master is never followed. The second vector is
    // passed on as look settings rather than as an offset.
    prim.m_offset = effect.m_targetPos;
    prim.m_ownerOffset = effect.m_targetDir;
    // The test is for exactly 0. Widened bands get radii 3.4, 3.6 and 3.8 in place of 2.4, 2.6 and
    // 2.8.
    const float wider = effect.m_targetDir.y == 0 ? kWideBands : 0;
    for (size_t k = 0; k < kTargetBands.size(); ++k) {
        // A copy, because the table is constant and the radius has to change before the layer is
        // set.
        BandLayer band = kTargetBands[k];
        band.radius += wider;
        routine::SetBandLayer(prim.m_layer[k], band);
    }
}
