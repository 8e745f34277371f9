// Small figures about an actor: the step of a cluster of twinkling sparkles
// on a circle round it (35, 99; drawn in prim_sparkle_clusters.cpp), a flat square on the ground that fades, the footprint of a
// trail (67), fins that spread outward on the ground (75), and a sprite that
// rises slowly above it and plays its act by hand, the angels of a level-up
// (85).
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_angles.h"
#include "effects/prim/prim_kind_parts.h"
#include "effects/prim/prim_kinds.h"
#include "effects/prim/prim_owner.h"
#include "effects/prim/prim_scene.h"
#include "effects/prim/prim_square_corners.h"
#include "platform/core/project_rand.h"

namespace {

constexpr int kAdditive = 0, kAlphaBlend = 1;

void Follow(CEffectPrim& prim)
{
    if (prim.m_owner) prim.m_pos = prim.m_owner->m_pos;
}

int16_t Wrapped(int degrees) { return int16_t(((degrees % 360) + 360) % 360); }

// The camera-facing yaw and pitch, kept in layers 0 and 1.
void FaceCamera(CEffectPrim& prim)
{
    IPrimScene& scene = shell::Need<IPrimScene>();
    prim.m_layer[0].m_mode = int16_t(360 - int(scene.CameraLongitude()));
    const int latitude = int(scene.CameraLatitude());
    int pitch = 450 - latitude;
    if (pitch >= 360) pitch = 90 - latitude;
    prim.m_layer[1].m_mode = int16_t(pitch);
}

// --- Kind 67: the fading ground square ---

// Layer 0 loses 1 alpha on every odd step.
bool ProcessFadingGroundSquare(CEffectPrim& prim)
{
    Follow(prim);
    PrimLayer& layer = prim.m_layer[0];
    const int c = ++layer.m_count;
    if (c > 0 && c % 2 == 1) layer.m_alpha = int16_t(std::max(layer.m_alpha - 1, 0));
    return true;
}

// --- Kind 75: the fins ---

// The fins' inner reach grows by a step each step and their length by 2
// (by 1 in style 1) while they rise to 4 (2) and brighten; after ten steps
// they fade by 2 and the layer goes off once spent.
bool ProcessFins(CEffectPrim& prim)
{
    Follow(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        layer.m_param[0] += 1;
        if (layer.m_param[0] > 10) {
            layer.m_alpha = int16_t(layer.m_alpha - 2);
            if (layer.m_alpha < 0) {
                layer.m_alpha = 0;
                layer.m_active = 0;
            }
        }
        const bool narrow = layer.m_bytes[0] == 1;
        layer.m_radius += narrow ? 1.0f : 2.0f;
        if (layer.m_scale < (narrow ? 2.0f : 4.0f)) layer.m_scale += narrow ? 0.2f : 0.4f;
        if (c <= (narrow ? 5 : 7)) layer.m_alpha = int16_t(layer.m_alpha + 5);
    }
    return true;
}

// Three fins a degree apart, the middle one full and the side ones lower
// and a third as bright.
void RenderFins(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1 || layer.m_alpha <= 0) continue;
        const float r0 = layer.m_param[0], r1 = r0 + layer.m_radius, h = layer.m_scale;
        for (int i = 0; i < 3; ++i) {
            const int a = Wrapped(layer.m_angle - 1 + i);
            const bool middle = i == 1;
            const float outer = middle ? h : 0.4f * h, inner = middle ? 0.2f * h : 0.1f * h;
            const float ca = CosDeg(a), sa = SinDeg(a);
            const int16_t alpha = middle ? layer.m_alpha : int16_t(layer.m_alpha / 3);
            prim.AddQuad(&count, alpha, {ca * r0, 0, sa * r0}, {ca * r1, 0, sa * r1}, {ca * r1, -outer, sa * r1},
                         {ca * r0, -inner, sa * r0}, view, kAdditive, 0, false, 255, 255, 255, 0, 1, 0, 1, false);
        }
    }
}

// --- Kind 85: the rising sprite ---

constexpr int kRiseSteps = 50, kHandMotionStart = 30;

void RiseAlpha(CEffectPrim& prim, const PrimLayer& layer, int c)
{
    const int launchFrame = layer.m_bytes[1];
    const auto style = static_cast<int8_t>(layer.m_bytes[0]);
    float& alpha = prim.m_alpha;
    if (launchFrame != 0) {
        // A sprite launched late fades in less.
        if (float(40 - launchFrame) > alpha) alpha += 1;
    } else if (style == 1) {
        if (alpha < 200) alpha += 5;
    } else if (style == 10) {
        if (alpha < 255) alpha = std::min(alpha + 10, 255.0f);
    } else if (style == 11) {
        alpha = 0;
    } else if (style >= 2) {
        if (c < kHandMotionStart && alpha < 150) alpha += 5;
    } else if (alpha < 245) {
        alpha += 5;
    }
}

void StepMotionByHand(CEffectPrim& prim, int style, int c)
{
    if (style == 10 || style == 11) {
        if (c % 4 == 0) prim.m_curMotion = std::min(prim.m_curMotion + 1, 15);
    } else if (style >= 0 && c % 3 == 0) {
        prim.m_curMotion = std::min(prim.m_curMotion + 1, 29);
    }
}

void FadeRisingSprite(CEffectPrim& prim, int style, bool late, int c)
{
    float fade = 0;
    switch (style) {
    case 0: fade = c > 100 ? 4 : 0; break;
    case 2: fade = c > 30 ? 3 : 0; break;
    case 3: fade = c > 60 ? 3 : 0; break;
    case 4: fade = c > 70 ? 3 : 0; break;
    case 10: fade = c > 100 ? 6 : 0; break;
    default: fade = c > 75 ? (late ? 3 : 6) : 0; break;
    }
    prim.m_alpha = std::max(prim.m_alpha - fade, 0.0f);
}

// Layer 0 holds the sprite's world point, which rises by 0.1 a step; the
// sprite fades in by its style (or by its launch frame) over 50 steps,
// steps its act by hand after step 30 and fades out by its style.
bool ProcessRisingSprite(CEffectPrim& prim)
{
    Follow(prim);
    PrimLayer& layer = prim.m_layer[0];
    if (layer.m_active == 1) {
        const int c = ++layer.m_count;
        layer.m_vec[0].y -= 0.1f;
        layer.m_vec[2] = layer.m_vec[0];
        prim.m_offset = layer.m_vec[2];
        if (c < kRiseSteps) RiseAlpha(prim, layer, c);
        const auto style = static_cast<int8_t>(layer.m_bytes[0]);
        if (c > kHandMotionStart) StepMotionByHand(prim, style, c);
        FadeRisingSprite(prim, style, layer.m_bytes[1] != 0, c);
    }
    prim.m_pos = prim.m_offset;
    prim.ShiftSegments();
    return true;
}

constexpr PrimKindEntry kSparkleAndMarkKinds[] = {
    {prim_kind::kSparkleCluster, {ProcessSparkleCluster, RenderSparkleCluster, true}},  // kind 35
    {prim_kind::kFadingGroundSquare, {ProcessFadingGroundSquare, RenderGroundSquare}},  // kind 67
    {prim_kind::kFins, {ProcessFins, RenderFins}},  // kind 75
    {prim_kind::kRisingSprite, {ProcessRisingSprite, RenderSpriteTrail}},  // kind 85
};

} // namespace

// --- Kinds 35 and 99: the sparkle cluster's step ---

// Each sub-sprite flares for nine steps, falls 12 a step and starts again
// at a new angle, texture and height once it is under 12.
bool ProcessSparkleCluster(CEffectPrim& prim)
{
    FaceCamera(prim);
    Follow(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        ++layer.m_count;
        for (int q = 0; q < 4; ++q) {
            float* sub = &layer.m_param[4 * q];  // timer, alpha, texture slot, angle
            sub[0] += 1;
            if (sub[0] < 10) {
                sub[1] += 25;
                continue;
            }
            sub[1] -= 12;
            if (sub[1] >= 12) continue;
            sub[0] = 0;
            sub[1] = 0;
            sub[3] = float(qv::Rand() % 360);
            sub[2] = float(qv::Rand() % sparkle::kTextures);
            layer.m_vec[sparkle::kSubVec[q]].y = -float(qv::Rand() % 8) - 3;
        }
    }
    return true;
}

void RenderGroundSquare(CEffectPrim& prim, const C3dMatrix& view)
{
    struct Look {
        uint8_t red, green, blue;
        int blend = kAdditive;
        int quads = 1;
        bool front = false;
    };
    const float size = prim.m_size;
    Look look{255, 255, 255};
    if (size == 101) look = {255, 0, 0, kAdditive, 2};
    else if (size == 102) look = {255, 255, 0};
    else if (size == 111) look = {55, 55, 255};
    else if (size == 112) look = {105, 225, 105};
    else if (size == 100) look = {255, 255, 255, kAdditive, 2};
    else if (size == 110) look = {255, 255, 255, kAlphaBlend};
    else if (size == 113) look = {5, 5, 255, kAdditive, 1, true};
    else if (size == 114) look = {155, 5, 5, kAdditive, 1, true};
    else if (size == 15) look = {35, 255, 35};
    else if (size == 17) look = {105, 105, 255};
    else if (size == 18) look = {35, 35, 255};
    else if (size == 0) look = {255, 255, 255, kAlphaBlend};
    int count = 0;
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = prim.m_layer[k];
        if (layer.m_active != 1) continue;
        const bool ownAngle =
            size == 100 || size >= 110 || size == 0 || (size == 4 && layer.m_param[4] == 4);
        const int a = ownAngle ? layer.m_angle : 23 * k;
        C3dVector corner[4];
        prim::FlatSquareCorners(a, prim::BreathingHalfDiagonal(layer.m_radius, layer.m_tilt), layer.m_param[0],
                                corner);
        prim::KeepSquareCorners(layer, corner);
        for (int n = 0; n < look.quads; ++n)
            prim.AddQuad(&count, layer.m_alpha, corner[0], corner[1], corner[2], corner[3], view, int16_t(look.blend),
                         0, false, look.red, look.green, look.blue, 0, 1, 0, 1, look.front);
    }
}

std::span<const PrimKindEntry> SparkleAndMarkPrimKinds() { return kSparkleAndMarkKinds; }
