// Flat textured quads built from a layer's numbers rather than from a
// camera-facing square: upright light walls between two ground points, bars
// and strips lying on the ground along a heading, a dark square with a soft
// border and a grid of small tiles. Every quad stands relative to the
// primitive, its image over the whole texture (u 0..1 from the first
// corner to the second, v 1 at them and 0 at the last two); y grows
// downward.
#include "effects/prim/prim_wall_renderers.h"

#include <cstdint>

#include "effects/prim/effect_prim.h"

namespace {

constexpr int16_t kAdditive = 0, kAlphaBlend = 1;

bool Drawable(const PrimLayer& layer) { return layer.m_active == 1 && layer.m_alpha > 0; }

struct QuadLook {
    uint8_t red, green, blue;
    int16_t blend;
    bool front = false;
};

void AddFlat(CEffectPrim& prim, int* count, int16_t alpha, const C3dVector p[4], const C3dMatrix& view,
             const QuadLook& look, int8_t slot = 0)
{
    prim.AddQuad(count, alpha, p[0], p[1], p[2], p[3], view, look.blend, slot, false, look.red, look.green,
                 look.blue, 0, 1, 0, 1, look.front);
}

QuadLook WallLook(float colour)
{
    if (colour == 1.0f) return {255, 155, 155, kAlphaBlend};
    if (colour == 2.0f) return {155, 255, 155, kAlphaBlend};
    if (colour == 3.0f) return {255, 255, 100, kAdditive};
    if (colour == 4.0f) return {255, 150, 150, kAdditive};
    return {255, 255, 255, kAdditive};
}

// The ground frame of a heading: along it, across it (the heading less a
// quarter turn) and the centre line's offset across it.
struct GroundFrame {
    C3dVector along, across, centre;
};

GroundFrame FrameOf(const PrimLayer& layer)
{
    const int t = layer.m_tilt;
    int n = t - 90;
    if (n < 0) n += 360;
    GroundFrame f;
    f.along = {CosDeg(t), 0, SinDeg(t)};
    f.across = {CosDeg(n), 0, SinDeg(n)};
    f.centre = f.across * layer.m_param[0];
    return f;
}

// The strip's look by its style; false for a style that draws nothing.
bool StripLook(int style, QuadLook* look)
{
    switch (style) {
    case 0: *look = {225, 225, 255, kAlphaBlend}; return true;
    case 1: *look = {205, 205, 255, kAlphaBlend}; return true;
    case 2: *look = {185, 185, 255, kAlphaBlend}; return true;
    case 10: *look = {255, 255, 225, kAlphaBlend}; return true;
    case 11: *look = {255, 255, 205, kAlphaBlend}; return true;
    case 12: *look = {255, 255, 185, kAlphaBlend}; return true;
    case 20: *look = {225, 255, 225, kAlphaBlend}; return true;
    case 21: *look = {205, 255, 205, kAlphaBlend}; return true;
    case 22: *look = {185, 255, 185, kAlphaBlend}; return true;
    case 30: *look = {105, 105, 255, kAdditive, true}; return true;
    case 31: *look = {65, 65, 255, kAdditive, true}; return true;
    case 32: *look = {25, 25, 255, kAdditive, true}; return true;
    default: return false;
    }
}

// Corners in the x-z plane turned to the camera by the yaw and pitch that
// layers 0 and 1 keep.
void TurnToCamera(const CEffectPrim& prim, C3dVector p[4])
{
    CEffectPrim::RotateCorners(p[0], p[1], p[2], p[3], prim.m_layer[0].m_mode, prim.m_layer[1].m_mode);
}

constexpr float kBorder = 50.0f;
constexpr float kStripHeight = -6.0f, kTileHeight = -10.0f;

} // namespace

void RenderLightWall(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (!Drawable(layer)) continue;
        const C3dVector &a = layer.m_vec[0], &b = layer.m_vec[2];
        const float h = layer.m_scale;
        const C3dVector p[4] = {{a.x, 0, a.z}, {b.x, 0, b.z}, {b.x, -h, b.z}, {a.x, -h, a.z}};
        AddFlat(prim, &count, layer.m_alpha, p, view, WallLook(layer.m_param[0]));
    }
}

void RenderGroundBar(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (!Drawable(layer)) continue;
        const GroundFrame f = FrameOf(layer);
        const C3dVector w = f.across * layer.m_scale, l = f.along * layer.m_radius;
        const C3dVector p[4] = {f.centre - w + l, f.centre - w - l, f.centre + w - l, f.centre + w + l};
        AddFlat(prim, &count, layer.m_alpha, p, view, {255, 255, 255, kAlphaBlend});
    }
}

void RenderGroundStrip(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (!Drawable(layer)) continue;
        QuadLook look{};
        if (!StripLook(layer.m_bytes[0], &look)) continue;
        const GroundFrame f = FrameOf(layer);
        const float s1 = layer.m_param[1] - layer.m_radius;
        const float s2 = layer.m_param[1] + layer.m_param[2] - layer.m_radius;
        const C3dVector w = f.across * layer.m_scale, lift{0, kStripHeight, 0};
        C3dVector p[4] = {f.centre - w + f.along * s2, f.centre - w + f.along * s1, f.centre + w + f.along * s1,
                          f.centre + w + f.along * s2};
        for (C3dVector& c : p) c = c + lift;
        AddFlat(prim, &count, layer.m_alpha, p, view, look);
    }
}

void RenderShadowSquare(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (!Drawable(layer)) continue;
        const uint8_t shade = layer.m_bytes[0] == 1 ? 30 : 10;
        const QuadLook look{shade, shade, shade, kAlphaBlend};
        const float s = layer.m_radius, e = s + kBorder;
        // The square of side 2S in four quarters, then four border strips
        // laid round it like a pinwheel, texture u running outward.
        const C3dVector quads[8][4] = {
            {{0, 0, 0}, {0, 0, s}, {s, 0, s}, {s, 0, 0}},      {{0, 0, 0}, {0, 0, -s}, {s, 0, -s}, {s, 0, 0}},
            {{0, 0, 0}, {0, 0, s}, {-s, 0, s}, {-s, 0, 0}},    {{0, 0, 0}, {0, 0, -s}, {-s, 0, -s}, {-s, 0, 0}},
            {{s, 0, -s}, {e, 0, -s}, {e, 0, e}, {s, 0, e}},    {{s, 0, s}, {s, 0, e}, {-e, 0, e}, {-e, 0, s}},
            {{-s, 0, s}, {-e, 0, s}, {-e, 0, -e}, {-s, 0, -e}}, {{-s, 0, -s}, {-s, 0, -e}, {e, 0, -e}, {e, 0, -s}},
        };
        for (int q = 0; q < 8; ++q) {
            C3dVector p[4] = {quads[q][0], quads[q][1], quads[q][2], quads[q][3]};
            TurnToCamera(prim, p);
            AddFlat(prim, &count, layer.m_alpha, p, view, look, int8_t(q < 4 ? 0 : 1));
        }
    }
}

void RenderTileGrid(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (!Drawable(layer)) continue;
        const int style = layer.m_bytes[10];
        const QuadLook look = style == 1                 ? QuadLook{255, 0, 0, kAlphaBlend}
                              : style == 0 || style == 3 ? QuadLook{255, 255, 255, kAlphaBlend}
                                                         : QuadLook{0, 0, 255, kAlphaBlend};
        const float a = layer.m_scale, s = layer.m_radius;
        for (int i = -120; i <= 60; i += 30) {
            for (int j = -90; j <= 60; j += 30) {
                const float x = a + float(i), z = a + float(j);
                C3dVector p[4] = {{x, kTileHeight, z}, {x + s, kTileHeight, z}, {x + s, kTileHeight, z + s},
                                  {x, kTileHeight, z + s}};
                TurnToCamera(prim, p);
                AddFlat(prim, &count, layer.m_alpha, p, view, look);
            }
        }
    }
}
