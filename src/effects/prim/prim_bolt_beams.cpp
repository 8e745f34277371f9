// Bolt fans, rays and beams: long shapes starting at the primitive (which
// stands on its owner) and pointing outward, one per active layer with its
// own yaw m_tilt and pitch m_angle. The bolt fan (135) unfolds a profile of
// up to 21 angles into a jittering three-sided tube with webs between
// layer 0's bolt and the others; the ray fan (162) and the tapered rays
// (163) are thin triangles; the chevron beam (164), the bent beams (165)
// and the flowing band (166) scroll their chevrons or texture toward or
// along themselves.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_angles.h"
#include "effects/prim/prim_kinds.h"
#include "effects/prim/prim_layer_steps.h"
#include "platform/core/project_rand.h"

namespace {

constexpr int16_t kAdditive = 0;
constexpr int kProfilePoints = 21;

// The number of profile points a bolt uses: trunc(m_vec[1].y), kept within
// the 20 links the 21 entries make (a launcher's larger value would shift
// and read past them, a negative one draws nothing).
int ProfileCount(const PrimLayer& layer)
{
    const float n = layer.m_vec[1].y;
    if (!std::isfinite(n)) return 0;
    return int(std::clamp(n, 0.0f, float(kProfilePoints - 1)));
}

// A texture slot kept by a float frame number.
int8_t SlotOf(float frame)
{
    if (!std::isfinite(frame)) return 0;
    return int8_t(std::clamp(frame, -1.0f, 127.0f));
}

int WrapTurn(int degrees)
{
    degrees %= 360;
    return degrees < 0 ? degrees + 360 : degrees;
}

// --- Kind 135: the bolt fan ---

bool ProcessBoltFan(CEffectPrim& prim)
{
    layered::FollowOwner(prim);
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = prim.m_layer[k];
        if (layer.m_active != 1) continue;
        ++layer.m_count;
        layer.m_vec[0] = prim.m_pos;
        layer.m_vec[0].y -= 10;
        if (layer.m_count > 0) {
            if (layer.m_count > 10 * k)
                layer.m_tilt = int16_t(WrapTurn(layer.m_tilt + (layer.m_mode == 1 ? 2 : -2)));
            if (layer.m_count > 60) layer.m_alpha = int16_t(std::max(0, layer.m_alpha - 6));
        }
        if (layer.m_count != 1) continue;
        // The profile unfolds from the root: 21 steps of 9 degrees, each
        // pushing the entries one place toward the tip, up to 180.
        const int n = ProfileCount(layer);
        for (int step = 0; step < kProfilePoints; ++step) {
            layer.m_param[0] += 9;
            if (layer.m_param[0] > 180) {
                layer.m_param[0] = 180;
                continue;
            }
            for (int j = n - 1; j >= 0; --j) {
                layer.m_param[j + 1] = layer.m_param[j];
                layer.m_bytes[j + 1] = layer.m_bytes[j];
            }
        }
    }
    return true;
}

// The jitter of one profile point, drawn y first.
struct Jitter {
    float x = 0, y = 0, z = 0;
};

float JitterValue() { return float(qv::Rand() % 7) * 0.1f - 0.3f; }

// Profile point i of a bolt: out along its heading by the angle's share of
// 2R, lowered by R V sin(angle) (y grows downward), jittered.
C3dVector ProfilePoint(const PrimLayer& layer, int i, const Jitter& j)
{
    const float a = layer.m_param[i], R = layer.m_radius, V = layer.m_vec[1].x;
    const float r = a > 0 ? a / 90.0f * R : 0.0f;
    const int t = layer.m_tilt;
    return {r * CosDeg(t) + j.x, -R * V * prim::SinOf(a) + j.y - 2, r * SinDeg(t) + j.z};
}

void RenderBoltFan(CEffectPrim& prim, const C3dMatrix& view)
{
    layered::FollowOwner(prim);
    int count = 0;
    // Layer 0's edge points of this draw, which the other bolts' webs reach to.
    C3dVector keptA[kProfilePoints]{}, keptB[kProfilePoints]{};
    bool kept[kProfilePoints] = {};
    const bool flicker = prim.m_layer[0].m_arcSpan == 3;
    for (int k = 0; k < 4; ++k) {
        const PrimLayer& layer = prim.m_layer[k];
        const int n = ProfileCount(layer);
        Jitter jitter[kProfilePoints + 1]{};
        for (int i = 0; i < n; ++i) {
            jitter[i].y = JitterValue();
            jitter[i].x = JitterValue();
            jitter[i].z = JitterValue();
        }
        if (layer.m_active != 1 || layer.m_alpha <= 0 || layer.m_count <= 0 || n <= 0) continue;
        const float W = layer.m_scale;
        for (int i = 0; i < n; ++i) {
            C3dVector a = ProfilePoint(layer, i, jitter[i]);
            C3dVector b = ProfilePoint(layer, i + 1, jitter[i + 1]);
            int16_t direction = 0;
            VectorToAngle(a.x - b.x, a.z - b.z, &direction);
            int e = direction + 90;
            if (e >= 360) e -= 360;
            a = a + layer.m_vec[0];
            b = b + layer.m_vec[0];
            if (i < 1 || i > 18) continue;
            auto offset = [&](int g) {
                return C3dVector{W * CosDeg(g) * CosDeg(e), W * SinDeg(g), W * CosDeg(g) * SinDeg(e)};
            };
            const int tubeAlpha = layer.m_alpha - 5 * i;
            if (k == 0 && tubeAlpha > 0) {
                for (int g = 120; g <= 360; g += 120) {
                    uint8_t green = uint8_t(3 * i), blue = uint8_t(3 * i);
                    if (flicker) {
                        blue = uint8_t(100 + qv::Rand() % 26);
                        green = uint8_t(qv::Rand() % 51);
                    }
                    prim.AddQuad(&count, int16_t(tubeAlpha), a + offset(g), b + offset(g), b + offset(g - 120),
                                 a + offset(g - 120), view, kAdditive, 0, true, 255, green, blue, 0, 1, 0, 1, false);
                }
            }
            const C3dVector edgeA = a + offset(0), edgeB = b + offset(0);
            if (k == 0) {
                keptA[i] = edgeA, keptB[i] = edgeB, kept[i] = true;
                continue;
            }
            // A web needs layer 0's bolt of this draw to span to.
            if (!kept[i]) continue;
            const int webAlpha = k == 1 ? layer.m_alpha / 3 : k == 2 ? layer.m_alpha / 2 : layer.m_alpha;
            prim.AddQuad(&count, int16_t(webAlpha), edgeA, edgeB, keptB[i], keptA[i], view, kAdditive, 0, true, 255,
                         0, 0, 0, 1, 0, 1, false);
        }
    }
}

// --- Kinds 162-166: rays and beams ---

// The point at angle q and distance d in the layer's pitched plane, raised
// by its height offset.
C3dVector DirectionPoint(const PrimLayer& layer, int q, float d)
{
    const int p = layer.m_angle;
    const float h = layer.m_param[0];
    return {d * CosDeg(q) * CosDeg(p), d * CosDeg(q) * SinDeg(p) + h, d * SinDeg(q)};
}

bool IsDrawn(const PrimLayer& layer) { return layer.m_active == 1 && layer.m_alpha > 0; }

bool ProcessRayFan(CEffectPrim& prim)
{
    layered::FollowOwner(prim);
    for (PrimLayer& layer : prim.m_layer)
        if (layer.m_active == 1) ++layer.m_count;
    return true;
}

// The beams' common step: the counter, then the texture frame once started.
void StepBeamLayer(const CEffectPrim& prim, PrimLayer& layer)
{
    ++layer.m_count;
    if (layer.m_count <= 0) return;
    layer.m_param[1] += 1;
    if (layer.m_param[1] >= float(prim.m_texFrameCount)) layer.m_param[1] = 0;
}

// A scroll offset one step nearer the primitive, a spacing further out
// once it passed it.
void Scroll(float& offset, float by, float spacing)
{
    offset -= by;
    if (offset < 0) offset += spacing;
}

template <void (*Extra)(PrimLayer&)>
bool ProcessBeam(CEffectPrim& prim)
{
    layered::FollowOwner(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        StepBeamLayer(prim, layer);
        Extra(layer);
    }
    return true;
}

void NoExtra(PrimLayer&) {}

void ChevronScroll(PrimLayer& layer) { Scroll(layer.m_radius, 1.0f, layer.m_scale); }

void BentScroll(PrimLayer& layer)
{
    layer.m_alpha = int16_t(std::min(255, layer.m_alpha + 2));
    Scroll(layer.m_radius, 0.66f, layer.m_scale);
    Scroll(layer.m_param[10], 1.0f, layer.m_scale);
}

void BandScroll(PrimLayer& layer)
{
    layer.m_param[9] += layer.m_param[2];
    if (layer.m_param[9] >= 1.0f) layer.m_param[9] -= 1.0f;
}

void RenderRayFan(CEffectPrim& prim, const C3dMatrix& view)
{
    layered::FollowOwner(prim);
    int count = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (!IsDrawn(layer)) continue;
        const int t = layer.m_tilt;
        const C3dVector apex{0, layer.m_param[0], 0};
        prim.AddQuad(&count, layer.m_alpha, DirectionPoint(layer, t - 5, layer.m_radius),
                     DirectionPoint(layer, t + 5, layer.m_radius), apex, apex, view, kAdditive, 0, false, 0, 0, 255, 0,
                     1, 0, 1, true);
    }
}

void RenderTaperedRays(CEffectPrim& prim, const C3dMatrix& view)
{
    layered::FollowOwner(prim);
    int count = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (!IsDrawn(layer)) continue;
        const int t = layer.m_tilt;
        const float R = layer.m_radius;
        prim.AddQuad(&count, layer.m_alpha, DirectionPoint(layer, t - 90, 7), DirectionPoint(layer, t - 7, R),
                     DirectionPoint(layer, t + 7, R), DirectionPoint(layer, t + 90, 7), view, kAdditive,
                     SlotOf(layer.m_param[1]), false, 105, 105, 255, 0, 1, 0, 1, false);
    }
}

// One chevron of a beam centred on `centre`, opening by `spread` either
// side of the back of heading b.
void AddChevron(CEffectPrim& prim, int* count, const PrimLayer& layer, const C3dVector& centre, int b, int spread,
                uint8_t red, uint8_t green, const C3dMatrix& view)
{
    const float S = layer.m_scale;
    prim.AddQuad(count, layer.m_alpha, centre + DirectionPoint(layer, b - 180 + spread, S),
                 centre + DirectionPoint(layer, b - spread, S), centre + DirectionPoint(layer, b + spread, S),
                 centre + DirectionPoint(layer, b + 180 - spread, S), view, kAdditive, SlotOf(layer.m_param[1]), false,
                 red, green, 255, 0, 1, 0, 1, false);
}

void RenderChevronBeam(CEffectPrim& prim, const C3dMatrix& view)
{
    layered::FollowOwner(prim);
    int count = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (!IsDrawn(layer)) continue;
        const int t = layer.m_tilt;
        for (int i = 0; i < 6; ++i) {
            const float d = layer.m_scale * float(i) + layer.m_radius;
            if (!(d <= 100)) break;
            if (d > 0) AddChevron(prim, &count, layer, {d * CosDeg(t), 0, d * SinDeg(t)}, t, 20, 105, 105, view);
        }
    }
}

// The bent beam's path: a piece of 20 along its heading, then five more,
// each turned 5 degrees further; `mark` is where each piece ends.
constexpr float kBendMarks[6] = {20, 33, 46, 59, 71, 84};

struct PathPoint {
    C3dVector at;
    int heading;
};

PathPoint BentPathPoint(int t, float d)
{
    PathPoint p{{}, t};
    float from = 0;
    int passed = 0;
    for (float mark : kBendMarks) {
        if (mark > d) break;
        const float length = mark - from;
        p.at.x += length * CosDeg(t + 5 * passed);
        p.at.z += length * SinDeg(t + 5 * passed);
        from = mark;
        ++passed;
    }
    p.heading = t + 5 * passed;
    p.at.x += (d - from) * CosDeg(p.heading);
    p.at.z += (d - from) * SinDeg(p.heading);
    return p;
}

void RenderBentBeams(CEffectPrim& prim, const C3dMatrix& view)
{
    layered::FollowOwner(prim);
    int count = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (!IsDrawn(layer)) continue;
        struct Beam {
            float offset;
            uint8_t shade;
        };
        for (const Beam& beam : {Beam{layer.m_radius, 65}, Beam{layer.m_param[10], 35}})
            for (int i = 0; i < 7; ++i) {
                const float d = layer.m_scale * float(i) + beam.offset;
                if (!(d <= 100)) break;
                if (d <= 0) continue;
                const PathPoint p = BentPathPoint(layer.m_tilt, d);
                AddChevron(prim, &count, layer, p.at, p.heading, 15, beam.shade, beam.shade, view);
            }
    }
}

// A point of the flowing band in the ground plane at its height.
C3dVector BandPoint(float x, float z, float height) { return {x, height, z}; }

void RenderFlowingBand(CEffectPrim& prim, const C3dMatrix& view)
{
    layered::FollowOwner(prim);
    int count = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (!IsDrawn(layer)) continue;
        const int t = layer.m_tilt;
        const float R = layer.m_radius, height = layer.m_param[0], s = layer.m_param[9];
        const uint8_t c = layer.m_param[3] == 1.0f ? 30 : 155;
        const int8_t slot = SlotOf(layer.m_param[1]);
        // One piece from the near edge (nearR, nearL) to the far edge: a
        // first quad over 1 - s of it, its texture from s to 1, and a
        // second over the rest, its texture from 0 to s.
        auto piece = [&](const C3dVector& nearR, const C3dVector& nearL, const C3dVector& farR,
                         const C3dVector& farL) {
            const C3dVector midR = nearR + (farR - nearR) * (1 - s), midL = nearL + (farL - nearL) * (1 - s);
            prim.AddQuad(&count, layer.m_alpha, nearR, midR, midL, nearL, view, kAdditive, slot, false, c, c, 255, 0, 1,
                         s, 1, false);
            prim.AddQuad(&count, layer.m_alpha, midR, farR, farL, midL, view, kAdditive, slot, false, c, c, 255, 0, 1,
                         0, s, false);
        };
        const float ux = CosDeg(t), uz = SinDeg(t), wx = -SinDeg(t), wz = CosDeg(t);
        C3dVector nearR = BandPoint(R * ux, R * uz, height), nearL = BandPoint(-R * ux, -R * uz, height);
        C3dVector farR = BandPoint(R * ux + 24 * wx, R * uz + 24 * wz, height);
        C3dVector farL = BandPoint(-R * ux + 24 * wx, -R * uz + 24 * wz, height);
        piece(nearR, nearL, farR, farL);
        for (int turn : {70, 50}) {
            nearR = farR, nearL = farL;
            const float ax = CosDeg(t + turn), az = SinDeg(t + turn);
            farR = nearR + C3dVector{32 * ax, 0, 32 * az};
            farL = nearL + C3dVector{40 * ax, 0, 40 * az};
            piece(nearR, nearL, farR, farL);
        }
    }
}

constexpr PrimKindEntry kBoltBeamKinds[] = {
    {prim_kind::kBoltFan, {ProcessBoltFan, RenderBoltFan}},  // kind 135
    {prim_kind::kRayFan, {ProcessRayFan, RenderRayFan}},  // kind 162
    {prim_kind::kTaperedRays, {ProcessBeam<NoExtra>, RenderTaperedRays}},  // kind 163
    {prim_kind::kChevronBeam, {ProcessBeam<ChevronScroll>, RenderChevronBeam}},  // kind 164
    {prim_kind::kBentBeams, {ProcessBeam<BentScroll>, RenderBentBeams}},  // kind 165
    {prim_kind::kFlowingBand, {ProcessBeam<BandScroll>, RenderFlowingBand}},  // kind 166
};

} // namespace

std::span<const PrimKindEntry> BoltBeamPrimKinds() { return kBoltBeamKinds; }
