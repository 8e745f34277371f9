/*
 * Builds healing and magic circles in stages, using the effect's frame as a timeline: rings on the
 * first frames, then, for the healing ones, sets of sparks at regular intervals. Each stage is a
 * separate primitive, so a call must come for every frame from 0 on; a frame that is passed over
 * loses its stage. Ring bands, cloud bands and spark sets each have a helper that fills the
 * layers, while ripples are borrowed from the ground rings through FillRipples.
 */
#include "effects/classic/routines/heal_ring_circles.h"

#include <algorithm>
#include <array>

#include "effects/classic/qvn_effect.h"
#include "effects/classic/routines/band_launch.h"
#include "effects/classic/routines/ground_rings.h"
#include "effects/classic/routines/routine_frame.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kinds.h"

namespace {

constexpr const char* kHealWave = "_heal_effect.wav";
constexpr const char* kCloud = "effect\\cloud11.tga";
constexpr const char* kViolet = "effect\\magic_violet.tga";
constexpr const char* kRingRed = "effect\\ring_red.tga";

// The rise of a spark set: base + 0.01 x (0..39) per step.
constexpr int kRiseSteps = 40;
constexpr int kSparkReach = 6;
constexpr uint8_t kSparkStyle = 11;

// Four sparks near the effect rising at their own speeds; `twinkle` gives
// them the second picture to twinkle with.
void LaunchSparkSet(CQvnEffect& effect, bool twinkle, float sizeBase, float riseBase)
{
    // Each call adds a new primitive that carries the effect's full lifetime, however late in the
    // run it is launched.
    CEffectPrim& prim = routine::LaunchRoutinePrim(effect, prim_kind::kSparkFountain, effect.m_lifetime);
    if (twinkle)
        routine::SetPrimTextures(prim, {"effect\\pok1.tga", "effect\\pok3.tga"});
    else
        routine::SetPrimTextures(prim, {"effect\\pok1.tga"});
    prim.m_size = 0;
    // Sparks start from the effect's position at this moment, so a caller that wants them on the
    // master has to follow it first. Both healing routines do so at the top.
    const C3dVector at = effect.m_pos;
    for (PrimLayer& layer : prim.m_layer) {
        layer.m_active = 1;
        layer.m_count = 0;
        layer.m_alpha = 0;
        // Ten steps of 0.1: a base of 2.0 gives 2.0 to 2.9.
        layer.m_radius = routine::RandStep(sizeBase, 0.1f, 10);
        const float x = at.x + float(routine::RandSigned(kSparkReach));
        const float z = at.z + float(routine::RandSigned(kSparkReach));
        layer.m_vec[0] = {x, at.y, z};
        layer.m_angle = 0;
        layer.m_arcSpan = 0;
        layer.m_param[1] = 0;
        // A base of 0.40 gives a rise between 0.40 and 0.79 per step, so the four sparks drift
        // apart.
        layer.m_param[2] = routine::RandStep(riseBase, 0.01f, kRiseSteps);
        layer.m_param[7] = 0;
        layer.m_param[8] = 0;
        layer.m_bytes[0] = 0;
        // Must agree with the textures set above: 1 only when the second picture is there.
        layer.m_bytes[1] = twinkle ? 1 : 0;
        layer.m_bytes[2] = kSparkStyle;
    }
}

// An upright ring band of a kind-60 ring.
struct RingBand {
    float length;
    int yaw;  // -1: at random
    float radius;
    int16_t tilt, pitch;
};

// Expects a layer already opened with UseLayer, and leaves the layer's bytes and parameters alone
// for the caller to fill.
void SetRingBand(PrimLayer& layer, const RingBand& band)
{
    layer.m_alpha = 0;
    layer.m_arcSpan = 360;
    layer.m_scale = band.length;
    // Any negative yaw asks for a random angle, which leaves 0 free to mean a real angle of 0.
    layer.m_angle = int16_t(band.yaw < 0 ? routine::RandBelow(360) : band.yaw);
    layer.m_radius = band.radius;
    layer.m_tilt = band.tilt;
    // For wave walls, the portal and warp rings use this same field for the age at which fading
    // starts, so a larger `pitch` here means a later fade.
    layer.m_mode = band.pitch;
}

CEffectPrim& LaunchRing(CQvnEffect& effect, int kind, const char* texture, float preset)
{
    CEffectPrim& prim = routine::LaunchBandPrim(effect, kind, texture);
    prim.m_size = preset;
    return prim;
}

void LaunchRingBands(CQvnEffect& effect, const char* texture, float preset, std::initializer_list<RingBand> bands)
{
    CEffectPrim& prim = LaunchRing(effect, prim_kind::kWaveWalls, texture, preset);
    int k = 0;
    // Bands take layers in list order. Nothing limits k, so a list must not hold more than the
    // primitive's four layers; the callers here pass exactly four.
    for (const RingBand& band : bands) SetRingBand(routine::UseLayer(prim, k++), band);
}

// Cloud bands: 30-degree arcs whose points all keep `segment`.
struct CloudBand {
    float length;
    int16_t yaw;
    float radius;
};

PrimLayer& CloudLayer(CEffectPrim& prim, int k, int16_t pitch, float segment)
{
    // Sets what all cloud bands share. Tilt, length, angle and radius are still to be filled in by
    // the caller.
    PrimLayer& layer = routine::UseLayer(prim, k);
    layer.m_alpha = 0;
    layer.m_arcSpan = 30;
    layer.m_mode = pitch;
    std::fill(std::begin(layer.m_param), std::end(layer.m_param), segment);
    return layer;
}

void LaunchCloudRing(CQvnEffect& effect, float preset, int16_t pitch, const std::array<CloudBand, 4>& bands)
{
    CEffectPrim& prim = LaunchRing(effect, prim_kind::kRaisedRings, kCloud, preset);
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = CloudLayer(prim, k, pitch, 1.5f);
        layer.m_tilt = 90;
        layer.m_scale = bands[size_t(k)].length;
        layer.m_angle = bands[size_t(k)].yaw;
        layer.m_radius = bands[size_t(k)].radius;
    }
}

// A violet ring of three upright bands at random angles, every point in
// the style given.
void LaunchVioletRing(CQvnEffect& effect, const char* texture, float preset, float length, int16_t pitch,
                      uint8_t style, const std::array<float, 3>& radii)
{
    // The texture is a parameter because the red magic circle uses this helper too.
    CEffectPrim& prim = LaunchRing(effect, prim_kind::kWaveWalls, texture, preset);
    for (int k = 0; k < 3; ++k) {
        PrimLayer& layer = routine::UseLayer(prim, k);
        SetRingBand(layer, {length, -1, radii[size_t(k)], 90, pitch});
        // The same style goes into every byte of the layer, so all points of the band behave
        // alike.
        std::fill(std::begin(layer.m_bytes), std::end(layer.m_bytes), style);
    }
}

constexpr int kSparkPeriod = 6;

} // namespace

void LaunchHealRing(CQvnEffect& effect, const char* texture, int variant)
{
    routine::FollowMaster(effect);
    const int f = effect.m_frame;
    if (f == 0) {
        CEffectPrim& prim = LaunchRing(effect, prim_kind::kWaveWalls, texture, variant == 1 ? 5.0f : 9.0f);
        PrimLayer& first = routine::UseLayer(prim, 0);
        PrimLayer& second = routine::UseLayer(prim, 1);
        if (variant == 1) {
            // Variant 1 varies from one launch to the next: length 40 to 59 and radius 4.5 to
            // 4.995. The second band reuses that length and lies 0.2 further out, with its own
            // random angle.
            const int yaw = routine::RandBelow(360);
            const float length = float(40 + routine::RandBelow(20));
            const float radius = routine::RandStep(4.5f, 0.005f, 100);
            SetRingBand(first, {length, yaw, radius, 90, 30});
            SetRingBand(second, {length, -1, radius + 0.2f, 90, 30});
        } else {
            SetRingBand(first, {40, -1, 4.6f, 90, 60});
            SetRingBand(second, {40, -1, 4.8f, 90, 60});
        }
        routine::PlayRoutineWave(effect, kHealWave);
        // Frame 0 is also a multiple of the spark period, so without this return the first sparks
        // would start together with the rings.
        return;
    }
    // Variant 1 gets four spark sets, on frames 6, 12, 18 and 24; the other variants get eight,
    // the last on frame 48.
    const int lastSparks = variant == 1 ? 25 : 50;
    if (f % kSparkPeriod != 0 || f > lastSparks) return;
    if (variant == 1)
        LaunchSparkSet(effect, true, 2.0f, 0.40f);
    else
        LaunchSparkSet(effect, false, 2.0f, 0.30f);
}

void LaunchHealCircle(CQvnEffect& effect, const char* texture, int variant)
{
    routine::FollowMaster(effect);
    const int f = effect.m_frame;
    // Variants 0 and 1 have sparks and the wave; variant 2 shows the rings alone, silently and
    // with preset 4.
    const bool sparkles = variant == 0 || variant == 1;
    if (f == 0) {
        const int16_t pitch = variant == 0 ? 60 : 40;
        const float low = variant == 0 ? 12.0f : 18.0f;
        LaunchRingBands(effect, texture, variant == 2 ? 4.0f : 9.0f,
                        {{60, 0, 4.6f, 90, pitch}, {60, 180, 5.0f, 90, pitch}, {low, -1, 5.0f, 50, pitch},
                         {low, -1, 5.2f, 48, pitch}});
        if (sparkles) routine::PlayRoutineWave(effect, kHealWave);
    } else if (sparkles && f % kSparkPeriod == 0 && f <= 50) {
        LaunchSparkSet(effect, true, 2.0f, variant == 0 ? 0.40f : 0.60f);
    }
    if (variant != 1) return;
    // Variant 1 adds a second ring primitive on frame 1 and a second spark series on frames 2, 11,
    // 20, 29, 38 and 47. Those frames always leave 2 when divided by 3, so they never meet the
    // series on multiples of 6.
    if (f == 1)
        LaunchRingBands(effect, "effect\\alpha_down.tga", 9.0f,
                        {{90, 0, 4.2f, 90, 40}, {90, 90, 4.3f, 90, 40}, {10, -1, 5.3f, 46, 30}, {10, -1, 5.4f, 44, 30}});
    else if (f % 9 == 2 && f <= 50)
        LaunchSparkSet(effect, true, 2.4f, 0.40f);
}

void LaunchCloudColumn(CQvnEffect& effect, int variant)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = LaunchRing(effect, prim_kind::kRaisedRings, kCloud, variant == 1 ? 8.0f : 5.0f);
    // Variants 0 and 1 are the low columns and 2 and above the tall ones, which also take the
    // higher pitch.
    const int16_t pitch = variant <= 1 ? 1 : 2;
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = CloudLayer(prim, k, pitch, 1.0f);
        // Four 30-degree arcs at 0, 90, 180 and 270 leave gaps between them; the tilt of 80 to 100
        // leans each slightly in or out.
        layer.m_angle = int16_t(90 * k);
        layer.m_tilt = int16_t(80 + routine::RandBelow(21));
        switch (variant) {
        case 0:
            // Lengths run 5, 7, 9, 11 with a random radius from 4.5 to 7.5 for each band.
            layer.m_scale = float(5 + 2 * k);
            layer.m_radius = routine::RandStep(4.5f, 0.03f, 101);
            break;
        case 1:
            layer.m_scale = float(3 + 2 * k);
            layer.m_radius = routine::RandStep(2.5f, 0.01f, 101);
            break;
        case 2:
            // Here the longest band is also the widest: lengths 48, 43, 38, 33 go with radii 14,
            // 12, 10, 8.
            layer.m_scale = float(48 - 5 * k);
            layer.m_radius = float(14 - 2 * k);
            break;
        default:
            layer.m_scale = float(28 - 5 * k);
            layer.m_radius = float(6 - k);
            break;
        }
    }
}

void LaunchMagicCircle(CQvnEffect& effect, int variant)
{
    const bool red = variant == 3;
    const float preset = red ? 10.0f : 4.0f;
    switch (effect.m_frame) {
    case 0:
        // This ring starts before the routine has followed the master, which happens on frame 1
        // alone.
        LaunchVioletRing(effect, red ? kRingRed : kViolet, preset, 50, 1400, 1, {4, 3, 2});
        break;
    case 1: {
        routine::FollowMaster(effect);
        CEffectPrim& prim = LaunchRing(effect, prim_kind::kRepeatingRings, red ? kRingRed : "effect\\ring_blue.tga", preset);
        // FillRipples writes starting ages 0, -10 and -20, so the red variant's 0, -20 and -40
        // have to be set after it or they would be overwritten.
        FillRipples(prim, 0, int16_t(variant));
        // The contracting ripples start further apart.
        if (red)
            for (int k = 0; k < 3; ++k) prim.m_layer[k].m_count = -20 * k;
        break;
    }
    case 2:
        // The bands grow longer as they move inward, from 1.5 at radius 9 to 7.5 at radius 4.5, a
        // quarter turn apart.
        LaunchCloudRing(effect, preset, 0, {{{1.5f, 0, 9}, {3.5f, 90, 7.5f}, {5.5f, 180, 6}, {7.5f, 270, 4.5f}}});
        break;
    default:
        break;
    }
}

void LaunchRuneCircle(CQvnEffect& effect, int variant)
{
    // Variant 1 passes -1 where the others pass 1400. Frame 1 launches nothing, and the effect is
    // never moved to its master here.
    if (effect.m_frame == 0)
        LaunchVioletRing(effect, kViolet, 4.0f, 80, variant == 1 ? -1 : 1400, 3, {7, 5.5f, 4});
    else if (effect.m_frame == 2)
        LaunchCloudRing(effect, 4.0f, 3, {{{2.5f, 0, 13}, {5.0f, 90, 11}, {7.5f, 180, 9}, {10, 270, 8}}});
}
