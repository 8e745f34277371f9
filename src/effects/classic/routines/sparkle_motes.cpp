/*
 * Launches primitives whose layers are seeded with random angles, places and sizes; how they move
 * afterwards is up to the primitive's kind. A launcher tests the effect's frame, takes a primitive
 * from LaunchLights and fills its layers in the same step. Most launchers call FollowMaster before
 * the frame test, so it runs on later steps too. The m_param and m_bytes slots are plain numbers
 * read according to the kind, so a slot changed here has to match what that kind expects.
 */
#include "effects/classic/routines/sparkle_motes.h"

#include "effects/classic/qvn_effect.h"
#include "effects/classic/routines/routine_frame.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kinds.h"

namespace {

using routine::RandBelow;

constexpr const char* kWhiteLight = "effect\\whitelight.tga";
// A layer's points 1..4 in its four vectors.
constexpr int kPoint[4] = {2, 0, 3, 1};

// The primitive takes the effect's lifetime as it is at the call. It comes back with its texture
// set but its layers not yet filled, so the caller sets m_active and the rest on the returned
// reference.
CEffectPrim& LaunchLights(CQvnEffect& effect, int kind, std::string_view texture)
{
    CEffectPrim& prim = routine::LaunchRoutinePrim(effect, kind, effect.m_lifetime);
    routine::SetPrimTextures(prim, {texture});
    return prim;
}

// The first `count` steering values of a layer, each a random angle.
void RandomAngles(PrimLayer& layer, int count)
{
    for (int i = 0; i < count; ++i) layer.m_param[i] = float(RandBelow(360));
}

// Takes i from 0 to 3 and maps it through kPoint, so Point(layer, 0) is m_vec[2] and Point(layer,
// 1) is m_vec[0]. Code that writes m_vec directly must use the mapped index to reach the same
// point.
C3dVector& Point(PrimLayer& layer, int i) { return layer.m_vec[kPoint[i]]; }

} // namespace

void LaunchFallingConfetti(CQvnEffect& effect, std::string_view texture, bool silent)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    if (!silent) routine::PlayRoutineWave(effect, "effect\\wedding.wav");
    CEffectPrim& prim = LaunchLights(effect, prim_kind::kFallingDrops, texture);
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = prim.m_layer[k];
        layer.m_active = 1;
        layer.m_count = 0;
        layer.m_scale = 0.30f + 0.01f * float(RandBelow(31));
        layer.m_angle = int16_t(RandBelow(360));
        // The four layers are tilted 0, 45, 90 and 135 degrees, so they do not lie in one plane.
        layer.m_tilt = int16_t(45 * k);
        layer.m_alpha = 0;
        RandomAngles(layer, 3);
        const float x = float(RandBelow(101) - 50);
        // The start height is -110 less a roll: a roll of 30 gives -140.
        const float y = float(-110 - RandBelow(50));
        layer.m_vec[0] = {x, y, float(RandBelow(101) - 50)};
        layer.m_radius = 0.25f + 0.01f * float(RandBelow(26));
        layer.m_arcSpan = 0;
    }
}

void LaunchSpinningSpark(CQvnEffect& effect, std::string_view texture)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = LaunchLights(effect, prim_kind::kSpike, texture);
    // A second frame that stays empty.
    prim.m_texList.push_back(nullptr);
    // The frame count is raised together with the list, so that it covers both the texture and the
    // null entry.
    prim.m_texFrameCount = 2;
    for (PrimLayer& layer : prim.m_layer) {
        layer.m_active = 1;
        layer.m_count = 0;
        layer.m_alpha = 40;
        layer.m_radius = 1.0f;
        layer.m_param[3] = 10.0f;
        layer.m_tilt = int16_t(RandBelow(360));
        layer.m_angle = int16_t(RandBelow(360));
        layer.m_arcSpan = int16_t(RandBelow(360));
        layer.m_scale = float(RandBelow(2) + 1);
        // One roll picks the whole triple, 105, 105, 255 or 55, 55, 225, so values of the two sets
        // never mix within a layer.
        const bool pale = RandBelow(2) == 0;
        layer.m_param[0] = layer.m_param[1] = pale ? 105.0f : 55.0f;
        layer.m_param[2] = pale ? 255.0f : 225.0f;
    }
}

void LaunchShardCluster(CQvnEffect& effect, bool flipXZ, bool narrow)
{
    // The frame test stands before FollowMaster here, so the position is taken once and the
    // cluster stays behind when the master walks off.
    if (effect.m_frame != 0) return;
    routine::FollowMaster(effect);
    // Rolled once for the call, since the texture and the radius of all the layers must agree: one
    // cluster in ten is water, with the larger radius.
    const bool water = RandBelow(10) == 0;
    CEffectPrim& prim =
        LaunchLights(effect, prim_kind::kRisingMoteCloud, water ? "effect\\waterp1.tga" : "effect\\freeze_a_small.bmp");
    prim.m_size = 4.0f;
    for (PrimLayer& layer : prim.m_layer) {
        layer.m_active = 1;
        layer.m_scale = 0.05f;
        layer.m_bytes[11] = flipXZ ? 1 : 0;
        layer.m_bytes[12] = narrow ? 1 : 0;
        layer.m_radius = water ? 7.0f : 4.5f;
        for (int i = 0; i < 4; ++i) {
            // The wide spread is centred on 0: a roll of 44 gives 22 and a roll of 0 gives -22.
            // The narrow one runs from -11 to 11 in the same way.
            const float dx = float(narrow ? RandBelow(23) - 11 : RandBelow(45) - 22);
            const float y = float(RandBelow(30));
            const float z = float(RandBelow(11) - 5);
            // Only x and z change places; the height stays in y, so the same cluster can lie along
            // either axis.
            Point(layer, i) = flipXZ ? C3dVector{z, y, dx} : C3dVector{dx, y, z};
        }
        // Fills m_param 0 to 15, so a fixed value for one of those slots would have to be written
        // after this call.
        RandomAngles(layer, 16);
        layer.m_bytes[0] = 2;
    }
}

void LaunchExpandingCircles(CQvnEffect& effect, std::string_view texture, int index, int variant)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = LaunchLights(effect, prim_kind::kBloom, texture);
    const bool atOnce = variant == 2 || variant == 3 || variant == 6;
    const int turn = variant == 3 ? 7 : 22;
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = prim.m_layer[k];
        layer.m_active = 1;
        layer.m_param[4] = float(variant);
        // Variants 2, 3 and 6 start their count at 0; the others start 24 below it.
        layer.m_count = atOnce ? 0 : -24;
        layer.m_radius = 2.0f;
        // The layers sit a quarter turn apart, and index shifts the whole set so that repeated
        // calls do not overlap. With index 3 variant 3 gives 21, 111, 201 and 291; the other
        // variants give 66, 156, 246 and 336.
        layer.m_tilt = int16_t(90 * k + turn * index);
        layer.m_angle = int16_t(RandBelow(360));
        layer.m_alpha = 0;
        layer.m_param[0] = -12.0f;
    }
}

void LaunchOrbitMotes(CQvnEffect& effect, std::string_view texture, int index, int variant)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = LaunchLights(effect, prim_kind::kCirclingMotes, texture);
    prim.m_size = 0;
    for (PrimLayer& layer : prim.m_layer) {
        layer.m_active = 1;
        layer.m_scale = 0.15f;
        layer.m_radius = 1.0f;
        // All the points of a call share one height, -2 times index: index 2 gives -4 and index 20
        // gives -40. The motes of one call differ only by their random angles.
        for (C3dVector& v : layer.m_vec) v = {0, -2.0f * float(index), 0};
        RandomAngles(layer, 8);
        layer.m_bytes[0] = 1;
        layer.m_bytes[1] = variant == 2 ? 2 : 0;
    }
}

void LaunchSpiritMotes(CQvnEffect& effect, int variant)
{
    routine::FollowMaster(effect);
    // Must come before the frame test: a count set back to 0 here launches the next primitive in
    // this same step.
    routine::RestartEndless(effect);
    if (effect.m_frame != 0) return;
    const char* texture = variant == 3 ? "effect\\ghost.bmp" : variant == 0 ? "effect\\freezing_circle.bmp" : kWhiteLight;
    CEffectPrim& prim = LaunchLights(effect, prim_kind::kEmberCloud, texture);
    prim.m_size = variant == 2 ? 7.0f : 0.0f;
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = prim.m_layer[k];
        // Variant 3 shows one layer and variant 7 two. The remaining layers are still filled below
        // but stay inactive.
        layer.m_active = variant == 3 ? k == 0 : variant == 7 ? k < 2 : 1;
        layer.m_scale = 0.15f;
        if (variant == 1 || variant == 4 || variant == 5 || variant == 6) {
            layer.m_radius = 2.4f;
        } else if (variant == 3) {
            layer.m_radius = 3.2f;
            layer.m_scale = 0.6f;
        } else {
            layer.m_radius = 0.8f;
        }
        RandomAngles(layer, 16);
        for (int i = 0; i < 4; ++i) {
            C3dVector& at = Point(layer, i);
            at = {};
            if (variant == 3) {
                at.x = float(RandBelow(15) - 8);
                at.z = float(RandBelow(15) - 8);
            } else if (variant == 6) {
                at.x = float(RandBelow(35) - 17);
            }
            // This height lasts only for variants 0 to 3; the switch below overwrites it for 4 to
            // 7, so the switch has to stay after this loop.
            at.y = float(RandBelow(100));
        }
        // Byte 0 selects the behaviour within the kind, and the start heights are set to go with
        // it.
        switch (variant) {
        case 4:
            // The four points start in a column at -40, -50, -60 and -70.
            for (int i = 0; i < 4; ++i) Point(layer, i).y = float(-40 - 10 * i);
            layer.m_bytes[0] = 14;
            break;
        case 5:
        case 7:
            for (int i = 0; i < 4; ++i) Point(layer, i).y = 0;
            layer.m_bytes[0] = 15;
            for (int i = 1; i <= 4; ++i) layer.m_bytes[i] = 0;
            // Variants 5 and 7 share the value 15 in byte 0, so the variant itself is kept here to
            // tell them apart.
            layer.m_bytes[5] = uint8_t(variant);
            break;
        case 6:
            for (int i = 0; i < 4; ++i) Point(layer, i).y = float(-40 - RandBelow(40));
            layer.m_bytes[0] = 16;
            break;
        case 1: layer.m_bytes[0] = 1; break;
        case 3: layer.m_bytes[0] = 11; break;
        default: layer.m_bytes[0] = 0; break;
        }
    }
}

void LaunchLightMotes(CQvnEffect& effect, int variant)
{
    routine::FollowMaster(effect);
    routine::RestartEndless(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = LaunchLights(effect, prim_kind::kSmokePuffs, kWhiteLight);
    prim.m_size = 0;
    // Variant 1 fills only the first layer; the other three are left as the launch made them.
    const int layers = variant == 1 ? 1 : 4;
    for (int k = 0; k < layers; ++k) {
        PrimLayer& layer = prim.m_layer[k];
        layer.m_active = 1;
        layer.m_scale = 0.15f;
        layer.m_radius = 2.4f;
        for (int i = 0; i < 4; ++i) {
            C3dVector& at = Point(layer, i);
            at = {};
            // Variant 1 keeps its first point at the origin and scatters the other three. The
            // other variants scatter all four, up to 20 units either way along x and z.
            if (i > 0 || variant != 1) {
                at.x = float(RandBelow(41) - 20);
                at.z = float(RandBelow(41) - 20);
            }
        }
        RandomAngles(layer, 16);
        layer.m_bytes[0] = uint8_t(variant);
        layer.m_bytes[5] = variant == 2 ? 10 : 8;
        for (int i = 1; i <= 4; ++i) layer.m_bytes[i] = 0;
        for (int i = 7; i <= 14; ++i) layer.m_bytes[i] = 0;
    }
}

void LaunchTargetMotes(CQvnEffect& effect, std::string_view texture, int variant)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = LaunchLights(effect, prim_kind::kSparkTrio, texture);
    prim.m_size = 0;
    // Only two of the layers are used, with three points each.
    for (int k = 0; k < 2; ++k) {
        PrimLayer& layer = prim.m_layer[k];
        layer.m_active = 1;
        layer.m_count = 0;
        layer.m_scale = 0.07f;
        layer.m_radius = 1.0f + 0.1f * float(RandBelow(11));
        // The target is copied at frame 0, so m_targetPos must be set by then; a later change does
        // not reach these points.
        for (int i = 0; i < 3; ++i) Point(layer, i) = effect.m_targetPos;
        RandomAngles(layer, 12);
        // The random angles end at slot 11, so slots 12 to 15 are free for these fixed values.
        layer.m_param[12] = layer.m_param[13] = layer.m_param[14] = 0;
        layer.m_param[15] = variant == 2 ? 4.0f : variant == 3 ? float(1 + RandBelow(3)) : 0.0f;
    }
}

void LaunchSoulMote(CQvnEffect& effect, std::string_view texture)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = LaunchLights(effect, prim_kind::kArchMote, texture);
    prim.m_size = 0;
    PrimLayer& layer = prim.m_layer[0];
    layer.m_active = 1;
    layer.m_count = 0;
    layer.m_radius = 2.5f;
    // Of the target only the height is passed on, as it stands at launch.
    layer.m_param[10] = effect.m_targetPos.y;
    layer.m_param[13] = layer.m_param[14] = layer.m_param[15] = 0;
    // Touches slots 0 to 3 only, so the target height in slot 10 and the zeros in 13 to 15
    // survive.
    RandomAngles(layer, 4);
    layer.m_vec[1].x = 0;
    layer.m_vec[2] = {-30, -40, 0};
}

void LaunchBurstMotes(CQvnEffect& effect, std::string_view texture, int variant)
{
    // An exact match, so variant 0 launches nothing if the effect ends before frame 35.
    if (effect.m_frame != (variant == 0 ? 35 : 0)) return;
    CEffectPrim& prim = LaunchLights(effect, prim_kind::kRisingMote, texture);
    prim.m_size = 0;
    const int layers = variant == 0 ? 1 : 4;
    const float reach = variant == 0 ? 2.5f : 3.5f;
    for (int k = 0; k < layers; ++k) {
        PrimLayer& layer = prim.m_layer[k];
        layer.m_active = 1;
        if (variant == 0) {
            layer.m_scale = 0.10f + 0.01f * float(RandBelow(16));
            layer.m_radius = 3.0f + 0.1f * float(RandBelow(11));
            layer.m_bytes[0] = 1;
        } else {
            layer.m_scale = 0.08f + 0.005f * float(RandBelow(11));
            layer.m_radius = 2.0f + 0.05f * float(RandBelow(11));
            layer.m_bytes[0] = 2;
        }
        // Each layer starts at its own count from -25 to 0, which keeps the four out of step.
        layer.m_count = -RandBelow(26);
        layer.m_alpha = 0;
        const int a = RandBelow(360);
        const float y = float(-RandBelow(8));
        // The start lies on a circle of radius reach about the origin: for variant 0 an angle of
        // 90 gives x 0 and z 2.5.
        Point(layer, 0) = {reach * CosDeg(a), y, reach * SinDeg(a)};
        RandomAngles(layer, 4);
    }
}

void LaunchPopFlakes(CQvnEffect& effect, std::string_view texture, int angle)
{
    if (effect.m_frame != 35) return;
    CEffectPrim& prim = LaunchLights(effect, prim_kind::kLobbedMote, texture);
    prim.m_size = 0;
    for (PrimLayer& layer : prim.m_layer) {
        layer.m_active = 1;
        layer.m_radius = 2.5f + 0.2f * float(RandBelow(11));
        layer.m_alpha = 0;
        int heading = angle + RandBelow(90);
        // One subtraction is enough while angle is below 360: 300 plus a roll of 80 is 380, which
        // becomes 20.
        if (heading > 359) heading -= 360;
        layer.m_count = -RandBelow(11);
        layer.m_tilt = int16_t(heading);
        layer.m_scale = 0.03f;
        // The flake starts 4 units out along the same heading that m_tilt holds, so both must come
        // from the one wrapped value.
        Point(layer, 0) = {4 * CosDeg(heading), 0, 4 * SinDeg(heading)};
        // This is the height of Point(layer, 1), not of the point set just above.
        layer.m_vec[0].y = -4;
        RandomAngles(layer, 4);
    }
}
