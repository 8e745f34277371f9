// Shapes anchored at world positions the layers keep in m_vec: flat and
// upright squares, a diamond, a pentagonal tube with two shells and a
// ten-sided beam growing from one point to another. Every corner is a
// world position: the primitive's own position is not added. A layer is
// drawn only while it is on and its alpha above 0.
#include "effects/prim/prim_anchored_renderers.h"

#include <cstdint>

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kinds.h"

namespace {

constexpr int16_t kAdditive = 0, kAlphaBlend = 1;

struct QuadStyle {
    uint8_t red, green, blue;
    int16_t blend;
    int8_t slot = 0;
    bool front = false;
};

bool IsDrawn(const PrimLayer& layer) { return layer.m_active == 1 && layer.m_alpha > 0; }

int IntoTurn(int degrees) { return degrees >= 360 ? degrees - 360 : degrees; }

void AddAbsoluteQuad(CEffectPrim& prim, int* count, int16_t alpha, const C3dVector (&p)[4], const C3dMatrix& view,
                     const QuadStyle& style)
{
    prim.AddQuad(count, alpha, p[0], p[1], p[2], p[3], view, style.blend, style.slot, true, style.red, style.green,
                 style.blue, 0, 1, 0, 1, style.front);
}

// The four corners of a flat square of half-diagonal r round c, the
// first at angle a.
void FlatSquare(const C3dVector& c, float r, int a, C3dVector (&p)[4])
{
    for (int i = 0; i < 4; ++i) {
        const int x = (a + 90 * i) % 360;
        p[i] = {c.x + r * CosDeg(x), c.y, c.z + r * SinDeg(x)};
    }
}

// The tinted square's look by its style byte; false draws nothing.
bool TintedStyle(uint8_t style, QuadStyle* out)
{
    switch (style) {
    case 0: *out = {80, 80, 255, kAdditive}; return true;
    case 1: *out = {80, 255, 80, kAdditive}; return true;
    case 2: *out = {255, 255, 255, kAlphaBlend}; return true;
    default: return false;
    }
}

// One shell of a tube from a to b: `sides` quads round the cross-section
// direction p, lowered by `drop`.
void AddShell(CEffectPrim& prim, int* count, int16_t alpha, const C3dVector& a, const C3dVector& b, int p, float r,
              float drop, int sides, const C3dMatrix& view, const QuadStyle& style)
{
    const int step = 360 / sides;
    auto offset = [&](int t) { return C3dVector{r * CosDeg(t) * CosDeg(p), r * SinDeg(t) - drop, r * CosDeg(t) * SinDeg(p)}; };
    for (int t = step; t <= 360; t += step) {
        const C3dVector from = offset(t - step), to = offset(t);
        const C3dVector q[4] = {a + from, a + to, b + to, b + from};
        AddAbsoluteQuad(prim, count, alpha, q, view, style);
    }
}

// The tube's inner and outer shells by its style number (compared exactly).
void TubeStyles(float style, QuadStyle* inner, QuadStyle* outer)
{
    QuadStyle look{255, 255, 55, 0};
    QuadStyle outerLook{255, 255, 200, 0};
    if (style == 2.0f) look = outerLook = {255, 255, 255, 0};
    else if (style == 3.0f) look = outerLook = {255, 89, 182, 0};
    else if (style == 4.0f) look = outerLook = {55, 55, 255, 0, 0, true};
    else if (style == 5.0f) look = outerLook = {55, 55, 55, 0, 0, true};
    *inner = look, *outer = outerLook;
    inner->blend = kAlphaBlend;
    outer->blend = kAdditive;
}

// The beam's two passes by its style number: alpha factor and look.
struct BeamPass {
    int alphaTimes2;  // the pass's alpha in halves of m_alpha (or -1: m_alpha / 2)
    QuadStyle style;
};

void BeamStyles(float style, BeamPass* inner, BeamPass* outer)
{
    if (style == 2.0f) {
        *inner = {2, {0, 100, 150, kAdditive}}, *outer = {4, {255, 50, 0, kAdditive}};
    } else if (style == 3.0f) {
        *inner = {2, {255, 89, 182, kAdditive}}, *outer = {4, {255, 89, 182, kAdditive}};
    } else if (style == 4.0f) {
        *inner = {-1, {50, 50, 50, kAlphaBlend}}, *outer = {-1, {50, 50, 50, kAlphaBlend}};
    } else {
        *inner = {2, {255, 255, 0, kAdditive}}, *outer = {4, {0, 0, 255, kAdditive}};
    }
}

int16_t PassAlpha(int16_t alpha, int alphaTimes2)
{
    return alphaTimes2 < 0 ? int16_t(alpha / 2) : int16_t(alpha * alphaTimes2 / 2);
}

} // namespace

void RenderAnchoredDiamond(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (!IsDrawn(layer)) continue;
        const C3dVector& c = layer.m_vec[0];
        const float r = layer.m_radius, ct = CosDeg(layer.m_tilt), st = SinDeg(layer.m_tilt);
        const C3dVector p[4] = {
            {c.x, c.y + r, c.z}, {c.x - r * ct, c.y, c.z - r * st}, {c.x, c.y - r, c.z}, {c.x + r * ct, c.y, c.z + r * st}};
        AddAbsoluteQuad(prim, &count, layer.m_alpha, p, view, {60, 60, 255, kAdditive});
    }
}

void RenderAnchoredSquareTinted(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        QuadStyle style{};
        if (!IsDrawn(layer) || !TintedStyle(layer.m_bytes[3], &style)) continue;
        C3dVector p[4];
        FlatSquare(layer.m_vec[0], layer.m_radius, IntoTurn(layer.m_tilt + 90), p);
        AddAbsoluteQuad(prim, &count, layer.m_alpha, p, view, style);
    }
}

void RenderAnchoredUprightSquare(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (!IsDrawn(layer)) continue;
        const C3dVector& c = layer.m_vec[0];
        const float r = layer.m_radius, ch = CosDeg(layer.m_angle), sh = SinDeg(layer.m_angle);
        const int b = layer.m_tilt + 90;
        C3dVector p[4];
        for (int i = 0; i < 4; ++i) {
            const int x = b + 90 * i;
            p[i] = {c.x + ch * r * CosDeg(x), c.y + r * SinDeg(x), c.z + sh * r * CosDeg(x)};
        }
        AddAbsoluteQuad(prim, &count, layer.m_alpha, p, view, {80, 255, 80, kAdditive});
    }
}

void RenderAnchoredSquare(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (!IsDrawn(layer)) continue;
        QuadStyle style{200, 200, 255, kAlphaBlend};
        if (layer.m_bytes[1] == 1) {
            style = {205, 205, 255, kAlphaBlend};
            // Four texture frames, six frames each.
            if (layer.m_count > 0) style.slot = int8_t((layer.m_count / 6) % 4);
        } else if (layer.m_bytes[1] == 2) {
            style = {0, 255, 0, kAlphaBlend};
        }
        C3dVector p[4];
        FlatSquare(layer.m_vec[0], layer.m_radius, IntoTurn(layer.m_angle + 45), p);
        AddAbsoluteQuad(prim, &count, layer.m_alpha, p, view, style);
    }
}

void RenderPentagonTube(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (!IsDrawn(layer)) continue;
        const int p = (layer.m_angle + 90) % 360;
        const float style = layer.m_param[4];
        QuadStyle inner{}, outer{};
        TubeStyles(style, &inner, &outer);
        const float r = layer.m_scale, outerR = style == 3.0f ? 2 * r : r + 0.25f;
        AddShell(prim, &count, layer.m_alpha, layer.m_vec[0], layer.m_vec[1], p, r, layer.m_param[0], 5, view, inner);
        AddShell(prim, &count, layer.m_alpha, layer.m_vec[0], layer.m_vec[1], p, outerR, layer.m_param[0], 5, view,
                 outer);
    }
}

void RenderGrowingBeam(CEffectPrim& prim, const C3dMatrix& view)
{
    const PrimLayer& layer = prim.m_layer[0];
    if (!IsDrawn(layer)) return;
    const C3dVector a = layer.m_vec[1], b = layer.m_vec[3];
    // The end grows out to the target over the first 15 frames.
    const C3dVector e = layer.m_count < 15 ? a + (b - a) * SinDeg(6 * layer.m_count) : b;
    // A beam standing on one vertical line has no direction of its own:
    // the angle of the zero vector serves.
    int16_t h = 0;
    VectorToAngle(a.x - b.x, a.z - b.z, &h);
    const int p = IntoTurn(h + 90);
    BeamPass inner{}, outer{};
    BeamStyles(layer.m_param[4], &inner, &outer);
    int count = 0;
    AddShell(prim, &count, PassAlpha(layer.m_alpha, inner.alphaTimes2), a, e, p, layer.m_scale, 0, 10, view,
             inner.style);
    AddShell(prim, &count, PassAlpha(layer.m_alpha, outer.alphaTimes2), a, e, p, 2 * layer.m_scale, 0, 10, view,
             outer.style);
}
