// The flying sprite kinds (5 flies along a direction, 6 falls and bounces,
// 7 spirals round its owner, 8 circles an axis while it travels, 21 flies
// from where it was launched), drawn as a trail of the act motion at the
// last positions; and the textured pyramids of kinds 9 and 117.
#include <algorithm>
#include <cmath>
#include <string>

#include "actors/sprite_quad.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_angles.h"
#include "effects/prim/prim_kind_parts.h"
#include "effects/prim/prim_kinds.h"
#include "effects/prim/prim_motion.h"
#include "effects/prim/prim_neighbours.h"
#include "effects/prim/prim_owner.h"
#include "effects/prim/prim_scene.h"
#include "effects/prim/prim_sprite_trail.h"
#include "files/formats/act_res.h"
#include "files/formats/spr_res.h"
#include "platform/core/project_rand.h"

namespace {

using prim::Forward;
using prim::IsMultiple;
using qv::Rand;

// Each bit is read by the kind's own step, so one bit can mean different things: 0x1 starts a
// flying sprite early but stops a pyramid. Changing a value here changes both readings.
constexpr uint32_t kMoveAtOnce = 0x1;     // 5, 21: moves before m_moveStartFrame; 9: stops at m_randInterval
constexpr uint32_t kWander = 0x2;         // 5, 21: sideways drift; 9: no alpha step
constexpr uint32_t kJumps = 0x4;          // 5, 21: random speed and direction jumps
constexpr uint32_t kSmallTurns = 0x8;     // 5, 21
constexpr uint32_t kTurnWithCamera = 0x20;
constexpr uint32_t kEndOnArrival = 0x100;  // kind 5
constexpr uint32_t kOwnColours = 0x200;   // the clips keep their own colour
constexpr uint32_t kFreeFlight = 0x400;   // 5, 21

constexpr float kArrivalReach = 3.0f;
// A divisor, not a factor: a fall speed of 0.9 becomes 0.9 / -1.5 = -0.6, so a bounce turns the
// sprite upward with two thirds of its speed.
constexpr float kBounce = -1.5f;
// Added to the 1/depth of both sprite edges; a larger value counts as nearer, so the sprite wins
// over a surface at the same depth.
constexpr float kRhwRaise = 0.0001f;
constexpr unsigned kAddedFlags = 5;
constexpr int kPulseEnd = 550;
constexpr float kPulseSpeed = 1.18f, kPulseAccel = 0.01f;
constexpr uint8_t kGlowPyramid = 3;

// The trail's last steps: the segment history, then the act motion.
bool EndStep(CEffectPrim& p)
{
    // Must follow the kind's own changes to position and size, since the trail is drawn from the
    // segments and not from the primitive. The result is that of the motion step; false ends the
    // primitive.
    p.StepAlpha();
    p.ShiftSegments();
    return p.AdvanceMotion();
}

// A drift of 0.05..0.09 with a random sign.
float RandomDrift()
{
    const float size = float(Rand() % 5 + 5) / 100.0f;
    return Rand() % 2 == 0 ? -size : size;
}

// Kinds 5 and 21: kind 5 follows its owner, kind 21 stays at its launch
// point. False once a play-once motion ran out or kind 5 arrived.
bool FlyStep(CEffectPrim& p, bool anchored)
{
    const C3dVector anchor = prim::Anchor(p, anchored);
    // The new velocity shapes the path only in free flight, because directed flight overwrites
    // m_velocity below. The new acceleration is added in the same frame, so the first step is
    // m_nextVelocity + m_nextAccel.
    if (p.m_age == p.m_changeFrame) {
        p.m_velocity = p.m_nextVelocity;
        p.m_accel = p.m_nextAccel;
    }
    // Both speeds grow even while the sprite still waits to move. With m_speedAccel at 0.01, ten
    // frames of waiting make it start 0.1 faster.
    p.m_speed += p.m_speedAccel;
    p.m_sizeSpeed += p.m_sizeAccel;
    bool moves = true;
    // Free flight comes first and ignores the start frame and the direction matrix. For directed
    // flight the age test is strict: with m_moveStartFrame at 10, the first move falls at age 11.
    if (p.m_flags & kFreeFlight)
        p.m_velocity = p.m_velocity + p.m_accel;
    else if ((p.m_flags & kMoveAtOnce) || p.m_age > p.m_moveStartFrame)
        p.m_velocity = Forward(p.m_dirMatrix, p.m_speed);
    else
        moves = false;  // not yet: no move, turn or growth
    if (moves) {
        p.m_offset = p.m_offset + p.m_velocity;
        p.m_rotation += p.m_rotationSpeed;
        p.m_size += p.m_sizeSpeed;
    }
    // The new interval of 12 to 19 frames is tested against the whole age, not the time since the
    // last draw: drawing 15 at age 24 makes the next change come at age 30. The jumps and small
    // turns share m_randInterval, so with several flags set an earlier block can change what a
    // later one tests.
    if ((p.m_flags & kWander) && IsMultiple(p.m_age, p.m_randInterval)) {
        p.m_randInterval = Rand() % 8 + 12;
        p.m_drift.x = RandomDrift();
        p.m_drift.z = RandomDrift();  // drawn like x; the wander moves along x only
    }
    // Outside the move test, so the sprite drifts even before its start frame.
    if (p.m_flags & kWander) p.m_offset.x += p.m_drift.x;
    // The speed is replaced by 0.15 to 0.49, while the angles are changed by -40 to 39 degrees
    // from where they stood. The velocity of this frame is already applied, so the jump shows from
    // the next frame, and only in directed flight.
    if ((p.m_flags & kJumps) && IsMultiple(p.m_age, p.m_randInterval)) {
        p.m_speed = float(Rand() % 35 + 15) / 100.0f;
        p.m_angle += float(Rand() % 80 - 40);
        p.m_pitch += float(Rand() % 80 - 40);
        p.m_dirMatrix = prim::TurnYThenX(p.m_angle, p.m_pitch);
        p.m_randInterval = Rand() % 10 + 5;
    }
    // Gentler than the jumps: -5 to 4 degrees, speed untouched. The matrix comes from a different
    // helper than in the jumps, so the two blocks are not interchangeable.
    if ((p.m_flags & kSmallTurns) && IsMultiple(p.m_age, p.m_randInterval)) {
        p.m_angle += float(Rand() % 10 - 5);
        p.m_pitch += float(Rand() % 10 - 5);
        p.m_dirMatrix = prim::PitchThenYaw(p.m_pitch, p.m_angle);
        p.m_randInterval = Rand() % 15 + 5;
    }
    p.m_pos = anchor + p.m_offset;
    // Returns before EndStep, so an arriving sprite takes no further alpha, segment or motion
    // step.
    if (!anchored && (p.m_flags & kEndOnArrival) && prim::NearOwnerTarget(p, kArrivalReach)) return false;
    // Replaces the rotation summed above, so m_rotationSpeed has no lasting effect under this
    // flag.
    if (p.m_flags & kTurnWithCamera) p.m_rotation = p.m_facing - shell::Need<IPrimScene>().CameraLongitude();
    return EndStep(p);
}

// Passing true also skips the arrival test, so kEndOnArrival does nothing for this kind.
bool ProcessAnchoredFlyingSprite(CEffectPrim& p) { return FlyStep(p, true); }

bool ProcessBouncingSprite(CEffectPrim& p)
{
    // The returned anchor is dropped here; the position below is built from m_basePos.
    prim::Anchor(p, false);
    // Held at 0 so that a braking sprite comes to rest instead of sliding backward.
    p.m_speed = std::max(p.m_speed + p.m_speedAccel, 0.0f);
    p.m_fallSpeed += p.m_fallAccel;
    p.m_velocity = Forward(p.m_dirMatrix, p.m_speed);
    // Only the horizontal part of the velocity is used; height is driven by m_fallSpeed alone.
    p.m_offset.x += p.m_velocity.x;
    p.m_offset.z += p.m_velocity.z;
    p.m_offset.y += p.m_fallSpeed;
    p.m_pos = p.m_basePos + p.m_offset;
    p.m_size += p.m_sizeSpeed;
    IPrimScene& scene = shell::Need<IPrimScene>();
    // Only a falling sprite below the ground bounces (y grows downward).
    if (p.m_fallSpeed > 0 && scene.GroundHeight(p.m_pos.x, p.m_pos.z) < p.m_pos.y) {
        // The sprite is not lifted to the ground; its upward speed brings it back. Until gravity
        // makes the speed positive again, the test above cannot reverse it a second time.
        p.m_fallSpeed = p.m_fallSpeed / kBounce;
        // Plays one of three sounds, numbered 1 to 3, on each bounce. The position passed is
        // relative to the listener, with the height difference left out.
        if (p.m_coinSound == 1) {
            const C3dVector listener = scene.ListenerPos();
            shell::Need<IClassicEffectGame>().PlayWave(
                "effect\\EF_Coin" + std::to_string(Rand() % 3 + 1) + ".wav", p.m_pos.x - listener.x, 0,
                p.m_pos.z - listener.z);
        }
    }
    return EndStep(p);
}

bool ProcessSpiralSprite(CEffectPrim& p)
{
    p.m_radiusSpeed += p.m_radiusAccel;
    p.m_fallSpeed += p.m_fallAccel;
    p.m_angleSpeed += p.m_angleAccel;
    p.m_radius += p.m_radiusSpeed;
    p.m_angle += p.m_angleSpeed;
    // The circle below comes from a turn about Y and is flat, so height has to enter through the
    // owner offset, changed before Anchor runs.
    p.m_ownerOffset.y += p.m_fallSpeed;
    prim::Anchor(p, false);
    p.m_rotation += p.m_rotationSpeed;
    // Comes after the speeds were applied, so the new fall speed first counts in the next frame,
    // with m_nextSpeedAccel already added to it.
    if (p.m_age == p.m_changeFrame) {
        p.m_fallSpeed = p.m_nextSpeed;
        p.m_fallAccel = p.m_nextSpeedAccel;
    }
    // Only the key at m_keyIndex is compared, and for exact equality, so key frames must be whole
    // numbers in rising order; one that is missed holds up those after it. With keys 10 and 20,
    // the index becomes 1 at age 10 and 2 at age 20, then returns to 0, where key 10 no longer
    // matches. An empty list is caught by the size test.
    if (p.m_useRadiusKeys) {
        if (p.m_keyIndex < 0 || size_t(p.m_keyIndex) >= p.m_keyFrames.size()) p.m_keyIndex = 0;
        const size_t key = size_t(p.m_keyIndex);
        if (key < p.m_keyFrames.size() && p.m_keyFrames[key] == float(p.m_age)) {
            // The value lists may be shorter than the key list; a missing entry leaves the current
            // speed or acceleration as it is.
            if (key < p.m_keyValues.size()) p.m_radiusSpeed = p.m_keyValues[key];
            if (key < p.m_keyValues2.size()) p.m_radiusAccel = p.m_keyValues2[key];
            ++p.m_keyIndex;
        }
    }
    p.m_dirMatrix.MakeRotateY(prim::TableRadians(p.m_angle));
    // Set afresh from the radius rather than summed, so the sprite stays on its circle round the
    // base.
    p.m_offset = Forward(p.m_dirMatrix, p.m_radius);
    p.m_pos = p.m_basePos + p.m_offset;
    p.m_size += p.m_sizeSpeed;
    return EndStep(p);
}

// Lives on when its motions run out: the motion index then reads past the
// motion count, where the act resource gives the first motion.
bool ProcessCirclingSprite(CEffectPrim& p)
{
    prim::Anchor(p, false);
    p.m_speed += p.m_speedAccel;
    p.m_pitch += p.m_pitchSpeed;
    p.m_pitchSpeed += p.m_pitchAccel;
    p.m_fallSpeed += p.m_fallAccel;
    // The net speed is taken off the offset, so a speed of 0.5 with a fall speed of 0.2 moves the
    // sprite 0.3 against its direction.
    p.m_velocity = Forward(p.m_dirMatrix, p.m_speed - p.m_fallSpeed);
    p.m_offset = p.m_offset - p.m_velocity;
    p.m_shapeMatrix.MakeRotateAxis(p.m_spinAxis, prim::TableRadians(p.m_rotation));
    // The second row of a rotation matrix has length 1, so m_pitch serves here as the distance
    // from the travel line, not as an angle.
    p.m_drift = C3dVector{p.m_shapeMatrix.m[3], p.m_shapeMatrix.m[4], p.m_shapeMatrix.m[5]} * p.m_pitch;
    p.m_size += p.m_sizeSpeed;
    p.m_pos = p.m_basePos + p.m_offset + p.m_drift;
    EndStep(p);
    return true;
}

// Shared by both pyramid kinds. Needs Anchor to have run and any speed change for this frame to be
// made already, since the acceleration is added before the move.
void TravelPyramid(CEffectPrim& p)
{
    p.m_speed += p.m_speedAccel;
    p.m_velocity = Forward(p.m_dirMatrix, p.m_speed);
    p.m_offset = p.m_offset + p.m_velocity;
    p.m_pos = p.m_basePos + p.m_offset;
}

bool ProcessFlyingPyramid(CEffectPrim& p)
{
    prim::Anchor(p, false);
    if (p.m_age == p.m_changeFrame) {
        p.m_speed = p.m_nextSpeed;
        p.m_speedAccel = p.m_nextSpeedAccel;
    }
    TravelPyramid(p);
    // For this kind m_randInterval is the age at which it stops. The travel step has already run,
    // so the pyramid still moves in that frame and stands from the next.
    if ((p.m_flags & kMoveAtOnce) && p.m_age == p.m_randInterval) {
        p.m_speed = 0;
        p.m_speedAccel = 0;
    }
    // With kWander the alpha is left alone and the pyramid gets a last change of speed 30 frames
    // before its end: at age 70 for a lifetime of 100. The y parts of m_nextVelocity and
    // m_nextAccel carry plain speed values here.
    if (!(p.m_flags & kWander)) {
        p.StepAlpha();
    } else if (p.m_lifetime == p.m_age + 30) {
        p.m_speed = p.m_nextVelocity.y;
        p.m_speedAccel = p.m_nextAccel.y;
    }
    return true;
}

// Alternates between its launch speeds and a quick pulse every three
// frames until age 550.
bool ProcessPulsingPyramid(CEffectPrim& p)
{
    prim::Anchor(p, false);
    if (p.m_age < kPulseEnd) {
        // Launch speeds are set at ages 2, 8, 14 and the pulse at 5, 11, 17. A pulse covers 1.19 +
        // 1.20 + 1.21 = 3.60 units, as the acceleration is added before each move.
        if (p.m_age % 6 == 2) {
            p.m_speed = p.m_nextSpeed;
            p.m_speedAccel = p.m_nextSpeedAccel;
        } else if (p.m_age % 6 == 5) {
            p.m_speed = kPulseSpeed;
            p.m_speedAccel = kPulseAccel;
        }
    } else if (p.m_age == kPulseEnd) {
        p.m_speed = p.m_nextSpeed;
        p.m_speedAccel = p.m_nextSpeedAccel;
    }
    TravelPyramid(p);
    p.StepAlpha();
    return true;
}

void RenderPyramid(CEffectPrim& p, const C3dMatrix& view)
{
    const float s = p.m_size, h = p.m_height;
    const C3dVector apex{0, 0, h};
    // Each pair is one base edge, joined to the apex to make a side. The base itself is not drawn.
    const C3dVector sides[4][2] = {{{-s, -s, 0}, {s, -s, 0}},
                                   {{-s, -s, 0}, {-s, s, 0}},
                                   {{-s, s, 0}, {s, s, 0}},
                                   {{s, s, 0}, {s, -s, 0}}};
    RenderBlend destBlend = RenderBlend::InvSrcAlpha;
    unsigned flags = 1;
    // The glow style redraws its colour on every call, red and green each 40 to 50 under full
    // blue, which makes it flicker. It overwrites m_color and adds light instead of covering what
    // lies behind.
    if (p.m_layer[0].m_bytes[0] == kGlowPyramid) {
        p.m_color = 0xFF000000u | uint32_t(40 + Rand() % 11) << 16 | uint32_t(40 + Rand() % 11) << 8 | 0xFFu;
        destBlend = RenderBlend::One;
        flags = kAddedFlags;
    }
    int index = 0;
    for (int i = 0; i < 4; ++i) {
        const C3dVector local[3] = {sides[i][0], apex, sides[i][1]};
        C3dVector points[3];
        for (int v = 0; v < 3; ++v) {
            // Turned about the pyramid's own origin first and moved to m_pos afterwards; the other
            // order would swing it round the world origin.
            points[v].Transform(local[v], p.m_shapeMatrix);
            points[v] = points[v] + p.m_pos;
        }
        // Each side takes a fifth of the texture's width, so the four sides use 0 to 0.8; v runs
        // from 1 at the base to 0 at the apex.
        const float u = 0.2f * float(i);
        const float uv[3][2] = {{u, 1}, {u, 0}, {u + 0.2f, 1}};
        index = prim::QueueTriangle(p, index, points, uv, view, p.m_color, p.TextureAt(0), RenderBlend::SrcAlpha,
                                    destBlend, flags);
    }
}

} // namespace

bool ProcessFlyingSprite(CEffectPrim& p) { return FlyStep(p, false); }

// Packs the clip's colour as ARGB: alpha 255, red 16, green 32, blue 48 give 0xFF102030.
uint32_t ClipColour(const CActLayer& clip)
{
    return uint32_t(clip.alpha) << 24 | uint32_t(clip.red) << 16 | uint32_t(clip.green) << 8 | clip.blue;
}

// For each segment and clip, looksOf fills the looks array and returns how many to draw, so
// callers can layer several copies of one clip. Nothing is drawn when the act or sprite resource
// is absent.
void DrawTrailClips(CEffectPrim& p, const C3dMatrix& view, const C3dVector& shift, const TrailLooks& looksOf)
{
    const CActRes* act = p.GetActRes();
    const auto* spr = dynamic_cast<const CSprRes*>(p.GetSprRes());
    if (!act || !spr) return;
    IPrimScene& scene = shell::Need<IPrimScene>();
    const CActMotion& motion = act->GetMotion(p.m_curAction, p.m_curMotion);
    const float width = float(scene.ScreenWidth()), height = float(scene.ScreenHeight());
    const float depthFactor = scene.BillboardDepthFactor();
    // At least one segment is drawn, even when the count is 0.
    const int count = std::clamp(p.m_segmentCount, 1, CEffectPrim::kMaxSegments);
    // Reused for every clip without being reset, so a field that looksOf leaves alone keeps its
    // earlier value.
    TrailClipLook looks[kMaxTrailLooks];
    for (int i = 0; i < count; ++i) {
        const PrimSegment& segment = p.m_segment[i];
        float sx = 0, sy = 0, rhw = 0, z = 0;
        // A point that cannot be projected drops only its own segment, not the rest of the trail.
        if (!scene.ProjectPoint(segment.m_pos + shift, view, &sx, &sy, &rhw, &z)) continue;
        const float k = scene.ScreenScale(rhw) * segment.m_size;
        for (const CActLayer& clip : motion.layers) {
            const CSprImage* image = spr->GetImage(clip.imageKind, clip.imageIndex);
            if (!image) continue;
            const float w = float(image->DrawWidth()), h = float(image->DrawHeight());
            // With sy 100, k 2, scaleY 1, y -10 and a height of 20, the clip runs from 80 to 120.
            // A negative scale swaps the edges, which the code below allows for.
            const float top = sy + k * clip.scaleY * float(clip.y);
            const float bottom = sy + k * clip.scaleY * (float(clip.y) + h);
            const float left = sx + k * clip.scaleX * float(clip.x);
            const float right = sx + k * clip.scaleX * (float(clip.x) + w);
            const bool mirrored = (clip.flags & 1) != 0;
            // The clamp limits only what is read back; looksOf itself must not write more than
            // kMaxTrailLooks entries.
            const int n = std::clamp(looksOf(segment, clip, looks), 0, kMaxTrailLooks);
            for (int l = 0; l < n; ++l) {
                const TrailClipLook& look = looks[l];
                // Grown on every side, whichever way the scales turn it.
                const float lo = std::min(left, right) - look.grow + look.dx;
                const float hi = std::max(left, right) + look.grow + look.dx;
                // Keeps a turned clip turned: left 120 and right 80 grown by 2 give drawnLeft 122
                // and drawnRight 78.
                const float drawnLeft = left <= right ? lo : hi, drawnRight = left <= right ? hi : lo;
                const float outward = top <= bottom ? look.grow : -look.grow;
                SpriteQuad quad;
                quad.top = top - outward + look.dy;
                quad.bottom = bottom + outward + look.dy;
                if (quad.top >= height || quad.bottom <= 0 || lo >= width || hi <= 0) continue;
                quad.x1 = mirrored ? drawnRight : drawnLeft;
                quad.x2 = mirrored ? drawnLeft : drawnRight;
                // The edges' depths stand the sprite upright in the depth buffer.
                quad.topDepth = 1.0f / (z + depthFactor * (quad.top - sy)) + look.depthRaise;
                quad.bottomDepth = 1.0f / (z + depthFactor * (quad.bottom - sy)) + look.depthRaise;
                // A depth sum of exactly 0 makes the reciprocal infinite, and such a quad is
                // skipped.
                if (!std::isfinite(quad.topDepth) || !std::isfinite(quad.bottomDepth)) continue;
                quad.color = look.color;
                quad.rotation = float(clip.angle) + p.m_rotation;
                quad.image = image;
                quad.imageKind = clip.imageKind;
                scene.DrawSpriteClip(quad, spr->m_palette, look.flags);
            }
        }
    }
}

// Every segment of the trail draws the current motion's clips, each with
// the segment's size and, unless the clips keep their own, its faded colour.
void RenderSpriteTrail(CEffectPrim& p, const C3dMatrix& view)
{
    // One look per clip, with no shift. Keeping the clip's own colour also means that the
    // segment's fading does not show.
    DrawTrailClips(p, view, {}, [&p](const PrimSegment& segment, const CActLayer& clip, TrailClipLook* looks) {
        looks[0].color = (p.m_flags & kOwnColours) ? ClipColour(clip) : segment.m_color;
        looks[0].flags = unsigned(p.m_renderFlags);
        looks[0].depthRaise = kRhwRaise;
        return 1;
    });
}

// Pairs each kind with its step and its renderer. The five sprite kinds differ only in their
// steps, the two pyramids likewise.
constexpr PrimKindEntry kFlyingSpriteKinds[] = {
    {prim_kind::kFlyingSprite, {ProcessFlyingSprite, RenderSpriteTrail}},  // kind 5
    {prim_kind::kBouncingSprite, {ProcessBouncingSprite, RenderSpriteTrail}},  // kind 6
    {prim_kind::kSpiralSprite, {ProcessSpiralSprite, RenderSpriteTrail}},  // kind 7
    {prim_kind::kCirclingSprite, {ProcessCirclingSprite, RenderSpriteTrail}},  // kind 8
    {prim_kind::kAnchoredFlyingSprite, {ProcessAnchoredFlyingSprite, RenderSpriteTrail}},  // kind 21
    {prim_kind::kFlyingPyramid, {ProcessFlyingPyramid, RenderPyramid}},  // kind 9
    {prim_kind::kPulsingPyramid, {ProcessPulsingPyramid, RenderPyramid}},  // kind 117
};

// The span points at a constant table that lives as long as the program, so callers may keep it.
std::span<const PrimKindEntry> FlyingSpritePrimKinds() { return kFlyingSpriteKinds; }
