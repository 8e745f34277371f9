// Dome and wave ring walls: the 21 walls of a crown ring shaped as a dome
// that grows out of the ground over 90 frames (the point j reaching
// sin(9j) of the full height S), a dome that breathes, sinks or wobbles,
// or a column that shows late. The rings spin, fade in and out and some
// change their radius; the primitive's lifetime ends them. Every angle
// read from the counter goes through the reducing table lookup, so a
// counter started below 0 or run past a turn reads a reduced angle.
#include <algorithm>
#include <cstdint>

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kind_parts.h"
#include "effects/prim/prim_kinds.h"
#include "effects/prim/prim_layer_steps.h"
#include "platform/core/project_rand.h"

namespace {

constexpr int kPoints = 21;
// A colour preset of exactly this makes kinds 23 and 25 step layer 3 only.
constexpr float kTopLayerOnly = 3.0f;
// The variant of kind 31 that spins, grows and leans less.
constexpr float kSlowSink = 99.0f;

int16_t Turned(int angle, int by) { return int16_t(((angle + by) % 360 + 360) % 360); }

void FadeOut(PrimLayer& layer, int by) { layer.m_alpha = int16_t(std::max(layer.m_alpha - by, 0)); }
void FadeIn(PrimLayer& layer, int by, int cap) { layer.m_alpha = int16_t(std::min(layer.m_alpha + by, cap)); }

float Crest(int j) { return SinDeg(9 * j); }

// The dome rises along a quarter sine over 90 frames; a point that reaches
// (or is above) its full height stays there from then on.
void Grow(PrimLayer& layer, float s, int c)
{
    for (int j = 0; j < kPoints; ++j) {
        if (layer.m_bytes[j] != 0) continue;
        float& wall = layer.m_param[j];
        const float full = s * Crest(j);
        if (c <= 90) wall = full * SinDeg(c);
        if (wall > full) {
            wall = full;
            layer.m_bytes[j] = 1;
        }
        if (wall < 0) wall = 0;
    }
}

// Each point rises as in Grow up to frame 90 and is then left as it is
// (a point that passes its height keeps its length).
void GrowUncut(PrimLayer& layer, float s, int c)
{
    for (int j = 0; j < kPoints; ++j) {
        if (layer.m_bytes[j] != 0) continue;
        float& wall = layer.m_param[j];
        if (c > 90) {
            layer.m_bytes[j] = 1;
            continue;
        }
        wall = s * Crest(j) * SinDeg(c);
        if (wall > s * Crest(j)) layer.m_bytes[j] = 1;
        if (wall < 0) wall = 0;
    }
}

// The dome swells by `amplitude` round its shape, each layer in another
// phase, the upper two twice as fast.
void Swell(PrimLayer& layer, int k, int c, float amplitude)
{
    const float s = layer.m_scale;
    const int t = k < 2 ? c + 90 * k : 2 * c + 90 * k;
    const float phase = SinDeg(t % 360);
    for (int j = 0; j < kPoints; ++j) layer.m_param[j] = s * Crest(j) + amplitude * s * Crest(j) * phase;
}

// Kinds 23 and 25 share their spin and fades; 25's top layer then pulses.
bool ProcessDomes(CEffectPrim& prim, bool pulsing)
{
    layered::FollowOwner(prim);
    const bool topOnly = prim.m_size == kTopLayerOnly;
    for (int k = topOnly ? 3 : 0; k < 4; ++k) {
        PrimLayer& layer = prim.m_layer[k];
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        if (k < 3) layer.m_angle = Turned(layer.m_angle, k + 3);
        if (c >= prim.m_lifetime - 40)
            FadeOut(layer, k < 3 ? 5 : pulsing ? 3 : 2);
        else if (c < 20 && (pulsing || layer.m_mode != 1))
            k < 3 ? FadeIn(layer, 10, 180) : FadeIn(layer, 8, pulsing ? 100 : 60);
        if (k < 3 || !pulsing) {
            Grow(layer, layer.m_scale, c);
            continue;
        }
        GrowUncut(layer, layer.m_scale, c);
        for (int j = 0; j < kPoints; ++j)
            if (layer.m_bytes[j] != 0)
                layer.m_param[j] = layer.m_scale * Crest(j) * (0.55f + 0.45f * SinDeg(c % 360));
    }
    return true;
}

bool ProcessGrowingDomes(CEffectPrim& prim) { return ProcessDomes(prim, false); }
bool ProcessGrowingDomesPulse(CEffectPrim& prim) { return ProcessDomes(prim, true); }

// Kind 108: the full height bobs by 2.5 round m_vec[1].y every 90 frames.
bool ProcessPulsingDomes(CEffectPrim& prim)
{
    layered::FollowOwner(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        layer.m_angle = Turned(layer.m_angle, 0);
        layer.m_tilt = Turned(layer.m_tilt, 0);
        if (c > 110)
            FadeOut(layer, 1);
        else if (c < 20)
            FadeIn(layer, 5, 180);
        layer.m_scale = 2.5f * SinDeg(4 * (c % 90)) + layer.m_vec[1].y;
        Grow(layer, layer.m_scale, c);
    }
    return true;
}

// Kind 113: the dome grows while its ring draws in.
bool ProcessShrinkingDomes(CEffectPrim& prim)
{
    layered::FollowOwner(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        layer.m_angle = Turned(layer.m_angle, 4);
        if (c <= 30) FadeIn(layer, 8, 160);
        layer.m_radius -= 0.2f;
        Grow(layer, layer.m_scale, c);
    }
    return true;
}

// Kind 118: spins at a random speed, its height keeps growing; it fades
// out from frame 40.
bool ProcessSpinningDomes(CEffectPrim& prim)
{
    layered::FollowOwner(prim);
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = prim.m_layer[k];
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        layer.m_angle = Turned(layer.m_angle, k < 3 ? 4 + qv::Rand() % 3 : 2 + qv::Rand() % 2);
        if (c >= 40)
            FadeOut(layer, 15);
        else if (c < 20)
            FadeIn(layer, 5, 80);
        layer.m_scale *= k < 3 ? 1.005f : 1.025f;
        GrowUncut(layer, layer.m_scale, c);
    }
    return true;
}

// Kind 121: a dome at a world point; the farther its owner offset's x
// passes 50, the fainter it is (nothing from 90 on).
bool ProcessAnchoredDomes(CEffectPrim& prim)
{
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = prim.m_layer[k];
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        layer.m_angle = Turned(layer.m_angle, k + 3);
        if (c >= prim.m_lifetime - 40)
            FadeOut(layer, 5);
        else if (c <= 39)
            FadeIn(layer, 5, 180);
        if (prim.m_ownerOffset.x > 50.0f) {
            const int most = int(200.0f - (prim.m_ownerOffset.x - 50.0f) * 5.0f);
            layer.m_alpha = int16_t(std::max(std::min(int(layer.m_alpha), most), 0));
        }
        Grow(layer, layer.m_scale, c);
    }
    return true;
}

// Kind 24: a dome that breathes by 30 %, fading in over 80 frames.
bool ProcessBreathingDomes(CEffectPrim& prim)
{
    layered::FollowOwner(prim);
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = prim.m_layer[k];
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        layer.m_angle = Turned(layer.m_angle, k % 2 == 0 ? 1 : 2);
        if (c >= prim.m_lifetime - 20)
            FadeOut(layer, 5);
        else if (c < 100)
            FadeIn(layer, 1, 80);
        Swell(layer, k, c, 0.3f);
    }
    return true;
}

// Kind 50: a breathing dome whose radius wobbles round 3.
bool ProcessWobblingDomes(CEffectPrim& prim)
{
    layered::FollowOwner(prim);
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = prim.m_layer[k];
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        layer.m_angle = Turned(layer.m_angle, 3);
        layer.m_mode = Turned(layer.m_mode, 1);
        layer.m_radius = 3.0f + SinDeg(layer.m_mode);
        Swell(layer, k, c, 0.3f);
    }
    return true;
}

// Kind 31: a dome that flashes in, widens and leans back while it fades.
bool ProcessSinkingDomes(CEffectPrim& prim)
{
    layered::FollowOwner(prim);
    const bool slow = prim.m_speedAccel == kSlowSink;
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = prim.m_layer[k];
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        layer.m_angle = Turned(layer.m_angle, slow ? 3 : 5);
        if (c > 10) {
            const int by = layer.m_mode == 2 ? 8 : layer.m_mode == 3 || layer.m_mode == 4 ? 5 : 2;
            const int alpha = layer.m_alpha - by;
            layer.m_alpha = int16_t(alpha < 1 ? 0 : alpha);
        } else {
            layer.m_alpha = int16_t(std::min(layer.m_alpha + (layer.m_mode == 1 ? 10 : 20), 32767));
        }
        layer.m_radius += slow ? 0.1f : 0.3f;
        layer.m_tilt = int16_t(std::max(layer.m_tilt - 1, slow ? 30 : 40));
        const float s = layer.m_scale;
        const float phase = SinDeg((90 * k + c) % 360);
        for (int j = 0; j < kPoints; ++j) layer.m_param[j] = s * Crest(j) + 0.15f * s * Crest(j) * phase;
    }
    return true;
}

// Kind 41: a column that shows after 200 frames, rises over 90 and shrinks
// away after 800.
bool ProcessDelayedColumns(CEffectPrim& prim)
{
    layered::FollowOwner(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        layer.m_angle = Turned(layer.m_angle, 1);
        if (layer.m_mode == 1 && c > 250) FadeOut(layer, 1);
        if (c >= 800) layer.m_scale = std::max(layer.m_scale - 1.0f, 0.0f);
        const float s = layer.m_scale;
        const float wall = c < 200 ? 0.0f : c <= 290 ? s * SinDeg(c - 200) : s;
        std::fill(std::begin(layer.m_param), std::end(layer.m_param), wall);
    }
    return true;
}

constexpr PrimKindEntry kDomeWallKinds[] = {
    {prim_kind::kGrowingDomes, {ProcessGrowingDomes, RenderCrownRing, true}},  // kind 23
    {prim_kind::kBreathingDomes, {ProcessBreathingDomes, RenderCrownRing}},  // kind 24
    {prim_kind::kPulsingGrowingDomes, {ProcessGrowingDomesPulse, RenderCrownRing}},  // kind 25
    {prim_kind::kSinkingDomes, {ProcessSinkingDomes, RenderCrownRing}},  // kind 31
    {prim_kind::kDelayedColumns, {ProcessDelayedColumns, RenderCrownRing}},  // kind 41
    {prim_kind::kWobblingDomes, {ProcessWobblingDomes, RenderCrownRing}},  // kind 50
    {prim_kind::kPulsingDomes, {ProcessPulsingDomes, RenderCrownRing, true}},  // kind 108
    {prim_kind::kOffsetWaveWalls, {ProcessWaveWalls, RenderCrownRingCoarse}},  // kind 110
    {prim_kind::kShrinkingDomes, {ProcessShrinkingDomes, RenderCrownRing}},  // kind 113
    {prim_kind::kSpinningDomes, {ProcessSpinningDomes, RenderCrownRing}},  // kind 118
    {prim_kind::kAnchoredDomes, {ProcessAnchoredDomes, RenderAnchoredCrownRing}},  // kind 121
};

} // namespace

std::span<const PrimKindEntry> DomeWallPrimKinds() { return kDomeWallKinds; }
