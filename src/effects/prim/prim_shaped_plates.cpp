// Plates: camera-facing textured quadrilaterals whose corners lie on a
// circle, as a square or one of two rectangles, pulsing a little in size.
// One plate per layer at its point in a colour style (82, 95, 128, 140), a
// stream of fourteen growing plates along a line from the primitive toward
// and past the layer's point (133), and a head plate with four fading
// followers flying from the primitive toward it (134). Their rows list with
// their steps.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_angles.h"
#include "effects/prim/prim_kind_parts.h"

namespace {

constexpr int16_t kAdditive = 0, kAlphaBlend = 1;
// The base of the stream and the comet stands this far above the primitive.
constexpr float kLineLift = 12.0f;

bool Drawable(const PrimLayer& layer) { return layer.m_active == 1 && layer.m_alpha > 0; }

// The corner steps of shape 0 (a square), 1 and 2 (two rectangles); any
// other shape folds all four corners onto the first.
void ShapeSteps(float shape, int steps[3])
{
    const int square[3] = {90, 90, 90}, wide[3] = {60, 120, 60}, narrow[3] = {130, 50, 130};
    const int* chosen = shape == 0.0f ? square : shape == 1.0f ? wide : shape == 2.0f ? narrow : nullptr;
    for (int i = 0; i < 3; ++i) steps[i] = chosen ? chosen[i] : 0;
}

// The four corners at radius r, the first at m_arcSpan and each next one
// turned back by the shape's step; `shift` is added before the layers' turn
// to the camera.
void PlateCorners(const CEffectPrim& prim, const PrimLayer& layer, float r, const C3dVector& shift,
                  C3dVector v[4])
{
    int steps[3];
    ShapeSteps(layer.m_param[10], steps);
    int b = layer.m_arcSpan;
    for (int k = 0; k < 4; ++k) {
        if (k > 0) {
            b -= steps[k - 1];
            if (b < 0) b += 360;
        }
        v[k] = {CosDeg(b) * r + shift.x, shift.y, SinDeg(b) * r + shift.z};
    }
    CEffectPrim::RotateCorners(v[0], v[1], v[2], v[3], prim.m_layer[0].m_mode, prim.m_layer[1].m_mode);
}

float Pulse(const PrimLayer& layer) { return prim::SinOf(layer.m_param[8]); }

// One quad at `at` + the corners, in world coordinates: straight (V0..V3)
// or mirrored (V1, V0, V3, V2).
void AddPlate(CEffectPrim& prim, int* count, int16_t alpha, const C3dVector& at, const C3dVector v[4],
              bool mirrored, const C3dMatrix& view, int16_t blend, int8_t slot, uint8_t red, uint8_t green,
              uint8_t blue)
{
    const int order[2][4] = {{0, 1, 2, 3}, {1, 0, 3, 2}};
    const int* o = order[mirrored ? 1 : 0];
    prim.AddQuad(count, alpha, at + v[o[0]], at + v[o[1]], at + v[o[2]], at + v[o[3]], view, blend, slot, true, red,
                 green, blue, 0, 1, 0, 1, false);
}

struct PlateLook {
    uint8_t red, green, blue;
    int16_t blend;
    bool mirrored;
};

// The one or two quads of a single plate's style; none for a style that
// draws nothing.
int PlateLooksOf(int8_t style, PlateLook looks[2])
{
    auto added = [](uint8_t r, uint8_t g, uint8_t b) { return PlateLook{r, g, b, kAdditive, true}; };
    switch (style) {
    case 0:
    case 3: looks[0] = {255, 255, 255, kAlphaBlend, false}; return 1;
    case 16: looks[0] = {255, 255, 255, kAlphaBlend, true}; return 1;
    case 2: looks[0] = added(130, 130, 250); return 1;
    case 4: looks[0] = added(255, 255, 255); return 1;
    case 5: looks[0] = added(125, 255, 125); return 1;
    case 10: looks[0] = added(150, 150, 150); return 1;
    case 12: looks[0] = added(50, 50, 50); return 1;
    case 15: looks[0] = added(51, 153, 153); return 1;
    case 17: looks[0] = added(255, 255, 255); return 1;
    case 18: looks[0] = added(5, 5, 255), looks[1] = added(155, 155, 255); return 2;
    case 19: looks[0] = added(5, 255, 5), looks[1] = added(155, 255, 155); return 2;
    case 20: looks[0] = added(255, 5, 5), looks[1] = added(255, 155, 155); return 2;
    default: return 0;
    }
}

constexpr int8_t kShiftedStyle = 3, kFirstRaisedStyle = 17;

// Where the stream's and the comet's line starts, and its length: the
// horizontal distance from the primitive to the layer's point.
C3dVector LineBase(const CEffectPrim& prim) { return {prim.m_pos.x, prim.m_pos.y - kLineLift, prim.m_pos.z}; }
float LineLength(const CEffectPrim& prim, const PrimLayer& layer)
{
    const float dx = layer.m_vec[0].x - prim.m_pos.x, dz = layer.m_vec[0].z - prim.m_pos.z;
    return std::sqrt(dx * dx + dz * dz);
}
C3dVector AlongLine(const C3dVector& base, int tilt, float d)
{
    return {base.x + CosDeg(tilt) * d, base.y, base.z + SinDeg(tilt) * d};
}

constexpr int kFirstStreamPlate = 4, kLastStreamPlate = 17;
constexpr float kStreamSteps = 12.0f;
constexpr int kCometFollowers = 4;

} // namespace

void RenderPlateStream(CEffectPrim& prim, const C3dMatrix& view)
{
    const auto style = int8_t(prim.m_layer[0].m_bytes[2]);
    if (style != 0 && style != 3 && style != 4) return;
    // A list of no frames counts as one.
    const int frames = prim.m_texFrameCount > 0 ? prim.m_texFrameCount : 1;
    int count = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (!Drawable(layer)) continue;
        const float sp = layer.m_radius, p = Pulse(layer);
        const C3dVector base = LineBase(prim);
        const float length = LineLength(prim, layer);
        for (int k = kFirstStreamPlate; k <= kLastStreamPlate; ++k) {
            const float r = (float(k) * sp / 14.0f) * float(k + 46) / 50.0f + 0.05f * p * sp;
            C3dVector v[4];
            PlateCorners(prim, layer, r, {}, v);
            const C3dVector at = AlongLine(base, layer.m_tilt, length / kStreamSteps * float(k));
            if (style == 4)
                AddPlate(prim, &count, layer.m_alpha, at, v, true, view, kAdditive,
                         int8_t(int16_t(layer.m_bytes[0] + k) % frames), 255, 150, 150);
            else
                AddPlate(prim, &count, layer.m_alpha, at, v, false, view, kAlphaBlend, int8_t(layer.m_bytes[0]), 255,
                         255, 255);
        }
    }
}

namespace {

struct CometColour {
    uint8_t red, green, blue;
};

} // namespace

void RenderPlateComet(CEffectPrim& prim, const C3dMatrix& view)
{
    const CometColour colours[] = {{55, 55, 255}, {105, 105, 255}, {75, 75, 255}, {85, 85, 255}};
    const auto style = int8_t(prim.m_layer[0].m_bytes[2]);
    if (style < 0 || style > 3) return;
    const CometColour colour = colours[style];
    const int flight = int8_t(prim.m_layer[0].m_bytes[5]);
    int count = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (!Drawable(layer)) continue;
        C3dVector v[4];
        PlateCorners(prim, layer, layer.m_radius * (1 + 0.05f * Pulse(layer)), {}, v);
        const C3dVector base = LineBase(prim);
        // A flight of no frames keeps the comet at its base.
        const float travelled = flight != 0 ? LineLength(prim, layer) / float(flight) * float(layer.m_count) : 0.0f;
        for (int i = 0; i <= kCometFollowers; ++i) {
            float d = travelled - 2.0f * float(i);
            if (!(d >= 0)) d = 0;
            const int alpha = i == 0 ? layer.m_alpha : std::max(0, layer.m_alpha - 20 * (5 + i));
            AddPlate(prim, &count, int16_t(alpha), AlongLine(base, layer.m_tilt, d), v, true, view, kAdditive,
                     int8_t(layer.m_bytes[0]), colour.red, colour.green, colour.blue);
        }
    }
}

void RenderShapedPlate(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (!Drawable(layer)) continue;
        const auto style = int8_t(layer.m_bytes[2]);
        PlateLook looks[2];
        const int n = PlateLooksOf(style, looks);
        if (n == 0) continue;
        const C3dVector shift = style == kShiftedStyle        ? C3dVector{3.1f, 0, 6.0f}
                                : style >= kFirstRaisedStyle ? C3dVector{0, 0, 6.0f}
                                                              : C3dVector{};
        C3dVector v[4];
        PlateCorners(prim, layer, layer.m_radius * (1 + 0.05f * Pulse(layer)), shift, v);
        for (int i = 0; i < n; ++i)
            AddPlate(prim, &count, layer.m_alpha, layer.m_vec[0], v, looks[i].mirrored, view, looks[i].blend,
                     int8_t(layer.m_bytes[0]), looks[i].red, looks[i].green, looks[i].blue);
    }
}
