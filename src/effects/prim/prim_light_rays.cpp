// Light rays: thin triangles fanning out from the primitive, one pair per
// drawn layer, a narrow bright ray over a wider coloured one. The facing
// rays (54) are turned to the camera by the yaw and pitch kept in layers 0
// and 1; the tilted rays (89) lie in a plane leaning by the layer's angle,
// at the apex height of m_param[0], coloured by the number in m_param[4].
// A ray is a quad whose last two corners are both the apex, so its second
// triangle is empty and it shows as the triangle apex-tip-tip.
#include <cstdint>

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kind_parts.h"

namespace {

// An angle a ray's half-width away from its heading, brought back into one
// turn as the heading lies there.
int Below(int heading, int by)
{
    const int a = heading - by;
    return a < 0 ? a + 360 : a;
}

int Above(int heading, int by)
{
    const int a = heading + by;
    return a >= 360 ? a - 360 : a;
}

struct RayStyle {
    uint8_t red, green, blue;
    int16_t blend;  // 0 added over what is behind, 1 alpha blended
    bool front;     // drawn in front of all other geometry
};

constexpr int16_t kAdditive = 0, kAlphaBlend = 1;

// Appends one ray from `apex` to its tips; texture u runs across the tips,
// v from the tips (1) to the apex (0).
void AddRay(CEffectPrim& prim, int* count, int16_t alpha, const C3dVector& tip1, const C3dVector& tip2,
            const C3dVector& apex, const C3dMatrix& view, const RayStyle& style)
{
    prim.AddQuad(count, alpha, tip1, tip2, apex, apex, view, style.blend, 0, false, style.red, style.green,
                 style.blue, 0, 1, 0, 1, style.front);
}

} // namespace

// Kind 54: per layer a ray of heading m_tilt and length m_radius in the
// ground plane, turned to the camera; the narrow ray (half-width 3) white
// at half the layer's alpha, the wide one (half-width 5) blue.
void RenderFacingRays(CEffectPrim& prim, const C3dMatrix& view)
{
    const int16_t yaw = prim.m_layer[0].m_mode, pitch = prim.m_layer[1].m_mode;
    constexpr RayStyle kNarrow{255, 255, 255, kAdditive, false};
    constexpr RayStyle kWide{130, 130, 255, kAdditive, false};
    int count = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1 || layer.m_alpha <= 0) continue;
        const int t = layer.m_tilt;
        const float r = layer.m_radius;
        auto ray = [&](int halfWidth, int16_t alpha, const RayStyle& style) {
            const int a1 = Below(t, halfWidth), a2 = Above(t, halfWidth);
            C3dVector apex{}, tip1{CosDeg(a1) * r, 0, SinDeg(a1) * r}, tip2{CosDeg(a2) * r, 0, SinDeg(a2) * r};
            C3dVector apexAgain{};
            CEffectPrim::RotateCorners(apex, tip1, tip2, apexAgain, yaw, pitch);
            AddRay(prim, &count, alpha, tip1, tip2, apex, view, style);
        };
        ray(3, int16_t(layer.m_alpha / 2), kNarrow);
        ray(5, layer.m_alpha, kWide);
    }
}

namespace {

// The colours, blends and front flags of the tilted rays by the colour
// number (compared exactly: 2.5 is none of them).
struct TiltedRayColours {
    RayStyle narrow, wide;
    int narrowHalfWidth, wideHalfWidth;
};

TiltedRayColours ColoursOf(float number)
{
    TiltedRayColours c{{0, 250, 250, kAdditive, false}, {250, 0, 0, kAdditive, false}, 2, 5};
    if (number == 2.0f) {
        c.narrow = {0, 0, 250, kAdditive, false};
        c.wide = {250, 250, 0, kAdditive, false};
        c.narrowHalfWidth = 1;
        c.wideHalfWidth = 2;
    } else if (number == 3.0f) {
        c.narrow = {250, 250, 250, kAdditive, false};
        c.wide = {250, 250, 250, kAlphaBlend, false};
    } else if (number == 4.0f) {
        c.narrow = {0, 0, 250, kAdditive, false};
        c.wide = {250, 250, 0, kAlphaBlend, false};
    } else if (number == 5.0f) {
        c.narrow = {50, 50, 50, kAdditive, false};
        c.wide = {250, 250, 250, kAlphaBlend, false};
    } else if (number == 6.0f) {
        c.narrow = {0, 0, 255, kAdditive, true};
        c.wide = {50, 50, 255, kAdditive, true};
    }
    return c;
}

} // namespace

// Kind 89: per layer a ray of heading m_tilt and length m_radius in the
// plane tilted by m_angle about the z axis, its apex at height m_param[0].
void RenderTiltedRays(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1 || layer.m_alpha <= 0) continue;
        const int t = layer.m_tilt;
        const float r = layer.m_radius, y0 = layer.m_param[0];
        const float cf = CosDeg(layer.m_angle), sf = SinDeg(layer.m_angle);
        auto tip = [&](int a) { return C3dVector{r * CosDeg(a) * cf, r * CosDeg(a) * sf + y0, r * SinDeg(a)}; };
        const C3dVector apex{0, y0, 0};
        const TiltedRayColours c = ColoursOf(layer.m_param[4]);
        AddRay(prim, &count, layer.m_alpha, tip(Below(t, c.narrowHalfWidth)), tip(Above(t, c.narrowHalfWidth)), apex,
               view, c.narrow);
        AddRay(prim, &count, layer.m_alpha, tip(Below(t, c.wideHalfWidth)), tip(Above(t, c.wideHalfWidth)), apex,
               view, c.wide);
    }
}
