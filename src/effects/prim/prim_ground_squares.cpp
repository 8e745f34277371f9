// Textured squares on the ground and a pillar of panels, one figure per
// layer: a small pillar of four animated water panels (142), a spinning,
// breathing square that plays its texture frames (143), a square that
// cross-fades between two textures every 256 frames (148) and two
// spinning preset squares that fade over the primitive's last 25 frames
// (161, drawn as the ground square).
#include <cmath>
#include <cstdint>

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kind_parts.h"
#include "effects/prim/prim_kinds.h"
#include "effects/prim/prim_layer_steps.h"
#include "effects/prim/prim_square_corners.h"

namespace {

constexpr int16_t kAdditive = 0, kAlphaBlend = 1;

int16_t TurnedBy(int16_t degrees, int step) { return int16_t(((degrees + step) % 360 + 360) % 360); }

// A frame number kept as a float, as a texture slot; one that no slot
// holds draws the blank texture, as a slot past the list does.
int8_t SlotOf(float frame)
{
    if (!std::isfinite(frame) || frame < 0.0f || frame >= 128.0f) return -1;
    return int8_t(frame);
}

// --- Kind 142: the panel pillar ---

// The four animations the launcher loads one after another.
constexpr int kLowerFrames = 0, kUpperFrames = 30, kBubbleFrames = 60, kTopFrames = 87;
constexpr int kWaterFrameCount = 30, kBubbleFrameCount = 27;

// Any layer switched on counts its frames; the renderer animates it.
bool ProcessPanelPillar(CEffectPrim& prim)
{
    for (PrimLayer& layer : prim.m_layer)
        if (layer.m_active > 0) ++layer.m_count;
    return true;
}

// Along the facing u and across it w: a lower and an upper panel of size
// s standing on the ground, a lid on top reaching s behind them, and a
// lower panel of bubbles one unit in front.
void RenderPanelPillar(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1 || layer.m_alpha <= 0) continue;
        const float s = layer.m_radius;
        const int a = layer.m_angle, c = layer.m_count;
        const C3dVector u{CosDeg(a), 0, SinDeg(a)}, w{-SinDeg(a), 0, CosDeg(a)};
        const auto at = [](C3dVector p, float y) { return C3dVector{p.x, y, p.z}; };
        const auto panel = [&](const C3dVector& p0, const C3dVector& p1, const C3dVector& p2, const C3dVector& p3,
                               int slot) {
            // A picture the splash's list does not hold is left out, not
            // drawn blank.
            if (!prim.HoldsTexture(slot)) return;
            prim.AddQuad(&count, layer.m_alpha, p0, p1, p2, p3, view, kAlphaBlend, int8_t(slot), false, 255, 255,
                         255, 0, 1, 0, 1, false);
        };
        const C3dVector right = u * (0.5f * s), left = u * (-0.5f * s), back = w * s;
        panel(at(right, -2 * s), at(left, -2 * s), at(left + back, -2 * s), at(right + back, -2 * s),
              kTopFrames + c % kWaterFrameCount);
        panel(at(right, 0), at(left, 0), at(left, -s), at(right, -s), kLowerFrames + c % kWaterFrameCount);
        panel(at(right, -s), at(left, -s), at(left, -2 * s), at(right, -2 * s), kUpperFrames + c % kWaterFrameCount);
        const C3dVector frontRight = u * (0.47f * s) - w, frontLeft = u * (-0.47f * s) - w;
        panel(at(frontRight, 0), at(frontLeft, 0), at(frontLeft, -0.6f * s), at(frontRight, -0.6f * s),
              kBubbleFrames + c % kBubbleFrameCount);
    }
}

// --- Kinds 143 and 148: the pulsing and the cross-fading square ---

constexpr float kHeldStill = 1.0f;

// The breathing square of a layer at its height, kept in the layer.
void LayerSquare(PrimLayer& layer, C3dVector corner[4])
{
    prim::FlatSquareCorners(layer.m_angle, prim::BreathingHalfDiagonal(layer.m_radius, layer.m_tilt),
                            layer.m_param[0], corner);
    prim::KeepSquareCorners(layer, corner);
}

// Spins 6 and breathes 3 degrees a frame unless m_param[2] is 0.0 exactly;
// a texture frame every fourth count, round m_texFrameCount.
bool ProcessPulsingSquare(CEffectPrim& prim)
{
    layered::FollowOwner(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        ++layer.m_count;
        if (layer.m_param[2] == 0.0f) {
            layer.m_angle = TurnedBy(layer.m_angle, 6);
            layer.m_tilt = TurnedBy(layer.m_tilt, 3);
        }
        if (layer.m_count % 4 == 0) {
            layer.m_param[1] += 1.0f;
            if (layer.m_param[1] >= float(prim.m_texFrameCount)) layer.m_param[1] -= float(prim.m_texFrameCount);
        }
    }
    return true;
}

// Held still (m_param[2] 1.0) it is blended; otherwise added.
void RenderPulsingSquare(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        C3dVector corner[4];
        LayerSquare(layer, corner);
        const int16_t blend = layer.m_param[2] == kHeldStill ? kAlphaBlend : kAdditive;
        prim.AddQuad(&count, layer.m_alpha, corner[0], corner[1], corner[2], corner[3], view, blend,
                     SlotOf(layer.m_param[1]), false, 255, 255, 255, 0, 1, 0, 1, false);
    }
}

bool ProcessCrossFadeSquare(CEffectPrim& prim)
{
    layered::FollowOwner(prim);
    for (PrimLayer& layer : prim.m_layer)
        if (layer.m_active == 1) ++layer.m_count;
    return true;
}

// Texture 0 comes in as texture 1 goes, and back, over 256 frames; a
// picture the list does not hold is left out.
void RenderCrossFadeSquare(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        C3dVector corner[4];
        LayerSquare(layer, corner);
        int t = 2 * (layer.m_count % 256);
        if (t > 255) t = 511 - t;
        for (int slot = 0; slot < 2; ++slot)
            if (prim.HoldsTexture(slot))
                prim.AddQuad(&count, int16_t(slot == 0 ? t : 255 - t), corner[0], corner[1], corner[2], corner[3], view,
                             kAlphaBlend, int8_t(slot), false, 255, 255, 255, 0, 1, 0, 1, false);
    }
}

// --- Kind 161: the spinning squares ---

constexpr int kSpinFadeFrames = 25, kSpinFadeStep = 8;

// Layers 0 and 1, on or off: the pulse turns 3 a frame; over the last 25
// frames of the primitive the alpha falls 8 a frame.
bool ProcessSpinningSquares(CEffectPrim& prim)
{
    for (int k = 0; k < 2; ++k) {
        PrimLayer& layer = prim.m_layer[k];
        layer.m_tilt = TurnedBy(layer.m_tilt, 3);
        ++layer.m_count;
        if (layer.m_count > prim.m_lifetime - kSpinFadeFrames)
            layer.m_alpha = int16_t(layer.m_alpha > kSpinFadeStep ? layer.m_alpha - kSpinFadeStep : 0);
    }
    return true;
}

constexpr PrimKindEntry kGroundSquareKinds[] = {
    {prim_kind::kPanelPillar, {ProcessPanelPillar, RenderPanelPillar}},  // kind 142
    {prim_kind::kPulsingSquare, {ProcessPulsingSquare, RenderPulsingSquare}},  // kind 143
    {prim_kind::kCrossFadeSquare, {ProcessCrossFadeSquare, RenderCrossFadeSquare}},  // kind 148
    {prim_kind::kSpinningSquares, {ProcessSpinningSquares, RenderGroundSquare, true}},  // kind 161
};

} // namespace

std::span<const PrimKindEntry> GroundSquarePrimKinds() { return kGroundSquareKinds; }
