// Glowing camera-facing squares: the pulsing orb of a wisp, a stack of
// squares and halos coloured by its style (32); the halo orb, a white core
// before a grey halo pushed a little back in view space (171); and the twin
// squares, one at a layer's point and a fainter, smaller one at a second
// point behind it (52). The steps that move them come with their families.
#include <algorithm>
#include <cstdint>

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_angles.h"
#include "effects/prim/prim_kind_parts.h"
#include "effects/prim/prim_kinds.h"

namespace {

constexpr int16_t kAdditive = 0, kOpaque = 10;

struct Rgb {
    uint8_t red, green, blue;
};

int16_t QuadAlpha(int alpha) { return int16_t(std::clamp(alpha, 0, 255)); }

// The four corners of a square of half-diagonal h, the first at angle a0,
// turned to face the camera by the yaw and pitch of layers 0 and 1.
void FacingCorners(const CEffectPrim& prim, float h, int a0, C3dVector corner[4])
{
    for (int k = 0; k < 4; ++k) {
        int a = a0 + 90 * k;
        if (a > 359) a -= 360;
        corner[k] = {CosDeg(a) * h, 0, SinDeg(a) * h};
    }
    CEffectPrim::RotateCorners(corner[0], corner[1], corner[2], corner[3], prim.m_layer[0].m_mode,
                               prim.m_layer[1].m_mode);
}

// One facing square round `centre`, texture `slot`, full texture.
void AddFacingSquare(CEffectPrim& prim, int* count, const C3dMatrix& view, const C3dVector& centre, float h, int a0,
                     int alpha, Rgb colour, int16_t blend, int8_t slot, bool absolute)
{
    C3dVector c[4];
    FacingCorners(prim, h, a0, c);
    prim.AddQuad(count, QuadAlpha(alpha), centre + c[0], centre + c[1], centre + c[2], centre + c[3], view, blend,
                 slot, absolute, colour.red, colour.green, colour.blue, 0, 1, 0, 1, false);
}

// The orbs' size pulse: 0.05 of the base size times the sine of layer 0's
// pulse angle.
float PulseOf(const PrimLayer& layer) { return 0.05f * prim::SinOf(layer.m_param[8]) * layer.m_radius; }

struct OrbStyle {
    Rgb body;
    bool solidBody;  // opaque unless the wisp's state makes it additive
    Rgb core;
};

OrbStyle OrbStyleOf(uint8_t style)
{
    switch (style) {
    case 1: return {{68, 42, 30}, false, {255, 255, 255}};
    case 10: return {{255, 50, 50}, true, {255, 50, 50}};
    case 11: return {{200, 200, 50}, true, {200, 200, 50}};
    case 12: return {{50, 50, 255}, true, {50, 50, 255}};
    case 13: return {{255, 255, 255}, true, {100, 150, 100}};
    case 20: return {{40, 40, 255}, false, {150, 150, 255}};
    case 21: return {{40, 40, 255}, false, {250, 250, 255}};
    default: return {{0, 0, 255}, false, {255, 255, 0}};
    }
}

Rgb TwinColourOf(uint8_t style)
{
    switch (style) {
    case 0: return {70, 70, 255};
    case 1: return {255, 70, 70};
    case 2: return {70, 255, 70};
    case 3: return {255, 255, 90};
    default: return {255, 70, 255};
    }
}

} // namespace

void RenderGlowOrb(CEffectPrim& prim, const C3dMatrix& view)
{
    const PrimLayer& layer = prim.m_layer[0];
    if (layer.m_active != 1 || layer.m_alpha <= 0) return;
    const float sp = layer.m_radius, pulse = PulseOf(layer);
    const int alpha = layer.m_alpha;
    const uint8_t style = layer.m_bytes[0];
    const OrbStyle look = OrbStyleOf(style);
    constexpr Rgb kHaloBlue{0, 0, 255};
    int count = 0;
    auto square = [&](float f, int a, Rgb colour, int16_t blend) {
        AddFacingSquare(prim, &count, view, layer.m_vec[0], f * sp + pulse, 0, a, colour, blend, 0, false);
    };
    if (style == 21) {
        square(3.0f, alpha / 2, kHaloBlue, kAdditive);
        square(1.7f, alpha, kHaloBlue, kAdditive);
    } else if (style == 20) {
        square(1.3f, alpha, kHaloBlue, kAdditive);
    }
    square(1.0f, alpha, look.body, look.solidBody && prim.m_state != 1 ? kOpaque : kAdditive);
    square(0.5f, alpha, look.core, kAdditive);
}

void RenderHaloOrb(CEffectPrim& prim, const C3dMatrix& view)
{
    const PrimLayer& layer = prim.m_layer[0];
    if (layer.m_active != 1) return;
    const float sp = layer.m_radius, pulse = PulseOf(layer);
    int count = 0;
    // The halo swells with the alpha and lies a little behind the core.
    C3dMatrix behind = view;
    behind.Translate({0, 0, 0.01f});
    prim.m_renderFlags = 5;
    AddFacingSquare(prim, &count, behind, layer.m_vec[0], sp * (1 + 0.2f * float(layer.m_alpha) / 255.0f) + pulse, 45,
                    layer.m_alpha, {180, 180, 180}, kAdditive, 0, false);
    prim.m_renderFlags = 0x101;
    AddFacingSquare(prim, &count, view, layer.m_vec[0], sp + pulse, 45, 255, {255, 255, 255}, kAdditive, 0, false);
}

void RenderTwinSquares(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1 || layer.m_alpha <= 0) continue;
        const uint8_t slot = layer.m_bytes[3];
        for (int k = 0; k < 2; ++k) {
            int alpha = layer.m_alpha / (k + 1);
            Rgb colour = TwinColourOf(layer.m_bytes[0]);
            // A texture of its own makes both squares white and fainter.
            if (slot != 0) {
                colour = {255, 255, 255};
                alpha /= 4;
            }
            AddFacingSquare(prim, &count, view, layer.m_vec[k == 0 ? 0 : 2], layer.m_scale - 0.5f * float(k),
                            layer.m_angle, alpha, colour, kAdditive, int8_t(slot), true);
        }
    }
}

// The wisp's and the halo orb's rows list with their orbits, the
// fireflies' with their flight.
std::span<const PrimKindEntry> GlowOrbPrimKinds() { return {}; }
