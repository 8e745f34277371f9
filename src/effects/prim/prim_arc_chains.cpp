// Chains of thin triangular tubes through a layer's joint values: one arc
// in the vertical plane of m_tilt (100), shrinking bounces (70), an arc
// whose joints shake every frame (101) and a shaking wavy line (102). Each
// link between two neighbouring joints is a three-sided prism; the colour
// fades or shifts from link to link.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_angles.h"
#include "effects/prim/prim_kind_parts.h"
#include "platform/core/project_rand.h"

namespace {

constexpr int16_t kAdditive = 0;
constexpr int kMaxLinks = 20;  // m_param holds 21 joints

struct Rgb {
    uint8_t red, green, blue;
};

bool ChainDrawn(const PrimLayer& layer) { return layer.m_active == 1 && layer.m_alpha > 0 && layer.m_count > 0; }

// The launcher's link count m_vec[1].y, at most the 20 links of the joints.
int LinkCount(const PrimLayer& layer)
{
    const float c = layer.m_vec[1].y;
    if (!(c > 0)) return 0;
    return c >= float(kMaxLinks) ? kMaxLinks : int(std::ceil(c));
}

// A point of the chain's ground direction at distance d and height y.
C3dVector Joint(int tilt, float d, float y) { return {d * CosDeg(tilt), y, d * SinDeg(tilt)}; }

// The cross-section's direction: square to the link in the ground plane.
int CrossDirection(const C3dVector& a, const C3dVector& b)
{
    int16_t h = 0;
    VectorToAngle(a.x - b.x, a.z - b.z, &h);
    int q = h + 90;
    if (q >= 360) q -= 360;
    return q;
}

// One link from A to B as a triangular tube of radius rho, lowered by
// `drop`; P0..P3 in the order the chain draws them (`leading` puts the
// earlier cross-section point first).
struct Tube {
    CEffectPrim& prim;
    const C3dMatrix& view;
    int* count;

    C3dVector Offset(int t, int q, float rho, float drop) const
    {
        return {rho * CosDeg(t) * CosDeg(q), rho * SinDeg(t) - drop, rho * CosDeg(t) * SinDeg(q)};
    }

    template <typename ColourOf>
    void Draw(const C3dVector& a, const C3dVector& b, int q, float rho, float drop, int alpha, bool leading,
              ColourOf colourOf) const
    {
        const int16_t quadAlpha = int16_t(std::clamp(alpha, 0, 255));
        for (int t = 120; t <= 360; t += 120) {
            const C3dVector now = Offset(t, q, rho, drop), before = Offset(t - 120, q, rho, drop);
            const Rgb c = colourOf();
            if (leading)
                prim.AddQuad(count, quadAlpha, a + before, a + now, b + now, b + before, view, kAdditive, 0, true,
                             c.red, c.green, c.blue, 0, 1, 0, 1, false);
            else
                prim.AddQuad(count, quadAlpha, a + now, b + now, b + before, a + before, view, kAdditive, 0, true,
                             c.red, c.green, c.blue, 0, 1, 0, 1, false);
        }
    }
};

// The arc's joint j: out by p / 90 x R while it rises and falls by R x k.
C3dVector ArcJoint(const PrimLayer& layer, int j)
{
    const float p = layer.m_param[j], r = layer.m_radius, k = layer.m_vec[1].x;
    return Joint(layer.m_tilt, p > 0 ? p / 90 * r : 0, -r * k * prim::SinOf(p));
}

// Each joint shaken by (r mod spread) x 0.1 - half in x, y and z.
C3dVector Jitter(int spread)
{
    const float half = float(spread / 2) * 0.1f;
    const float x = float(qv::Rand() % spread) * 0.1f - half;
    const float y = float(qv::Rand() % spread) * 0.1f - half;
    const float z = float(qv::Rand() % spread) * 0.1f - half;
    return {x, y, z};
}

Rgb ArcColour(int mode, int i)
{
    switch (mode) {
    case 0: return {255, 200, uint8_t(30 * i)};
    case 1: return {uint8_t(22 * i + 10), uint8_t(22 * i + 10), 255};
    case 2: return {255, 200, uint8_t(50 * i)};
    default: return {uint8_t(30 * i + 105), uint8_t(30 * i + 105), uint8_t(30 * i + 105)};
    }
}

} // namespace

void RenderArcChain(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    const Tube tube{prim, view, &count};
    for (const PrimLayer& layer : prim.m_layer) {
        if (!ChainDrawn(layer)) continue;
        const int mode = int8_t(layer.m_mode);
        if (mode < 0) continue;
        const int links = LinkCount(layer);
        for (int i = 0; i < links; ++i) {
            C3dVector a = ArcJoint(layer, i), b = ArcJoint(layer, i + 1);
            const int q = CrossDirection(a, b);
            a = a + layer.m_vec[0];
            b = b + layer.m_vec[0];
            const int alpha = layer.m_alpha - 10 * i;
            if (alpha <= 0) continue;
            const Rgb colour = ArcColour(mode, i);
            tube.Draw(a, b, q, layer.m_scale, 5, alpha, false, [&] { return colour; });
            if (mode != 3) continue;
            const int glow = int(float(alpha) * 0.5f);
            if (glow > 0) tube.Draw(a, b, q, 4 * layer.m_scale, 5, glow, false, [] { return Rgb{0, 0, 255}; });
        }
    }
}

void RenderBouncingChain(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    const Tube tube{prim, view, &count};
    for (const PrimLayer& layer : prim.m_layer) {
        if (!ChainDrawn(layer)) continue;
        const float r = layer.m_radius;
        auto joint = [&](int j) {
            // Each bounce covers 70 percent of the distance and height of
            // the one before (a count below 0 as none).
            const int n = std::max(int(int8_t(layer.m_bytes[j])), 0);
            const float p = layer.m_param[j];
            float before = 0, shrink = 1;
            for (int b = 0; b < n; ++b) {
                before += shrink;
                shrink *= 0.7f;
            }
            const float d = 2 * r * before + (p > 0 ? r * shrink * p / 90 : 0);
            return Joint(layer.m_tilt, d, -1.5f * r * prim::SinOf(p) * shrink);
        };
        for (int i = 0; i < kMaxLinks; ++i) {
            C3dVector a = joint(i), b = joint(i + 1);
            const int q = CrossDirection(a, b);
            a = a + layer.m_vec[0];
            b = b + layer.m_vec[0];
            const int alpha = layer.m_alpha - 5 * i;
            if (alpha <= 0) continue;
            const uint8_t shade = uint8_t(7 * i);
            const Rgb colour = layer.m_mode == 2   ? Rgb{255, uint8_t(shade + 60), uint8_t(shade + 60)}
                               : layer.m_mode == 8 ? Rgb{uint8_t(shade + 10), uint8_t(shade + 10), 255}
                                                   : Rgb{255, 200, uint8_t(shade + 10)};
            tube.Draw(a, b, q, layer.m_scale, 0, alpha, true, [&] { return colour; });
        }
    }
}

void RenderJitterArcChain(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    const Tube tube{prim, view, &count};
    for (const PrimLayer& layer : prim.m_layer) {
        // The joints shake every frame, drawn or not.
        C3dVector joints[kMaxLinks + 1];
        for (int j = 0; j <= kMaxLinks; ++j) {
            const C3dVector shake = Jitter(7);
            joints[j] = ArcJoint(layer, j) + C3dVector{shake.x, shake.y - 2, shake.z};
        }
        if (!ChainDrawn(layer)) continue;
        const int links = LinkCount(layer);
        for (int i = 1; i < links && i <= 18; ++i) {
            const int q = CrossDirection(joints[i], joints[i + 1]);
            const int alpha = layer.m_alpha - 5 * i;
            if (alpha <= 0) continue;
            auto colour = [&] {
                if (layer.m_arcSpan == 3) {
                    const int r1 = qv::Rand(), r2 = qv::Rand();
                    return Rgb{uint8_t(200 + r2 % 50), uint8_t(r1 % 100), 255};
                }
                return Rgb{uint8_t(6 * i), uint8_t(6 * i), 255};
            };
            tube.Draw(joints[i] + layer.m_vec[0], joints[i + 1] + layer.m_vec[0], q, layer.m_scale, 0, alpha, false,
                      colour);
        }
    }
}

void RenderJitterLineChain(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    const Tube tube{prim, view, &count};
    for (const PrimLayer& layer : prim.m_layer) {
        const float r = layer.m_radius, k = layer.m_vec[1].x;
        C3dVector joints[kMaxLinks + 1];
        for (int j = 0; j <= kMaxLinks; ++j) {
            const C3dVector shake = Jitter(11);
            const C3dVector line = Joint(layer.m_tilt, float(j) / 5 * r, 0);
            joints[j] = {line.x + shake.x, -15 * k * prim::SinOf(layer.m_param[j]) + shake.y - 8, line.z + shake.z};
        }
        if (!ChainDrawn(layer)) continue;
        const int links = LinkCount(layer);
        for (int i = 1; i < links && i <= 18; ++i) {
            const int q = CrossDirection(joints[i], joints[i + 1]);
            // Full alpha in the middle of the line, fading to both ends.
            const int alpha = i <= 9 ? layer.m_alpha - 135 + 15 * i : layer.m_alpha + 150 - 15 * i;
            if (alpha <= 0) continue;
            auto colour = [] {
                const int r1 = qv::Rand(), r2 = qv::Rand();
                return Rgb{uint8_t(r2 % 121), uint8_t(r1 % 121), 255};
            };
            tube.Draw(joints[i] + layer.m_vec[0], joints[i + 1] + layer.m_vec[0], q, layer.m_scale, 0, alpha, false,
                      colour);
        }
    }
}
