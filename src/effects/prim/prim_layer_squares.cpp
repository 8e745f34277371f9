// Squares drawn per layer: up to four points kept in the layer records,
// each drawn as a textured square turned to the camera, coloured and
// blended by the style of layer 0. The floating motes (33) appear round
// their owner, wander, fade and come back elsewhere; the pulse layers (73)
// flash in and out; the falling streak (20) is a thin triangle 10 units
// long that sinks 5 units a frame.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kind_parts.h"
#include "effects/prim/prim_kinds.h"
#include "effects/prim/prim_layer_steps.h"
#include "effects/prim/prim_neighbours.h"
#include "effects/prim/prim_owner.h"
#include "effects/prim/prim_scene.h"
#include "platform/core/project_rand.h"

namespace {

// The world whose squares are drawn at half strength at most, and whose
// motes wander farther.
constexpr const char* kDimWorld = "ush_fild01.rsw";
constexpr int16_t kDimAlpha = 100;
// The style whose motes step through six texture frames.
constexpr uint8_t kCyclingStyle = 23;
constexpr int kCycleFrames = 14, kLastCycleFrame = 5;
// A variant at or past this keeps its mote still.
constexpr float kStillVariant = 99.0f;
constexpr float kShiftedSquare = 10.0f;

struct SquareStyle {
    bool drawn;
    uint8_t red, green, blue;
    bool additive;
    bool halfAlpha;
};

SquareStyle StyleOf(uint8_t style, uint8_t subStyle)
{
    constexpr SquareStyle kNone{false, 0, 0, 0, false, false};
    auto inverse = [](uint8_t r, uint8_t g, uint8_t b) { return SquareStyle{true, r, g, b, false, false}; };
    auto additive = [](uint8_t r, uint8_t g, uint8_t b) { return SquareStyle{true, r, g, b, true, false}; };
    switch (style) {
    case 0: return inverse(255, 255, 255);
    case 1: return additive(150, 150, 250);
    case 2: return additive(130, 130, 250);
    case 3: return additive(200, 200, 100);
    case 4: return inverse(255, 255, 255);
    case 7: return additive(255, 255, 255);
    case 8: return inverse(135, 255, 135);
    case 9:
        switch (subStyle) {
        case 1: return inverse(255, 135, 135);
        case 2: return inverse(255, 205, 135);
        case 3: return inverse(255, 255, 135);
        case 4: return inverse(255, 255, 255);
        case 5: return inverse(135, 135, 255);
        case 6: return additive(255, 255, 255);
        default: return kNone;
        }
    case 10: return additive(250, 250, 150);
    case 11: return additive(220, 250, 220);
    case 12: return inverse(252, 171, 143);
    case 13: return additive(250, 100, 100);
    case 14: return inverse(94, 0, 0);
    case 15: return inverse(255, 200, 255);
    case 16: return inverse(0, 0, 0);
    case 17: return inverse(255, 180, 180);
    case 18: return {true, 255, 255, 255, true, true};
    case 23: return additive(255, 255, 255);
    default: return kNone;
    }
}

bool InDimWorld() { return shell::Need<IClassicEffectGame>().WorldName() == kDimWorld; }

int16_t ClampAlpha(int alpha) { return int16_t(std::max(-32768, std::min(alpha, 32767))); }

// A random offset of 25..25+range-1 units to either side.
float EitherSide(int range)
{
    const float offset = float(qv::Rand() % range + 25);
    return qv::Rand() % 2 == 0 ? -offset : offset;
}

// A mote that faded out comes back at a new place round the primitive.
void Respawn(PrimLayer& layer, int variant, const C3dVector& at)
{
    layer.m_count = 0;
    layer.m_alpha = 0;
    float dx = 0, dz = 0;
    if (variant == 0 || variant == 2 || variant == 3 || variant == 5) {
        dx = float(qv::Rand() % 300 - 150);
        dz = float(qv::Rand() % 300 - 150);
        if (variant == 0 && layer.m_param[6] < at.y) layer.m_count = 300;
    } else {
        const int range = InDimWorld() ? 400 : 200;
        dx = EitherSide(range);
        dz = EitherSide(range);
    }
    layer.m_vec[0].x = at.x + dx;
    layer.m_vec[0].z = at.z + dz;
    if (variant == 3)
        layer.m_vec[0].y =
            shell::Need<IPrimScene>().GroundHeight(layer.m_vec[0].x, layer.m_vec[0].z) - 20.0f - float(qv::Rand() % 5);
}

// Kind 33: up to four motes, each fading in while young, wandering on two
// walkers round where it appeared and fading out after its own age, then
// appearing elsewhere.
bool ProcessFloatingMotes(CEffectPrim& prim)
{
    layered::FaceCamera(prim);
    layered::FollowOwner(prim);
    const bool cycling = prim.m_layer[0].m_bytes[2] == kCyclingStyle;
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        if (layer.m_param[7] < kStillVariant) {
            const int variant = int(layer.m_param[7]);
            const int c = ++layer.m_count;
            if (cycling && c % kCycleFrames == 0 && ++layer.m_bytes[0] > kLastCycleFrame) layer.m_bytes[0] = 0;
            int fadeIn = 0;
            if (variant == 0)
                fadeIn = c < 80 && layer.m_param[6] > prim.m_pos.y ? 2 : 0;
            else if (variant == 2 || variant == 5)
                fadeIn = c < 80 ? 2 : 0;
            else if (variant == 3)
                fadeIn = c < 170 ? 1 : 0;
            else
                fadeIn = c < 80 ? 3 : 0;
            layer.m_alpha = ClampAlpha(layer.m_alpha + fadeIn);
            if (c > layer.m_angle) {
                layer.m_alpha = ClampAlpha(layer.m_alpha - 1);
                if (layer.m_alpha <= 0) Respawn(layer, variant, prim.m_pos);
            }
            layered::Walk(layer.m_param[0], layer.m_param[1]);
            layered::Walk(layer.m_param[2], layer.m_param[3]);
            const float s0 = SinDeg(int(layer.m_param[0])), s2 = SinDeg(int(layer.m_param[2]));
            float dx = 0.05f * s0, dz = 0.05f * s2;
            if (variant == 3)
                dx = 0.015f * s0, dz = 0.015f * s2;
            else if (variant == 4)
                dx = 0.2f * std::abs(s0), dz = 0.05f * s2;
            else if (variant == 5)
                dx = 0.035f * s0, dz = 0.035f * s2;
            layer.m_vec[0].x += dx;
            layer.m_vec[0].z += dz;
        }
        layer.m_param[8] += 1.0f;
        if (layer.m_param[8] >= 360.0f) layer.m_param[8] -= 360.0f;
    }
    return true;
}

// Kind 20 sinks 5 units a frame.
bool ProcessFallingStreak(CEffectPrim& prim)
{
    prim.m_pos.y += 5.0f;
    return true;
}

// Kind 20: a thin light triangle from the primitive up 10 units, one pixel
// wide at its foot, added over what is behind it.
void RenderFallingStreak(CEffectPrim& prim, const C3dMatrix& view)
{
    IPrimRenderer& renderer = shell::Need<IPrimRenderer>();
    PrimTriangle& triangle = prim.m_tri[0];
    D3DTLVERTEX foot{}, top{};
    renderer.ProjectVertex(prim.m_pos, view, &foot);
    renderer.ProjectVertex({prim.m_pos.x, prim.m_pos.y - 10.0f, prim.m_pos.z}, view, &top);
    D3DTLVERTEX side = foot;
    side.x += 1.0f;
    foot.diffuse = 0x9CFFFFFFu;
    side.diffuse = top.diffuse = 0x9BFFFFFFu;
    triangle.vertices[0] = foot;
    triangle.vertices[1] = side;
    triangle.vertices[2] = top;
    for (D3DTLVERTEX& v : triangle.vertices) {
        v.rhw = 0.999999f;
        v.tu = v.tv = 0;
        v.specular = 0xFF000000u;
    }
    triangle.texture = nullptr;
    triangle.srcBlend = RenderBlend::SrcAlpha;
    triangle.destBlend = RenderBlend::One;
    renderer.AddTriangle(&triangle, 5);
}

constexpr PrimKindEntry kLayerSquareKinds[] = {
    {prim_kind::kSinkingStreak, {ProcessFallingStreak, RenderFallingStreak}},  // kind 20
    {prim_kind::kFloatingMotes, {ProcessFloatingMotes, RenderLayerSquares}},  // kind 33
    {prim_kind::kWanderingMote, {ProcessWanderingMote, RenderLayerSquares}},  // kind 123
};

} // namespace

// Kind 73: each layer flashes in over its first 8 frames (to 80, or to 40
// in its second mode) and falls by 30 a frame after them until it is off.
bool ProcessPulseLayers(CEffectPrim& prim)
{
    layered::FollowOwner(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        if (layer.m_tilt < 0) layer.m_tilt = 0;
        if (layer.m_angle >= 360) layer.m_angle = int16_t(layer.m_angle - 360);
        if (c < 9) {
            if (layer.m_mode == 0)
                layer.m_alpha = int16_t(std::min(layer.m_alpha + 10, 80));
            else
                layer.m_alpha = int16_t(std::min(layer.m_alpha + 5, 40));
        } else if (layer.m_alpha - 30 < 0) {
            layer.m_active = 0;
            layer.m_alpha = 0;
        } else {
            layer.m_alpha = int16_t(layer.m_alpha - 30);
        }
    }
    return true;
}

void RenderLayerSquares(CEffectPrim& prim, const C3dMatrix& view)
{
    const SquareStyle style = StyleOf(prim.m_layer[0].m_bytes[2], prim.m_layer[0].m_bytes[3]);
    const int16_t yaw = prim.m_layer[0].m_mode, pitch = prim.m_layer[1].m_mode;
    int count = 0;
    int dim = -1;  // the world is asked once a draw, when a square is drawn
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1 || layer.m_alpha <= 0) continue;
        if (dim < 0) dim = InDimWorld() ? 1 : 0;
        if (dim && layer.m_alpha > kDimAlpha) layer.m_alpha = kDimAlpha;
        if (layer.m_param[8] >= 360.0f || layer.m_param[8] < 0.0f) layer.m_param[8] = 0;
        const float s = layer.m_radius + SinDeg(int(layer.m_param[8])) * layer.m_radius * 0.05f;
        C3dVector corner[4];
        for (int i = 0; i < 4; ++i) {
            const int t = layer.m_arcSpan + 90 * i;
            corner[i] = {s * CosDeg(t), 0, s * SinDeg(t)};
            if (layer.m_param[9] == kShiftedSquare) corner[i].x += 4.0f;
        }
        CEffectPrim::RotateCorners(corner[0], corner[1], corner[2], corner[3], yaw, pitch);
        for (C3dVector& c : corner) c = c + layer.m_vec[0];
        if (!style.drawn) continue;
        const int16_t alpha = style.halfAlpha ? int16_t(layer.m_alpha / 2) : layer.m_alpha;
        prim.AddQuad(&count, alpha, corner[0], corner[1], corner[2], corner[3], view, style.additive ? 0 : 1,
                     int8_t(layer.m_bytes[0]), true, style.red, style.green, style.blue, 0, 1, 0, 1, false);
    }
}

std::span<const PrimKindEntry> LayerSquarePrimKinds() { return kLayerSquareKinds; }
