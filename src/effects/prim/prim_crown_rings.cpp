// Crown rings: a circle on the ground round the primitive with a wall rising
// outward from each of its 21 points, the wall's length at point j kept in
// m_param[j] of the layer. The swelling columns (57) grow all their walls
// from nothing and back over 90 steps; the wave walls (60, the teleport's
// rings among them) run a wave round each ring or flash it. Both draw with
// the crown ring renderer, coloured by the band preset of m_size.
#include <algorithm>
#include <cstdint>

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kind_parts.h"
#include "effects/prim/prim_kinds.h"
#include "effects/prim/prim_owner.h"
#include "effects/prim/prim_scene.h"

namespace {

constexpr int kPoints = 21;
constexpr int kLastPoint = kPoints - 1;
constexpr int kFullRing = 360;
// The layer-0 style that turns the coarse renderer's offset with the camera.
constexpr uint8_t kCameraTurnStyle = 33;
// The band lengths that lift the ring's foot by 2 and by 1 units.
constexpr float kLiftTwo = 6.001f, kLiftOne = 24.001f;

void Follow(CEffectPrim& prim)
{
    if (prim.m_owner) prim.m_pos = prim.m_owner->m_pos;
}

int16_t Wrapped(int degrees) { return int16_t(((degrees % 360) + 360) % 360); }

void FadeOut(PrimLayer& layer, int by) { layer.m_alpha = int16_t(std::max(layer.m_alpha - by, 0)); }

void FadeIn(PrimLayer& layer, int by, int cap) { layer.m_alpha = int16_t(std::min(layer.m_alpha + by, cap)); }

// Kind 57: the layer turns by 5 less its index a step; from the first step
// its height swings from 0 to its base length (a signed byte) and back
// over 90 steps, fading by 1 from step 68 and by 10 once it is down; the
// walls bulge round the ring by 30 %.
bool ProcessSwellingColumns(CEffectPrim& prim)
{
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = prim.m_layer[k];
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        layer.m_angle = Wrapped(layer.m_angle + 5 - k);
        if (c <= 0) continue;
        if (layer.m_bytes[0] == 0) {
            if (2 * c >= 180)
                layer.m_bytes[0] = 1;
            else if (2 * c >= 135)
                FadeOut(layer, 1);
            layer.m_scale = SinDeg(2 * c) * float(static_cast<int8_t>(layer.m_bytes[1]));
        } else {
            FadeOut(layer, 10);
        }
        const float s = layer.m_scale;
        const int t = k < 2 ? c + 90 * k : 3 * c + 90 * k;
        for (int j = 0; j < kPoints; ++j)
            layer.m_param[j] = s + 0.3f * s * SinDeg(9 * j) * SinDeg(t % 360);
    }
    return true;
}

constexpr PrimKindEntry kCrownRingKinds[] = {
    {prim_kind::kSwellingColumns, {ProcessSwellingColumns, RenderCrownRing}},  // kind 57
    {prim_kind::kWaveWalls, {ProcessWaveWalls, RenderCrownRing, true}},  // kind 60
};

} // namespace

// Kinds 60 and 110: each layer turns by its style byte, fades in over its
// first 15 steps up to 180 and out by 2 a step from its fade frame (m_mode,
// when not negative); each point's style shapes its wall: a wave running
// round the ring, the full length, or a short flash.
bool ProcessWaveWalls(CEffectPrim& prim)
{
    Follow(prim);
    if (prim.m_layer[0].m_bytes[0] == kCameraTurnStyle) {
        const float longitude = shell::Need<IPrimScene>().CameraLongitude();
        prim.m_layer[2].m_mode = int16_t(360 - int(longitude));
    }
    constexpr int kWaveSpeed[4] = {4, 3, 2, 2};
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = prim.m_layer[k];
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        const uint8_t style = layer.m_bytes[0];
        int turn = 0;
        if (style == 1) turn = k + 8;
        else if (style == 2) turn = k < 2 ? k + 4 : k + 2;
        else if (style == 3) turn = k + 6;
        layer.m_angle = Wrapped(layer.m_angle + turn);
        if (layer.m_mode >= 0 && c >= layer.m_mode)
            FadeOut(layer, 2);
        else if (c < 16)
            FadeIn(layer, style == 2 ? 3 : style == 3 ? 2 : 5, 180);
        const float s = layer.m_scale;
        const float growth = c <= 90 ? SinDeg(std::max(c, 0)) : 1.0f;
        for (int j = 0; j < kPoints; ++j) {
            const uint8_t point = layer.m_bytes[j];
            float& wall = layer.m_param[j];
            if (point == 0 || point == kCameraTurnStyle) {
                const int phase = ((34 * j + kWaveSpeed[k] * c) % 360 + 360) % 360;
                wall = std::max((s * SinDeg(phase) * 0.25f + s * 0.75f) * growth, 0.0f);
            } else if (point == 1 || point == 3) {
                wall = s * growth;
            } else if (point == 2) {
                wall = c <= 45 ? s * SinDeg(4 * std::max(c, 0)) : 0.0f;
            }
        }
    }
    return true;
}

void RenderCrownRing(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const int span = layer.m_arcSpan;
        // A span below the step count would walk in steps of no degree.
        const int step = span / 20;
        if (step <= 0) {
            ReportShortArcOnce(prim.m_kind);
            continue;
        }
        float base = 0, lift = 0;
        if (layer.m_scale == kLiftTwo) base = -2, lift = 2;
        else if (layer.m_scale == kLiftOne) base = -1, lift = 1;
        const float r = layer.m_radius;
        const float tiltCos = CosDeg(layer.m_tilt), tiltSin = SinDeg(layer.m_tilt);
        C3dVector lastBase{}, lastTop{};
        int j = 0;
        for (int s = 0; s <= span; s += step) {
            int a = (layer.m_angle + s) % 360;
            if (span == kFullRing && j == kLastPoint) a = layer.m_angle;
            const float h = layer.m_param[j];
            const float ca = CosDeg(a), sa = SinDeg(a);
            const C3dVector b{ca * r, base, sa * r};
            const C3dVector t{b.x + ca * tiltCos * h, -(tiltSin * h + lift), b.z + sa * tiltCos * h};
            if (j > 0) prim.AddPresetQuad(&count, j - 1, layer.m_alpha, lastBase, b, t, lastTop, view, 0);
            lastBase = b;
            lastTop = t;
            j = std::min(j + 1, kLastPoint);
        }
    }
}

std::span<const PrimKindEntry> CrownRingPrimKinds() { return kCrownRingKinds; }
