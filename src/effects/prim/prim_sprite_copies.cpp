// Copies of the primitive's own act animation drawn along its trail: three
// ghosts that drift about it on the screen with a green glow (152), a
// trail tinted by the owner with a glowing outline (153), a flying sprite
// with four offset copies and their glows (167), and the trail in its
// clips' own colours (168). All four fade the primitive's alpha, not the
// layers', and end when the animation has played out.
#include <algorithm>
#include <cstdint>

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_angles.h"
#include "effects/prim/prim_kinds.h"
#include "effects/prim/prim_layer_steps.h"
#include "effects/prim/prim_sprite_trail.h"
#include "files/formats/act_records.h"
#include "platform/core/project_rand.h"

namespace {

using qv::Rand;

constexpr unsigned kAdded = 5;          // additive
constexpr unsigned kEarlyBlend = 0x101; // blended, drawn early
constexpr uint32_t kClipColours = 0x200;

bool EndStep(CEffectPrim& p)
{
    p.StepAlpha();
    p.ShiftSegments();
    return p.AdvanceMotion();
}

// A layer drawn by the copy renderers: any value above 0 as a signed byte.
bool Drawn(const PrimLayer& layer) { return int8_t(layer.m_active) > 0; }

uint32_t Argb(int alpha, int red, int green, int blue)
{
    return uint32_t(std::clamp(alpha, 0, 255)) << 24 | uint32_t(red & 255) << 16 | uint32_t(green & 255) << 8 |
           uint32_t(blue & 255);
}

// The primitive's alpha fading in by `step` up to `cap` over the first
// frames of a layer and out by `step` over its last ones.
void FadeInAndOut(CEffectPrim& p, int count, int frames, float step, float cap, float outStep)
{
    if (count < frames && p.m_alpha < cap) p.m_alpha = std::min(p.m_alpha + step, cap);
    if (count > p.m_lifetime - frames) p.m_alpha = std::max(p.m_alpha - outStep, 0.0f);
}

// --- Kind 152: the ghost copies ---

constexpr int kGhostFade = 30;
constexpr uint8_t kGreenGhosts = 2;  // stronger and greener

// A walker of the ghosts: 2 degrees a frame toward its target, a new
// random target once past it, kept within 0..359.
void GhostWalk(float& current, float& target)
{
    if (target <= current) {
        current -= 2;
        if (current <= target) target = float(Rand() % 360);
        if (current < 0) current += 360;
    } else {
        current += 2;
        if (current >= target) target = float(Rand() % 360);
        if (current >= 360) current -= 360;
    }
}

// Per layer: six walkers (m_param[0..5], their targets in m_param[6..11])
// drift the three screen offsets m_vec[2], m_vec[0] and m_vec[3] by
// m_radius pixels a frame.
bool ProcessGhostCopies(CEffectPrim& p)
{
    for (PrimLayer& layer : p.m_layer) {
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        if (layer.m_tilt >= 360) layer.m_tilt = int16_t(layer.m_tilt - 360);
        if (layer.m_angle >= 360) layer.m_angle = int16_t(layer.m_angle - 360);
        const bool green = layer.m_bytes[0] == kGreenGhosts;
        FadeInAndOut(p, c, kGhostFade, green ? 3.0f : 1.0f, green ? 100.0f : 10.0f, 3.0f);
        float* walker = layer.m_param;
        for (int k = 0; k < 6; ++k) GhostWalk(walker[k], walker[k + 6]);
        const float v = layer.m_radius;
        layer.m_vec[2].x += prim::CosOf(walker[0]) * v;
        layer.m_vec[2].y += prim::SinOf(walker[1]) * v;
        layer.m_vec[0].x -= prim::CosOf(walker[2]) * v;
        layer.m_vec[0].y += prim::SinOf(walker[3]) * v;
        layer.m_vec[3].x -= prim::CosOf(walker[4]) * v;
        layer.m_vec[3].y -= prim::SinOf(walker[5]) * v;
    }
    return EndStep(p);
}

// Each clip three times, at the layer's three offsets (the second at half
// the alpha), each with a glow 2 pixels larger added behind it.
void RenderGhostCopies(CEffectPrim& p, const C3dMatrix& view)
{
    if (!(p.m_alpha > 0) || p.m_segmentCount <= 0) return;
    const int alpha = int(std::min(p.m_alpha, 255.0f));
    for (const PrimLayer& layer : p.m_layer) {
        if (!Drawn(layer)) continue;
        const bool green = layer.m_bytes[0] == kGreenGhosts;
        const C3dVector offsets[3] = {layer.m_vec[2], layer.m_vec[0], layer.m_vec[3]};
        DrawTrailClips(p, view, {}, [&](const PrimSegment&, const CActLayer& clip, TrailClipLook* looks) {
            for (int i = 0; i < 3; ++i) {
                const float dx = offsets[i].x, dy = offsets[i].y;
                looks[2 * i] = {dx, dy, 0, Argb(i == 1 ? alpha / 2 : alpha, clip.red, clip.green, clip.blue),
                                kEarlyBlend, 0.0001f};
                looks[2 * i + 1] = {dx, dy, 2, green ? Argb(alpha, 10, 255, 10) : Argb(alpha, 100, 255, 100), kAdded,
                                    0.0002f};
            }
            return 6;
        });
    }
}

// --- Kind 153: the tinted copies ---

constexpr int kTintedFade = 50;
constexpr uint8_t kAddedCopies = 1;

bool ProcessFadingCopies(CEffectPrim& p)
{
    for (PrimLayer& layer : p.m_layer) {
        if (layer.m_active != 1) continue;
        FadeInAndOut(p, ++layer.m_count, kTintedFade, 5.0f, 150.0f, 5.0f);
    }
    return EndStep(p);
}

// Per layer the trail once more in the clips' colours under the owner's
// tint, blended (or added with m_bytes[2] 1), with an outline a pixel
// larger added behind it.
void RenderTintedCopies(CEffectPrim& p, const C3dMatrix& view)
{
    if (!(p.m_alpha > 0) || p.m_segmentCount <= 0) return;
    const int alpha = int(std::min(p.m_alpha, 255.0f));
    for (const PrimLayer& layer : p.m_layer) {
        if (!Drawn(layer)) continue;
        const unsigned flags = layer.m_bytes[2] == kAddedCopies ? kAdded : kEarlyBlend;
        DrawTrailClips(p, view, {}, [&](const PrimSegment&, const CActLayer& clip, TrailClipLook* looks) {
            uint8_t red = clip.red, green = clip.green, blue = clip.blue;
            p.GetOwnerTint(&red, &green, &blue);
            const uint32_t colour = Argb(alpha, red, green, blue);
            looks[0] = {0, 0, 0, colour, flags, 0.0f};
            looks[1] = {0, 0, 1, colour, kAdded, 0.0001f};
            return 2;
        });
    }
}

// --- Kind 167: the flying copies ---

// Each active layer's copy drifts along its heading m_angle by m_param[0]
// a frame; then the primitive flies as kind 5 does.
bool ProcessFlyingCopies(CEffectPrim& p)
{
    for (PrimLayer& layer : p.m_layer) {
        if (layer.m_active != 1) continue;
        layer.m_vec[0].x += CosDeg(layer.m_angle) * layer.m_param[0];
        layer.m_vec[0].z += SinDeg(layer.m_angle) * layer.m_param[0];
    }
    return ProcessFlyingSprite(p);
}

constexpr uint8_t kBlueCopy = 1;

// Every layer, on or off, draws the trail at its offset m_vec[0]: each
// clip added, and added again 4 pixels larger as its glow. With the clip
// colours flag, layer k's m_bytes[0] picks the colours (1 blue, any other
// the clip's own with a red glow); without it the trail's faded colour.
void RenderGlowingCopies(CEffectPrim& p, const C3dMatrix& view)
{
    if (p.m_segmentCount <= 0) return;
    const bool clipColours = (p.m_flags & kClipColours) != 0;
    for (const PrimLayer& layer : p.m_layer) {
        const bool blue = layer.m_bytes[0] == kBlueCopy;
        DrawTrailClips(p, view, layer.m_vec[0],
                       [&](const PrimSegment& segment, const CActLayer& clip, TrailClipLook* looks) {
                           uint32_t main = segment.m_color, glow = segment.m_color;
                           if (clipColours) {
                               const int strong = int(0.85f * float(clip.alpha)), faint = int(0.5f * float(clip.alpha));
                               main = blue ? Argb(strong, 55, 55, 255) : Argb(strong, clip.red, clip.green, clip.blue);
                               glow = blue ? Argb(faint, 55, 55, 255) : Argb(faint, clip.red, 55, 55);
                           }
                           looks[0] = {0, 0, 0, main, kAdded, 0.0001f};
                           looks[1] = {0, 0, 4, glow, kAdded, 0.0002f};
                           return 2;
                       });
    }
}

// --- Kind 168: the owner's pose ---

// Stands on its owner in the owner effect's action (a classic effect plays
// no act of its own, so that is its first, 0); each active layer keeps the
// alpha full.
bool ProcessOwnerPose(CEffectPrim& p)
{
    layered::FollowOwner(p);
    p.m_curAction = 0;
    for (PrimLayer& layer : p.m_layer) {
        if (layer.m_active != 1) continue;
        ++layer.m_count;
        p.m_alpha = 255;
    }
    return EndStep(p);
}

// Per drawn layer the trail in the clips' own colours, raised a little
// more in depth than the plain trail.
void RenderPoseCopies(CEffectPrim& p, const C3dMatrix& view)
{
    if (!(p.m_alpha > 0) || p.m_segmentCount <= 0) return;
    const unsigned flags = unsigned(p.m_renderFlags);
    for (const PrimLayer& layer : p.m_layer) {
        if (!Drawn(layer)) continue;
        DrawTrailClips(p, view, {}, [flags](const PrimSegment&, const CActLayer& clip, TrailClipLook* looks) {
            looks[0] = {0, 0, 0, ClipColour(clip), flags, 0.001f};
            return 1;
        });
    }
}

constexpr PrimKindEntry kSpriteCopyKinds[] = {
    {prim_kind::kGhostCopies, {ProcessGhostCopies, RenderGhostCopies}},  // kind 152
    {prim_kind::kFadingCopies, {ProcessFadingCopies, RenderTintedCopies}},  // kind 153
    {prim_kind::kFlyingCopies, {ProcessFlyingCopies, RenderGlowingCopies}},  // kind 167
    {prim_kind::kOwnerPose, {ProcessOwnerPose, RenderPoseCopies}},  // kind 168
};

} // namespace

std::span<const PrimKindEntry> SpriteCopyPrimKinds() { return kSpriteCopyKinds; }
