// Squares round the primitive, one figure per active layer: a bobbing cube
// shaded face by face (114), a square in a plane tilted about the x axis
// (78), a stack of shrinking, turning squares (103) and ten nested squares
// turned to the camera, a shadow, a glow or a ring with a coloured halo by
// style (68, 147; 131 in blue). The flat pulsing ground square lives with
// the footprint that first used it; the kinds of its preset looks (26, 28,
// 39, 88) take it from there. The steps of these kinds come with their
// families.
#include <cmath>
#include <cstdint>

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kind_parts.h"
#include "effects/prim/prim_kinds.h"
#include "effects/prim/prim_solid_parts.h"
#include "effects/prim/prim_square_corners.h"

namespace {

constexpr int16_t kAdditive = 0, kAlphaBlend = 1;
constexpr int kRings = 10;

// A float as a whole alpha, truncated; what no int16 holds (or no number)
// draws nothing.
int16_t TruncatedAlpha(float value)
{
    if (!std::isfinite(value) || value <= -32768.0f || value >= 32768.0f) return 0;
    return int16_t(value);
}

// The low eight bits of a float's whole part (no number: 0).
uint8_t LowByte(float value)
{
    if (!std::isfinite(value)) return 0;
    return uint8_t(int(std::fmod(std::trunc(value), 256.0f)));
}

// The whole-image texture coordinates, P0 (0, 1) to P3 (0, 0).
void AddWholeQuad(CEffectPrim& prim, int* count, int16_t alpha, const C3dVector& p0, const C3dVector& p1,
                  const C3dVector& p2, const C3dVector& p3, const C3dMatrix& view, int16_t blend, int8_t slot,
                  uint8_t red, uint8_t green, uint8_t blue)
{
    prim.AddQuad(count, alpha, p0, p1, p2, p3, view, blend, slot, false, red, green, blue, 0, 1, 0, 1, false);
}

// --- Kind 114: the cube ---

void RenderCube(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const float r = prim::BreathingHalfDiagonal(layer.m_radius, layer.m_tilt);
        const int a = layer.m_angle;
        const float y1 = layer.m_param[0] + 2 * SinDeg(a);
        C3dVector top[4], bottom[4];
        prim::FlatSquareCorners(a, r, y1, top);
        prim::FlatSquareCorners(a, r, y1 - layer.m_radius, bottom);
        prim::KeepSquareCorners(layer, top);
        const uint8_t c = layer.m_bytes[0];
        const auto face = [&](const C3dVector& p0, const C3dVector& p1, const C3dVector& p2, const C3dVector& p3,
                              uint8_t blue) {
            AddWholeQuad(prim, &count, layer.m_alpha, p0, p1, p2, p3, view, kAdditive, 0, c, c, blue);
        };
        face(top[0], top[1], top[2], top[3], 250);
        constexpr uint8_t kSideBlue[4] = {220, 190, 130, 160};
        for (int i = 0; i < 4; ++i) {
            const int j = (i + 1) % 4;
            face(top[i], top[j], bottom[j], bottom[i], kSideBlue[i]);
        }
        face(bottom[0], bottom[1], bottom[2], bottom[3], 250);
    }
}

} // namespace

// --- Kind 78: the tilted square ---

void RenderTiltedSquare(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const C3dVector c = layer.m_vec[0];
        const float d = layer.m_scale, ct = CosDeg(layer.m_tilt), st = SinDeg(layer.m_tilt);
        C3dVector corner[4];
        for (int i = 0; i < 4; ++i) {
            const int x = layer.m_angle + 90 * i;
            const float across = d * SinDeg(x);
            corner[i] = {c.x + d * CosDeg(x), c.y + ct * across, c.z + st * across};
        }
        AddWholeQuad(prim, &count, layer.m_alpha, corner[0], corner[1], corner[2], corner[3], view, kAdditive, 0,
                     LowByte(layer.m_param[0]), LowByte(layer.m_param[1]), LowByte(layer.m_param[2]));
    }
}

namespace {

// --- Kind 103: the square stack ---

struct StackLook {
    bool drawn;
    uint8_t red, green, blue;
    int16_t blend;
};

StackLook StackLookOf(uint8_t style)
{
    switch (style) {
    case 0: return {true, 50, 50, 255, kAdditive};
    case 1: return {true, 164, 136, 55, kAlphaBlend};
    case 2: return {true, 155, 255, 155, kAlphaBlend};
    case 3: return {true, 130, 130, 255, kAlphaBlend};
    case 4: return {true, 255, 50, 50, kAlphaBlend};
    case 5: return {true, 5, 5, 5, kAlphaBlend};
    case 6: return {true, 255, 255, 255, kAlphaBlend};
    case 7: return {true, 255, 125, 255, kAlphaBlend};
    case 8: return {true, 225, 225, 255, kAlphaBlend};
    case 10: return {true, 125, 125, 255, kAdditive};
    case 11: return {true, 255, 55, 55, kAdditive};
    default: return {false, 0, 0, 0, kAdditive};
    }
}

constexpr uint8_t kFaintStackStyle = 8, kDoubleStackStyle = 11;

// Square i stands lower by m_param[1] and smaller by (2.2 - 0.2 i) radii
// than the one before; its near edge lies one unit above its far edge.
void RenderSquareStack(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1 || layer.m_alpha <= 0) continue;
        const uint8_t style = layer.m_bytes[4];
        const StackLook look = StackLookOf(style);
        float d = -layer.m_param[0], f = layer.m_scale;
        for (int i = 0; i < layer.m_bytes[0]; ++i) {
            if (i > 0) {
                d += layer.m_param[1];
                f -= (2.2f - 0.2f * float(i)) * layer.m_radius;
            }
            if (!look.drawn) continue;
            const int a = (45 * i + layer.m_angle) % 360;
            C3dVector corner[4];
            prim::FlatSquareCorners(a, f, d, corner);
            corner[0].y = corner[1].y = d - 1;
            int16_t alpha = layer.m_alpha;
            if (style == kFaintStackStyle) alpha = int16_t(alpha / 10);
            if (style == kDoubleStackStyle)
                AddWholeQuad(prim, &count, int16_t(alpha / 3), corner[0], corner[1], corner[2], corner[3], view,
                             kAlphaBlend, 0, 255, 255, 255);
            AddWholeQuad(prim, &count, alpha, corner[0], corner[1], corner[2], corner[3], view, look.blend, 0,
                         look.red, look.green, look.blue);
        }
    }
}

// --- Kinds 68, 147 and 131: the nested squares ---

// The camera-facing turn of layers 0 and 1, then the lift.
void TurnAndLift(const CEffectPrim& prim, const C3dVector kept[4], float shift, float lift, C3dVector out[4])
{
    for (int k = 0; k < 4; ++k) {
        out[k] = kept[k];
        out[k].x += shift;
    }
    CEffectPrim::RotateCorners(out[0], out[1], out[2], out[3], prim.m_layer[0].m_mode, prim.m_layer[1].m_mode);
    for (int k = 0; k < 4; ++k) out[k].y -= lift;
}

// One ring's quad: the second corner first, then the first, fourth and
// third.
void AddRingQuad(CEffectPrim& prim, int* count, int16_t alpha, const C3dVector c[4], const C3dMatrix& view,
                 int16_t blend, int8_t slot, uint8_t red, uint8_t green, uint8_t blue)
{
    AddWholeQuad(prim, count, alpha, c[1], c[0], c[3], c[2], view, blend, slot, red, green, blue);
}

struct NestedLook {
    bool wideRings;     // rings one unit apart instead of three
    bool rectangle;     // corners at 35, 145, 215, 325: wider than deep
    float lift;
    int16_t blend;
    uint8_t grey;       // the colour's three channels
    bool halo;          // a second, larger quad
    float haloLift;
    uint8_t haloRed, haloBlue;
};

NestedLook NestedLookOf(uint8_t t)
{
    NestedLook look{};
    look.wideRings = t == 2 || t == 4 || t == 5;
    look.rectangle = t == 6 || t == 7;
    look.lift = (t == 2 || t == 4 || look.rectangle) ? 40.0f : 30.0f;
    look.blend = look.rectangle ? kAdditive : kAlphaBlend;
    look.grey = t == 0 ? 0 : t == 3 ? 10 : 255;
    look.halo = t == 5 || look.rectangle;
    look.haloLift = t == 5 ? 30.0f : 40.0f;
    look.haloRed = t == 7 ? 255 : 5;
    look.haloBlue = t == 7 ? 5 : 255;
    return look;
}

constexpr uint8_t kShadowedRingStyle = 3;

// Ring i is (10 - i) or 3 (10 - i) units wider than m_radius, outermost
// first; m_param[i] is its alpha.
void RenderNestedSquares(CEffectPrim& prim, const C3dMatrix& view)
{
    // A burst given no pictures draws nothing.
    if (prim.m_texList.empty() || prim.m_texFrameCount <= 0) return;
    int count = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const uint8_t t = layer.m_bytes[4];
        const NestedLook look = NestedLookOf(t);
        const auto slot = int8_t(layer.m_bytes[0]);
        const int first = look.rectangle ? 35 : 45;
        for (int i = kRings; i >= 1; --i) {
            const float s = float((look.wideRings ? 1 : 3) * (kRings - i)) + layer.m_radius;
            C3dVector kept[4];
            for (int k = 0; k < 4; ++k) {
                const int at = k == 0 ? first : k == 1 ? 180 - first : k == 2 ? 180 + first : 360 - first;
                kept[k] = {s * CosDeg(at), 0, s * SinDeg(at)};
            }
            prim::KeepSquareCorners(layer, kept);
            C3dVector c[4];
            TurnAndLift(prim, kept, layer.m_param[0], look.lift, c);
            const int16_t alpha = TruncatedAlpha(layer.m_param[i]);
            if (alpha > 0) {
                if (t == kShadowedRingStyle && i == kRings)
                    AddRingQuad(prim, &count, int16_t(alpha / 2), c, view, look.blend, slot, look.grey, look.grey,
                                look.grey);
                AddRingQuad(prim, &count, alpha, c, view, look.blend, slot, look.grey, look.grey, look.grey);
            }
            if (!look.halo) continue;
            for (C3dVector& k : kept) k = {k.x * 1.1f, k.y * 1.1f, k.z * 1.1f};
            prim::KeepSquareCorners(layer, kept);
            TurnAndLift(prim, kept, layer.m_param[0], look.haloLift, c);
            if (alpha > 0)
                AddRingQuad(prim, &count, alpha, c, view, kAdditive, slot, look.haloRed, 5, look.haloBlue);
        }
    }
}

// The blue burst: always a square, every ring added, the innermost (ring
// 10) lighter.
void RenderNestedSquaresBlue(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const bool wide = layer.m_bytes[4] == 2;
        const auto slot = int8_t(layer.m_bytes[0]);
        for (int i = kRings; i >= 1; --i) {
            const float s = float((wide ? 1 : 3) * (kRings - i)) + layer.m_radius;
            C3dVector kept[4];
            for (int k = 0; k < 4; ++k) kept[k] = {s * CosDeg(45 + 90 * k), 0, s * SinDeg(45 + 90 * k)};
            prim::KeepSquareCorners(layer, kept);
            C3dVector c[4];
            TurnAndLift(prim, kept, layer.m_param[0], wide ? 40.0f : 30.0f, c);
            const int16_t alpha = TruncatedAlpha(layer.m_param[i]);
            if (alpha <= 0) continue;
            const uint8_t light = i == kRings ? 55 : 5;
            AddRingQuad(prim, &count, alpha, c, view, kAdditive, slot, light, light, 255);
        }
    }
}

constexpr const char* kSolidsIssue = "Solids, spheres, boxes, plates and camera glows";

// Halves: the drawing is here, the step comes with the named family.
constexpr PrimKindEntry kSquareRendererKinds[] = {
    {prim_kind::kTurningGroundSquare, {solid::ProcessTurningGroundSquare, RenderGroundSquare}},  // kind 26
    {prim_kind::kAnimatedGroundSquare, {solid::ProcessGroundSquareAnim, RenderGroundSquare, true}},  // kind 28
    {prim_kind::kTwinGroundSquares, {solid::ProcessTwinGroundSquares, RenderGroundSquare}},  // kind 39
    {prim_kind::kSquareBurst, {ProcessSquareBurst, RenderNestedSquares, true}},  // kind 68
    {prim_kind::kSpreadingSquares, {solid::ProcessSpreadingSquares, RenderGroundSquare}},  // kind 88
    {prim_kind::kSquareStack, {solid::ProcessSquareStack, RenderSquareStack}},  // kind 103
    {prim_kind::kCube, {solid::ProcessCube, RenderCube}},  // kind 114
    {prim_kind::kBlueSquareBurst, {ProcessSquareBurstBlue, RenderNestedSquaresBlue, true}},  // kind 131
    {prim_kind::kBurstSquares, {ProcessBurstSquares, RenderNestedSquares, true}},  // kind 147
};

} // namespace

std::span<const PrimKindEntry> SquareRendererPrimKinds() { return kSquareRendererKinds; }
