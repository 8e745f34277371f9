/*
 * Turns a step of an effect into a primitive with filled layers, for glows, circles, flashes,
 * discs and shock rings. The routines expect to be called on every step of the effect: its frame
 * counter decides whether a call launches something, and on other frames most calls just keep the
 * effect with its master. A launch gets a primitive from LaunchBandPrim, puts a preset number in
 * its size, then opens layers through UseLayer and fills their fields. Variants pick their numbers
 * from the small helpers and the table at the top.
 */
#include "effects/classic/routines/glow_rings.h"

#include "effects/classic/qvn_effect.h"
#include "effects/classic/routines/band_launch.h"
#include "effects/classic/routines/routine_frame.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kinds.h"
#include "effects/prim/prim_scene.h"

using routine::RandBelow;

namespace {


constexpr const char* kGreenGlow = "effect\\magic_green.tga";
constexpr const char* kBlueGlow = "effect\\magic_blue.tga";

// Four glow ring layers 90 degrees apart from the start angle; `slow` is
// the style byte of the slower growth.
void LaunchGlowRing(CQvnEffect& effect, const char* texture, float preset, float length, int startAngle,
                    bool slow)
{
    // Each call makes a primitive of its own. Start angle 0 gives layers at 0, 90, 180 and 270,
    // and start angle 45 gives 45, 135, 225 and 315, so the two calls interleave.
    CEffectPrim& prim = routine::LaunchBandPrim(effect, prim_kind::kFins, texture);
    prim.m_size = preset;
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = routine::UseLayer(prim, k);
        layer.m_scale = length;
        layer.m_angle = int16_t(startAngle + 90 * k);
        layer.m_alpha = 0;
        layer.m_radius = 2;
        layer.m_param[0] = 1;
        layer.m_bytes[0] = slow ? 1 : 0;
    }
}

// Layers 0 and 1 of a crossed glow: the same disc turned half a turn.
void FillCrossedGlow(CEffectPrim& prim, float radius, int16_t alpha)
{
    // The layers differ in tilt alone, 0 and 180. The primitive's size is left to the caller,
    // since the two crossed glows use different presets.
    for (int k = 0; k < 2; ++k) {
        PrimLayer& layer = routine::UseLayer(prim, k);
        layer.m_radius = radius;
        layer.m_alpha = alpha;
        layer.m_param[0] = -1;
        layer.m_tilt = int16_t(180 * k);
    }
}

float MagicCirclePreset(int variant)
{
    // Variant 14 shares variant 4's preset, just as it shares its radius rule and alpha in
    // LaunchTurningMagicCircle.
    if (variant == 4 || variant == 14) return 111;
    return variant == 5 ? 112 : 110;
}

float CrossedGlowPreset(int variant)
{
    // Variant 0 and unlisted variants fall to 4, the preset LaunchCrossedGlow also uses.
    switch (variant) {
    case 1: return 15;
    case 2: return 17;
    case 3: return 18;
    default: return 4;
    }
}

// The flash presets by variant; variant 0 (and any unlisted) keeps the
// primitive's own 1.
float FlashPreset(int variant)
{
    switch (variant) {
    case 1: return 101;
    case 2: return 102;
    case 3: return 111;
    case 4: return 113;
    case 10: return 114;
    default: return 1;
    }
}

// The pulse disc by variant: length, alpha, fade age, size values.
struct PulseDiscRow {
    float length;
    int16_t alpha;
    int16_t fadeAge;
    float size;
};
// The variant is the row index, so a new row also needs the upper bound in LaunchPulseDisc raised.
constexpr PulseDiscRow kPulseDiscs[3] = {{50, 30, 864, 5.0f}, {16, 120, 1880, 2.5f}, {32, 30, 29999, 2.5f}};

} // namespace

void LaunchGreenBurstRing(CQvnEffect& effect, int startAngle)
{
    // Following comes before the frame test so that the effect stays with its master on the steps
    // that launch nothing.
    routine::FollowMaster(effect);
    // Two calls share one effect on each step; tying the clip to start angle 0 keeps it from
    // advancing twice.
    if (startAngle == 0) effect.ProcessStrAnimation(0, 0, 0);
    if (effect.m_frame != 5) return;
    LaunchGlowRing(effect, kGreenGlow, 9, 2.0f, startAngle, false);
}

void LaunchBlueBurstRing(CQvnEffect& effect, int startAngle)
{
    routine::FollowMaster(effect);
    // No frame test here: a caller that runs this on every step gets four more rings each time, so
    // the timing is the caller's to choose.
    LaunchGlowRing(effect, kBlueGlow, 4, 1.5f, startAngle, false);
}

void LaunchBlueBurstRingSlow(CQvnEffect& effect, int startAngle)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    // The length starts at 0 here, where the faster ring starts at 1.5, and the style byte is set.
    LaunchGlowRing(effect, kBlueGlow, 4, 0, startAngle, true);
}

void LaunchViewFacingDisc(CQvnEffect& effect, const char* texture)
{
    if (effect.m_frame != 0) return;
    routine::FollowMaster(effect);
    CEffectPrim& prim = routine::LaunchBandPrim(effect, prim_kind::kRainbow, texture);
    PrimLayer& layer = routine::UseLayer(prim, 0);
    // The longitude loses its fraction and is turned round: 30.7 gives 360 - 30 = 330, and 0 gives
    // 360. It is read once, at launch, and the same value goes into both mode and tilt.
    const int16_t facing = int16_t(360 - int(shell::Need<IPrimScene>().CameraLongitude()));
    layer.m_mode = facing;
    layer.m_tilt = facing;
    layer.m_radius = 50;
    layer.m_arcSpan = 180;
    layer.m_angle = 0;
    layer.m_alpha = 0;
}

void LaunchTurningMagicCircle(CQvnEffect& effect, const char* texture, int variant)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = routine::LaunchBandPrim(effect, prim_kind::kTurningGroundSquare, texture);
    prim.m_size = MagicCirclePreset(variant);
    PrimLayer& layer = routine::UseLayer(prim, 0);
    // Variants 4 and 14 let the effect carry its own radius in its first parameter; zero or a
    // negative value means none was given and falls back to 40.
    const float given = effect.m_param[0];
    switch (variant) {
    case 2:
    case 3: layer.m_radius = 40; break;
    case 4:
    case 14: layer.m_radius = given > 0 ? given : 40; break;
    default: layer.m_radius = 30; break;
    }
    // The looks fall into three groups: 1 and 3 are faint (alpha 50), 4, 5 and 14 bright (250),
    // the rest 200. Variant 14 with a given radius of 25 ends up with preset 111, radius 25, angle
    // 0, alpha 250 and a first parameter of -0.5.
    const bool faint = variant == 1 || variant == 3;
    const bool bright = variant == 4 || variant == 5 || variant == 14;
    layer.m_angle = faint ? 358 : 0;
    layer.m_alpha = faint ? 50 : bright ? 250 : 200;
    layer.m_param[0] = faint ? -0.4f : -0.5f;
    layer.m_param[4] = float(variant);
}

void LaunchCrossedGlow(CQvnEffect& effect, const char* texture)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = routine::LaunchBandPrim(effect, prim_kind::kAnimatedGroundSquare, texture);
    prim.m_size = 4;
    FillCrossedGlow(prim, 46, 25);
}

void LaunchCrossedGlowLoop(CQvnEffect& effect, const char* texture, int variant)
{
    routine::FollowMaster(effect);
    // Runs before the frame test, so the test sees whatever frame the restart leaves behind.
    routine::RestartEndless(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = routine::LaunchBandPrim(effect, prim_kind::kAnimatedGroundSquare, texture);
    prim.m_size = CrossedGlowPreset(variant);
    // Variant 3 is the wide one, radius 24 with preset 18; the others share radius 15 and differ
    // in preset alone.
    FillCrossedGlow(prim, variant == 3 ? 24 : 15, 200);
}

void LaunchBlastFlash(CQvnEffect& effect, const char* texture, int delay, int variant)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = routine::LaunchBandPrim(effect, prim_kind::kSpreadingSquares, texture);
    prim.m_size = FlashPreset(variant);
    PrimLayer& layer = routine::UseLayer(prim, 0);
    // The value goes in unchanged as the layer's starting age, so the caller passes the wait
    // already negated: -20 for twenty steps.
    layer.m_count = delay;
    if (variant == 3) {
        layer.m_radius = 13;
        // Variant 3 draws a whole number from -10 to -5, so flashes launched together differ; the
        // other variants use a fixed -5.
        layer.m_param[0] = float(-5 - RandBelow(6));
    } else {
        layer.m_radius = 15;
        layer.m_param[0] = -5;
    }
    layer.m_tilt = 0;
    layer.m_alpha = 0;
}

void LaunchPulseDisc(CQvnEffect& effect, const char* texture, int variant)
{
    routine::FollowMaster(effect);
    // The range check guards the table lookup below. A variant outside 0 to 2 launches nothing,
    // though the effect has already followed its master.
    if (effect.m_frame != 0 || variant < 0 || variant > 2) return;
    CEffectPrim& prim = routine::LaunchBandPrim(effect, prim_kind::kTintedBox, texture);
    prim.m_size = 1;
    const PulseDiscRow& row = kPulseDiscs[variant];
    PrimLayer& layer = routine::UseLayer(prim, 0);
    layer.m_arcSpan = int16_t(RandBelow(360));
    layer.m_scale = row.length;
    layer.m_angle = 0;
    layer.m_alpha = row.alpha;
    layer.m_mode = row.fadeAge;
    // The row's size fills both of the first two parameters. Variant 1, for example, gives length
    // 16, alpha 120, fade age 1880 and 2.5 in both.
    layer.m_param[0] = row.size;
    layer.m_param[1] = row.size;
    layer.m_param[2] = 0;
    layer.m_param[3] = float(variant);
}

void LaunchShockRings(CQvnEffect& effect, const char* texture, int variant)
{
    routine::FollowMaster(effect);
    routine::RestartEndless(effect);
    // Follow and restart are done here because the pair routine does neither, which lets other
    // callers use it with their own placement and alpha.
    LaunchShockRingPair(effect, texture, variant, 200);
}

void LaunchShockRingPair(CQvnEffect& effect, const char* texture, int variant, int16_t alpha)
{
    // Two launches in one run, each with its own primitive and four layers.
    if (effect.m_frame != 0 && effect.m_frame != 10) return;
    CEffectPrim& prim = routine::LaunchBandPrim(effect, prim_kind::kPanelRipples, texture);
    prim.m_size = 1;
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = routine::UseLayer(prim, k);
        // Starting ages are 0, -20, -40 and -60. With the second launch ten frames later, rings
        // begin at frames 0, 10, 20 and so on up to 70, one every ten steps.
        layer.m_count = -20 * k;
        layer.m_arcSpan = int16_t(RandBelow(360));
        layer.m_scale = 10;
        layer.m_angle = int16_t(RandBelow(360));
        layer.m_alpha = alpha;
        layer.m_param[4] = 10;
        layer.m_param[3] = float(k);
        layer.m_param[5] = float(variant);
    }
}

void LaunchSpinDisc(CQvnEffect& effect, const char* texture, int variant)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = routine::LaunchBandPrim(effect, prim_kind::kTwinGroundSquares, texture);
    // Taken together, the choices by variant are: 3 has preset 111, radius 10, angle 225, alpha
    // 250; 4 has preset 4, radius 12, alpha 200; 2 has preset 5, radius 12, alpha 100; the rest
    // have preset 5, radius 7, alpha 100.
    prim.m_size = variant == 3 ? 111 : variant == 4 ? 4 : 5;
    PrimLayer& layer = routine::UseLayer(prim, 0);
    layer.m_radius = variant == 2 || variant == 4 ? 12 : variant == 3 ? 10 : 7;
    layer.m_angle = variant == 3 ? 225 : 0;
    layer.m_alpha = variant == 3 ? 250 : variant == 4 ? 200 : 100;
    layer.m_tilt = int16_t(RandBelow(360));
    layer.m_param[0] = -2;
    layer.m_param[4] = float(variant);
}

void LaunchFadeInDisc(CQvnEffect& effect, const char* texture)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = routine::LaunchBandPrim(effect, prim_kind::kCube, texture);
    prim.m_size = 5;
    PrimLayer& layer = routine::UseLayer(prim, 0);
    layer.m_radius = 1.6f;
    // Tilt and angle are drawn separately, so copies launched side by side do not line up. The
    // byte below adds a third random value, from 0 to 30.
    layer.m_tilt = int16_t(RandBelow(360));
    layer.m_angle = int16_t(RandBelow(360));
    layer.m_alpha = 0;
    layer.m_param[0] = -12;
    layer.m_bytes[0] = uint8_t(RandBelow(31));
}
