// Tilted bands: each active layer a band standing on an arc of the circle
// of m_radius round the primitive, from a base point on the circle to a top
// point leaning outward and upward by m_tilt (0 lies flat outward, 90
// stands upright). The pulse layers (73) give the band the one height
// m_scale over 21 points of the arc, lifted 3 units; the wave band (74)
// gives point j the height m_param[j] over 11 points and sweeps the arc
// ten times. Every quad is coloured and blended by the preset of m_size.
// An arc shorter than the renderer's step count would walk in steps of no
// degree: such a layer draws nothing (logged once per kind).
#include <algorithm>

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kind_parts.h"
#include "effects/prim/prim_kinds.h"

namespace {

constexpr int kFullRing = 360;
constexpr int kLastPoint = 20;
// The pulse layers take no new layer once a draw has used this many
// triangle records.
constexpr int kPulseRecordStop = 256;
constexpr float kPulseLift = 3.0f;
constexpr int kWaveSweeps = 10;

// The walk of a band: the base and top of its current point in m_vec[0]
// and m_vec[1], the previous point's in m_vec[2] and m_vec[3]; each point
// after the first closes a quad with the one before it.
class BandWalk {
public:
    BandWalk(CEffectPrim& prim, PrimLayer& layer, const C3dMatrix& view, int* count)
        : m_prim(prim), m_layer(layer), m_view(view), m_count(count),
          m_tiltCos(CosDeg(layer.m_tilt)), m_tiltSin(SinDeg(layer.m_tilt))
    {
    }

    // The point at `angle` of a band `height` tall, lifted by `lift`; its
    // quad is appended when `draw` and it is not the first point.
    void Point(int angle, float height, float lift, bool draw)
    {
        const float ca = CosDeg(angle), sa = SinDeg(angle), r = m_layer.m_radius;
        C3dVector* v = m_layer.m_vec;
        v[2] = v[0];
        v[3] = v[1];
        v[0] = {ca * r, -lift, sa * r};
        v[1] = {v[0].x + ca * m_tiltCos * height, -(m_tiltSin * height + lift), v[0].z + sa * m_tiltCos * height};
        if (m_index > 0 && draw)
            m_prim.AddPresetQuad(m_count, m_index - 1, m_layer.m_alpha, v[2], v[0], v[1], v[3], m_view, 0);
        m_index = std::min(m_index + 1, kLastPoint);
    }
    int Index() const { return m_index; }

private:
    CEffectPrim& m_prim;
    PrimLayer& m_layer;
    const C3dMatrix& m_view;
    int* m_count;
    float m_tiltCos, m_tiltSin;
    int m_index = 0;
};

// Kind 73: per layer, in order, a band of m_scale over 21 points of the
// arc, 3 units above the primitive; a layer with no alpha walks without
// drawing. A full ring closes on its first point.
void RenderTiltedBand(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (count >= kPulseRecordStop || layer.m_active != 1 || layer.m_arcSpan < 0) continue;
        const int span = layer.m_arcSpan;
        const int step = ArcStepOf(prim, span, 20);
        if (step <= 0) continue;
        BandWalk walk(prim, layer, view, &count);
        for (int sum = 0; sum <= span; sum += step) {
            int a = layer.m_angle + sum;
            if (a >= 360) a -= 360;
            if (span == kFullRing && walk.Index() == kLastPoint) a = layer.m_angle;
            walk.Point(a, layer.m_scale, kPulseLift, layer.m_alpha > 0);
        }
    }
}

} // namespace

// Kind 74: per layer ten sweeps of 11 points over the arc, point j (not
// restarted between the sweeps, and stopping at 20) m_param[j] tall; each
// sweep's first quad joins it to the last point of the one before. Drawn
// whatever the alpha.
void RenderWaveBand(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1 || layer.m_arcSpan < 0) continue;
        const int span = layer.m_arcSpan;
        const int step = ArcStepOf(prim, span, 10);
        if (step <= 0) continue;
        BandWalk walk(prim, layer, view, &count);
        for (int sweep = 0; sweep < kWaveSweeps; ++sweep)
            for (int sum = 0; sum <= span; sum += step)
                walk.Point((layer.m_angle + sum) % 360, layer.m_param[walk.Index()], 0, true);
    }
}

namespace {

constexpr PrimKindEntry kTiltedBandKinds[] = {
    {prim_kind::kPulseLayers, {ProcessPulseLayers, RenderTiltedBand}},  // kind 73
};

} // namespace

std::span<const PrimKindEntry> TiltedBandPrimKinds() { return kTiltedBandKinds; }
