// Three-dimensional figures built of quads round the primitive: a sphere of
// ten bands, an upright cone of two rings, a band of an upright sphere, a
// shell of small tiles on three nested spheres, two fans of blades and two
// crossed spikes. Each active layer is one figure; the kind's step turns and
// grows it. A stepped walk whose arc is shorter than its step count would
// walk in steps of no degree: such a layer draws nothing (logged once per
// kind).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kind_parts.h"
#include "effects/prim/prim_solid_parts.h"

namespace {

constexpr int16_t kAdditive = 0, kAlphaBlend = 1;
constexpr int kFullTurn = 360;
constexpr int kLastPoint = 20;

int Wrapped(int degrees) { return ((degrees % 360) + 360) % 360; }

// One turn taken off once, as the walks round a ring do.
int OnceInTurn(int degrees) { return degrees >= 360 ? degrees - 360 : degrees; }

void AddPlainQuad(CEffectPrim& prim, int* count, int16_t alpha, const C3dVector& p0, const C3dVector& p1,
                  const C3dVector& p2, const C3dVector& p3, const C3dMatrix& view, int16_t blend, int8_t slot,
                  uint8_t red, uint8_t green, uint8_t blue)
{
    prim.AddQuad(count, alpha, p0, p1, p2, p3, view, blend, slot, false, red, green, blue, 0, 1, 0, 1, false);
}

// The angle of point s of a walk from `start` round `span`; a closed walk
// ends where it began.
int WalkAngle(int start, int span, int s)
{
    if (span == kFullTurn && s == kFullTurn) return start;
    return OnceInTurn(start + s);
}

} // namespace

namespace solid {

int WholeOf(float value)
{
    if (!std::isfinite(value)) return 0;
    return int(std::clamp(std::trunc(value), -32768.0f, 32767.0f));
}

unsigned char LowEightBits(float value) { return static_cast<unsigned char>(WholeOf(value) & 0xFF); }

// Ten bands of 18 degrees from the lowest point up; each band walks the
// arc from m_angle in tenths of m_arcSpan.
void RenderBandedSphere(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const int span = layer.m_arcSpan;
        const int step = ArcStepOf(prim, span, 10);
        if (step <= 0) continue;
        const float r = layer.m_radius;
        const C3dVector centre{layer.m_vec[1].x, -layer.m_scale, layer.m_vec[1].z};
        const auto edge = [&](int longitude, int latitude) {
            const float ring = r * SinDeg(latitude);
            return C3dVector{centre.x + CosDeg(longitude) * ring, centre.y + r * CosDeg(latitude),
                             centre.z + SinDeg(longitude) * ring};
        };
        for (int b = 0; b < 180; b += 18) {
            int last = 0;
            for (int s = 0; s <= span; s += step) {
                const int l = WalkAngle(layer.m_angle, span, s);
                if (s > 0)
                    AddPlainQuad(prim, &count, layer.m_alpha, edge(last, b), edge(l, b), edge(l, b + 18),
                                 edge(last, b + 18), view, kAlphaBlend, 0, 250, 250, 255);
                last = l;
            }
        }
    }
}

namespace {

// The walk of the upright rings: point j at angle m_tilt + s round a
// circle in the vertical plane of m_angle, s in twentieths of m_arcSpan.
// `point(a)` gives the two edges of the band at angle a.
template <typename Points>
void WalkUprightRing(CEffectPrim& prim, PrimLayer& layer, int* count, const C3dMatrix& view, int copies,
                     Points point)
{
    const int span = layer.m_arcSpan;
    const int step = ArcStepOf(prim, span, 20);
    if (step <= 0) return;
    C3dVector lastInner{}, lastOuter{};
    int j = 0;
    for (int s = 0; s <= span; s += step) {
        C3dVector inner, outer;
        point(WalkAngle(layer.m_tilt, span, s), &inner, &outer);
        if (j > 0)
            for (int n = 0; n < copies; ++n)
                prim.AddPresetQuad(count, j - 1, layer.m_alpha, lastInner, inner, outer, lastOuter, view, 0);
        lastInner = inner;
        lastOuter = outer;
        j = std::min(j + 1, kLastPoint);
    }
}

} // namespace

// An upright ring shifted by m_vec[1] joined to a ring larger by m_param[0]
// tenths and shifted m_param[0] times as far the other way.
void RenderVerticalCone(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1 || layer.m_alpha <= 0) continue;
        const float cd = CosDeg(layer.m_angle), sd = SinDeg(layer.m_angle);
        const float r = layer.m_radius, cx = layer.m_vec[1].x, cz = layer.m_vec[1].z, l = layer.m_param[0];
        const float outerR = r + r * l * 0.1f, lift = layer.m_scale;
        WalkUprightRing(prim, layer, &count, view, 1, [&](int a, C3dVector* inner, C3dVector* outer) {
            const float sa = SinDeg(a), ca = CosDeg(a);
            *inner = {cd * sa * r + cx, ca * r - lift, sd * sa * r + cz};
            *outer = {cd * sa * outerR - cx * l, ca * outerR - lift, sd * sa * outerR - cz * l};
        });
    }
}

// The band between latitudes m_param[1] and ten degrees further (at most
// 90) of an upright sphere, drawn twice for twice the brightness.
void RenderSphereBand(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1 || layer.m_alpha <= 0) continue;
        const float cd = CosDeg(layer.m_angle), sd = SinDeg(layer.m_angle);
        const float r = layer.m_radius, cx = layer.m_vec[1].x, cz = layer.m_vec[1].z, m = layer.m_scale;
        const int l1 = WholeOf(layer.m_param[1]), l2 = std::min(WholeOf(layer.m_param[1] + 10), 90);
        const auto at = [&](int a, int latitude) {
            const float ring = SinDeg(latitude) * r, sa = SinDeg(a), cl = CosDeg(latitude);
            return C3dVector{cd * sa * ring + 3 * cx + cl * cx * m, CosDeg(a) * ring - m,
                             sd * sa * ring + 3 * cz + cl * cz * m};
        };
        WalkUprightRing(prim, layer, &count, view, 2, [&](int a, C3dVector* lower, C3dVector* upper) {
            *lower = at(a, l1);
            *upper = at(a, l2);
        });
    }
}

// Three rows of five tiles round m_angle, each tile three times on nested
// spheres, the outermost alpha-blended in the second texture.
void RenderTileSphere(CEffectPrim& prim, const C3dMatrix& view)
{
    struct Tint {
        uint8_t red, green, blue;
    };
    int count = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        Tint tint[3] = {{205, 255, 205}, {155, 255, 155}, {225, 255, 225}};
        if (layer.m_bytes[0] == 3) tint[0] = tint[1] = tint[2] = {255, 100, 0};
        else if (layer.m_bytes[0] == 2) tint[0] = tint[1] = tint[2] = {255, 155, 0};
        const float m = layer.m_scale;
        const float radii[3] = {m, m + 0.2f, m + 0.4f + layer.m_param[0]};
        const float drops[3] = {m + 2, m, m};
        for (int n = 0; n < 3; ++n) {
            const int e = -45 + 45 * n;
            const auto k = float(3 - std::abs(n - 1));
            for (int o = -90; o <= 90; o += 45) {
                const int c = Wrapped(layer.m_angle + o), d = Wrapped(c - 90), up = Wrapped(e + 90);
                const C3dVector h{k * CosDeg(d), 0, k * SinDeg(d)};
                const C3dVector v{k * CosDeg(up) * CosDeg(c), k * SinDeg(up), k * CosDeg(up) * SinDeg(c)};
                for (int t = 0; t < 3; ++t) {
                    const float rc = radii[t] * CosDeg(Wrapped(e));
                    const C3dVector q{CosDeg(c) * rc, radii[t] * SinDeg(Wrapped(e)) - drops[t], SinDeg(c) * rc};
                    const bool outer = t == 2;
                    AddPlainQuad(prim, &count, layer.m_alpha, q + h + v, q - h + v, q - h - v, q + h - v, view,
                                 outer ? kAlphaBlend : kAdditive, outer ? 1 : 0, tint[t].red, tint[t].green,
                                 tint[t].blue);
                }
            }
        }
    }
}

// Layers 0 and 1: ten blades each from a base between m_angle - 65 and
// m_angle + 65 at height m_param[0]; the first five rise by m_arcSpan, the
// outer five pulse in length with m_tilt. Layer 0 is the mirror of layer 1.
void RenderBladeFans(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (int k = 0; k < 2; ++k) {
        const PrimLayer& layer = prim.m_layer[k];
        if (layer.m_active != 1) continue;
        const float g = layer.m_radius, t = layer.m_param[0];
        const int h = layer.m_angle;
        const int left = Wrapped(h - 65), right = Wrapped(h + 65);
        const C3dVector b1{g * CosDeg(left), t, g * SinDeg(left)};
        const C3dVector b2{g * CosDeg(right), t, g * SinDeg(right)};
        for (int j = 0; j < 10; ++j) {
            const int f = j % 5;
            const bool inner = j <= 4;
            const float d = inner ? layer.m_scale : 0.5f + 0.5f * SinDeg(layer.m_tilt) + layer.m_scale;
            const int x = inner ? layer.m_arcSpan + 3 * j : 3 * j + 30;
            const C3dVector blade{CosDeg(h) * d * CosDeg(x), -d * SinDeg(x), SinDeg(h) * d * CosDeg(x)};
            const C3dVector& from = k == 1 ? b1 : b2;
            const C3dVector& to = k == 1 ? b2 : b1;
            if (f == 4) {
                AddPlainQuad(prim, &count, layer.m_alpha, from, from + blade, to + blade, to, view, kAlphaBlend, 0,
                             205, 205, 255);
                continue;
            }
            // Dimmer towards the first blade: the single-precision 0.7 taken
            // 4 - f times, each product (kept wide) truncated to a whole.
            int alpha = layer.m_alpha;
            for (int n = 0; n < 4 - f; ++n) alpha = int(double(alpha) * double(0.7f));
            AddPlainQuad(prim, &count, int16_t(alpha), from, from + blade, to + blade, to, view, kAdditive, 0, 105,
                         105, 255);
        }
    }
}

// Two thin crossed triangles from a base one unit wide to a tip m_radius
// away, pulsing with m_arcSpan, pointing along m_angle and up by m_tilt.
void RenderSpike(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1 || layer.m_alpha <= 0) continue;
        const float r = layer.m_radius, reach = r + r * SinDeg(layer.m_arcSpan), p = layer.m_param[3];
        const int t = layer.m_tilt, a = layer.m_angle;
        const C3dVector tip{reach * CosDeg(t) * CosDeg(a), reach * SinDeg(t) - p, reach * CosDeg(t) * SinDeg(a)};
        const uint8_t red = LowEightBits(layer.m_param[0]), green = LowEightBits(layer.m_param[1]),
                      blue = LowEightBits(layer.m_param[2]);
        AddPlainQuad(prim, &count, layer.m_alpha, {0.5f, -p, 0}, tip, tip, {-0.5f, -p, 0}, view, kAdditive, 0, red,
                     green, blue);
        AddPlainQuad(prim, &count, layer.m_alpha, {0, -p, 0.5f}, tip, tip, {0, -p, -0.5f}, view, kAdditive, 0, red,
                     green, blue);
    }
}

} // namespace solid
