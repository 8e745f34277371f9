// One point per layer moved through space: squares that fly out along a
// heading (92) or rise from a fountain (59), drops that fall and come back
// (78), a square on a growing orbit (43), a wisp and a glow circling their
// owner (32, 171), the far end of a tube (69) and the far end of a beam
// tied to a game actor (38); and the dart trail's spawner (120), which
// draws nothing and starts classic effects on the user's character.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "actors/able_to_make_effect.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_actor_launch.h"
#include "effects/prim/prim_anchored_renderers.h"
#include "effects/prim/prim_angles.h"
#include "effects/prim/prim_kind_parts.h"
#include "effects/prim/prim_kinds.h"
#include "effects/prim/prim_layer_steps.h"
#include "effects/prim/prim_neighbours.h"
#include "effects/prim/prim_owner.h"
#include "effects/prim/prim_turned_squares.h"
#include "platform/core/project_rand.h"

namespace {

using prim::CosOf;
using prim::SinOf;

// A layer's fade passed 0: it stays dark and is switched off.
void FadeOff(PrimLayer& layer)
{
    if (layer.m_alpha >= 0) return;
    layer.m_alpha = 0;
    layer.m_active = 0;
}

// --- Kind 92: a square flying out along its heading ---

// A negative start count delays the flier; its first frame only moves, then
// it brightens for ten frames and fades while speeding up.
bool ProcessOutwardFlier(CEffectPrim& prim)
{
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        if (c <= 0) continue;
        float& speed = layer.m_param[1];
        if (c > 10) {
            layer.m_alpha = int16_t(layer.m_alpha - 5);
            speed *= 1.04f;
            FadeOff(layer);
        } else if (c > 1) {
            layer.m_alpha = int16_t(layer.m_alpha + 10);
            speed *= 1.02f;
        }
        layer.m_vec[0].x += CosDeg(layer.m_angle) * speed;
        layer.m_vec[0].z += SinDeg(layer.m_angle) * speed;
    }
    return true;
}

// --- Kind 59: squares rising out of a fountain ---

// The flash mark of layer k shows in frames kFlashFrame[k] and one after.
constexpr int kFlashFrame[4] = {35, 28, 21, 14};

bool ProcessSparkFountain(CEffectPrim& prim)
{
    layered::FaceCamera(prim);
    layered::FollowOwner(prim);
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = prim.m_layer[k];
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        if (c <= 0) continue;
        layer.m_arcSpan = int16_t(layer.m_arcSpan - 5);
        if (layer.m_arcSpan < 0) layer.m_arcSpan = int16_t(layer.m_arcSpan + 360);
        if (c == 1) {
            layer.m_angle = int16_t(qv::Rand() % 360);
        } else if (c > 10) {
            if (layer.m_bytes[1] == 1) layer.m_bytes[0] = (c == kFlashFrame[k] || c == kFlashFrame[k] + 1) ? 1 : 0;
            layer.m_alpha = int16_t(layer.m_alpha - 3);
            FadeOff(layer);
        } else {
            layer.m_alpha = int16_t(layer.m_alpha + 15);
        }
        layer.m_vec[0].y -= layer.m_param[2];
        layer.m_vec[0].x += CosDeg(layer.m_angle) * layer.m_param[1];
        layer.m_vec[0].z += SinDeg(layer.m_angle) * layer.m_param[1];
    }
    return true;
}

// --- Kind 78: drops that fall and start again ---

// The returns to the ground after which a drop stays dark; m_arcSpan
// counts them (held there, so that it never wraps round to restart).
constexpr int16_t kReturns = 3;

bool ProcessFallingDrops(CEffectPrim& prim)
{
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        ++layer.m_count;
        layer.m_tilt = int16_t((layer.m_tilt + 2) % 360);
        C3dVector& drop = layer.m_vec[0];
        drop.y += layer.m_radius;
        if (drop.y > -10) {
            layer.m_alpha = int16_t(layer.m_alpha - 10);
            if (layer.m_alpha < 0) {
                if (layer.m_arcSpan < kReturns) ++layer.m_arcSpan;
                layer.m_alpha = 0;
                if (layer.m_arcSpan < kReturns) {
                    drop.x = float(qv::Rand() % 101 - 50);
                    drop.z = float(qv::Rand() % 101 - 50);
                    layer.m_count = 0;
                    drop.y = float(-110 - qv::Rand() % 50);
                }
            }
        }
        if (layer.m_count < 60) layer.m_alpha = int16_t(std::min(layer.m_alpha + 5, 250));
    }
    return true;
}

// --- Kind 43: a square on a growing orbit ---

bool ProcessOrbitSquare(CEffectPrim& prim)
{
    layered::FaceCamera(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        const uint8_t style = layer.m_bytes[0];
        if (c > 0) layer.m_radius += layer.m_param[0];
        if (c >= 1 && c <= 10) {
            layer.m_alpha = int16_t(layer.m_alpha + (style != 0 ? 25 : 15));
        } else if (c > 25) {
            layer.m_alpha = int16_t(layer.m_alpha - 7);
            if (layer.m_alpha < 1) layer.m_alpha = 0;
        }
        if (style == 2) layer.m_angle = int16_t((layer.m_angle + 3) % 360);
        float& phase = layer.m_param[2];
        phase += style == 2 ? 3.0f : 5.0f;
        if (phase >= 360) phase -= 360;
    }
    return true;
}

// --- Kinds 32 and 171: points circling their owner ---

// Keeps an orbit angle below a full turn.
void TakeTurn(float& angle)
{
    if (angle >= 360) angle -= 360;
}

// Layer 0's point from its jitter walkers m_param[0], [2], [4], the orbit
// angle m_param[6] and the height m_param[7].
C3dVector OrbitPoint(const PrimLayer& layer, float jitter, float radius)
{
    const float* p = layer.m_param;
    return {jitter * SinOf(p[0]) + radius * SinOf(p[6]), jitter * SinOf(p[4]) + p[7],
            jitter * SinOf(p[2]) + radius * CosOf(p[6])};
}

// The wisp's orbit by its mode m_bytes[0] (signed): plain modes turn a
// degree a frame (or every other frame), modes 10..19 turn every
// (mode - 9)-th frame, by the owner's sub-mode m_state jumping and rising
// (1) or settling at a fixed size and height (0).
bool ProcessOrbitingWisp(CEffectPrim& prim)
{
    PrimLayer& layer = prim.m_layer[0];
    if (layer.m_active != 1) return true;
    layered::FaceCamera(prim);
    layered::FollowOwner(prim);
    const int c = ++layer.m_count;
    if (c <= 200) layer.m_alpha = int16_t(layer.m_alpha + 1);
    float* p = layer.m_param;
    for (int w = 0; w < 3; ++w) layered::Walk(p[2 * w], p[2 * w + 1]);
    const int mode = int8_t(layer.m_bytes[0]);
    if (mode == 0 || mode >= 20) {
        p[6] += 1;
    } else if (mode >= 10) {
        const int every = mode - 9;
        if (prim.m_state == 1) {
            if (c % every == 0) p[6] += 15;
            p[7] = std::max(p[7] - 0.1f, -30.0f);
            layer.m_radius = std::min(layer.m_radius + 0.02f, 10.0f);
        } else if (prim.m_state == 0) {
            if (c % every == 0) p[6] += 1;
            layer.m_radius = 6;
            p[7] = -15;
        }
    } else if (c % 2 == 0) {
        p[6] += 1;
    }
    TakeTurn(p[6]);
    const bool tight = p[10] == 1.0f;
    const float jitter = tight ? 0.7f : (mode != 0 && mode < 20 ? 0.5f : 1.0f);
    layer.m_vec[0] = OrbitPoint(layer, jitter, tight ? 5.5f : 7.0f);
    p[8] += float(5 + qv::Rand() % 5);
    TakeTurn(p[8]);
    return true;
}

// The glow brightens by 4 to full and dims by 2 to nothing, over and
// over; its orbit angles stay as the launcher set them.
bool ProcessPulsingOrbitPoint(CEffectPrim& prim)
{
    PrimLayer& layer = prim.m_layer[0];
    if (layer.m_active != 1) return true;
    layered::FaceCamera(prim);
    layered::FollowOwner(prim);
    ++layer.m_count;
    float& dimming = layer.m_param[9];
    if (dimming == 0) {
        layer.m_alpha = int16_t(layer.m_alpha + 4);
        if (layer.m_alpha > 255) layer.m_alpha = 255, dimming = 1;
    } else {
        layer.m_alpha = int16_t(layer.m_alpha - 2);
        if (layer.m_alpha < 0) layer.m_alpha = 0, dimming = 0;
    }
    layer.m_vec[0] = OrbitPoint(layer, 1.0f, 15.0f);
    return true;
}

// --- Kind 69: the far end of a tube ---

bool ProcessTubeToPoint(CEffectPrim& prim)
{
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active == 0) continue;
        const int c = ++layer.m_count;
        if (c <= 0) continue;
        const float variant = layer.m_param[4];
        int change;
        if (variant == 5) {
            change = c > 20 ? -2 : 8;
        } else {
            const bool slow = variant == 2;
            change = c > 5 ? (slow ? -1 : -4) : (slow ? 2 : 8);
        }
        // A fade stops at 0.
        layer.m_alpha = int16_t(change < 0 ? std::max(layer.m_alpha + change, 0) : layer.m_alpha + change);
        layer.m_vec[1].x = layer.m_vec[0].x + CosDeg(layer.m_angle) * layer.m_radius;
        layer.m_vec[1].z = layer.m_vec[0].z + SinDeg(layer.m_angle) * layer.m_radius;
    }
    return true;
}

// --- Kind 38: a beam from the owner to a game actor ---

// The beam's ends stand this far above the owner's and the actor's feet.
constexpr float kBeamLift = 8.0f;

// The beam looks for its actor (m_param[0], an id as a float) in every
// frame and is gone for good once the actor is.
bool ProcessActorLink(CEffectPrim& prim)
{
    layered::FollowOwner(prim);
    PrimLayer& layer = prim.m_layer[0];
    const int c = ++layer.m_count;
    if (prim.m_owner) layer.m_vec[1] = prim.m_owner->m_pos - C3dVector{0, kBeamLift, 0};
    const float variant = layer.m_param[4];
    if (variant == 3) {
        if (c <= 80) layer.m_alpha = int16_t(layer.m_alpha + 1);
        layer.m_scale += 0.005f * SinDeg(c % 360);
    } else if (variant == 2) {
        if (c > 40) layer.m_alpha = int16_t(std::max(layer.m_alpha - 3, 0));
        else if (c < 20) layer.m_alpha = int16_t(layer.m_alpha + 6);
    } else {
        layer.m_alpha = int16_t(layer.m_alpha + (c % 10 < 5 ? 2 : -2));
    }
    const float id = layer.m_param[0];
    if (id > 0) {
        if (const CAbleToMakeEffect* target = prim::ActorNamed(id)) {
            const float* at = target->m_position;
            layer.m_vec[3] = {at[0], at[1] - kBeamLift, at[2]};
            return true;
        }
    }
    layer.m_alpha = 0;
    layer.m_active = 0;
    return true;
}

// --- Kind 120: the dart trail's spawner ---

constexpr int kTrailEffect = 552, kStreamEffect = 556;

constexpr PrimKindEntry kFlyingPointKinds[] = {
    {prim_kind::kOrbitingWisp, {ProcessOrbitingWisp, RenderGlowOrb, true}},  // kind 32
    {prim_kind::kOrbitSquare, {ProcessOrbitSquare, turned::RenderOrbitSquare}},  // kind 43
    {prim_kind::kSparkFountain, {ProcessSparkFountain, RenderLayerSquares}},  // kind 59
    {prim_kind::kFallingDrops, {ProcessFallingDrops, RenderTiltedSquare}},  // kind 78
    {prim_kind::kPulsingOrbitPoint, {ProcessPulsingOrbitPoint, RenderHaloOrb, true}},  // kind 171
    // Halves: the steps are here, the drawings (the anchored square, the
    // pentagon tube, the growing beam) come with the named family.
    {prim_kind::kOutwardFlier, {ProcessOutwardFlier, RenderAnchoredSquare}},  // kind 92
    {prim_kind::kTubeToPoint, {ProcessTubeToPoint, RenderPentagonTube}},  // kind 69
    {prim_kind::kActorLink, {ProcessActorLink, RenderGrowingBeam}},  // kind 38
};

} // namespace

// Draws nothing: in mode 0 every eighth frame starts the trail effect on
// the user's character (every second one marked 0.0, the others 1.0), in
// mode 1 every frame the stream effect, both aimed at layer 0's point. The
// effects are started in drawn frames that stepped the primitive only, so
// that the number started does not grow with the frame rate.
void RenderTrailSpawner(CEffectPrim& prim, const C3dMatrix&)
{
    const PrimLayer& layer = prim.m_layer[0];
    if (layer.m_active != 1) return;
    if (shell::Need<IClassicEffectGame>().FrameTicks() == 0) return;
    const int c = layer.m_count;
    switch (layer.m_bytes[0]) {
    case 0:
        if (c % 8 == 0) {
            const C3dVector marks{float(c), c % 16 == 0 ? 0.0f : 1.0f, 0.0f};
            prim::LaunchOnPlayer(kTrailEffect, layer.m_vec[0], &marks);
        }
        break;
    case 1: prim::LaunchOnPlayer(kStreamEffect, layer.m_vec[0]); break;
    default: break;
    }
}

std::span<const PrimKindEntry> FlyingPointPrimKinds() { return kFlyingPointKinds; }
