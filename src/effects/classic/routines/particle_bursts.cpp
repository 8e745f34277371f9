/*
 * Builds clouds of particles four at a time: a launch makes one primitive, and each of its layers
 * is one particle. LaunchParticles switches the layers on, then FlingFromTarget, Streaks or
 * SparkLayer fills in their motion, and a negative m_count delays a particle's start. Except for
 * LaunchSparkShower, which works through a window of frames, the routines launch on frame 0. Where
 * a routine follows the master, it does so before launching, because the flings and streaks then
 * shift the effect's position and the sparks copy it.
 */
#include "effects/classic/routines/particle_bursts.h"

#include "effects/classic/qvn_effect.h"
#include "effects/classic/routines/routine_frame.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kinds.h"

namespace {

using routine::RandBelow;
using routine::RandSigned;
using routine::RandStep;

constexpr const char* kThunderCentre = "effect\\thunder_center.bmp";

// The particle primitive of every routine here: blended, living as long as
// the effect, its four layers on and transparent.
CEffectPrim& LaunchParticles(CQvnEffect& effect, int kind)
{
    // All four layers are on after this, so a builder has to fill every one of them.
    CEffectPrim& prim = routine::LaunchRoutinePrim(effect, kind, effect.m_lifetime);
    for (PrimLayer& layer : prim.m_layer) {
        layer.m_active = 1;
        layer.m_alpha = 0;
    }
    return prim;
}

// The flung quads (kind 43) round the target point: their delays, radius
// growth and size set by the caller; the four angles random.
struct Fling {
    // The start count is ageFirst + ageStep * n, with n from 0 to ageCount - 1: {-50, 26, 2} gives
    // the even counts from -50 to 0. A lower count means a longer wait.
    int ageFirst, ageCount, ageStep;
    float growth, size;
    uint8_t style;
};

// The particles start from the target point at radius 12; `drop` moves the effect itself. Callers
// follow the master first, so several launches in one step do not add up their drops. When `style`
// is given it is called once for each layer and replaces the fixed style, so the four particles
// can spin differently.
void FlingFromTarget(CQvnEffect& effect, std::string_view texture, float drop, const Fling& fling,
                     uint8_t (*style)(int) = nullptr)
{
    CEffectPrim& prim = LaunchParticles(effect, prim_kind::kOrbitSquare);
    routine::SetPrimTextures(prim, {texture});
    effect.m_pos.y -= drop;
    for (PrimLayer& layer : prim.m_layer) {
        layer.m_vec[0] = effect.m_targetPos;
        layer.m_radius = 12;
        layer.m_param[0] = fling.growth;
        layer.m_tilt = int16_t(RandBelow(360));
        layer.m_arcSpan = int16_t(RandBelow(360));
        layer.m_angle = int16_t(RandBelow(360));
        layer.m_param[2] = float(RandBelow(360));
        layer.m_count = fling.ageFirst + fling.ageStep * RandBelow(fling.ageCount);
        layer.m_bytes[0] = style ? style(0) : fling.style;
        layer.m_param[1] = fling.size;
    }
}

// The streaks (kind 44) out of the effect's position.
void Streaks(CQvnEffect& effect, std::string_view texture, int style, int ageFirst, int ageCount, float growth,
             float width, uint8_t lengthFactor)
{
    CEffectPrim& prim = LaunchParticles(effect, prim_kind::kCard);
    routine::SetPrimTextures(prim, {texture});
    effect.m_pos.y -= 9;
    for (PrimLayer& layer : prim.m_layer) {
        // A first of -34 with a count of 25 gives -34 to -10, so the streaks of one burst set off
        // at different moments.
        layer.m_count = ageFirst + RandBelow(ageCount);
        layer.m_radius = -10;
        layer.m_param[0] = growth;
        layer.m_param[1] = width;
        layer.m_tilt = int16_t(RandBelow(360));
        layer.m_arcSpan = int16_t(RandBelow(360));
        layer.m_bytes[0] = uint8_t(style);
        layer.m_bytes[1] = lengthFactor;
    }
}

// The drift and rise of the spark kinds (45 and 59): size, start, speeds.
void SparkLayer(PrimLayer& layer, float size, const C3dVector& at, float outward, float rise, uint8_t twinkle,
                uint8_t drawStyle)
{
    // For these kinds m_radius holds the spark's size. m_count is not touched here, so the caller
    // must set the delay itself.
    layer.m_radius = size;
    layer.m_vec[0] = at;
    layer.m_angle = 0;
    layer.m_arcSpan = 0;
    layer.m_param[1] = outward;
    layer.m_param[2] = rise;
    layer.m_param[7] = layer.m_param[8] = 0;
    layer.m_bytes[0] = 0;
    layer.m_bytes[1] = twinkle;
    layer.m_bytes[2] = drawStyle;
}

CEffectPrim& LaunchSparks(CQvnEffect& effect, int kind)
{
    CEffectPrim& prim = LaunchParticles(effect, kind);
    // The primitive gets no size of its own; each spark's size goes into its layer through
    // SparkLayer.
    prim.m_size = 0;
    prim.m_pos = effect.m_pos;
    return prim;
}

// Sparks that rise and twinkle from 6 above `centre`, up to `spread` off it
// in x and z.
void TwinklingSparks(CEffectPrim& prim, const C3dVector& centre, int spread, float sizeBase, float sizeStep,
                     uint8_t drawStyle)
{
    for (PrimLayer& layer : prim.m_layer) {
        layer.m_count = 0;
        // Drawing into locals fixes the order of the random calls; as arguments of SparkLayer they
        // could be evaluated in any order.
        const float size = RandStep(sizeBase, sizeStep, 10);
        // x and z are drawn separately, so the sparks fill a square about the centre, not a
        // circle.
        const float x = centre.x + float(RandSigned(spread)), z = centre.z + float(RandSigned(spread));
        const float rise = RandStep(0.10f, 0.01f, 20);
        SparkLayer(layer, size, {x, centre.y - 6, z}, 0, rise, 1, drawStyle);
    }
}

} // namespace

void LaunchSparkleBurst(CQvnEffect& effect, int variant)
{
    if (effect.m_frame != 0) return;
    routine::FollowMaster(effect);
    // Variant 0, and any number without a row below, keeps these values: counts from -99 to -70
    // and style 0.
    Fling fling{-99, 30, 1, 1.5f, 3.5f, 0};
    uint8_t (*style)(int) = nullptr;
    if (variant == 2) fling = {-50, 26, 2, 1.5f, 2.5f, 2};
    if (variant == 3) fling = {-99, 30, 1, 1.5f, 4.0f, 3};
    if (variant == 4) fling = {-49, 20, 1, 1.5f, 3.0f, 3};
    // Variants 3 and 4 draw their spin style 3..5 per particle.
    if (variant == 3 || variant == 4) style = [](int) { return uint8_t(3 + RandBelow(3)); };
    FlingFromTarget(effect, variant == 4 ? "effect\\white03.bmp" : "effect\\white01.bmp", 9, fling, style);
}

void LaunchCoinBurst(CQvnEffect& effect, std::string_view texture)
{
    if (effect.m_frame != 0) return;
    routine::FollowMaster(effect);
    FlingFromTarget(effect, texture, 12, {-47, 30, 1, 1.5f, 3.5f, 1});
}

void LaunchPictureBurst(CQvnEffect& effect, std::string_view texture, float size, int style)
{
    if (effect.m_frame != 0) return;
    routine::FollowMaster(effect);
    // Style 1 becomes spin 6 and style 7 stays 7; any other number, 0 included, becomes 2, the
    // same spin as sparkle variant 2.
    const uint8_t spin = style == 1 ? 6 : style == 7 ? 7 : 2;
    FlingFromTarget(effect, texture, 12, {-47, 30, 1, 1.0f, size, spin});
}

void LaunchStreakBurst(CQvnEffect& effect, std::string_view texture, int style)
{
    // Stands before the frame test, so the effect goes on following after the launch.
    // LaunchLensStreaks tests first and so follows on frame 0 alone.
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    Streaks(effect, texture, style, -34, 25, 3.0f, 0.7f, 24);
}

void LaunchLensStreaks(CQvnEffect& effect, std::string_view texture, int style)
{
    if (effect.m_frame != 0) return;
    routine::FollowMaster(effect);
    Streaks(effect, texture, style, -29, 10, 2.0f, 1.0f, 16);
}

void LaunchTargetSparks(CQvnEffect& effect)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = LaunchSparks(effect, prim_kind::kSparkSpray);
    routine::SetPrimTextures(prim, {kThunderCentre});
    // The target point goes into the primitive's offset and, raised by 8, into each layer; m_pos
    // keeps the effect's own position.
    prim.m_offset = effect.m_targetPos;
    const C3dVector& t = effect.m_targetPos;
    for (PrimLayer& layer : prim.m_layer) {
        // Counts from -40 to -31, so the four sparks rarely start together.
        layer.m_count = -40 + RandBelow(10);
        const float size = RandStep(0.10f, 0.05f, 16);
        const float outward = RandStep(0.75f, 0.01f, 50);
        const float rise = RandStep(-1.00f, 0.01f, 200);
        SparkLayer(layer, size, {t.x, t.y - 8, t.z}, outward, rise, 0, 2);
    }
}

void LaunchThunderSparks(CQvnEffect& effect)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = LaunchSparks(effect, prim_kind::kSparkFountain);
    routine::SetPrimTextures(prim, {kThunderCentre});
    // Refers to the effect's own position, so FollowMaster has to run first for the sparks to
    // start about the master.
    const C3dVector& at = effect.m_pos;
    for (PrimLayer& layer : prim.m_layer) {
        layer.m_count = -10 + RandBelow(10);
        const float size = RandStep(0.10f, 0.03f, 16);
        const float x = at.x + float(RandSigned(4)), z = at.z + float(RandSigned(4));
        const float outward = RandStep(0.0f, 0.01f, 10);
        const float rise = RandStep(0.20f, 0.01f, 40);
        SparkLayer(layer, size, {x, at.y, z}, outward, rise, 0, 10);
    }
}

void LaunchSparkShower(CQvnEffect& effect, int variant)
{
    routine::FollowMaster(effect);
    // Both ends belong to the window, so frame 80, or 120 for variant 2, can still launch. With
    // launches on 0, 4 and so on up to 80 there are 21 primitives, or 84 sparks. Variants other
    // than 2 use the early window.
    const int first = variant == 2 ? 40 : 0, last = variant == 2 ? 120 : 80;
    if (effect.m_frame < first || effect.m_frame > last || !routine::EveryNthFrame(effect, 4)) return;
    CEffectPrim& prim = LaunchSparks(effect, prim_kind::kSparkFountain);
    routine::SetPrimTextures(prim, {"effect\\pok1.tga", "effect\\pok3.tga"});
    TwinklingSparks(prim, effect.m_pos, 5, 2.0f, 0.1f, variant == 3 ? 13 : 1);
}

void LaunchSparkPuff(CQvnEffect& effect, std::string_view, int)
{
    if (effect.m_frame != 0) return;
    // The primitive takes its position from wherever the effect already stands, while the sparks
    // themselves are placed about the target point.
    CEffectPrim& prim = LaunchSparks(effect, prim_kind::kSparkFountain);
    routine::SetPrimTextures(prim, {"effect\\thunder_ball_0002.bmp", "effect\\thunder_ball_0003.bmp"});
    TwinklingSparks(prim, effect.m_targetPos, 4, 1.20f, 0.08f, 1);
}
