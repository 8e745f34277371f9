/*
 * Sets up storm bands, spark bursts and bolt chains on given frames of the effect. Each launcher
 * follows the master first and then checks its frame or window; inside a window every frame adds
 * another primitive of four bolts, so frames 0 to 3 give sixteen. The shared bolt launch switches
 * the layers on with variant and start point, and the launcher then fills in age, size, brightness
 * and direction. Random negative ages spread the moments at which the bolts of a burst appear.
 */
#include "effects/classic/routines/bolt_bands.h"

#include <algorithm>
#include <cstdint>

#include "effects/classic/qvn_effect.h"
#include "effects/classic/routines/band_launch.h"
#include "effects/classic/routines/routine_frame.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kinds.h"

using routine::RandBelow;

namespace {

constexpr const char* kWhite = "effect\\white02.bmp";
constexpr const char* kElectric = "effect\\elec1.tga";


constexpr int kThinStorm = 10;
constexpr int kSteadyStorm = 2;
constexpr float kMaxBoltAngle = 180;
constexpr int kPreRunSteps = 10;

// Both ends are included. A last frame below the first matches nothing, which the bolt burst
// relies on for variants without a window.
bool InFrames(const CQvnEffect& effect, int first, int last)
{
    return effect.m_frame >= first && effect.m_frame <= last;
}

// A bolt primitive: all four layers on, each starting at the effect with
// the variant kept in its pitch and the band and its trail cleared.
CEffectPrim& LaunchBolts(CQvnEffect& effect, int kind, const char* texture, int variant)
{
    CEffectPrim& prim = routine::LaunchBandPrim(effect, kind, texture);
    prim.m_size = 0;
    // The layers are switched on here without the shared layer reset, so each launcher sets age,
    // scale, alpha and tilt itself.
    for (PrimLayer& layer : prim.m_layer) {
        layer.m_active = 1;
        layer.m_mode = int16_t(variant);
        layer.m_vec[0] = effect.m_pos;
    }
    return prim;
}

// Whole degrees into 0..359.
int16_t WrapDegrees(int degrees)
{
    // The remainder of a negative number is negative, hence the added turn: -40 stays -40, becomes
    // 320 and remains 320. For 725 the result is 5.
    return int16_t(((degrees % 360) + 360) % 360);
}

int16_t DirectionDegrees(float dx, float dz)
{
    int16_t angle = 0;
    VectorToAngle(dx, dz, &angle);
    return angle;
}

// Ten steps of a bolt before it is shown: the band grows by 6 up to 180
// and the first three values move one place along the trail.
void PreRun(PrimLayer& layer)
{
    for (int step = 0; step < kPreRunSteps; ++step) {
        layer.m_param[0] = std::min(layer.m_param[0] + 6.0f, kMaxBoltAngle);
        // Runs from the high index down, as going up would copy the first value into every place.
        // From a cleared layer the ten steps leave 60, 60, 54 and 48 in the first four values,
        // well short of the cap.
        for (int j = 2; j >= 0; --j) layer.m_param[j + 1] = layer.m_param[j];
    }
}

// The four bolts of a fan, 45 degrees apart from the tilt offset.
void LaunchArcFan(CQvnEffect& effect, int variant, int tiltOffset, int first, bool early)
{
    routine::FollowMaster(effect);
    // The window is four frames long, so a complete fan run launches four primitives with sixteen
    // bolts.
    if (!InFrames(effect, first, first + 3)) return;
    CEffectPrim& prim = LaunchBolts(effect, prim_kind::kJitterArcChain, kElectric, variant);
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = prim.m_layer[k];
        layer.m_count = 0;
        layer.m_scale = 0.1f;
        layer.m_alpha = 0;
        // An offset of 20 gives 20, 65, 110 and 155, so one primitive spreads over half a circle.
        layer.m_tilt = int16_t(45 * k + tiltOffset);
        layer.m_radius = 0;
        layer.m_vec[1].x = 0.01f * float(RandBelow(11));
        layer.m_vec[1].y = 20;
        layer.m_arcSpan = early ? 3 : 0;
        // Adjusts the start point the bolt launch has written, lifting the early fan by 5 units.
        if (early) layer.m_vec[0].y -= 5;
    }
}

} // namespace

void LaunchStormBand(CQvnEffect& effect, const char* texture, int variant)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = routine::LaunchBandPrim(effect, prim_kind::kSquareStack, texture);
    prim.m_size = 0;
    // Just the first layer is used, and the others stay off as the band launch left them.
    PrimLayer& layer = prim.m_layer[0];
    layer.m_active = 1;
    layer.m_count = 0;
    layer.m_alpha = 0;
    layer.m_angle = int16_t(RandBelow(360));
    layer.m_bytes[4] = uint8_t(variant);
    const bool thin = variant == kThinStorm;
    layer.m_scale = thin ? 14 : 40;
    layer.m_radius = thin ? 0 : 2;
    layer.m_param[0] = thin ? 70 : 50;
    layer.m_param[1] = 5;
    layer.m_bytes[0] = thin ? 14 : 10;
    // The steady variant differs from the ordinary storm in this byte alone, 10 against 0, while
    // the thin one has its own scale, radius and band values as well.
    layer.m_bytes[5] = thin ? 1 : (variant == kSteadyStorm ? 10 : 0);
}

void LaunchSparkBurst(CQvnEffect& effect, int variant)
{
    routine::FollowMaster(effect);
    if (!InFrames(effect, 0, 3)) return;
    CEffectPrim& prim = LaunchBolts(effect, prim_kind::kBounceChain, kWhite, variant);
    for (PrimLayer& layer : prim.m_layer) {
        // Ages from 0 down to -25 spread the sparks over 26 frames. With the last launch on frame
        // 3, a spark can wait until about frame 28.
        layer.m_count = -RandBelow(26);
        layer.m_scale = 0.1f;
        layer.m_alpha = int16_t(125 + RandBelow(51));
        layer.m_tilt = int16_t(RandBelow(360));
        layer.m_radius = float(6 + RandBelow(8));
    }
}

void LaunchBoltBurst(CQvnEffect& effect, int variant)
{
    routine::FollowMaster(effect);
    // Only variants 1 and 3 have a window of frames; the others launch
    // nothing.
    const int last = variant == 1 ? 1 : variant == 3 ? 4 : -1;
    // Variant 1 launches on frames 0 and 1, eight bolts in all, and variant 3 on frames 0 to 4,
    // twenty in all.
    if (!InFrames(effect, 0, last)) return;
    CEffectPrim& prim = LaunchBolts(effect, prim_kind::kArcChain, kWhite, variant);
    for (PrimLayer& layer : prim.m_layer) {
        if (variant == 1) {
            layer.m_count = -RandBelow(11);
            layer.m_scale = 0.1f;
            layer.m_alpha = int16_t(125 + RandBelow(51));
            layer.m_radius = float(5 + RandBelow(5));
            layer.m_vec[1].y = 3;
        } else {
            // Ages from -30 to -70 keep these bolts back for a good while, against at most 10
            // frames for variant 1.
            layer.m_count = -30 - RandBelow(41);
            layer.m_scale = 0.07f;
            layer.m_alpha = int16_t(125 + RandBelow(121));
            layer.m_radius = float(6 + RandBelow(6));
            layer.m_vec[1].y = 4;
        }
        layer.m_tilt = int16_t(RandBelow(360));
        layer.m_vec[1].x = 0.6f + 0.1f * float(RandBelow(7));
        // Variant 1 begins with its band already opened to 60, while variant 3 skips the advance
        // steps.
        if (variant == 1) PreRun(layer);
    }
}

void LaunchLateBoltBurst(CQvnEffect& effect, int variant)
{
    routine::FollowMaster(effect);
    if (!InFrames(effect, 6, 9)) return;
    CEffectPrim& prim = LaunchBolts(effect, prim_kind::kArcChain, kWhite, variant);
    for (PrimLayer& layer : prim.m_layer) {
        // With launches on frames 6 to 9 and a delay of up to 30, the bolts appear between about
        // frames 6 and 39.
        layer.m_count = -RandBelow(31);
        layer.m_scale = variant == 3 ? 0.05f : 0.1f;
        layer.m_alpha = int16_t(125 + RandBelow(121));
        layer.m_tilt = int16_t(RandBelow(360));
        layer.m_radius = float(6 + RandBelow(6));
        layer.m_vec[1].x = 0.8f + 0.1f * float(RandBelow(7));
        layer.m_vec[1].y = 4;
    }
}

void LaunchBoltToTarget(CQvnEffect& effect, int variant)
{
    routine::FollowMaster(effect);
    if (!InFrames(effect, 0, 2)) return;
    CEffectPrim& prim = LaunchBolts(effect, prim_kind::kArcChain, kWhite, variant);
    prim.m_offset = effect.m_targetPos;
    prim.m_pos = effect.m_pos;
    // The direction from the target back to the effect, so the bolts set out away from the target.
    const int back =
        DirectionDegrees(effect.m_pos.x - effect.m_targetPos.x, effect.m_pos.z - effect.m_targetPos.z);
    for (PrimLayer& layer : prim.m_layer) {
        if (variant == 3) {
            layer.m_count = -25 - RandBelow(21);
            layer.m_scale = 0.06f;
        } else {
            layer.m_count = -15 - RandBelow(26);
            layer.m_scale = 0.07f;
        }
        layer.m_alpha = int16_t(125 + RandBelow(121));
        // Spreads each bolt up to 60 degrees to either side. A back angle of 20 allows -40 to 80,
        // and the negative part has to be wrapped, so -40 becomes 320.
        layer.m_tilt = WrapDegrees(back + RandBelow(121) - 60);
        layer.m_radius = float(6 + RandBelow(7));
        layer.m_vec[1].x = 0.8f + 0.1f * float(RandBelow(7));
        layer.m_vec[1].y = 3;
    }
}

void LaunchArcFanEarly(CQvnEffect& effect, int variant, int tiltOffset)
{
    LaunchArcFan(effect, variant, tiltOffset, 0, true);
}

void LaunchArcFanMid(CQvnEffect& effect, int variant, int tiltOffset)
{
    // This window covers frames 11 to 14 and the late one 20 to 23, so the three fans do not
    // overlap in their launches.
    LaunchArcFan(effect, variant, tiltOffset, 11, false);
}

void LaunchArcFanLate(CQvnEffect& effect, int variant, int tiltOffset)
{
    LaunchArcFan(effect, variant, tiltOffset, 20, false);
}

void LaunchArcToTarget(CQvnEffect& effect, int variant)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = LaunchBolts(effect, prim_kind::kJitterLineChain, kElectric, variant);
    // Target minus effect, the opposite order to the bolts that set out backwards. Here the target
    // is used for this direction alone.
    const int16_t toward =
        DirectionDegrees(effect.m_targetPos.x - effect.m_pos.x, effect.m_targetPos.z - effect.m_pos.z);
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = prim.m_layer[k];
        layer.m_count = 0;
        layer.m_scale = 0.1f;
        layer.m_alpha = 0;
        layer.m_tilt = toward;
        layer.m_radius = 0;
        // Even layers start at 0 and odd ones at 180, half a turn apart. Layers that share a value
        // still differ through the random amount from 0.20 to 0.25 below.
        layer.m_param[0] = k % 2 == 0 ? 0.0f : 180.0f;
        layer.m_vec[1].x = 0.2f + 0.01f * float(RandBelow(6));
        layer.m_vec[1].y = 20;
    }
}
