// Sprites that drift by themselves, drawn as the sprite trail: a flake
// that falls and drifts and starts again above its owner (40), a riser
// that fades (124), a sprite held at a point (46) or at its owner (51),
// and a ghost or bat that circles a centre and bobs (84). Each works out
// the sprite's world point in layer 0, keeps it in m_offset and stands
// there, so that the trail records the path; none ends the primitive.
#include <algorithm>
#include <cstdint>

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_angles.h"
#include "effects/prim/prim_kind_parts.h"
#include "effects/prim/prim_kinds.h"
#include "effects/prim/prim_layer_steps.h"
#include "effects/prim/prim_scene.h"
#include "platform/core/project_rand.h"

namespace {

using qv::Rand;

constexpr uint32_t kHoldFacing = 0x20;  // keeps its turn relative to the camera

int Wrapped(int degrees) { return ((degrees % 360) + 360) % 360; }

// The sprite's last steps; with `holdFacing`, first the turn kept relative
// to the camera. The motion's end does not end these kinds.
bool SpriteSteps(CEffectPrim& p, bool holdFacing)
{
    if (holdFacing && (p.m_flags & kHoldFacing))
        p.m_rotation = p.m_facing - shell::Need<IPrimScene>().CameraLongitude();
    p.StepAlpha();
    p.ShiftSegments();
    p.AdvanceMotion();
    return true;
}

// The two swaying phases of the flake and the riser: walkers on
// m_param[0, 1] and m_param[2, 3], 3 up and 2 down a frame.
void Sway(PrimLayer& layer)
{
    layered::Walk(layer.m_param[0], layer.m_param[1], 3.0f, 2.0f);
    layered::Walk(layer.m_param[2], layer.m_param[3], 3.0f, 2.0f);
}

// --- Kind 40: the falling flake ---

constexpr float kFlakeRestart = 200.0f;  // how far above its owner a flake starts again
constexpr int kFlakeSpread = 300;        // across x and z, centred on the owner

bool ProcessFallingFlake(CEffectPrim& p)
{
    layered::FollowOwner(p);
    PrimLayer& layer = p.m_layer[0];
    if (layer.m_active == 1) {
        Sway(layer);
        C3dVector& flake = layer.m_vec[2];
        flake.y += layer.m_scale;
        const bool wide = layer.m_bytes[0] == 0;
        flake.x += (wide ? 0.24f : 0.12f) * prim::SinOf(layer.m_param[0]);
        flake.z += (wide ? 0.3f : 0.15f) * prim::SinOf(layer.m_param[2]);
        // Sunk below its owner (y grows downward): again from above it.
        if (flake.y > p.m_pos.y) {
            flake.x = p.m_pos.x + float(Rand() % kFlakeSpread - kFlakeSpread / 2);
            flake.y = p.m_pos.y - kFlakeRestart;
            flake.z = p.m_pos.z + float(Rand() % kFlakeSpread - kFlakeSpread / 2);
        }
        p.m_offset = flake;
    }
    p.m_pos = p.m_offset;
    return SpriteSteps(p, true);
}

// --- Kind 124: the fading riser ---

constexpr float kRiserFade = 3.0f;

// Rises by m_scale and sways while it loses 3 alpha a frame on top of
// what the alpha step does.
bool ProcessFadingRiser(CEffectPrim& p)
{
    layered::FollowOwner(p);
    PrimLayer& layer = p.m_layer[0];
    if (layer.m_active == 1) {
        Sway(layer);
        C3dVector& riser = layer.m_vec[2];
        riser.y -= layer.m_scale;
        p.m_alpha = p.m_alpha < kRiserFade ? 0.0f : p.m_alpha - kRiserFade;
        riser.x += 0.15f * prim::SinOf(layer.m_param[0]);
        riser.z += 0.15f * prim::SinOf(layer.m_param[2]);
        p.m_offset = riser;
    }
    p.m_pos = p.m_offset;
    return SpriteSteps(p, true);
}

// --- Kinds 46 and 51: the fixed and the placed sprite ---

bool ProcessFixedSprite(CEffectPrim& p)
{
    layered::FollowOwner(p);
    if (p.m_layer[0].m_active == 1) p.m_offset = p.m_layer[0].m_vec[2];
    p.m_pos = p.m_offset;
    return SpriteSteps(p, true);
}

// On its owner with m_bytes[4] 1, else at layer 0's point.
bool ProcessPlacedSprite(CEffectPrim& p)
{
    layered::FollowOwner(p);
    PrimLayer& layer = p.m_layer[0];
    if (layer.m_active == 1) {
        ++layer.m_count;
        if (layer.m_bytes[4] != 1) p.m_pos = layer.m_vec[2];
    }
    return SpriteSteps(p, true);
}

// --- Kind 84: the hovering sprite ---

constexpr int kFadeInFrames = 250;
constexpr int kSpeedUpFrame = 2600;
constexpr int kMaxSpeed = 127;  // what the signed speed byte holds
constexpr float kWidening = 1.002f;
constexpr int kFigureOfEight = 2;
constexpr int kSideFacing = 0;  // variant 0 turns its side to the camera
constexpr int kSideAction = 6;

// Layer 0: m_vec[0] the centre, m_angle and m_tilt the circling and
// bobbing phases, m_bytes[0] the speed in degrees a frame, m_bytes[2] the
// variant (0 ghost, 1 bat, 2 bat on a figure of eight), m_radius and
// m_scale the orbit and the bob, m_param[1] the alpha it fades in to.
// From frame 2600 it circles faster and wider until its speed reaches
// 127, the most its byte holds (the speed divides 360, so it is never
// below 1), while it fades out.
bool ProcessHoveringSprite(CEffectPrim& p)
{
    layered::FollowOwner(p);
    PrimLayer& layer = p.m_layer[0];
    if (layer.m_active == 1) {
        const int c = ++layer.m_count;
        if (c <= kFadeInFrames && p.m_alpha < layer.m_param[1]) p.m_alpha += 1;
        int speed = std::clamp(int(int8_t(layer.m_bytes[0])), 1, kMaxSpeed);
        const int variant = layer.m_bytes[2];
        if (c >= kSpeedUpFrame) {
            if (variant <= 1 && speed < kMaxSpeed) {
                if (c % (360 / speed) == 0) ++speed;
                layer.m_radius *= kWidening;
            }
            if (c % 15 == 0) p.m_alpha = std::max(p.m_alpha - (variant == kFigureOfEight ? 5.0f : 1.0f), 0.0f);
        }
        layer.m_bytes[0] = uint8_t(speed);
        layer.m_tilt = int16_t(Wrapped(layer.m_tilt + 3));
        layer.m_angle = int16_t(Wrapped(layer.m_angle + speed));

        const int a = layer.m_angle;
        const float r = layer.m_radius;
        C3dVector& sprite = layer.m_vec[2];
        sprite = layer.m_vec[0];
        sprite.x += CosDeg(a) * r;
        sprite.z += (variant == kFigureOfEight ? SinDeg(2 * a % 360) : SinDeg(a)) * r;
        sprite.y += SinDeg(layer.m_tilt) * layer.m_scale;
        p.m_offset = sprite;

        const int seen = Wrapped(prim::DegreesInTurn(shell::Need<IPrimScene>().CameraLongitude()) + a);
        if (variant == kSideFacing) {
            p.m_curAction = seen >= 180 ? kSideAction : 0;
        } else {
            if (Rand() % 999 == 1) p.m_curAction = 1;
            if (Rand() % 1001 == 0) p.m_curAction = 0;
        }
    }
    p.m_pos = p.m_offset;
    return SpriteSteps(p, false);
}

constexpr PrimKindEntry kDriftingSpriteKinds[] = {
    {prim_kind::kFallingFlake, {ProcessFallingFlake, RenderSpriteTrail}},  // kind 40
    {prim_kind::kFadingRiser, {ProcessFadingRiser, RenderSpriteTrail}},  // kind 124
    {prim_kind::kFixedSprite, {ProcessFixedSprite, RenderSpriteTrail}},  // kind 46
    {prim_kind::kPlacedSprite, {ProcessPlacedSprite, RenderSpriteTrail}},  // kind 51
    {prim_kind::kHoveringSprite, {ProcessHoveringSprite, RenderSpriteTrail}},  // kind 84
};

} // namespace

std::span<const PrimKindEntry> DriftingSpritePrimKinds() { return kDriftingSpriteKinds; }
