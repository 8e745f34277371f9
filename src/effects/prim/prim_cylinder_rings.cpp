// Cylinder rings: crown rings whose 21 walls share one height, or bulge
// round it, so that each layer is a cylinder or a short tube of light. The
// burst columns (30, 36, 169) lean back and open up, then fade and start
// again; the other kinds shrink, throb, swirl, repeat or rise. The kinds
// never end the primitive; a few switch a layer off for good. Every angle
// read from a counter goes through the reducing table lookup, so a layer
// that lives past a turn reads a reduced angle.
#include <algorithm>
#include <cstdint>

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kind_parts.h"
#include "effects/prim/prim_kinds.h"
#include "effects/prim/prim_layer_steps.h"

namespace {

constexpr int kPoints = 21;
// The bulge of the burst columns round their height.
constexpr float kBulge = 0.3f;
// The cast ring variant that brightens and restarts more slowly.
constexpr int kSlowCast = 22;

void FadeOut(PrimLayer& layer, int by) { layer.m_alpha = int16_t(std::max(layer.m_alpha - by, 0)); }
void FadeIn(PrimLayer& layer, int by, int cap) { layer.m_alpha = int16_t(std::min(layer.m_alpha + by, cap)); }
// Brightens with no cap of its own (the 16-bit alpha is the only bound).
void Brighten(PrimLayer& layer, int by) { FadeIn(layer, by, INT16_MAX); }

void EvenWalls(PrimLayer& layer, float height)
{
    std::fill(layer.m_param, layer.m_param + kPoints, height);
}

// One burst of a column: the lean counts down while the ring opens up;
// below the top radius the layer brightens, above it fades, and once dark
// it starts again where `restart` allows.
struct Burst {
    float growth;       // radius added a frame
    float top;          // the radius at which the fade begins
    int brighten;       // alpha added a frame below the top
    int cap;            // the brightening's cap
    int fade;           // alpha taken a frame above it
    float startRadius;  // the restart
    int16_t startTilt;
};

void StepBurst(PrimLayer& layer, const Burst& burst, bool restart)
{
    layer.m_tilt = int16_t(layer.m_tilt - 1);
    layer.m_radius += burst.growth;
    if (layer.m_tilt < 10) {
        layer.m_tilt = 10;
        layer.m_alpha = 0;
    }
    if (layer.m_radius < burst.top) {
        FadeIn(layer, burst.brighten, burst.cap);
        return;
    }
    layer.m_alpha = int16_t(layer.m_alpha - burst.fade);
    if (layer.m_alpha >= 1) return;
    layer.m_alpha = 0;
    if (!restart) return;
    layer.m_radius = burst.startRadius;
    layer.m_tilt = burst.startTilt;
}

// Kind 30: the cast ring's columns; they restart only while the primitive
// has more than 30 frames to live.
bool ProcessBurstColumns(CEffectPrim& prim)
{
    layered::FollowOwner(prim);
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = prim.m_layer[k];
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        const bool slow = layer.m_mode == kSlowCast;
        const Burst burst{0.07f, 4.0f, slow ? 5 : 10, INT16_MAX, 3, 3.37f, int16_t(slow ? 64 : 74)};
        StepBurst(layer, burst, c < prim.m_lifetime - 30);
        layered::Breathe(layer, k, kBulge);
    }
    return true;
}

// Kind 36: a quicker burst that always starts again.
bool ProcessBurstColumnsFast(CEffectPrim& prim)
{
    layered::FollowOwner(prim);
    constexpr Burst kBurst{0.04f, 2.5f, 20, INT16_MAX, 2, 2.14f, 74};
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = prim.m_layer[k];
        if (layer.m_active != 1) continue;
        ++layer.m_count;
        StepBurst(layer, kBurst, true);
        layered::Breathe(layer, k, kBulge);
    }
    return true;
}

// Kind 169: the burst from the layer's own base radius (m_vec[1].x) to one
// unit beyond it, brightening up to 200.
bool ProcessBurstColumnsBased(CEffectPrim& prim)
{
    layered::FollowOwner(prim);
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = prim.m_layer[k];
        if (layer.m_active != 1) continue;
        ++layer.m_count;
        const float base = layer.m_vec[1].x;
        StepBurst(layer, Burst{0.04f, base + 1, 10, 200, 2, base, 74}, true);
        layered::Breathe(layer, k, kBulge);
    }
    return true;
}

// Kind 63: three rings that grow out to radius 7 (variant 3: shrink in
// from 14) and fade there, then repeat; layer 3 holds the variant and the
// frames elapsed, after which a ring is switched off once it has faded.
bool ProcessRepeatingRings(CEffectPrim& prim)
{
    layered::FollowOwner(prim);
    PrimLayer& shared = prim.m_layer[3];
    const int variant = shared.m_mode;
    if (prim.m_layer[0].m_active == 1) ++shared.m_count;
    const int elapsed = shared.m_count;
    for (int k = 0; k < 3; ++k) {
        PrimLayer& layer = prim.m_layer[k];
        if (layer.m_active != 1) continue;
        if (++layer.m_count <= 0) continue;
        bool faded = false;
        if (variant == 3) {
            layer.m_radius -= 0.25f;
            if (layer.m_radius < 7) {
                layer.m_radius = std::max(layer.m_radius, 0.0f);
                layer.m_alpha = int16_t(layer.m_alpha - 7);
                faded = layer.m_alpha < 0;
            }
        } else {
            layer.m_radius += 0.5f;
            if (layer.m_radius > 7) {
                layer.m_alpha = int16_t(layer.m_alpha - (variant == 4 ? 5 : 15));
                faded = layer.m_alpha < 0;
            }
        }
        if (faded) {
            layer.m_alpha = 0;
            const bool ends = variant == 3 ? elapsed > 1400
                                           : (elapsed > 120 && (variant == 1 || variant == 4)) || elapsed > 1400;
            if (ends) {
                layer.m_active = 0;
                continue;
            }
            layer.m_count = 0;
            layer.m_radius = variant == 3 ? 14.0f : 0.0f;
        }
        const int c = layer.m_count;
        if (variant == 3) {
            if (c < 20) FadeIn(layer, 12, 240);
        } else if (variant == 4) {
            if (c < 10) FadeIn(layer, 4, 40);
        } else if (c < 10) {
            FadeIn(layer, 24, 240);
        }
        EvenWalls(layer, c <= 10 ? layer.m_scale * SinDeg(9 * c) : layer.m_scale);
    }
    return true;
}

// Kind 65: a cylinder that sinks into itself from height 10, leaning
// outward as it shrinks, then starts again; it brightens to 70 and fades
// over the primitive's last 40 frames.
bool ProcessShrinkingCylinders(CEffectPrim& prim)
{
    layered::FollowOwner(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        layer.m_radius -= 0.05f;
        if (layer.m_radius <= 0) {
            layer.m_radius = 10;
            layer.m_alpha = 0;
        }
        layer.m_scale = layer.m_radius;
        layer.m_tilt = int16_t(90.0f - 9.0f * layer.m_radius);
        if (c < prim.m_lifetime - 40) {
            if (layer.m_alpha < 70) ++layer.m_alpha;
        } else {
            FadeOut(layer, 3);
        }
        EvenWalls(layer, std::max(layer.m_scale, 0.0f));
    }
    return true;
}

// Kind 107: a cylinder whose height runs a triangle wave 0 - 10 - 0 over
// 100 frames as its radius opens from 3 to 13; after frame 50 the next
// wrap switches the layer off.
bool ProcessThrobbingCylinders(CEffectPrim& prim)
{
    layered::FollowOwner(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        layer.m_radius += 0.1f;
        if (layer.m_radius >= 13) {
            layer.m_radius = 3;
            layer.m_alpha = 0;
            if (c > 50) {
                layer.m_active = 0;
                continue;
            }
        }
        const float u = layer.m_radius - 3;
        float h = u;
        if (u > 5) {
            h = 10 - u;
            FadeOut(layer, 2);
        } else {
            Brighten(layer, 2);
        }
        layer.m_scale = 2 * h;
        layer.m_tilt = int16_t(90.0f - 5.0f * u);
        EvenWalls(layer, std::max(layer.m_scale, 0.0f));
    }
    return true;
}

// Kind 34: a swirl of walls that brightens over 10 frames, then dims by 1
// a frame; once dark it stands up again at radius 20, and after frame 30
// it is switched off instead.
bool ProcessSwirlColumns(CEffectPrim& prim)
{
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        layer.m_radius -= 0.01f;
        if (c < 10) {
            Brighten(layer, 10);
        } else {
            layer.m_alpha = int16_t(layer.m_alpha - 1);
            if (layer.m_alpha <= 0) {
                layer.m_alpha = 0;
                if (c > 30) layer.m_active = 0;
                layer.m_radius = 20;
                layer.m_tilt = 90;
            }
        }
        EvenWalls(layer, layer.m_scale * SinDeg(c));
    }
    return true;
}

// Kind 62: a raised ring that turns and opens its arc to 120 (variant 2:
// 180); variants 1 and 2 widen and fade, every variant but 3 fades after
// 1400 frames. The launcher sets the walls.
bool ProcessRaisedRings(CEffectPrim& prim)
{
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        const int variant = layer.m_mode;
        layer.m_angle = int16_t(((layer.m_angle + 5) % 360 + 360) % 360);
        layer.m_arcSpan = int16_t(std::min(layer.m_arcSpan + 3, variant == 2 ? 180 : 120));
        if (variant == 1 && c > 20) {
            FadeOut(layer, 2);
            layer.m_radius += 0.1f;
        } else if (variant == 2) {
            if (c > 50) FadeOut(layer, 1);
            if (c > 12) layer.m_radius += 0.1f;
        }
        if (variant != 3 && c > 1400) FadeOut(layer, 3);
        if (c <= 11) {
            if (variant == 2)
                Brighten(layer, 1);
            else
                FadeIn(layer, 10, 250);
        }
    }
    return true;
}

constexpr PrimKindEntry kCylinderRingKinds[] = {
    {prim_kind::kBurstColumns, {ProcessBurstColumns, RenderCrownRing, true}},  // kind 30
    {prim_kind::kSwirlColumns, {ProcessSwirlColumns, RenderSwirlRing}},  // kind 34
    {prim_kind::kFastBurstColumns, {ProcessBurstColumnsFast, RenderCrownRingCoarse}},  // kind 36
    {prim_kind::kRaisedRings, {ProcessRaisedRings, RenderRaisedCrownRing}},  // kind 62
    {prim_kind::kRepeatingRings, {ProcessRepeatingRings, RenderCrownRing}},  // kind 63
    {prim_kind::kShrinkingCylinders, {ProcessShrinkingCylinders, RenderCrownRing}},  // kind 65
    {prim_kind::kThrobbingCylinders, {ProcessThrobbingCylinders, RenderCrownRing}},  // kind 107
    {prim_kind::kBasedBurstColumns, {ProcessBurstColumnsBased, RenderCrownRingCoarse}},  // kind 169
};

} // namespace

std::span<const PrimKindEntry> CylinderRingPrimKinds() { return kCylinderRingKinds; }
