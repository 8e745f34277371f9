// The sparkle clusters: four twinkling sparkles per active layer on a small
// circle round the primitive, each a camera-facing square mirrored by the
// side of the camera it lies on. The cluster draws each sparkle once (35);
// the halo draws it three times, growing and darkening, and fades in with
// the layer's count (99). The step that keeps the sparkles' timers,
// alphas, textures, angles and heights is prim_sparkles_marks.cpp's.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_angles.h"
#include "effects/prim/prim_kind_parts.h"
#include "effects/prim/prim_kinds.h"

namespace {

constexpr int kAdditive = 0;
constexpr float kSparkleCircle = 4.0f;

struct SparkleLook {
    uint8_t red, green, blue;
    float scale;  // times the layer's m_radius
};

// A float alpha as a quad takes it: whole, within 0..255.
int SparkleAlpha(float alpha)
{
    if (!std::isfinite(alpha)) return 0;
    return std::clamp(int(alpha), 0, 255);
}

// The sparkle faces the camera from the near side of the circle when its
// angle lies within -80 < d < 70 of the yaw, or more than 270 away.
bool OnNearSide(int d) { return (d > -80 && d < 70) || d < -270 || d > 270; }

// The four sparkles of a layer in one look, no brighter than `alphaCap`.
void DrawSparklePass(CEffectPrim& prim, PrimLayer& layer, const C3dMatrix& view, int* count,
                     const SparkleLook& look, int alphaCap)
{
    const int16_t yaw = prim.m_layer[0].m_mode, pitch = prim.m_layer[1].m_mode;
    const float size = layer.m_radius * look.scale;
    for (int q = 0; q < 4; ++q) {
        const int a = prim::DegreesInTurn(layer.m_param[4 * q + 3]);
        C3dVector& at = layer.m_vec[sparkle::kSubVec[q]];
        at.x = CosDeg(a) * kSparkleCircle;
        at.z = SinDeg(a) * kSparkleCircle;
    }
    C3dVector c[4] = {{CosDeg(45) * size, 0, SinDeg(45) * size},
                      {CosDeg(135) * size, 0, SinDeg(135) * size},
                      {CosDeg(225) * size, 0, SinDeg(225) * size},
                      {CosDeg(315) * size, 0, SinDeg(315) * size}};
    CEffectPrim::RotateCorners(c[0], c[1], c[2], c[3], yaw, pitch);
    for (int q = 0; q < 4; ++q) {
        const float* sub = &layer.m_param[4 * q];
        const C3dVector& at = layer.m_vec[sparkle::kSubVec[q]];
        const bool near = OnNearSide(prim::DegreesInTurn(sub[3]) - yaw);
        const int slot = std::clamp(prim::DegreesInTurn(sub[2]), 0, sparkle::kTextures - 1);
        // Slots 0 and 2 face the other way: the image is mirrored on the
        // side of the circle where the others are not.
        const bool plain = (slot == 0 || slot == 2) ? near : !near;
        const C3dVector& c0 = plain ? c[0] : c[1];
        const C3dVector& c1 = plain ? c[1] : c[0];
        const C3dVector& c2 = plain ? c[2] : c[3];
        const C3dVector& c3 = plain ? c[3] : c[2];
        const int alpha = std::min(SparkleAlpha(sub[1]), alphaCap);
        prim.AddQuad(count, int16_t(alpha), at + c0, at + c1, at + c2, at + c3, view, kAdditive, int8_t(slot), false,
                     look.red, look.green, look.blue, 0, 1, 0, 1, false);
    }
}

// The halo's three passes by the layer's colour byte: the sparkle, then
// two larger and darker copies.
const SparkleLook* HaloLooks(uint8_t variant)
{
    static constexpr SparkleLook kBlue[3] = {{100, 100, 255, 1.0f}, {0, 0, 120, 1.2f}, {0, 0, 120, 2.0f}};
    static constexpr SparkleLook kGrey[3] = {{90, 90, 80, 1.0f}, {60, 60, 50, 1.2f}, {30, 30, 20, 2.0f}};
    static constexpr SparkleLook kRed[3] = {{255, 100, 100, 1.0f}, {120, 0, 0, 1.2f}, {120, 0, 0, 2.0f}};
    return variant == 0 ? kBlue : variant == 1 ? kGrey : kRed;
}

constexpr PrimKindEntry kSparkleClusterKinds[] = {
    {prim_kind::kSecondSparkleCluster, {ProcessSparkleCluster, RenderSparkleHalo, true}},  // kind 99
};

} // namespace

void RenderSparkleCluster(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        // The red variant ignores the cluster's blue.
        const SparkleLook look =
            layer.m_bytes[4] == 1 ? SparkleLook{255, 20, 20, 1.0f} : SparkleLook{100, 100, 255, 1.0f};
        DrawSparklePass(prim, layer, view, &count, look, 255);
    }
}

void RenderSparkleHalo(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        // The halo fades in over the layer's first frames.
        const int cap = std::clamp(layer.m_count, 0, 255);
        const SparkleLook* looks = HaloLooks(layer.m_bytes[4]);
        for (int k = 0; k < 3; ++k) DrawSparklePass(prim, layer, view, &count, looks[k], cap);
    }
}

std::span<const PrimKindEntry> SparkleClusterPrimKinds() { return kSparkleClusterKinds; }
