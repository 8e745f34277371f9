// Strip ring walls and pillars of light: each active layer is a ring of
// radius m_radius whose wall has 21 heights and leans outward by m_tilt,
// drawn as strips coloured by the band preset of m_size. The breathing
// walls (139, 144, 158) swell round their height while the ring opens and
// leans back, then fade and start again; the drifting rings (146) pulse
// and slide; the turning wall (149) wobbles and is drawn twice, white and
// then in its element's colour; the light pillars (137) rise late and
// fade. A ring walks its arc in steps of a twentieth (the pillars: a
// quarter); an arc too short to make a step of one degree draws nothing.
#include <algorithm>
#include <cstdint>

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kind_parts.h"
#include "effects/prim/prim_kinds.h"
#include "effects/prim/prim_layer_steps.h"

namespace {

constexpr int kPoints = 21;
constexpr int kLastPoint = kPoints - 1;
constexpr int kFullRing = 360;
// The cast ring variant that brightens and restarts more slowly.
constexpr int kSlowCast = 22;
// The wall heights that lower the breathing wall's foot by 2 and by 1.
constexpr float kFootTwo = 6.001f, kFootOne = 24.001f;
// The turning wall's style whose texture frames advance every third frame
// and which is drawn once only.
constexpr int kSingleStyle = 10;

int Wrapped(int degrees) { return ((degrees % 360) + 360) % 360; }

void FadeOut(PrimLayer& layer, int by) { layer.m_alpha = int16_t(std::max(layer.m_alpha - by, 0)); }
void FadeIn(PrimLayer& layer, int by, int cap) { layer.m_alpha = int16_t(std::min(layer.m_alpha + by, cap)); }

// The texture slot of a frame counter over the primitive's frames.
int8_t FrameSlot(int counter, int frames)
{
    if (frames <= 0) return 0;
    return int8_t(((counter % frames) + frames) % frames);
}

// --- Steps ---

// The breathing walls' cycle: the ring opens while its wall leans back;
// below `top` it brightens, above it fades, and once dark it starts again
// where `restart` allows.
struct Breath {
    float top;
    int brighten;
    float startRadius;
    int16_t startTilt;
    float amplitude;
};

void StepBreath(PrimLayer& layer, int k, const Breath& breath, bool restart)
{
    if (layer.m_count > 0) {
        layer.m_tilt = int16_t(layer.m_tilt - 1);
        layer.m_radius += 0.07f;
        if (layer.m_tilt < 10) {
            layer.m_tilt = 10;
            layer.m_alpha = 0;
        }
        if (layer.m_radius < breath.top) {
            FadeIn(layer, breath.brighten, INT16_MAX);
        } else {
            layer.m_alpha = int16_t(layer.m_alpha - 3);
            if (layer.m_alpha < 1) {
                layer.m_alpha = 0;
                if (restart) {
                    layer.m_radius = breath.startRadius;
                    layer.m_tilt = breath.startTilt;
                }
            }
        }
        layered::Breathe(layer, k, breath.amplitude);
    }
}

// Kind 139: the breathing crown, its colour preset cycling through 4, 6,
// 7 and 8 every 100 frames.
bool ProcessBreathingCrown(CEffectPrim& prim)
{
    constexpr float kPresets[4] = {4, 6, 7, 8};
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = prim.m_layer[k];
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        const int phase = c % 100;
        if (phase >= 0 && phase % 25 == 0) prim.m_size = kPresets[phase / 25];
        const bool slow = layer.m_mode == kSlowCast;
        const Breath breath{4.0f, slow ? 5 : 10, 3.37f, int16_t(slow ? 64 : 74), 0.3f};
        StepBreath(layer, k, breath, c < prim.m_lifetime - 30);
    }
    return true;
}

// Kind 144: the breathing strip wall.
bool ProcessBreathingWall(CEffectPrim& prim)
{
    constexpr Breath kBreath{4.0f, 10, 3.37f, 74, 0.3f};
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = prim.m_layer[k];
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        StepBreath(layer, k, kBreath, c < prim.m_lifetime - 30);
    }
    return true;
}

// Kind 158: the raised wall, a smaller breath that starts again for as
// long as the primitive lives.
bool ProcessRaisedWall(CEffectPrim& prim)
{
    layered::FollowOwner(prim);
    constexpr Breath kBreath{3.5f, 10, 2.87f, 74, 0.15f};
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = prim.m_layer[k];
        if (layer.m_active != 1) continue;
        ++layer.m_count;
        StepBreath(layer, k, kBreath, true);
    }
    return true;
}

// Kind 149: turns 3 degrees a frame, fades in to 100 over 30 frames and
// out over the primitive's last 46.
bool ProcessTurningWall(CEffectPrim& prim)
{
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = prim.m_layer[k];
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        if (c <= 0) continue;
        layer.m_angle = int16_t(Wrapped(layer.m_angle + 3));
        if (c < 30) FadeIn(layer, 3, 100);
        if (c > prim.m_lifetime - 46) FadeOut(layer, 2);
        layered::Breathe(layer, k, 0.3f);
    }
    return true;
}

// Kind 146: each pulse fades in over 10 frames and out by 10 a frame,
// then the ring shrinks by 0.4, leans 20 degrees more and pulses again;
// once it leans to 40 it is switched off. The rings drift toward their
// heading less 15 degrees.
bool ProcessDriftingRings(CEffectPrim& prim)
{
    constexpr float kWeights[6] = {0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f};
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        if (++layer.m_count <= 0) continue;
        layer.m_angle = int16_t(Wrapped(layer.m_angle));
        const int heading = Wrapped(layer.m_angle - 15);
        layer.m_vec[1].x += CosDeg(heading);
        layer.m_vec[1].z += SinDeg(heading);
        if (layer.m_count < 10) {
            FadeIn(layer, 25, 250);
        } else {
            layer.m_alpha = int16_t(layer.m_alpha - 10);
            if (layer.m_alpha < 0) {
                layer.m_tilt = int16_t(layer.m_tilt - 20);
                layer.m_alpha = 0;
                layer.m_radius -= 0.4f;
                layer.m_count = 0;
                if (layer.m_tilt < 41) {
                    layer.m_tilt = 40;
                    layer.m_active = 0;
                }
            }
        }
        const int c = layer.m_count;
        for (int j = 0; j < kPoints; ++j) {
            const int edge = std::min(j, kLastPoint - j);
            float h = (edge < 6 ? kWeights[edge] : 1.0f) * layer.m_scale;
            if (c < 16) h *= SinDeg(6 * c);
            layer.m_param[j] = std::max(h, 0.0f);
        }
    }
    return true;
}

// Kind 137: the pillars turn a degree a frame; they rise from nothing over
// frames 100 to 115, stand, and from frame 125 fade by 15 and sink by 5.
bool ProcessLightPillars(CEffectPrim& prim)
{
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        layer.m_angle = int16_t(layer.m_angle + 1 > 359 ? 0 : layer.m_angle + 1);
        const int c = ++layer.m_count;
        if (c > 124) {
            FadeOut(layer, 15);
            layer.m_scale = std::max(layer.m_scale - 5, 0.0f);
        }
        float h = 0;
        if (c >= 116)
            h = layer.m_scale;
        else if (c >= 100)
            h = layer.m_scale * SinDeg(6 * c - 600);
        std::fill(layer.m_param, layer.m_param + kPoints, std::max(h, 0.0f));
    }
    return true;
}

// --- Drawing ---

// How one kind draws its strip wall: the foot's height, the ring's radius,
// the foot's and the top's shift, and each strip (once or twice).
struct StripWall {
    float footY = 0;
    float radius = 0;
    C3dVector footShift{}, topShift{};
};

// The ring's points j = 0..20 at m_angle plus whole twentieths of the arc
// (a closed ring ends on its first point); `strip` gets the column and the
// corners of each strip. False when the arc is too short for a step.
template <class Strip>
bool WalkStrips(const CEffectPrim& prim, const PrimLayer& layer, const StripWall& wall, Strip strip)
{
    const int span = layer.m_arcSpan;
    const int step = span / 20;
    if (step <= 0) {
        ReportShortArcOnce(prim.m_kind);
        return false;
    }
    const float tiltCos = CosDeg(layer.m_tilt), tiltSin = SinDeg(layer.m_tilt);
    C3dVector lastFoot{}, lastTop{};
    int j = 0;
    for (int s = 0; s <= span; s += step) {
        const int a = span == kFullRing && j == kLastPoint ? layer.m_angle : Wrapped(layer.m_angle + s);
        const float ca = CosDeg(a), sa = SinDeg(a), h = layer.m_param[j];
        const C3dVector foot{wall.radius * ca, wall.footY, wall.radius * sa};
        const C3dVector top{foot.x + h * tiltCos * ca, wall.footY - h * tiltSin, foot.z + h * tiltCos * sa};
        if (j > 0) strip(j - 1, lastFoot + wall.footShift, foot + wall.footShift, top + wall.topShift,
                         lastTop + wall.topShift);
        lastFoot = foot;
        lastTop = top;
        j = std::min(j + 1, kLastPoint);
    }
    return true;
}

void RenderStripWall(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        StripWall wall;
        wall.radius = layer.m_radius;
        if (layer.m_scale == kFootTwo) wall.footY = -2;
        else if (layer.m_scale == kFootOne) wall.footY = -1;
        const int8_t slot = FrameSlot(layer.m_count, prim.m_texFrameCount);
        WalkStrips(prim, layer, wall, [&](int column, const C3dVector& p0, const C3dVector& p1, const C3dVector& p2,
                                          const C3dVector& p3) {
            prim.AddPresetQuad(&count, column, layer.m_alpha, p0, p1, p2, p3, view, slot);
        });
    }
}

// The raised wall stands 5 below the primitive, each layer once it began.
void RenderRaisedWall(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1 || layer.m_count <= 0) continue;
        StripWall wall;
        wall.radius = layer.m_radius;
        wall.footY = 5;
        const int8_t slot = FrameSlot(layer.m_count, prim.m_texFrameCount);
        WalkStrips(prim, layer, wall, [&](int column, const C3dVector& p0, const C3dVector& p1, const C3dVector& p2,
                                          const C3dVector& p3) {
            prim.AddPresetQuad(&count, column, layer.m_alpha, p0, p1, p2, p3, view, slot);
        });
    }
}

// Every ring slides with layer 0's drift, the tops faster than the feet;
// each layer's strips take its own colour preset.
void RenderDriftingWall(CEffectPrim& prim, const C3dMatrix& view)
{
    const C3dVector drift{prim.m_layer[0].m_vec[1].x, 0, prim.m_layer[0].m_vec[1].z};
    int count = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1 || layer.m_count <= 0) continue;
        StripWall wall;
        wall.radius = layer.m_radius;
        wall.footShift = drift * -0.75f;
        wall.topShift = drift * -1.0f;
        const int8_t slot = FrameSlot(layer.m_count, prim.m_texFrameCount);
        WalkStrips(prim, layer, wall, [&](int column, const C3dVector& p0, const C3dVector& p1, const C3dVector& p2,
                                          const C3dVector& p3) {
            prim.m_size = layer.m_vec[3].x;
            prim.AddPresetQuad(&count, column, layer.m_alpha, p0, p1, p2, p3, view, slot);
        });
    }
}

// The turning wall's second pass by its style: the colour preset and how
// many times the layer's alpha it takes. False for a style without one.
bool SecondPass(int style, float* preset, int* times)
{
    struct Pass {
        int style;
        float preset;
        int times;
    };
    constexpr Pass kPasses[] = {{3, 18, 3}, {4, 19, 2}, {5, 20, 2}, {6, 5, 2}, {7, 21, 2}, {8, 22, 2},
                                {kSingleStyle, 6, 3}};
    if (style <= 2) {
        *preset = 17;
        *times = 3;
        return true;
    }
    for (const Pass& pass : kPasses) {
        if (pass.style != style) continue;
        *preset = pass.preset;
        *times = pass.times;
        return true;
    }
    return false;
}

// The turning wall wobbles by one unit as it turns; each strip is drawn
// white with the layer's alpha, then in the style's preset brighter (the
// single style only the second time). A style with no second pass of its
// own keeps the white one.
void RenderTurningWall(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const int style = layer.m_mode;
        float preset = 0;
        int times = 0;
        const bool second = SecondPass(style, &preset, &times);
        const int16_t bright = int16_t(std::min(times * layer.m_alpha, 255));
        const int frame = style == kSingleStyle ? layer.m_count / 3 : layer.m_count;
        const int8_t slot = FrameSlot(frame, prim.m_texFrameCount);
        StripWall wall;
        wall.radius = layer.m_radius + SinDeg(layer.m_angle);
        WalkStrips(prim, layer, wall, [&](int column, const C3dVector& p0, const C3dVector& p1, const C3dVector& p2,
                                          const C3dVector& p3) {
            if (style != kSingleStyle) {
                prim.m_size = 0;
                prim.AddPresetQuad(&count, column, layer.m_alpha, p0, p1, p2, p3, view, slot);
            }
            if (!second) return;
            prim.m_size = preset;
            prim.AddPresetQuad(&count, column, bright, p0, p1, p2, p3, view, slot);
        });
    }
}

// Per layer a pillar of four red panels round its centre (m_vec[0] plus
// m_vec[3]) at a fifth of the alpha, and a strip of four round it at half
// again the radius, turned by 45 degrees, in the launcher's preset.
void RenderLightPillars(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const int span = layer.m_arcSpan;
        const int step = span / 4;
        if (step <= 0) {
            ReportShortArcOnce(prim.m_kind);
            continue;
        }
        const C3dVector centre = layer.m_vec[0] + layer.m_vec[3];
        const float tiltCos = CosDeg(layer.m_tilt), tiltSin = SinDeg(layer.m_tilt);
        auto corners = [&](int j, int start, float radius, C3dVector* foot, C3dVector* top) {
            const int a = span == kFullRing && j == 4 ? start : Wrapped(start + j * step);
            const float ca = CosDeg(a), sa = SinDeg(a), h = layer.m_param[j];
            *foot = centre + C3dVector{radius * ca, 0, radius * sa};
            *top = *foot + C3dVector{h * tiltCos * ca, -h * tiltSin, h * tiltCos * sa};
        };
        const int16_t faint = int16_t(layer.m_alpha / 5);
        C3dVector lastFoot{}, lastTop{}, foot{}, top{};
        for (int j = 0; j <= 4; ++j) {
            corners(j, layer.m_angle, layer.m_radius, &foot, &top);
            if (j > 0)
                prim.AddQuad(&count, faint, lastFoot, foot, lastTop, top, view, 1, 0, false, 255, 10, 10, 0, 1, 0,
                             1, false);
            lastFoot = foot;
            lastTop = top;
        }
        const int outerStart = layer.m_angle + 45;
        for (int j = 0; j <= 4; ++j) {
            corners(j, outerStart, 1.5f * layer.m_radius, &foot, &top);
            if (j > 0) prim.AddPresetQuad(&count, j - 1, layer.m_alpha, lastFoot, foot, top, lastTop, view, 0);
            lastFoot = foot;
            lastTop = top;
        }
    }
}

constexpr PrimKindEntry kRingWallKinds[] = {
    {prim_kind::kLightPillars, {ProcessLightPillars, RenderLightPillars}},  // kind 137
    {prim_kind::kBreathingCrown, {ProcessBreathingCrown, RenderCrownRing, true}},  // kind 139
    {prim_kind::kBreathingWall, {ProcessBreathingWall, RenderStripWall, true}},  // kind 144
    {prim_kind::kDriftingRings, {ProcessDriftingRings, RenderDriftingWall, true}},  // kind 146
    {prim_kind::kTurningWall, {ProcessTurningWall, RenderTurningWall, true}},  // kind 149
    {prim_kind::kRaisedWall, {ProcessRaisedWall, RenderRaisedWall, true}},  // kind 158
};

} // namespace

std::span<const PrimKindEntry> RingWallPrimKinds() { return kRingWallKinds; }
