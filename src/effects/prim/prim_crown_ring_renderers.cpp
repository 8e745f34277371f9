// The crown ring's variants: a coarse ring of ten walls that can stand off
// its centre, a ring raised off the ground, a ring whose walls swirl
// sideways, a ring anchored at a world point, a rolled band of an upright
// cylinder and a rainbow of seven bands. Each active layer is one ring;
// the kind's step animates it. An arc shorter than the renderer's step
// count would walk in steps of no degree: such a layer draws nothing.
#include <algorithm>
#include <cstdint>
#include <string>

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kind_parts.h"
#include "effects/prim/prim_kinds.h"
#include "effects/prim/prim_solid_parts.h"
#include "platform/core/log.h"
#include "shell/log_once.h"

namespace {

constexpr int kFullRing = 360;
// Highest point index the finer rings use. Entries 0..20 of m_param hold the wall lengths, so
// holding j at this value keeps a long walk inside the array.
constexpr int kLastPoint = 20;
// m_vec[0].y of a coarse ring that stands off its centre.
constexpr float kOffsetMarker = 1234.5f;

// Folds a value of any size or sign into 0..359. The inner remainder of a negative stays negative
// in C++, so -30 gives -30, then 330; 725 gives 5.
int Within(int degrees) { return ((degrees % 360) + 360) % 360; }

// Brought into 0..359 by adding or removing one turn.
int OnceInTurn(int degrees)
{
    // One turn is enough only for inputs from -360 to 719: 368 becomes 8, but 730 would still
    // leave 370.
    if (degrees >= 360) return degrees - 360;
    if (degrees < 0) return degrees + 360;
    return degrees;
}

// Walks the arc and joins each pair of rim points to the pair before it. The cylinder's axis is y
// before the tilt; m_scale is half the band's width and m_param[0] shifts the whole band along y.
void RenderRolledBand(CEffectPrim& prim, const C3dMatrix& view)
{
    // Declared outside the layer loop, so the quads of all layers share one running counter.
    int count = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const int span = layer.m_arcSpan;
        const int step = ArcStepOf(prim, span, 20);
        if (step <= 0) continue;
        const float r = layer.m_radius, e = layer.m_scale, k = layer.m_param[0];
        const float ct = CosDeg(layer.m_tilt), st = SinDeg(layer.m_tilt);
        C3dVector lastUpper{}, lastLower{};
        int j = 0;
        for (int s = 0; s <= span; s += step) {
            int a = OnceInTurn(layer.m_angle + s);
            // At 360 degrees the step is 18 and point 20 falls on the first one; taking the start
            // angle itself closes the band without a seam.
            if (span == kFullRing && j == kLastPoint) a = layer.m_angle;
            const float ca = CosDeg(a), sa = SinDeg(a);
            // The rim point (r cos a, -e, r sin a) turned about the z axis by the tilt. The shift
            // k is added after the turn, so it stays on y whatever the tilt; the lower point
            // differs only in the sign of e.
            const C3dVector upper{r * ca * ct + e * st, r * ca * st - e * ct + k, r * sa};
            const C3dVector lower{r * ca * ct - e * st, r * ca * st + e * ct + k, r * sa};
            // The first point has no predecessor, so it only fills lastUpper and lastLower;
            // drawing starts with the second.
            if (j > 0) prim.AddPresetQuad(&count, j - 1, layer.m_alpha, lastLower, lower, upper, lastUpper, view, 0);
            lastUpper = upper;
            lastLower = lower;
            // A span that does not divide evenly takes more than 21 points: 50 / 20 gives a step
            // of 2 and 26 points. The later ones keep index 20.
            j = std::min(j + 1, kLastPoint);
        }
    }
}

// Draws seven nested half-height steps of one ellipse, red outermost. Both ends of each quad are
// computed in the same pass, so no edge is carried over and the first pass already draws.
void RenderRainbowArc(CEffectPrim& prim, const C3dMatrix& view)
{
    struct Band {
        uint8_t red, green, blue;
    };
    constexpr Band kBands[7] = {{255, 0, 0},   {255, 126, 0}, {255, 255, 0},  {0, 255, 0},
                                {0, 0, 255},   {115, 50, 200}, {255, 0, 255}};
    int count = 0;
    for (PrimLayer& layer : prim.m_layer) {
        // Faded layers and negative spans leave here without a log line; spans of 0 to 19 go on to
        // ArcStepOf, which reports them.
        if (layer.m_active != 1 || layer.m_alpha <= 0 || layer.m_arcSpan < 0) continue;
        const int span = layer.m_arcSpan;
        const int step = ArcStepOf(prim, span, 20);
        if (step <= 0) continue;
        const float r = layer.m_radius;
        const float ct = CosDeg(layer.m_tilt), st = SinDeg(layer.m_tilt);
        // The y radius is twice the horizontal one, and the tilt turns the upright arc about the y
        // axis rather than leaning it over.
        auto point = [&](int angle, float factor) {
            return C3dVector{ct * factor * r * CosDeg(angle), 2 * factor * r * SinDeg(angle),
                             st * factor * r * CosDeg(angle)};
        };
        for (int f = 0; f < 7; ++f) {
            // Each band is 5 % of the radius wide and starts where the last one ended: band 0 runs
            // from 1.0 to 0.95, band 6 from 0.7 to 0.65.
            const float inner = 1.0f - 0.05f * float(f + 1), outer = 1.0f - 0.05f * float(f);
            int j = 0;
            for (int s = 0; s <= span; s += step) {
                const int a = OnceInTurn(layer.m_angle + s), a2 = OnceInTurn(layer.m_angle + s + step);
                prim.AddStripQuad(&count, j, layer.m_alpha, point(a2, outer), point(a2, inner), point(a, inner),
                                  point(a, outer), view, false, kBands[f].red, kBands[f].green, kBands[f].blue);
                j = std::min(j + 1, kLastPoint);
            }
        }
    }
}

// The rolled bands and the rainbow with their steps (the ring kinds that
// reuse these drawings list them with their own).
constexpr PrimKindEntry kCrownRingRendererKinds[] = {
    {prim_kind::kSpinBand, {solid::ProcessSpinBand, RenderRolledBand}},  // kind 77
    {prim_kind::kWideningBand, {solid::ProcessWideningBand, RenderRolledBand}},  // kind 91
    {prim_kind::kRainbow, {solid::ProcessRainbow, RenderRainbowArc}},  // kind 93
};

} // namespace

// The static record outlives the call and is keyed by kind, so layers and frames of the same kind
// share one entry. RenderCrownRing reports through here as well.
void ReportShortArcOnce(int kind)
{
    static LogOnce reported(CEffectPrim::kKindCount);
    if (!reported.First(kind)) return;
    platform::LogLine("effect primitive kind " + std::to_string(kind) +
                      ": a ring layer's arc is shorter than its step count; the layer is not drawn");
}

// Whole degrees per step, rounded down: 360 over 20 gives 18, 360 over 21 gives 17, 19 over 20
// gives 0. Callers must skip the layer on a result of 0 or less, because their loops advance by it
// and would not end.
int ArcStepOf(const CEffectPrim& prim, int span, int parts)
{
    const int step = span / parts;
    if (step <= 0) ReportShortArcOnce(prim.m_kind);
    return step;
}

void RenderCrownRingCoarse(CEffectPrim& prim, const C3dMatrix& view)
{
    // Layer 2's m_mode serves as the turn for all four layers, whether or not layer 2 is active.
    // ProcessWaveWalls stores 360 less the camera longitude there when layer 0 has the camera turn
    // style.
    const int turn = prim.m_layer[2].m_mode;
    int count = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const int span = layer.m_arcSpan;
        const int step = ArcStepOf(prim, span, 10);
        if (step <= 0) continue;
        C3dVector shift{};
        // The exact comparison works because 1234.5 has an exact float form; the marker has to be
        // assigned, not computed. Only x and z then carry the offset.
        if (layer.m_vec[0].y == kOffsetMarker) {
            const float x = layer.m_vec[0].x, z = layer.m_vec[0].z;
            // Turns the offset about the y axis: with a turn of 90, an offset of (x, z) becomes
            // (-z, x).
            shift = {x * CosDeg(turn) - z * SinDeg(turn), 0, x * SinDeg(turn) + z * CosDeg(turn)};
        }
        const float r = layer.m_radius;
        const float ct = CosDeg(layer.m_tilt), st = SinDeg(layer.m_tilt);
        C3dVector lastBase{}, lastTop{};
        int j = 0;
        for (int s = 0; s <= span; s += step) {
            int a = Within(layer.m_angle + s);
            // A full ring takes steps of 36 degrees, so eleven points make ten walls and point 10
            // closes on the start. Only m_param[0..10] is read.
            if (span == kFullRing && j == 10) a = layer.m_angle;
            const float h = layer.m_param[j];
            const float ca = CosDeg(a), sa = SinDeg(a);
            const C3dVector b = C3dVector{ca * r, 0, sa * r} + shift;
            // The tilt splits the wall's length h: at 0 the wall lies flat and points outward, at
            // 90 it stands straight over its foot at y = -h.
            const C3dVector t{b.x + ca * ct * h, -(st * h), b.z + sa * ct * h};
            if (j > 0) prim.AddPresetQuad(&count, j - 1, layer.m_alpha, lastBase, b, t, lastTop, view, 0);
            lastBase = b;
            lastTop = t;
            j = std::min(j + 1, 10);
        }
    }
}

// Keeps the current and the previous edge in the layer's own m_vec[0..3], so drawing overwrites
// whatever a step stored there. m_scale is the height of the ring's foot here, not a wall length.
void RenderRaisedCrownRing(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const int span = layer.m_arcSpan;
        const int step = ArcStepOf(prim, span, 21);
        if (step <= 0) continue;
        const float r = layer.m_radius, raise = layer.m_scale;
        const float ct = CosDeg(layer.m_tilt), st = SinDeg(layer.m_tilt);
        int j = 0;
        for (int s = 0; s < span; s += step) {
            int a = Within(layer.m_angle + s);
            // The loop stops before the span's end, so this line is what closes the ring: at 360
            // the step is 17, and point 20 goes back to the start angle instead of standing at
            // 340.
            if (span == kFullRing && j == kLastPoint) a = layer.m_angle;
            const float h = layer.m_param[j];
            const float ca = CosDeg(a), sa = SinDeg(a);
            // The last edge must be saved before the new one replaces it. At j = 0 this copies
            // leftovers of an earlier draw, which the test below keeps out of the quads.
            layer.m_vec[2] = layer.m_vec[0];
            layer.m_vec[3] = layer.m_vec[1];
            layer.m_vec[0] = {ca * r, -raise, sa * r};
            layer.m_vec[1] = {layer.m_vec[0].x + ca * ct * h, -(raise + st * h), layer.m_vec[0].z + sa * ct * h};
            if (j > 0)
                prim.AddPresetQuad(&count, j - 1, layer.m_alpha, layer.m_vec[2], layer.m_vec[0], layer.m_vec[1],
                                   layer.m_vec[3], view, 0);
            j = std::min(j + 1, kLastPoint);
        }
    }
}

void RenderSwirlRing(CEffectPrim& prim, const C3dMatrix& view)
{
    // Chosen by layer index. Folded into one turn, 450 equals 90 and 630 equals 270, so layers 0
    // and 2 swirl one way and layers 1 and 3 the opposite way.
    constexpr int kTurnBase[4] = {450, 270, 90, 630};
    int count = 0;
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = prim.m_layer[k];
        if (layer.m_active != 1 || layer.m_arcSpan <= 0) continue;
        const int span = layer.m_arcSpan;
        const int step = ArcStepOf(prim, span, 9);
        if (step <= 0) continue;
        // The bytes are read as signed, so a stored 250 shifts the ring by -6.
        const C3dVector shift{float(static_cast<int8_t>(layer.m_bytes[0])), 0,
                              float(static_cast<int8_t>(layer.m_bytes[1]))};
        const float r = layer.m_radius;
        const float ct = CosDeg(layer.m_tilt), st = SinDeg(layer.m_tilt);
        int j = 0;
        for (int s = 0; s < span; s += step) {
            int a = Within(layer.m_angle + s);
            if (span == kFullRing && j == kLastPoint) a = layer.m_angle;
            // The wall's heading runs against the point's angle. In layer 0 a point at 0 degrees
            // gets 90 and leans along the ring, while one at 45 gets 45 and leans straight
            // outward.
            const int c = Within(kTurnBase[k] - a);
            const float h = layer.m_param[j];
            layer.m_vec[2] = layer.m_vec[0];
            layer.m_vec[3] = layer.m_vec[1];
            const C3dVector base{CosDeg(a) * r, 0, SinDeg(a) * r};
            layer.m_vec[0] = base + shift;
            layer.m_vec[1] = base + C3dVector{ct * h * CosDeg(c), -(st * h), ct * h * SinDeg(c)} + shift;
            if (j > 0)
                prim.AddPresetQuad(&count, j - 1, layer.m_alpha, layer.m_vec[2], layer.m_vec[0], layer.m_vec[1],
                                   layer.m_vec[3], view, 0);
            j = std::min(j + 1, kLastPoint);
        }
    }
}

// Builds its points round m_offset, including its y, and passes fixed colour values to AddQuad
// instead of using a preset.
void RenderAnchoredCrownRing(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    const C3dVector centre = prim.m_offset;
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const int span = layer.m_arcSpan;
        const int step = ArcStepOf(prim, span, 20);
        if (step <= 0) continue;
        const float r = layer.m_radius;
        const float ct = CosDeg(layer.m_tilt), st = SinDeg(layer.m_tilt);
        C3dVector lastBase{}, lastTop{};
        int j = 0;
        for (int s = 0; s <= span; s += step) {
            int a = Within(layer.m_angle + s);
            if (span == kFullRing && j == kLastPoint) a = layer.m_angle;
            const float h = layer.m_param[j];
            const float ca = CosDeg(a), sa = SinDeg(a);
            const C3dVector b{centre.x + ca * r, centre.y, centre.z + sa * r};
            const C3dVector t = b + C3dVector{ca * ct * h, -(st * h), sa * ct * h};
            // The two fractions move on by 1/21 a wall, from 0 and 1/21 to 19/21 and 20/21, so
            // neighbouring walls have the same value at their common edge.
            if (j > 0)
                prim.AddQuad(&count, layer.m_alpha, lastBase, b, t, lastTop, view, 0, 0, true, 90, 90, 255, 0, 1,
                             float(j - 1) / 21.0f, float(j) / 21.0f, false);
            lastBase = b;
            lastTop = t;
            j = std::min(j + 1, kLastPoint);
        }
    }
}

// The table has static storage, so the returned span stays valid after the call.
std::span<const PrimKindEntry> CrownRingRendererPrimKinds() { return kCrownRingRendererKinds; }
