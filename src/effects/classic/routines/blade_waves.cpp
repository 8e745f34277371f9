/*
 * Sets up the primitives of directed attacks and leaves their later motion to the primitives
 * themselves. Each public routine follows the master on every call and then returns unless the
 * frame is one it launches on, so the follow call has to stay ahead of that test. The helpers
 * build on one another: the launch sets texture and render flags, the aimed form adds the target
 * point, and the layer forms add an age, a start point and a speed. Negative ages hold layers back
 * so that the four come on one after another.
 */
#include "effects/classic/routines/blade_waves.h"

#include "effects/classic/qvn_effect.h"
#include "effects/classic/routines/band_launch.h"
#include "effects/classic/routines/routine_frame.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kinds.h"
#include "shell/math/math3d.h"

namespace {

// Blended, and drawn after the actors.
constexpr int kOverActorFlags = 0x201;
constexpr const char* kPurpleSlash = "effect\\purpleslash.tga";
// The lowered effect position of the waves and slashes about the caster.
constexpr float kWaistDrop = 9;

using routine::AngleToTarget;

CEffectPrim& LaunchBlade(CQvnEffect& effect, int kind, const char* texture, int renderFlags)
{
    CEffectPrim& prim = routine::LaunchBandPrim(effect, kind, texture);
    // Assigned rather than combined, so these flags replace whatever the launch set.
    prim.m_renderFlags = renderFlags;
    return prim;
}

// A primitive that aims at the effect's target point: it carries the
// point in its offset.
CEffectPrim& LaunchAimed(CQvnEffect& effect, int kind, const char* texture)
{
    CEffectPrim& prim = LaunchBlade(effect, kind, texture, routine::kBlendedRenderFlags);
    prim.m_offset = effect.m_targetPos;
    prim.m_pos = effect.m_pos;
    prim.m_size = 0;
    return prim;
}

// The layer is reset first and then given its age, since the reset puts the age back to 0. A
// negative age delays the layer by that many steps.
PrimLayer& BladeLayer(CEffectPrim& prim, int k, int age = 0)
{
    PrimLayer& layer = routine::UseLayer(prim, k);
    layer.m_alpha = 0;
    layer.m_count = age;
    return layer;
}

// The layer's start a little above the effect: 6..10 units up.
void NearEffect(PrimLayer& layer, const CQvnEffect& effect)
{
    // Up is negative y here, hence the subtraction. Each call draws its own height, so the layers
    // of one primitive start at slightly different levels.
    layer.m_vec[0] = {effect.m_pos.x, effect.m_pos.y - float(6 + routine::RandBelow(5)), effect.m_pos.z};
}

// A flying layer: near the effect, at speed `speed`.
PrimLayer& FlyingLayer(CEffectPrim& prim, const CQvnEffect& effect, int k, int age, float speed)
{
    PrimLayer& layer = BladeLayer(prim, k, age);
    NearEffect(layer, effect);
    layer.m_param[1] = speed;
    return layer;
}

constexpr float kFlySpeed = 0.8f;

} // namespace

void LaunchShockwaveCross(CQvnEffect& effect, int startAngle)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    // This moves the effect's own position, not a copy, so the layers and whatever else reads it
    // later in the frame see the shifted value. The frame test above keeps the shift from being
    // applied again on later frames.
    effect.m_pos.y -= kWaistDrop;
    CEffectPrim& prim = LaunchBlade(effect, prim_kind::kQuickFlash, "effect\\shockwave_c.bmp", routine::kBlendedRenderFlags);
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = BladeLayer(prim, k);
        layer.m_radius = 100;
        // A start angle of 45 gives 45, 135, 225 and 315.
        layer.m_tilt = int16_t(startAngle + 90 * k);
    }
}

void LaunchAimedSlashes(CQvnEffect& effect, int side)
{
    constexpr int kSlashFrame = 40;
    routine::FollowMaster(effect);
    if (effect.m_frame != kSlashFrame) return;
    effect.m_pos.y -= kWaistDrop;
    CEffectPrim& prim = LaunchBlade(effect, prim_kind::kSlowFlash, "effect\\slash01.tga", kOverActorFlags);
    const int16_t toward = AngleToTarget(effect);
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = BladeLayer(prim, k);
        layer.m_radius = 100;
        layer.m_scale = 1.0f;
        // The four slashes lie 15, 17.5, 20 and 22.5 units off the line. The sign picks the side,
        // and any side other than 1 counts as left.
        const float across = 15.0f + 2.5f * float(k);
        layer.m_param[0] = side == 1 ? across : -across;
        layer.m_tilt = toward;
    }
}

void LaunchAimedStrips(CQvnEffect& effect, const char* texture, const StripLook& l, bool right, bool overActors)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = LaunchBlade(effect, prim_kind::kScrollingFlash, texture,
                                    overActors ? kOverActorFlags : routine::kBlendedRenderFlags);
    // Taken once before the loop, so the four strips stay parallel while their other values are
    // drawn separately.
    const int16_t toward = AngleToTarget(effect);
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = BladeLayer(prim, k);
        layer.m_radius = 100;
        const float across = float(15 + routine::RandBelow(11));
        layer.m_param[0] = right ? across : -across;
        layer.m_param[1] = float(routine::RandBelow(200));
        layer.m_tilt = toward;
        layer.m_scale = routine::RandStep(l.length, 0.1f, l.lengths);
        layer.m_param[2] = float(l.scroll + routine::RandBelow(31));
        // The style is the base plus 0, 1 or 2, so a base of 20 gives 20 to 22. The sum has to fit
        // in a byte.
        layer.m_bytes[0] = uint8_t(l.style + routine::RandBelow(3));
        layer.m_param[3] = routine::RandStep(l.speed, 0.1f, l.speeds);
    }
}

void LaunchSpeedLines(CQvnEffect& effect, int variant)
{
    // Variant 21 splits into look 2 and last digit 1, which is the right side.
    const int look = variant / 10;
    constexpr StripLook kLooks[3] = {{0.3f, 4, 20, 0, 1.5f, 21}, {0.5f, 6, 40, 10, 1.0f, 11}, {0.4f, 4, 30, 20, 1.5f, 21}};
    // Tens outside 0 to 2 fall back to the strip values of look 0, which keeps the table index in
    // range, though tens of 1 or more still pick the second texture.
    LaunchAimedStrips(effect, look >= 1 ? "effect\\line3y.tga" : "effect\\line3.tga", kLooks[look >= 0 && look < 3 ? look : 0],
                      variant % 10 == 1, true);
}

void LaunchSonicWave(CQvnEffect& effect, int variant)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = LaunchAimed(effect, prim_kind::kDartVolley, kPurpleSlash);
    // The launch has already set the purple slash, and variant 1 then sets its four pictures.
    if (variant == 1)
        routine::SetPrimTextures(prim, {"effect\\sonic_wave1.tga", "effect\\sonic_wave2.tga", "effect\\sonic_wave3.tga",
                                        "effect\\sonic_wave4.tga"});
    for (int k = 0; k < 4; ++k) {
        // The ages run from -28 to -25, so the layer with the highest index comes on first and the
        // others follow a frame apart.
        PrimLayer& layer = FlyingLayer(prim, effect, k, k - 28, kFlySpeed);
        layer.m_radius = 20;
        layer.m_angle = 0;
        layer.m_bytes[1] = uint8_t(variant);
    }
}

void LaunchSlashFan(CQvnEffect& effect, int angle)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = LaunchBlade(effect, prim_kind::kOutwardFlier, kPurpleSlash, routine::kBlendedRenderFlags);
    prim.m_size = 0;
    // Drawn once for the whole fan, so the four layers keep their one-frame spacing while separate
    // fans start up to 5 frames apart. A delay of 5 gives ages from -33 to -30.
    const int delay = routine::RandBelow(6);
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = FlyingLayer(prim, effect, k, k - 28 - delay, kFlySpeed);
        layer.m_radius = 20;
        layer.m_angle = int16_t(angle);
    }
}

void LaunchWindBlade(CQvnEffect& effect, const char* texture)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = LaunchAimed(effect, prim_kind::kTrailDart, texture);
    for (int k = 0; k < 4; ++k) {
        // The ages run from -3 to 0, so the last layer is on at once and the first trails it by
        // three frames.
        PrimLayer& layer = FlyingLayer(prim, effect, k, k - 3, kFlySpeed);
        layer.m_radius = 20;
        layer.m_angle = 0;
        // The tilt holds the layer's index, 0 to 3, where the aimed slashes put the angle to the
        // target.
        layer.m_tilt = int16_t(k);
    }
}

void LaunchWindVolley(CQvnEffect& effect, const char* texture)
{
    routine::FollowMaster(effect);
    const int f = effect.m_frame;
    // The frame also indexes the five rows of shifts below, so both bounds are needed and a longer
    // window needs more rows.
    if (f < 0 || f > 4) return;
    CEffectPrim& prim = LaunchAimed(effect, prim_kind::kFaintTrailDart, texture);
    // Each frame's blade starts from its own side of the caster.
    constexpr float kShift[5][2] = {{0, 0}, {5, 0}, {-5, 0}, {0, 5}, {0, -5}};
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = FlyingLayer(prim, effect, k, k - 3, 1.5f);
        // The shift is added to the start point that the layer setup has just written, so it has
        // to come after it.
        layer.m_vec[0].x += kShift[f][0];
        layer.m_vec[0].z += kShift[f][1];
        layer.m_radius = 20;
        layer.m_angle = int16_t(routine::RandBelow(360));
        layer.m_tilt = int16_t(k);
        layer.m_bytes[3] = 1;
    }
}

void LaunchHomingBlade(CQvnEffect& effect, const char* texture, int variant)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    // For this kind the target point holds an actor id in y, so the offset copied from it is not a
    // plain position.
    CEffectPrim& prim = LaunchAimed(effect, prim_kind::kHomingDart, texture);
    // Variants 2 and 3 are the small ones, and the odd variants set byte 2. Variant 3 thus gives
    // radius 6 and bytes 2, 3 and 4 of 1, 2 and 1.
    const bool small = variant >= 2;
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = BladeLayer(prim, k);
        layer.m_radius = small ? 6.0f : 25.0f;
        layer.m_vec[0] = {effect.m_pos.x, effect.m_pos.y - 10, effect.m_pos.z};
        layer.m_angle = 0;
        layer.m_tilt = int16_t(k);
        layer.m_param[1] = 2.0f;
        layer.m_bytes[2] = variant == 1 || variant == 3 ? 1 : 0;
        layer.m_bytes[3] = small ? 2 : 0;
        layer.m_bytes[4] = small ? 1 : 0;
    }
}

void LaunchHomingFan(CQvnEffect& effect, const char* texture, int side)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = LaunchAimed(effect, prim_kind::kSeekerDart, texture);
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = BladeLayer(prim, k);
        // Size and speed are drawn inside the loop, so the four layers of one blade differ in
        // both.
        layer.m_radius = routine::RandStep(10.0f, 0.5f, 11);
        layer.m_vec[0] = {effect.m_pos.x, effect.m_pos.y - 10, effect.m_pos.z};
        layer.m_angle = 0;
        layer.m_tilt = int16_t(k);
        layer.m_param[1] = routine::RandStep(1.0f, 0.1f, 21);
        layer.m_bytes[2] = uint8_t(side);
        layer.m_bytes[3] = 1;
    }
}

void LaunchTracer(CQvnEffect& effect, int mode)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    // Launched directly because the shared band launch would give it a texture.
    CEffectPrim& prim = routine::LaunchRoutinePrim(effect, prim_kind::kStraightDarts, effect.m_lifetime);
    // Nothing of it is drawn: no texture, the default render flags.
    prim.m_renderFlags = 1;
    prim.m_texList.clear();
    // The count goes to 0 together with the list, so that it does not speak of pictures the list
    // no longer holds.
    prim.m_texFrameCount = 0;
    prim.m_offset = effect.m_targetPos;
    prim.m_pos = effect.m_pos;
    prim.m_size = 0;
    // This has to precede the loop, since clearing afterwards would switch the four layers off
    // again.
    routine::ClearLayers(prim);
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = FlyingLayer(prim, effect, k, k - 3, kFlySpeed);
        layer.m_angle = 0;
        layer.m_bytes[0] = uint8_t(mode);
    }
}
