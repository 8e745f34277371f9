// Glows: squares and blades of light turned to the camera or lying flat,
// spinning, pulsing, wandering round their owner or rising as a helix.
// Every step turns layers 0 and 1 to the camera first. The frame fade (140)
// is drawn as a shaped plate, the burst squares (147) as nested squares.
#include <algorithm>
#include <cstdint>

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_angles.h"
#include "effects/prim/prim_kind_parts.h"
#include "effects/prim/prim_kinds.h"
#include "effects/prim/prim_layer_steps.h"
#include "platform/core/project_rand.h"

namespace {

constexpr int16_t kAdditive = 0, kAlphaBlend = 1;

bool Drawable(const PrimLayer& layer) { return layer.m_active == 1 && layer.m_alpha > 0; }

int16_t Clamped(int alpha, int low = 0, int high = 255) { return int16_t(std::clamp(alpha, low, high)); }

// An angle of whole degrees brought into 0..359.
int16_t Wrapped(int degrees)
{
    const int d = degrees % 360;
    return int16_t(d < 0 ? d + 360 : d);
}

// The camera turn and the owner's position; layer 0, which drives the
// glow, when it is on.
PrimLayer* FaceAndFollow(CEffectPrim& prim)
{
    layered::FaceCamera(prim);
    layered::FollowOwner(prim);
    return prim.m_layer[0].m_active == 1 ? &prim.m_layer[0] : nullptr;
}

// A float angle that passed 360 is brought back by one turn.
void WrapFloat(float& degrees)
{
    if (degrees >= 360.0f) degrees -= 360.0f;
}

// The pulse term of a glow's size: 0.05 R sin(trunc w).
float Wobble(float radius, float w) { return 0.05f * radius * prim::SinOf(w); }

// The four corner offsets of a camera-facing square at a0, a0 + 90, a0 +
// 180 and a0 + 270, s from the centre, turned by layers 0 and 1.
void FacingSquare(const CEffectPrim& prim, int a0, float s, C3dVector corner[4])
{
    for (int i = 0; i < 4; ++i) {
        const int a = a0 + 90 * i;
        corner[i] = {s * CosDeg(a), 0, s * SinDeg(a)};
    }
    CEffectPrim::RotateCorners(corner[0], corner[1], corner[2], corner[3], prim.m_layer[0].m_mode,
                               prim.m_layer[1].m_mode);
}

// One quad over the whole image at `at` + the corners in the given order.
void AddAt(CEffectPrim& prim, int* count, int16_t alpha, const C3dVector& at, const C3dVector& p0,
           const C3dVector& p1, const C3dVector& p2, const C3dVector& p3, const C3dMatrix& view, int16_t blend,
           int8_t slot, bool absolute, uint8_t red, uint8_t green, uint8_t blue, bool front)
{
    prim.AddQuad(count, alpha, at + p0, at + p1, at + p2, at + p3, view, blend, slot, absolute, red, green, blue, 0,
                 1, 0, 1, front);
}

void AddSquare(CEffectPrim& prim, int* count, int16_t alpha, const C3dVector& at, const C3dVector c[4],
               const C3dMatrix& view, int16_t blend, int8_t slot, bool absolute, uint8_t red, uint8_t green,
               uint8_t blue, bool front = false)
{
    AddAt(prim, count, alpha, at, c[0], c[1], c[2], c[3], view, blend, slot, absolute, red, green, blue, front);
}

// --- The wandering glows (138, 145) ---

// The three walkers of layer 0's glow step.
void StepWalkers(PrimLayer& layer)
{
    layered::Walk(layer.m_param[0], layer.m_param[1]);
    layered::Walk(layer.m_param[2], layer.m_param[3]);
    layered::Walk(layer.m_param[4], layer.m_param[5]);
}

// The glow stands at the walkers' sines scaled by `walk`, plus the point
// of the orbit of `radius` at m_param[6] and the height m_param[7].
C3dVector WanderingOffset(const PrimLayer& layer, float walk, float radius)
{
    const float x = walk * prim::SinOf(layer.m_param[0]), z = walk * prim::SinOf(layer.m_param[2]),
                y = walk * prim::SinOf(layer.m_param[4]);
    const float d = layer.m_param[6];
    return {x + radius * prim::SinOf(d), y + layer.m_param[7], z + radius * prim::CosOf(d)};
}

void TurnOrbit(PrimLayer& layer)
{
    layer.m_param[6] += 1.0f;
    WrapFloat(layer.m_param[6]);
}

// The glow's own shimmer: 5..9 degrees a frame.
void Shimmer(PrimLayer& layer)
{
    layer.m_param[8] += float(5 + qv::Rand() % 5);
    WrapFloat(layer.m_param[8]);
}

constexpr float kSmallOrbit = 1.0f;

// Kind 138: layer 0's glow fades in over 100 frames and wanders round its
// owner on three walkers and an orbit whose pace the style byte sets.
bool ProcessWanderingGlow(CEffectPrim& prim)
{
    PrimLayer* driver = FaceAndFollow(prim);
    if (!driver) return true;
    PrimLayer& layer = *driver;
    const int c = ++layer.m_count;
    if (c <= 100) layer.m_alpha = int16_t(std::min(layer.m_alpha + 2, 255));
    StepWalkers(layer);
    const int pace = layer.m_bytes[0];
    if (pace == 0 || (pace < 10 ? c % 2 == 0 : c % (pace - 9) == 0)) TurnOrbit(layer);
    if (layer.m_param[10] == kSmallOrbit)
        layer.m_vec[0] = WanderingOffset(layer, 0.7f, 5.5f);
    else
        layer.m_vec[0] = WanderingOffset(layer, pace != 0 ? 0.5f : 1.0f, 7.0f);
    Shimmer(layer);
    return true;
}

struct GlowPair {
    int16_t outerBlend;
    uint8_t outerRed, outerGreen, outerBlue;
    int8_t innerSlot;
    uint8_t innerRed, innerGreen, innerBlue;
};

GlowPair WanderingLookOf(uint8_t style)
{
    switch (style) {
    case 10: return {kAlphaBlend, 255, 255, 255, 1, 255, 20, 20};
    case 11: return {kAdditive, 200, 200, 50, 0, 200, 200, 50};
    case 12: return {kAdditive, 50, 50, 255, 0, 50, 50, 255};
    case 13: return {kAdditive, 100, 150, 100, 0, 100, 150, 100};
    default: return {kAdditive, 0, 0, 255, 0, 255, 255, 0};
    }
}

// Kind 138: a spinning outer square and an inner one that swells to three
// times its size and back every 18 frames.
void RenderWanderingGlow(CEffectPrim& prim, const C3dMatrix& view)
{
    PrimLayer& layer = prim.m_layer[0];
    if (!Drawable(layer)) return;
    const int c = layer.m_count;
    const int q = (2 * c) % 360;
    const float r = layer.m_radius, wobble = Wobble(r, layer.m_param[8]);
    const GlowPair look = WanderingLookOf(layer.m_bytes[0]);
    C3dVector outer[4], inner[4];
    FacingSquare(prim, q, r + wobble, outer);
    FacingSquare(prim, q, r * (1 + 2 * SinDeg((5 * c) % 90)) + wobble, inner);
    int count = 0;
    AddSquare(prim, &count, layer.m_alpha, layer.m_vec[0], outer, view, look.outerBlend, 0, false, look.outerRed,
              look.outerGreen, look.outerBlue);
    AddSquare(prim, &count, layer.m_alpha, layer.m_vec[0], inner, view, kAdditive, look.innerSlot, false,
              look.innerRed, look.innerGreen, look.innerBlue);
}

constexpr int kSparkLayers = 4;

// Kind 145: layer 0's glow brightens over 200 frames and wanders as the
// wandering glow does; each layer's spark grows, fades once it is long and
// starts again in a new direction.
bool ProcessSparkingGlow(CEffectPrim& prim)
{
    layered::FaceCamera(prim);
    layered::FollowOwner(prim);
    PrimLayer& glow = prim.m_layer[0];
    if (glow.m_active == 1) {
        const int c = ++glow.m_count;
        if (c < 201) glow.m_alpha = int16_t(glow.m_alpha + 1);
        StepWalkers(glow);
        if (c % 2 == 0) TurnOrbit(glow);
        glow.m_vec[0] = WanderingOffset(glow, glow.m_bytes[0] != 0 ? 0.5f : 1.0f, 7.0f);
        Shimmer(glow);
    }
    for (int k = 0; k < kSparkLayers; ++k) {
        PrimLayer& spark = prim.m_layer[k];
        if (k > 0) ++spark.m_count;
        if (spark.m_count <= 0) continue;
        spark.m_arcSpan = Wrapped(spark.m_arcSpan + 1);
        spark.m_scale *= 1.02f;
        if (spark.m_scale > 6.0f) {
            spark.m_tilt = int16_t(spark.m_tilt - 3);
            if (spark.m_tilt < 1) {
                spark.m_scale = 3.0f;
                spark.m_angle = int16_t(qv::Rand() % 360);
                spark.m_tilt = 200;
            }
        }
        spark.m_param[12] = std::max(0.0f, 0.9f * spark.m_scale + 0.1f * spark.m_scale * SinDeg(spark.m_arcSpan));
    }
    return true;
}

void RenderSparkingGlow(CEffectPrim& prim, const C3dMatrix& view)
{
    PrimLayer& glow = prim.m_layer[0];
    if (!Drawable(glow)) return;
    const float r = glow.m_radius, wobble = Wobble(r, glow.m_param[8]);
    // The glow brightens with no cap; past full it stays full rather than
    // wrapping round to faint.
    const int16_t alpha = std::min<int16_t>(glow.m_alpha, 255);
    const C3dVector at = glow.m_vec[0];
    C3dVector outer[4], inner[4];
    FacingSquare(prim, 0, r + wobble, outer);
    FacingSquare(prim, 0, 0.5f * r + wobble, inner);
    int count = 0;
    AddSquare(prim, &count, alpha, at, outer, view, kAdditive, 0, false, 68, 42, 255);
    AddSquare(prim, &count, alpha, at, inner, view, kAdditive, 0, false, 155, 155, 255);
    constexpr uint8_t kSparkRed[kSparkLayers] = {105, 35, 75, 5};
    for (int k = 0; k < kSparkLayers; ++k) {
        PrimLayer& spark = prim.m_layer[k];
        const float length = spark.m_param[12];
        if (!(length > 0)) continue;
        const float h = 0.5f * length;
        const int e = spark.m_angle;
        const C3dVector a = at + C3dVector{h * CosDeg(e), h, h * SinDeg(e)};
        const C3dVector b = at + C3dVector{h * CosDeg(e + 180), h, h * SinDeg(e + 180)};
        spark.m_vec[3] = a;
        spark.m_vec[1] = b;
        const C3dVector down{0, length, 0};
        prim.AddQuad(&count, Clamped(spark.m_tilt), a, b, b - down, a - down, view, kAdditive, 1, false,
                     kSparkRed[k], kSparkRed[k], 255, 0, 1, 0, 1, false);
    }
}

// --- The helix columns (136) ---

constexpr int kHelixSquares = 36;

// One column of the helix: 36 squares of s = scale R plus the wobble,
// 10 units round the axis and 2 units apart, turning with the count.
void DrawHelixColumn(CEffectPrim& prim, const C3dMatrix& view, int* count, float scale, PrimLayer& layer,
                     int16_t blend, uint8_t red, uint8_t green, uint8_t blue)
{
    const float r = layer.m_radius;
    C3dVector corner[4];
    FacingSquare(prim, layer.m_arcSpan, scale * r + Wobble(r, layer.m_param[8]), corner);
    for (int j = 0; j < kHelixSquares; ++j) {
        const int p = (45 * j + layer.m_count) % 360;
        const C3dVector at = layer.m_vec[0] + C3dVector{10 * CosDeg(p), -2.0f * float(j), 10 * SinDeg(p)};
        AddSquare(prim, count, layer.m_alpha, at, corner, view, blend, int8_t(layer.m_bytes[0]), true, red, green,
                  blue);
    }
}

// Kind 136: each layer spins its squares, fades in over frames 2..10 and
// out by one a frame after frame 100, then switches itself off.
bool ProcessHelixColumns(CEffectPrim& prim)
{
    layered::FaceCamera(prim);
    layered::FollowOwner(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        if (c <= 0) continue;
        layer.m_arcSpan = Wrapped(layer.m_arcSpan - 10);
        if (c == 1) layer.m_angle = int16_t(qv::Rand() % 360);
        if (c >= 2 && c <= 10) layer.m_alpha = int16_t(layer.m_alpha + 10);
        if (c > 100 && --layer.m_alpha < 0) {
            layer.m_alpha = 0;
            layer.m_active = 0;
        }
    }
    return true;
}

void RenderHelixColumns(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (!Drawable(layer)) continue;
        if (layer.m_param[8] > 360.0f || layer.m_param[8] < 0.0f) layer.m_param[8] = 0;
        DrawHelixColumn(prim, view, &count, 1.0f, layer, kAlphaBlend, 55, 55, 255);
        DrawHelixColumn(prim, view, &count, 2.0f, layer, kAdditive, 25, 25, 255);
    }
}

// --- The frame fade (140) ---

// Kind 140: the texture frames play once, one every third frame; then the
// last one fades by 15 every third frame.
bool ProcessFrameFade(CEffectPrim& prim)
{
    layered::FaceCamera(prim);
    const int last = std::max(prim.m_texFrameCount - 1, 0);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        if (++layer.m_count % 3 == 0) {
            const int frame = layer.m_bytes[0] + 1;
            if (frame >= prim.m_texFrameCount) {
                layer.m_bytes[0] = uint8_t(last);
                layer.m_alpha = int16_t(layer.m_alpha - 15);
            } else {
                layer.m_bytes[0] = uint8_t(frame);
            }
        }
        layer.m_alpha = Clamped(layer.m_alpha);
    }
    return true;
}

// --- The shrinking streak (141) ---

constexpr int kFullProgress = 100;

// Kind 141: the streak shrinks over 20 frames, then fades by 2 a frame.
bool ProcessShrinkingStreak(CEffectPrim& prim)
{
    layered::FaceCamera(prim);
    layered::FollowOwner(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        if (++layer.m_count <= 0) continue;
        layer.m_angle = int16_t(layer.m_angle + 5);
        if (layer.m_angle > kFullProgress) {
            layer.m_angle = kFullProgress;
            layer.m_alpha = int16_t(layer.m_alpha - 2);
        }
        layer.m_alpha = Clamped(layer.m_alpha);
        layer.m_vec[0] = {prim.m_pos.x, layer.m_vec[2].y, prim.m_pos.z};
    }
    return true;
}

// Kind 141: a band half R wide along m_arcSpan, from r1 out to R, r1
// running from R down to -R as the progress runs 0..100.
void RenderShrinkingStreak(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (!Drawable(layer)) continue;
        const int a = layer.m_arcSpan;
        const float r = layer.m_radius, r1 = r - float(layer.m_angle) * r / 50.0f, w = 0.5f * r;
        const C3dVector along{CosDeg(a), 0, SinDeg(a)};
        const C3dVector left{w * CosDeg(a - 90), 0, w * SinDeg(a - 90)};
        const C3dVector right{w * CosDeg(a + 90), 0, w * SinDeg(a + 90)};
        C3dVector p[4] = {along * r1 + left, along * r1 + right, along * r + right, along * r + left};
        CEffectPrim::RotateCorners(p[0], p[1], p[2], p[3], prim.m_layer[0].m_mode, prim.m_layer[1].m_mode);
        AddSquare(prim, &count, layer.m_alpha, layer.m_vec[0], p, view, kAdditive, int8_t(layer.m_bytes[0]), true, 100,
                  100, 255, true);
    }
}

// --- The blade flash (154) ---

// Kind 154: flashes in over 16 frames and fades from frame 21 on.
bool ProcessBladeFlash(CEffectPrim& prim)
{
    layered::FaceCamera(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        if (c < 16) layer.m_alpha = int16_t(std::min(layer.m_alpha + 13, 255));
        if (c > 20) {
            layer.m_alpha = int16_t(layer.m_alpha - 3);
            if (layer.m_alpha < 0) {
                layer.m_alpha = 0;
                layer.m_active = 0;
            }
        }
    }
    return true;
}

struct BladeColours {
    uint8_t first[3], second[3];
};

// Kind 154: two flat blades 25 degrees to either side of m_tilt, 6 units
// above the primitive, each a faint blended triangle under an added one.
void RenderBladeFlash(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (!Drawable(layer)) continue;
        const uint8_t style = layer.m_bytes[0];
        const BladeColours colours = style == 1   ? BladeColours{{255, 89, 182}, {255, 25, 25}}
                                     : style == 2 ? BladeColours{{255, 255, 255}, {255, 255, 255}}
                                                  : BladeColours{{255, 255, 255}, {25, 25, 255}};
        const float l1 = layer.m_param[0], l2 = layer.m_scale;
        for (int side : {-25, 25}) {
            const int b = Wrapped(layer.m_tilt + side);
            const float tx = l1 * CosDeg(b) + l2 * CosDeg(b - 90), tz = l1 * SinDeg(b) + l2 * SinDeg(b - 90);
            const C3dVector p0{0, -6, 0}, p1{tx, -6, tz}, p2{l1 * CosDeg(b), -6, l1 * SinDeg(b)};
            const C3dVector none{};
            AddAt(prim, &count, int16_t(layer.m_alpha / 4), none, p0, p1, p2, p0, view, kAlphaBlend, 0, false,
                  colours.first[0], colours.first[1], colours.first[2], true);
            AddAt(prim, &count, layer.m_alpha, none, p0, p1, p2, p0, view, kAdditive, 0, false, colours.second[0],
                  colours.second[1], colours.second[2], true);
        }
    }
}

// --- The bobbing glow (156) ---

// Kind 156: layer 0's glow bobs 3 units round a point 6 units above its
// owner.
bool ProcessBobbingGlow(CEffectPrim& prim)
{
    PrimLayer* driver = FaceAndFollow(prim);
    if (!driver) return true;
    PrimLayer& layer = *driver;
    ++layer.m_count;
    layer.m_param[8] += 5.0f;
    WrapFloat(layer.m_param[8]);
    layer.m_angle = Wrapped(layer.m_angle + 1);
    layer.m_vec[2].y = prim.m_pos.y - 6.0f;
    layer.m_vec[0] = {prim.m_pos.x, layer.m_vec[2].y + 3 * SinDeg(layer.m_angle), prim.m_pos.z};
    return true;
}

// Kind 156: a square whose corners jitter a little every frame, with four
// added copies a fifth of a unit to each side as its halo.
void RenderBobbingGlow(CEffectPrim& prim, const C3dMatrix& view)
{
    const bool blueHalo = prim.m_layer[0].m_bytes[1] == 1;
    int count = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (!Drawable(layer)) continue;
        if (layer.m_param[8] > 360.0f || layer.m_param[8] < 0.0f) layer.m_param[8] = 0;
        const float r = layer.m_radius, s = r + Wobble(r, layer.m_param[8]);
        int c[4];
        c[0] = Wrapped(layer.m_arcSpan);
        for (int i = 1; i < 4; ++i) c[i] = Wrapped(c[i - 1] + 85 + qv::Rand() % 16);
        C3dVector p[4];
        for (int i = 0; i < 4; ++i) p[i] = {s * CosDeg(c[i]), 0, s * SinDeg(c[i])};
        CEffectPrim::RotateCorners(p[0], p[1], p[2], p[3], prim.m_layer[0].m_mode, prim.m_layer[1].m_mode);
        const auto slot = int8_t(layer.m_bytes[0]);
        const C3dVector at = layer.m_vec[0];
        AddAt(prim, &count, layer.m_alpha, at, p[1], p[0], p[3], p[2], view, kAlphaBlend, slot, true, 255, 255, 255,
              false);
        const uint8_t red = blueHalo ? 5 : 255;
        for (const C3dVector shift : {C3dVector{0.2f, 0, 0}, C3dVector{-0.2f, 0, 0}, C3dVector{0, 0, 0.2f},
                                      C3dVector{0, 0, -0.2f}})
            AddAt(prim, &count, int16_t(layer.m_alpha / 2), at + shift, p[1], p[0], p[3], p[2], view, kAdditive, slot,
                  true, red, red, 255, false);
    }
}

// --- The falling glows (157) ---

// Kind 157: each glow brightens over 10 frames while it falls to the
// ground line, then fades by 15 a frame there.
bool ProcessFallingGlows(CEffectPrim& prim)
{
    layered::FaceCamera(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        if (++layer.m_count < 10) layer.m_alpha = int16_t(std::min(layer.m_alpha + 25, 255));
        if (layer.m_vec[0].y < 0)
            layer.m_vec[0].y += layer.m_scale;
        else
            layer.m_alpha = int16_t(layer.m_alpha - 15);
        layer.m_vec[0].x = CosDeg(layer.m_arcSpan) * layer.m_param[0];
        layer.m_vec[0].z = SinDeg(layer.m_arcSpan) * layer.m_param[0];
        if (layer.m_alpha < 0) layer.m_active = 0;
    }
    return true;
}

// Kind 157: a glow in its style's colour (styles past 2 have none) under a
// slightly larger red halo.
void RenderFallingGlows(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const int16_t alpha = std::max<int16_t>(layer.m_alpha, 0);
        C3dVector c[4];
        FacingSquare(prim, 45, layer.m_radius, c);
        const uint8_t style = layer.m_bytes[0];
        if (style <= 2) {
            const uint8_t gb = style == 0 ? 255 : style == 1 ? 160 : 90;
            AddSquare(prim, &count, alpha, layer.m_vec[0], c, view, kAdditive, 0, false, 255, gb, gb, true);
        }
        for (C3dVector& k : c) k = k * 1.1f;
        AddSquare(prim, &count, alpha, layer.m_vec[0], c, view, kAdditive, 0, false, 255, 1, 1, true);
    }
}

// --- The mark glow (160) ---

constexpr uint8_t kFastFadeIn = 31;

// Kind 160: layer 0's mark fades in over 30 frames (to 60, or fast and
// full) and follows its owner at its own height.
bool ProcessMarkGlow(CEffectPrim& prim)
{
    PrimLayer* driver = FaceAndFollow(prim);
    if (!driver) return true;
    PrimLayer& layer = *driver;
    if (++layer.m_count < 30) {
        if (layer.m_bytes[4] == kFastFadeIn)
            layer.m_alpha = int16_t(layer.m_alpha + 8);
        else
            layer.m_alpha = int16_t(std::min(layer.m_alpha + 3, 60));
    }
    layer.m_alpha = Clamped(layer.m_alpha);
    layer.m_param[8] += 1.0f;
    WrapFloat(layer.m_param[8]);
    layer.m_vec[0] = {prim.m_pos.x, layer.m_vec[2].y, prim.m_pos.z};
    return true;
}

struct MarkPass {
    int16_t blend;
    uint8_t red, green, blue;
};

// The quads of each pass (none, one or two) of a mark's colour style; false
// for a style that draws nothing.
bool MarkLookOf(uint8_t style, bool* straight, int passQuads[2], MarkPass passes[2][2])
{
    const MarkPass white{kAlphaBlend, 255, 255, 255};
    *straight = false;
    switch (style) {
    case 0:
    case 3:
        *straight = true;
        passQuads[0] = passQuads[1] = 1;
        passes[0][0] = passes[1][0] = white;
        return true;
    case 19:
        passQuads[0] = passQuads[1] = 1;
        passes[0][0] = {kAdditive, 205, 255, 205};
        passes[1][0] = {kAdditive, 105, 255, 105};
        return true;
    case 20:
        passQuads[0] = passQuads[1] = 2;
        passes[0][0] = passes[1][0] = {kAdditive, 255, 5, 5};
        passes[0][1] = passes[1][1] = {kAdditive, 255, 155, 155};
        return true;
    case 21:
        passQuads[0] = 1, passQuads[1] = 0;
        passes[0][0] = {kAlphaBlend, 225, 255, 225};
        return true;
    default: return false;
    }
}

// The corners of a mark of shape 0 (a square), 1 or 2 (two rhombi), s from
// its centre, hung from the anchor: its highest corner at m_vec[0].
void MarkCorners(const CEffectPrim& prim, const PrimLayer& layer, float s, C3dVector p[4])
{
    const float shape = layer.m_param[10];
    const int square[3] = {-90, -90, -90}, wide[3] = {-60, -120, -60}, narrow[3] = {-130, -50, -130};
    const int* turns = shape == 0.0f ? square : shape == 1.0f ? wide : shape == 2.0f ? narrow : nullptr;
    int c = Wrapped(layer.m_arcSpan);
    float zmax = 0;
    for (int k = 0; k < 4; ++k) {
        if (k > 0 && turns) c = Wrapped(c + turns[k - 1]);
        p[k] = {s * CosDeg(c), 0, s * SinDeg(c)};
        zmax = k == 0 ? p[k].z : std::max(zmax, p[k].z);
    }
    for (int k = 0; k < 4; ++k) p[k].z -= zmax;
    CEffectPrim::RotateCorners(p[0], p[1], p[2], p[3], prim.m_layer[0].m_mode, prim.m_layer[1].m_mode);
}

void RenderMarkGlow(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (!Drawable(layer)) continue;
        bool straight = false;
        int passQuads[2] = {};
        MarkPass passes[2][2] = {};
        if (!MarkLookOf(layer.m_bytes[2], &straight, passQuads, passes)) continue;
        const float r = layer.m_radius;
        const float sizes[2] = {r, r + Wobble(r, layer.m_param[8])};
        for (int pass = 0; pass < 2; ++pass) {
            C3dVector p[4];
            MarkCorners(prim, layer, sizes[pass], p);
            for (int n = 0; n < passQuads[pass]; ++n) {
                const MarkPass& look = passes[pass][n];
                if (straight)
                    AddAt(prim, &count, layer.m_alpha, layer.m_vec[0], p[0], p[1], p[2], p[3], view, look.blend,
                          int8_t(layer.m_bytes[0]), true, look.red, look.green, look.blue, false);
                else
                    AddAt(prim, &count, layer.m_alpha, layer.m_vec[0], p[1], p[0], p[3], p[2], view, look.blend,
                          int8_t(layer.m_bytes[0]), true, look.red, look.green, look.blue, false);
            }
        }
    }
}

constexpr PrimKindEntry kCameraGlowKinds[] = {
    {prim_kind::kHelixColumns, {ProcessHelixColumns, RenderHelixColumns}},  // kind 136
    {prim_kind::kWanderingGlow, {ProcessWanderingGlow, RenderWanderingGlow, true}},  // kind 138
    {prim_kind::kFrameFade, {ProcessFrameFade, RenderShapedPlate}},  // kind 140
    {prim_kind::kShrinkingStreak, {ProcessShrinkingStreak, RenderShrinkingStreak}},  // kind 141
    {prim_kind::kSparkingGlow, {ProcessSparkingGlow, RenderSparkingGlow, true}},  // kind 145
    {prim_kind::kBladeFlash, {ProcessBladeFlash, RenderBladeFlash}},  // kind 154
    {prim_kind::kBobbingGlow, {ProcessBobbingGlow, RenderBobbingGlow}},  // kind 156
    {prim_kind::kFallingGlows, {ProcessFallingGlows, RenderFallingGlows}},  // kind 157
    {prim_kind::kMarkGlow, {ProcessMarkGlow, RenderMarkGlow}},  // kind 160
};

constexpr int kRings = 10;

} // namespace

std::span<const PrimKindEntry> CameraGlowPrimKinds() { return kCameraGlowKinds; }

// --- The burst squares (147) ---

// Kind 147: the ten rings brighten for 20 frames (ring i up to 50 + 20 i),
// then all but the innermost fade; the long-fade styles fade that one too
// after frame 90, swelling as it goes. The squares close in for 50 frames.
bool ProcessBurstSquares(CEffectPrim& prim)
{
    layered::FaceCamera(prim);
    if (prim.m_layer[0].m_bytes[4] == 1) layered::FollowOwner(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        if (c <= 0) continue;
        if (c < 20) {
            for (int i = 1; i <= kRings; ++i) layer.m_param[i] = std::min(layer.m_param[i] + 10, float(50 + 20 * i));
        } else {
            for (int i = 1; i < kRings; ++i) layer.m_param[i] = std::max(layer.m_param[i] - 4, 0.0f);
            const uint8_t style = layer.m_bytes[4];
            if ((style == 6 || style == 7) && c > 90) {
                layer.m_param[kRings] -= 5;
                if (layer.m_param[kRings] > 0)
                    layer.m_radius *= 1.01f;
                else
                    layer.m_param[kRings] = 0;
            }
        }
        if (c < 50) layer.m_radius -= 0.2f;
    }
    return true;
}
