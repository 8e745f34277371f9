// Small textured squares turned to the camera at the points the layered
// kinds keep in their layers: one, three or four points a layer, coloured
// by a style, most of them fading with their height above the ground
// (y < 0 is above it). The launching square also starts an effect on an
// actor while its layer is young; the orbit square circles a world point.
#include "effects/prim/prim_turned_squares.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_actor_launch.h"
#include "effects/prim/prim_kinds.h"
#include "effects/prim/prim_neighbours.h"

namespace {

using turned::AtLeastZero;
using turned::FacingSquare;
using turned::Rgb;
using turned::Whole;

// The points of a layer in the order they are drawn.
constexpr int kPointOrder[4] = {2, 0, 3, 1};

constexpr int16_t kAdditive = 0, kBlended = 1;

// The effect the launching square starts while its layer is younger than
// kLaunchFrames.
constexpr int kLaunchedEffect = 506;
constexpr int kLaunchFrames = 180;

constexpr Rgb kWhite{255, 255, 255};

const C3dVector& PointOf(const PrimLayer& layer, int n) { return layer.m_vec[kPointOrder[n]]; }

// --- Styled point squares ---

int StyledAlpha(int style, int n, float y, const PrimLayer& layer)
{
    auto fadeFrom = [y](float top) { return y < top ? Whole((-top + y) * 25 + 250) : 250; };
    if (style <= 1) return fadeFrom(-20);
    switch (style) {
    case 11: return n == 0 ? fadeFrom(-40) : fadeFrom(-20);
    case 14:
    case 16:
        if (y > -10) return Whole((10 + y) * -15 + 150);
        return y >= -40 ? 100 : 0;
    case 15: return 255 - 2 * int(int8_t(layer.m_bytes[1 + n]));
    default: return turned::MoteAlpha(y);
    }
}

// The colour of the outside-the-ground styles, by the colour byte.
Rgb PuffColour(uint8_t colour, bool tenIsWhite)
{
    if (colour == 7) return {250, 70, 100};
    if (colour == 8) return {250, 250, 10};
    if (colour == 10 && tenIsWhite) return {250, 250, 250};
    return {70, 120, 100};
}

Rgb StyledColour(int style)
{
    switch (style) {
    case 0:
    case 10:
    case 14: return kWhite;
    case 1: return {80, 80, 255};
    case 3: return {255, 255, 55};
    case 11: return {155, 155, 155};
    default: return {70, 120, 100};
    }
}

// --- The orbit square ---

struct OrbitLook {
    bool drawn;
    Rgb rgb;
    bool front;
};

OrbitLook OrbitLookOf(uint8_t style)
{
    switch (style) {
    case 0: return {true, {100, 150, 255}, false};
    case 1: return {true, {250, 250, 155}, false};
    case 2: return {true, {250, 100, 100}, false};
    case 3: return {true, {50, 50, 255}, false};
    case 4: return {true, {255, 50, 50}, false};
    case 5: return {true, {50, 255, 50}, false};
    case 6: return {true, {250, 100, 100}, true};
    case 7: return {true, {5, 5, 255}, true};
    default: return {false, {}, false};
    }
}

} // namespace

namespace turned {

// Kind 43: per layer a square on the sphere of m_radius round the world
// point m_vec[0], at the latitude m_arcSpan and the longitude m_tilt;
// upright and turned by m_param[2], or flat and turned to the camera in
// style 2.
void RenderOrbitSquare(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1 || layer.m_alpha <= 0) continue;
        const OrbitLook look = OrbitLookOf(layer.m_bytes[0]);
        if (!look.drawn) continue;
        const float r = layer.m_radius;
        const int a1 = layer.m_arcSpan, a2 = layer.m_tilt;
        const C3dVector orbit{r * CosDeg(a1) * CosDeg(a2), r * SinDeg(a1), r * CosDeg(a1) * SinDeg(a2)};
        const float s = layer.m_param[1];
        const int c = Whole(layer.m_param[2]);
        C3dVector p[4];
        for (int i = 0; i < 4; ++i) {
            const int b = layer.m_angle + 90 * i;
            p[i] = layer.m_bytes[0] == 2 ? C3dVector{s * CosDeg(b), 0, s * SinDeg(b)}
                                         : C3dVector{s * CosDeg(b) * CosDeg(c), s * SinDeg(b), s * CosDeg(b) * SinDeg(c)};
        }
        if (layer.m_bytes[0] == 2)
            CEffectPrim::RotateCorners(p[0], p[1], p[2], p[3], prim.m_layer[0].m_mode, prim.m_layer[1].m_mode);
        const C3dVector at = orbit + layer.m_vec[0];
        prim.AddQuad(&count, layer.m_alpha, p[0] + at, p[1] + at, p[2] + at, p[3] + at, view, kAdditive, 0, true,
                     look.rgb.red, look.rgb.green, look.rgb.blue, 0, 1, 0, 1, look.front);
    }
}


void RenderPointSquare(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        FacingSquare(prim, layer.m_radius).Add(prim, &count, layer.m_alpha, PointOf(layer, 0), view, kBlended, kWhite);
    }
}

void RenderPointSquareTinted(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const FacingSquare square(prim, layer.m_radius);
        const C3dVector& at = PointOf(layer, 0);
        if (square.HeightAt(at) > 0) continue;
        const Rgb rgb = layer.m_bytes[0] == 2 ? Rgb{105, 105, 225} : layer.m_bytes[0] == 3 ? Rgb{55, 55, 55} : kWhite;
        square.Add(prim, &count, layer.m_alpha, at, view, kAdditive, rgb);
    }
}

void RenderFourPointSquares(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const FacingSquare square(prim, layer.m_radius);
        const Rgb rgb = PuffColour(layer.m_bytes[5], true);
        for (int n = 0; n < 4; ++n)
            square.Add(prim, &count, AtLeastZero(2 * int(int8_t(layer.m_bytes[11 + n]))), PointOf(layer, n), view,
                       kAdditive, rgb);
    }
}

void RenderRisingSquares(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const FacingSquare square(prim, layer.m_radius);
        const bool green = layer.m_bytes[1] == 2;
        for (int n = 0; n < 4; ++n) {
            const C3dVector& at = PointOf(layer, n);
            const float y = square.HeightAt(at);
            if (y > 0) continue;
            const int alpha = y < -1 ? Whole((1 + y) * 4 + 130) : green ? 150 : 130;
            square.Add(prim, &count, AtLeastZero(alpha), at, view, kAdditive, green ? Rgb{155, 255, 155} : kWhite);
        }
    }
}

void RenderThreePointSquares(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const FacingSquare square(prim, layer.m_radius);
        const int colour = Whole(layer.m_param[15]);
        for (int n = 0; n < 3; ++n) {
            Rgb rgb{};
            switch (colour) {
            case 0: rgb = {80, 80, 255}; break;
            case 1: rgb = {255, 200, 200}; break;
            case 2: rgb = {255, 160, 160}; break;
            case 3: rgb = {255, 120, 120}; break;
            case 4: rgb = n == 0 ? Rgb{40, 40, 255} : n == 1 ? Rgb{10, 10, 255} : Rgb{70, 70, 255}; break;
            default: continue;
            }
            const C3dVector& at = PointOf(layer, n);
            if (square.HeightAt(at) > 0) continue;
            square.Add(prim, &count, AtLeastZero(Whole(layer.m_param[12 + n])), at, view, kAdditive, rgb);
        }
    }
}

void RenderStyledPointSquares(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const FacingSquare square(prim, layer.m_radius);
        const int style = int8_t(layer.m_bytes[0]);
        for (int n = 0; n < 4; ++n) {
            const C3dVector& at = PointOf(layer, n);
            const float y = square.HeightAt(at);
            const int16_t alpha = AtLeastZero(StyledAlpha(style, n, y, layer));
            if (style == 15) {
                square.Add(prim, &count, alpha, at, view, kAdditive, PuffColour(layer.m_bytes[5], false));
                continue;
            }
            if (y > 0) continue;
            const Rgb rgb = StyledColour(style);
            square.Add(prim, &count, alpha, at, view, kAdditive, rgb);
            // The white and the blue embers are drawn twice over, brighter.
            if (style == 0 || style == 1) square.Add(prim, &count, alpha, at, view, kAdditive, rgb);
        }
    }
}

void RenderLaunchingSquare(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    const int16_t yaw = prim.m_layer[0].m_mode;
    // The effect is started in frames that step the primitive only, so
    // that the number started does not grow with the frame rate.
    const bool ticked = shell::Need<IClassicEffectGame>().FrameTicks() > 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const FacingSquare square(prim, layer.m_radius);
        const float d = layer.m_vec[2].x;
        const C3dVector at{d * CosDeg(yaw), layer.m_vec[2].y, d * SinDeg(yaw)};
        if (square.HeightAt(at) > 0) continue;
        if (ticked && layer.m_count < kLaunchFrames) prim::LaunchOnActor(layer.m_param[10], kLaunchedEffect, at);
        square.Add(prim, &count, int16_t(Whole(layer.m_param[13])), at, view, kAdditive, {125, 125, 255});
    }
}

} // namespace turned

// The orbit square's row lists with its step; the camera-turned squares of
// the drifting motes are drawn through the motes' own rows.
std::span<const PrimKindEntry> TurnedSquarePrimKinds() { return {}; }
