#include "effects/classic/routines/shockwave_rays.h"

#include "effects/classic/qvn_effect.h"
#include "effects/classic/routines/routine_frame.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kinds.h"

namespace {

// The star's rays, 30 degrees apart over three frames of four; the double
// wave's 45 apart over two.
constexpr int kStarLastFrame = 2;
constexpr int kDoubleLastFrame = 1;
constexpr int kStarStep = 30;
constexpr int kDoubleStep = 45;
// Every ray lies 5 units above the master's feet (y grows downward).
constexpr float kRayHeight = -5;

// What a routine gives its four rays besides their direction.
struct Ray {
    float radius = 0;
    int16_t alpha = 255;
    float spacing = 0;     // the rows' distance between two arrowheads
    float flowStep = 0;    // the texture's scroll per step along an arm
    float shade = 0;       // 1: the darker outer ring of the double wave
};

// One primitive of `kind` with its four rays on, turned `step` degrees
// apart from ray 4 x frame on.
void LaunchRays(CQvnEffect& effect, int kind, std::string_view texture, int step, const Ray& ray)
{
    CEffectPrim& prim = routine::LaunchRoutinePrim(effect, kind, effect.m_lifetime);
    routine::SetPrimTextures(prim, {texture});
    routine::ClearLayers(prim);
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = prim.m_layer[k];
        layer.m_active = 1;
        layer.m_count = 0;
        layer.m_radius = ray.radius;
        layer.m_alpha = ray.alpha;
        layer.m_tilt = int16_t(step * (4 * effect.m_frame + k));
        layer.m_angle = 0;  // flat on the ground
        layer.m_param[0] = kRayHeight;
        layer.m_param[1] = 0;  // the texture frame shown
        layer.m_scale = ray.spacing;
        layer.m_param[2] = ray.flowStep;
        layer.m_param[3] = ray.shade;
        layer.m_param[9] = 0;
        layer.m_param[10] = 0;
    }
}

// The star routines' common step: follow, then one primitive on frames 0..2.
void LaunchStar(CQvnEffect& effect, int kind, std::string_view texture, const Ray& ray)
{
    routine::FollowMaster(effect);
    if (effect.m_frame < 0 || effect.m_frame > kStarLastFrame) return;
    LaunchRays(effect, kind, texture, kStarStep, ray);
}

} // namespace

void LaunchShockwave(CQvnEffect& effect, std::string_view texture)
{
    LaunchStar(effect, prim_kind::kRayFan, texture, {.radius = 100});
}

void LaunchShockwaveNarrow(CQvnEffect& effect, std::string_view texture)
{
    LaunchStar(effect, prim_kind::kTaperedRays, texture, {.radius = 50});
}

void LaunchShockwaveRolling(CQvnEffect& effect, std::string_view texture)
{
    LaunchStar(effect, prim_kind::kChevronBeam, texture, {.radius = 100, .spacing = 15});
}

void LaunchShockwaveFading(CQvnEffect& effect, std::string_view texture)
{
    // Both rows start at the centre; the rays fade in from nothing.
    LaunchStar(effect, prim_kind::kBentBeams, texture, {.radius = 0, .alpha = 0, .spacing = 15});
}

void LaunchShockwaveDouble(CQvnEffect& effect, std::string_view texture)
{
    routine::FollowMaster(effect);
    if (effect.m_frame < 0 || effect.m_frame > kDoubleLastFrame) return;
    LaunchRays(effect, prim_kind::kFlowingBand, texture, kDoubleStep, {.radius = 6.0f, .alpha = 205, .flowStep = 0.01f});
    LaunchRays(effect, prim_kind::kFlowingBand, texture, kDoubleStep,
               {.radius = 10.5f, .alpha = 255, .flowStep = 0.015f, .shade = 1.0f});
}
