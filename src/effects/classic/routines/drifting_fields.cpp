/*
 * Seeds the primitives behind ambient fields, orbiting spheres, a falling spark, glints, arcs, a
 * glow and snow. A launcher first refreshes the effect's position, from the player for the fields
 * and from the master for the rest, and then leaves unless the frame is one it launches on. On
 * such a frame it creates a primitive of a fixed kind, gives it textures and writes starting
 * values, mostly into its layers. Nothing here touches a primitive again after that call, so later
 * motion rests entirely on the values stored at launch.
 */
#include "effects/classic/routines/drifting_fields.h"

#include <algorithm>
#include <cmath>

#include "actors/render_object.h"
#include "effects/classic/qvn_effect.h"
#include "effects/classic/qvn_effect_steps.h"
#include "effects/classic/routines/routine_frame.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kinds.h"
#include "effects/prim/prim_neighbours.h"
#include "effects/prim/prim_scene.h"

namespace {

using routine::RandBelow;

// Only these variants have names; 2, 5, 7 and 8 appear as plain numbers in the switches below, so
// a new variant has to be checked against PuffPlace and DrawStyle as well.
constexpr int kFog = 3, kLowCloud = 0, kStars = 9;
// The world whose star field spreads twice as far.
constexpr const char* kWideStarWorld = "ush_fild01.rsw";
// The low cloud's floor: its puffs only show over ground lower than this.
constexpr float kLowCloudFloor = -152;
// The texture slots a fog or cloud field keeps; only the first is filled
// and drawn, the others stay empty.
constexpr int kCloudSlots = 3;

void SetFieldTextures(CEffectPrim& prim, int variant)
{
    if (variant == kStars) {
        routine::SetNumberedTextures(prim, "effect\\star", ".bmp", 1, 6);
        return;
    }
    static constexpr const char* kFogs[] = {"effect\\fog1.tga", "effect\\fog2.tga", "effect\\fog3.tga"};
    static constexpr const char* kClouds[] = {"effect\\cloud4.tga", "effect\\cloud1.tga", "effect\\cloud2.tga"};
    // One picture is drawn for the whole field, so its puffs all look alike while two fields may
    // differ. The 3 must match the length of both lists.
    const char* first = (variant == kFog ? kFogs : kClouds)[RandBelow(3)];
    routine::SetPrimTextures(prim, {first});
    prim.m_texList.resize(kCloudSlots, nullptr);
    prim.m_texFrameCount = kCloudSlots;
}

// -range+25 .. -25 or 25 .. range+24, either side with even chance.
float EitherSide(int range)
{
    // With a range of 200 the distance is 25 to 224, which keeps the strip within 25 units of the
    // centre empty on each axis.
    const float offset = float(25 + RandBelow(range));
    return RandBelow(2) == 0 ? -offset : offset;
}

// Where a puff first appears, round the field's centre `at`.
C3dVector PuffPlace(int variant, const C3dVector& at)
{
    float dx = 0, dz = 0, y = 0;
    switch (variant) {
    case kLowCloud:
    case 2:
    case kFog:
    case 5:
        dx = float(RandBelow(300) - 150);
        dz = float(RandBelow(300) - 150);
        break;
    default: {
        // The world name is only asked for when the variant is the star field; in the wide world
        // the offsets then reach 424 units instead of 224.
        const int range = variant == kStars && shell::Need<IClassicEffectGame>().WorldName() == kWideStarWorld ? 400 : 200;
        dx = EitherSide(range);
        dz = EitherSide(range);
        break;
    }
    }
    // Heights come second because fog samples the ground under the puff's own x and z, which must
    // be settled by then. The other variants use fixed world heights and ignore the y of `at`.
    switch (variant) {
    case kLowCloud: y = float(-125 + RandBelow(10)); break;
    case 2: y = float(RandBelow(10)); break;
    case kFog:
        y = shell::Need<IPrimScene>().GroundHeight(at.x + dx, at.z + dz) - 20.0f - float(RandBelow(5));
        break;
    case 5: y = float(20 + RandBelow(10)); break;
    case kStars: y = float(80 + RandBelow(10)); break;
    default: y = float(40 + RandBelow(10)); break;
    }
    return {at.x + dx, y, at.z + dz};
}

// The result is stored in byte 2 of each layer. Variants 0, 1, 2 and 4 share style 0.
uint8_t DrawStyle(int variant)
{
    switch (variant) {
    case kFog: return 12;
    case 5: return 14;
    case 7: return 16;
    case 8: return 17;
    case kStars: return 23;
    default: return 0;
    }
}

} // namespace

void LaunchDriftingField(CQvnEffect& effect, int variant)
{
    // The position is refreshed on every call, but the puffs copy it only on frame 0, so a later
    // move of the player does not change the places written here.
    effect.m_pos = shell::Need<IClassicEffectGame>().PlayerPosition();
    routine::RestartEndless(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = routine::LaunchRoutinePrim(effect, prim_kind::kFloatingMotes, effect.m_lifetime);
    SetFieldTextures(prim, variant);
    routine::ClearLayers(prim);
    for (PrimLayer& layer : prim.m_layer) {
        layer.m_active = 1;
        layer.m_count = 0;
        layer.m_alpha = 0;
        layer.m_param[7] = float(variant);
        layer.m_arcSpan = 45;
        layer.m_bytes[0] = 0;
        layer.m_angle = int16_t(300 + RandBelow(200));
        if (variant == kLowCloud) {
            layer.m_param[6] = kLowCloudFloor;
            // Since y grows downward, a player at -100 counts as lower than the floor of -152 and
            // the puffs start with a count of 0 replaced by 300; at -200 the count stays 0.
            if (effect.m_pos.y > kLowCloudFloor) layer.m_count = 300;
        }
        // Each layer draws its own place, so the puffs of one field are scattered independently of
        // each other.
        layer.m_vec[0] = PuffPlace(variant, effect.m_pos);
        for (int i = 0; i < 4; ++i) layer.m_param[i] = float(RandBelow(360));
        // Fog puffs measure 35 to 44, all others 30 to 49.
        layer.m_radius = variant == kFog ? float(35 + RandBelow(10)) : float(30 + RandBelow(20));
        layer.m_param[8] = float(RandBelow(360));
        layer.m_bytes[2] = DrawStyle(variant);
    }
}

namespace {

constexpr int kMaxSpheres = 5;
constexpr int kSmallSpheres = 1, kEvenSpheres = 3;
constexpr int kFirstElement = 10, kLastElement = 13;

// The cases 10 to 13 must stay in step with kFirstElement and kLastElement, which select the
// larger element spheres in LaunchSpiritSpheres.
const char* SphereTexture(int variant)
{
    switch (variant) {
    case 10: return "effect\\fire-1.bmp";
    case 11: return "effect\\lightning-1.bmp";
    case 12: return "effect\\water-1.bmp";
    case 13: return "effect\\stone-1.bmp";
    default: return "effect\\thunder_center.bmp";
    }
}

// The plain spheres' style: brighter ones first when the launcher asks for
// more than five (or ten).
uint8_t PlainStyle(float count, int i)
{
    // With a count of 12, spheres 0 and 1 get style 21 and the rest 20. With a count of 7, spheres
    // 0 and 1 get style 20 and the rest 0. The count must be the requested one, not the number
    // launched, or the higher styles could not be reached.
    if (count > 10) return count - float(i) >= 11 ? 21 : 20;
    if (count > 5 && count - float(i) >= 6) return 20;
    return 0;
}

} // namespace

void LaunchSpiritSpheres(CQvnEffect& effect, int variant)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    // The target point's x carries a number here, not a place. It stays unclamped because the
    // styles and radii below depend on how far it exceeds five.
    const float count = effect.m_targetPos.x;
    // Truncated toward zero and kept within the five the orbit holds.
    const int n = count >= float(kMaxSpheres) ? kMaxSpheres : count > 0 ? int(count) : 0;
    for (int i = 0; i < n; ++i) {
        // Each sphere is a primitive of its own that uses only layer 0.
        CEffectPrim& prim = routine::LaunchRoutinePrim(effect, prim_kind::kOrbitingWisp, effect.m_lifetime);
        routine::ClearLayers(prim);
        PrimLayer& layer = prim.m_layer[0];
        layer.m_active = 1;
        layer.m_count = 0;
        layer.m_alpha = 0;
        for (int w = 0; w < 6; ++w) layer.m_param[w] = float(RandBelow(360));
        // Fixed slots a fifth of a turn apart: three spheres stand at 0, 72 and 144 degrees,
        // leaving a gap.
        layer.m_param[6] = float(72 * i);
        layer.m_param[7] = -15;
        layer.m_param[10] = 0;
        if (variant == kSmallSpheres) {
            layer.m_param[7] = -14;
            layer.m_radius = 1.3f;
            layer.m_param[10] = 1;
            layer.m_bytes[0] = 0;
        } else if (variant == kEvenSpheres) {
            // Spreads the spheres over the full circle, so three stand at 0, 120 and 240. Above
            // five the 72-degree slots are kept, because dividing by the larger count would bunch
            // the five launched spheres on one side.
            if (count <= float(kMaxSpheres)) layer.m_param[6] = float(i) * 360.0f / count;
            layer.m_radius = count > 5 && count - float(i) >= 6 ? 2.0f : 1.0f;
            layer.m_bytes[0] = 1;
        } else {
            layer.m_radius = 2.0f;
            layer.m_bytes[0] = PlainStyle(count, i);
            if (variant >= kFirstElement && variant <= kLastElement) {
                // Every sphere draws its own offset, so the even slots are lost on purpose of
                // variety alone. The sum is at most 288 + 359 = 647, so one subtraction brings it
                // back below 360.
                layer.m_param[6] += float(RandBelow(360));
                if (layer.m_param[6] >= 360) layer.m_param[6] -= 360;
                layer.m_bytes[0] = uint8_t(variant);
                layer.m_radius = 6.0f;
            }
        }
        layer.m_param[8] = float(RandBelow(360));
        routine::SetPrimTextures(prim, {SphereTexture(variant)});
    }
}

namespace {

constexpr float kDefaultFall = 50;
// The landing age is kept in a byte: a taller fall lands at the most it
// holds rather than wrapping round to a short one.
constexpr float kLongestFall = 255;

} // namespace

void LaunchFallingSpark(CQvnEffect& effect)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    const float asked = effect.m_param[0];
    // A height that is not finite, or is 1 or less, becomes 50. This also keeps NaN and negative
    // values away from the byte conversion of the landing age below.
    const float h = std::isfinite(asked) && asked > 1 ? asked : kDefaultFall;
    CEffectPrim& prim = routine::LaunchRoutinePrim(effect, prim_kind::kTimedTumblingToken, effect.m_lifetime);
    // The thunderstorm's particle, in the client's code page.
    routine::SetPrimTextures(prim, {"effect\\\xbd\xe3\xb4\xf5\xbd\xba\xc5\xe8\xc6\xc4\xc6\xbc\xc5\xac.tga"});
    routine::ClearLayers(prim);
    PrimLayer& spark = prim.m_layer[0];
    spark.m_active = 1;
    spark.m_count = 0;
    spark.m_alpha = 0;
    spark.m_radius = 1.0f;
    spark.m_scale = 0;
    // Up is negative y, so the spark starts h units above its origin.
    spark.m_vec[2] = {0, -h, 0};
    spark.m_angle = 0;
    spark.m_param[1] = 1.0f;
    spark.m_arcSpan = int16_t(RandBelow(360));
    spark.m_bytes[0] = 0;
    spark.m_bytes[2] = 2;
    // Falling one unit a step makes the landing age equal to the height: 50.7 is stored as 50, and
    // 300 as 255.
    spark.m_bytes[4] = uint8_t(std::min(h, kLongestFall));
    for (int k = 1; k < 4; ++k) {
        prim.m_layer[k].m_active = 1;
        prim.m_layer[k].m_alpha = 0;
    }
}

namespace {

constexpr int kGlintSteps = 50, kGlintFadeIn = 20;
constexpr float kGlintAlpha = 60;
constexpr int kSoulGlints = 3;
constexpr int kFlurryEvery = 8, kFlurryLastFrame = 100;

// Every layer a turning-arc or spinning-glow launch does not use stays off.
void AllLayersOff(CEffectPrim& prim)
{
    routine::ClearLayers(prim);
    for (PrimLayer& layer : prim.m_layer) layer.m_active = 0;
}

// A glint or snow flake at rest: on, unturned, twinkling in the spark
// renderer's first style.
void TwinkleLayer(PrimLayer& layer, float radius, const C3dVector& at)
{
    layer.m_active = 1;
    layer.m_count = 0;
    layer.m_alpha = 0;
    layer.m_radius = radius;
    layer.m_param[8] = 0;
    layer.m_scale = 0;
    layer.m_vec[0] = at;
    layer.m_angle = 0;
    layer.m_param[1] = 0;
    layer.m_param[2] = routine::RandStep(0.10f, 0.01f, 20);
    layer.m_bytes[0] = 0;
    layer.m_bytes[1] = 1;
    layer.m_bytes[2] = 1;
    layer.m_param[7] = 0;
}

} // namespace

void ProcessSparkleQuads(CQvnEffect& effect, int variant)
{
    qvn::ProjectMaster(effect);
    routine::FollowMaster(effect);
    if (effect.m_frame == 0)
        routine::PlayRoutineWave(effect, variant == kSoulGlints ? "effect\\\xbc\xd2\xbf\xef \xc3\xbc\xc0\xce\xc1\xf6.wav"
                                                                : "effect\\EF_IncAgility.wav");
    // Glints start on even frames and live 50 steps, so about 25 overlap once the effect is
    // running.
    if (effect.m_frame % 2 != 0) return;
    CEffectPrim& prim = routine::LaunchRoutinePrim(effect, prim_kind::kCrossPanels, kGlintSteps);
    prim.m_renderFlags = 1;
    // The matrix serves twice. It first turns an offset of 2 to 8 units to a random bearing, and
    // is then replaced by the pitch that lays the quad flat; setting the pitch first would tilt
    // the offset too.
    prim.m_dirMatrix = qvn::AngleOnly(float(RandBelow(360)));
    prim.m_ownerOffset = qvn::Turned({0, 0, float(2 + RandBelow(7))}, prim.m_dirMatrix);
    prim.m_dirMatrix = qvn::PitchOnly(90);
    if (variant < 2) {
        prim.m_speed = float(20 + RandBelow(50)) / 100.0f;
        prim.m_width = float(20 + RandBelow(100)) / 10.0f;
        prim.m_height = 0.1f + 0.1f * float(RandBelow(4));
    } else {
        prim.m_speed = float(40 + RandBelow(50)) / 100.0f;
        prim.m_width = float(40 + RandBelow(100)) / 10.0f;
        prim.m_height = 0.1f + 0.05f * float(RandBelow(6));
    }
    prim.m_alpha = 0;
    prim.m_alphaMax = kGlintAlpha;
    // Alpha rises by 60 / 20 = 3 a step, is full at step 20 and starts to fade at step 30.
    prim.m_alphaSpeed = kGlintAlpha / kGlintFadeIn;
    prim.m_fadeOutFrame = kGlintSteps - kGlintFadeIn;
    routine::SetPrimTextures(prim, {"effect\\ac_center2.tga"});
}

void LaunchElectricArcs(CQvnEffect& effect, int turn)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = routine::LaunchRoutinePrim(effect, prim_kind::kBoltFan, effect.m_lifetime);
    routine::SetPrimTextures(prim, {"effect\\elec1.tga"});
    AllLayersOff(prim);
    const float facing = effect.m_master ? effect.m_master->m_rotation - 90.0f : -90.0f;
    // Reducing the angle before the casts keeps it within int and int16_t. A rotation of 30 gives
    // -60 and ends as 300; without a master the result is 270.
    int tilt = std::isfinite(facing) ? int(std::fmod(facing, 360.0f)) : 0;
    if (tilt < 0) tilt += 360;
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = prim.m_layer[k];
        layer.m_active = 1;
        layer.m_count = 0;
        layer.m_scale = 0.1f;
        // The layers get alphas of 250, 110, 80 and 50, one strong arc and three ever fainter
        // ones.
        layer.m_alpha = int16_t(k == 0 ? 250 : 140 - 30 * k);
        layer.m_tilt = int16_t(tilt);
        layer.m_radius = 20;
        layer.m_vec[1].x = 0.01f * float(RandBelow(11));
        layer.m_vec[0] = {effect.m_pos.x, effect.m_pos.y - 10, effect.m_pos.z};
        layer.m_vec[1].y = 20;
        layer.m_mode = int16_t(turn);
        layer.m_arcSpan = 0;
    }
}

void LaunchSpinningGlow(CQvnEffect& effect, const char* texture)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = routine::LaunchRoutinePrim(effect, prim_kind::kHelixColumns, effect.m_lifetime);
    routine::SetPrimTextures(prim, {texture ? texture : ""});
    prim.m_pos = effect.m_pos;
    AllLayersOff(prim);
    TwinkleLayer(prim.m_layer[0], 1.0f, effect.m_pos);
    prim.m_layer[0].m_arcSpan = 45;
}

void ProcessSnowFlurry(CQvnEffect& effect, int)
{
    routine::FollowMaster(effect);
    // Launches fall on frames 0, 8 and so on up to 96, the last multiple of 8 within the limit.
    if (effect.m_frame > kFlurryLastFrame || effect.m_frame % kFlurryEvery != 0) return;
    CEffectPrim& prim = routine::LaunchRoutinePrim(effect, prim_kind::kSparkFountain, effect.m_lifetime);
    routine::SetPrimTextures(prim, {"effect\\E9_snow03.tga", "effect\\E9_snow02.tga"});
    prim.m_pos = effect.m_pos;
    for (PrimLayer& layer : prim.m_layer) {
        const float radius = routine::RandStep(1.5f, 0.1f, 6);
        const float a = float(RandBelow(360)) * 3.14159265f / 180.0f;
        // The distance is drawn evenly from 0 to 40, not by area, so flakes gather more densely
        // near the master. They start 6 to 36 units above it.
        const float r = float(RandBelow(41));
        const C3dVector at{effect.m_pos.x + std::cos(a) * r, effect.m_pos.y - 6.0f - float(RandBelow(31)),
                           effect.m_pos.z + std::sin(a) * r};
        TwinkleLayer(layer, radius, at);
    }
}
