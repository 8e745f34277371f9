// The panel kinds: a textured panel that grows, turns and travels (15), two
// crossed panels along the direction of travel, a beam (16), and a
// rectangle on the screen at the projected point (22). Kinds 15 and 16
// follow their owner; kind 22 stays where it was launched.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kind_parts.h"
#include "effects/prim/prim_kinds.h"
#include "effects/prim/prim_motion.h"
#include "effects/prim/prim_neighbours.h"
#include "effects/prim/prim_owner.h"
#include "effects/prim/prim_scene.h"

namespace {

using prim::TableRadians;

// Bits of m_flags, which the step and the drawing test each frame. kStopOnGround is the one the
// step clears itself.
constexpr uint32_t kTexScroll = 0x2;
constexpr uint32_t kStopOnGround = 0x4;
constexpr uint32_t kLowerEdgeAtAnchor = 0x8;  // kind 15's drawing
constexpr uint32_t kDrivesTarget = 0x10;
constexpr uint32_t kFlipHeightSpeed = 0x20;
constexpr uint32_t kFacesCamera = 0x40;
constexpr uint32_t kStandsOnBase = 0x80;  // kind 15's drawing (the alpha bounce too)
constexpr uint32_t kKeepVelocity = 0x100;
constexpr uint32_t kCameraLatitude = 0x200;
constexpr uint32_t kFlyAtTarget = 0x400;
constexpr uint32_t kColourCycle = 0x800;

constexpr float kUnset = CEffectPrim::kUnset;
constexpr float kArrivalReach = 3.0f;
constexpr int kFramesAfterGround = 25;
// The V window is one texture high and moves a tenth per frame: it starts at 0, 0.1 and so on up
// to 0.9, then at 0 again.
constexpr int kScrollSteps = 10;
constexpr int kCycleTop = 254;
constexpr float kBillboardZ = 0.8f;

// The change fields set for this frame; kinds 15 and 16 use them once.
void ApplyChanges(CEffectPrim& p, bool anchored)
{
    prim::ApplySpeedChanges(p);
    prim::ApplyChange(p.m_nextVelocity, p.m_velocity);
    // The anchored kind leaves before the reset and keeps its change fields. The others clear
    // theirs, because landing rewrites m_age and the change frame could then come round a second
    // time.
    if (anchored) {
        prim::ApplyChange(p.m_nextAccel, p.m_accel);
        return;
    }
    for (float* field : {&p.m_nextWidthSpeed, &p.m_nextHeightSpeed, &p.m_nextSpeed, &p.m_nextWidthAccel,
                         &p.m_nextHeightAccel, &p.m_nextSpeedAccel})
        *field = kUnset;
    p.m_nextVelocity = {kUnset, kUnset, kUnset};
    p.m_nextAccel = {kUnset, kUnset, kUnset};
}

// Rebuilds m_shapeMatrix from nothing each frame, so turns do not pile up in it. kCameraLatitude
// wins when both camera flags are set. Only the single panel is drawn through this matrix; the
// crossed panels use m_dirMatrix.
void TurnShape(CEffectPrim& p)
{
    C3dMatrix& m = p.m_shapeMatrix;
    if (p.m_flags & kCameraLatitude) {
        // The latitude is handed on in degrees, as the launchers expect.
        m.MakeRotateZ(shell::Need<IPrimScene>().CameraLatitude());
        m.RotateY(TableRadians(p.m_facing));
    } else if (p.m_flags & kFacesCamera) {
        IPrimScene& scene = shell::Need<IPrimScene>();
        // Overwrites m_angle and m_rotation, so the m_angleSpeed that PanelStep has just added has
        // no effect on a panel that faces the camera.
        p.m_angle = scene.CameraLongitude() + 90.0f;
        p.m_rotation = scene.CameraLatitude();
        m.MakeRotateX(TableRadians(p.m_pitch));
        m.RotateZ(TableRadians(p.m_rotation));
        m.RotateY(TableRadians(p.m_angle));
    } else {
        m.MakeRotateZ(TableRadians(p.m_rotation));
        m.RotateX(TableRadians(p.m_pitch));
        m.RotateY(TableRadians(p.m_angle));
    }
}

// The colour channels step by their speeds; with the cycle flag they run
// through 0..254 and may pause at 254.
void StepColour(CEffectPrim& p)
{
    const bool cycles = (p.m_flags & kColourCycle) != 0;
    const bool atTop = p.m_red == kCycleTop || p.m_green == kCycleTop || p.m_blue == kCycleTop;
    bool step = true;
    // The pause needs a channel at exactly 254, and one such channel holds all three. With
    // m_colorHold 3 the count goes 1, 2, 3 and the colour moves on the third frame; with 0 it
    // moves at once. A channel going from 250 by 5 skips 254 and wraps to 0 without a pause.
    if (cycles && atTop) {
        if (p.m_colorHold != 0) ++p.m_colorHoldCount;
        step = p.m_colorHoldCount == p.m_colorHold;
        if (step) p.m_colorHoldCount = 0;
    }
    if (step) {
        p.m_red += p.m_redSpeed;
        p.m_green += p.m_greenSpeed;
        p.m_blue += p.m_blueSpeed;
    }
    if (cycles) {
        for (int* channel : {&p.m_red, &p.m_green, &p.m_blue}) {
            if (*channel > kCycleTop) *channel = 0;
            if (*channel < 0) *channel = kCycleTop;
        }
        return;
    }
    if (p.m_red > 255) p.m_red = 0;
    if (p.m_red < 0) p.m_red = 255;
    p.m_green = std::clamp(p.m_green, 0, 255);
    p.m_blue = std::clamp(p.m_blue, 0, 255);
}

// Kinds 15, 16 (following the owner) and 22 (anchored). False on arrival
// at the owner's target or when a play-once texture run ends.
bool PanelStep(CEffectPrim& p, bool anchored)
{
    const C3dVector anchor = prim::Anchor(p, anchored);
    // Changes come before the accelerations are added, so new speeds already count in this frame.
    if (p.m_age == p.m_changeFrame) ApplyChanges(p, anchored);
    p.m_velocity = p.m_velocity + p.m_accel;
    p.m_widthSpeed += p.m_widthAccel;
    p.m_heightSpeed += p.m_heightAccel;
    p.m_angleSpeed += p.m_angleAccel;
    p.m_pitchSpeed += p.m_pitchAccel;
    p.m_speed += p.m_speedAccel;
    // Rebuilding the velocity from direction and speed discards the m_accel added above.
    // Acceleration therefore bends the path only with kKeepVelocity set and kFlyAtTarget clear.
    if ((p.m_flags & kFlyAtTarget) || !(p.m_flags & kKeepVelocity))
        p.m_velocity = prim::Forward(p.m_dirMatrix, p.m_speed);
    p.m_offset = p.m_offset + p.m_velocity;
    if (p.m_flags & kFlyAtTarget) {
        // Arrival leaves before position, size, colour and texture are stepped, so the panel is
        // drawn with the last frame's values.
        if (prim::NearOwnerTarget(p, kArrivalReach)) return false;
        p.m_angle = p.m_facing;
    }
    // The position is derived anew from anchor and offset; to move a panel for good, change
    // m_offset, not m_pos.
    p.m_pos = anchor + p.m_offset;
    p.m_width += p.m_widthSpeed;
    p.m_height += p.m_heightSpeed;
    p.m_angle += p.m_angleSpeed;
    p.m_pitch += p.m_pitchSpeed;
    // Growth stops but the height is not cut back: with a limit of 50, a height of 48 growing by 4
    // stays at 52.
    if (p.m_height > p.m_heightLimit) {
        p.m_heightSpeed = 0;
        p.m_heightAccel = 0;
    }
    TurnShape(p);
    if (p.m_flags & kTexScroll) {
        // m_randInterval serves here as the scroll counter, running 0 to 9.
        p.m_texV0 = float(p.m_randInterval) / float(kScrollSteps);
        p.m_texV1 = p.m_texV0 + 1.0f;
        if (++p.m_randInterval >= kScrollSteps) p.m_randInterval = 0;
    }
    if ((p.m_flags & kDrivesTarget) && p.m_owner) p.m_owner->m_targetPos = p.m_offset + p.m_ownerOffset;
    // World y grows downward, so a ground height below m_pos.y in value means the panel has sunk
    // past the ground. The flag is cleared so that this happens once; otherwise m_age would be set
    // back every frame and the lifetime would never run out. With a lifetime of 100 the age
    // becomes 75, whatever it was.
    if ((p.m_flags & kStopOnGround) && shell::Need<IPrimScene>().GroundHeight(p.m_pos.x, p.m_pos.z) < p.m_pos.y) {
        p.m_flags &= ~kStopOnGround;
        p.m_speed = 0;
        p.m_age = p.m_lifetime - kFramesAfterGround;
        if (p.m_owner) p.m_owner->m_flag = 1;
    }
    if ((p.m_flags & kFlipHeightSpeed) && prim::IsMultiple(p.m_age, p.m_flipInterval))
        p.m_heightSpeed = -p.m_heightSpeed;
    StepColour(p);
    p.StepAlpha();
    return p.AdvanceTexFrame();
}

// Kinds 15 and 16 never end by their step: once at the target they stay
// as they are until their lifetime runs out.
bool ProcessPanel(CEffectPrim& p)
{
    PanelStep(p, false);
    return true;
}

// Unlike the two kinds above, this one passes on the step's result, so arrival or the end of a
// play-once texture run reaches the caller as false.
bool ProcessAnchoredPanel(CEffectPrim& p) { return PanelStep(p, true); }

// Two triangles over corners 1..4: 1 2 3 and 4 3 2.
int QueuePanel(CEffectPrim& p, int index, const C3dVector corners[4], const float uv[4][2], const C3dMatrix& view,
               unsigned flags)
{
    // Both triangles share the edge 2-3, and the order 4 3 2 gives the second the same winding as
    // the first. The UVs must be listed in the same order as the corners.
    const C3dVector first[3] = {corners[0], corners[1], corners[2]};
    const C3dVector second[3] = {corners[3], corners[2], corners[1]};
    const float firstUv[3][2] = {{uv[0][0], uv[0][1]}, {uv[1][0], uv[1][1]}, {uv[2][0], uv[2][1]}};
    const float secondUv[3][2] = {{uv[3][0], uv[3][1]}, {uv[2][0], uv[2][1]}, {uv[1][0], uv[1][1]}};
    CTexture* texture = p.TextureAt(p.m_curMotion);
    index = prim::QueueTriangle(p, index, first, firstUv, view, p.m_color, texture, RenderBlend::SrcAlpha,
                                RenderBlend::InvSrcAlpha, flags);
    return prim::QueueTriangle(p, index, second, secondUv, view, p.m_color, texture, RenderBlend::SrcAlpha,
                               RenderBlend::InvSrcAlpha, flags);
}

// Local corners through a matrix (with its translation), then moved to the
// primitive's position.
void Place(const CEffectPrim& p, const C3dMatrix& m, C3dVector corners[4])
{
    // The corners are replaced in place, so an array may go through here only once.
    for (int i = 0; i < 4; ++i) {
        C3dVector placed;
        placed.Transform(corners[i], m);
        corners[i] = placed + p.m_pos;
    }
}

void RenderSinglePanel(CEffectPrim& p, const C3dMatrix& view)
{
    const float w = p.m_width, h = p.m_height;
    // The negative edge is the upper one. For a height of 10 the panel spans -10 to 10, with
    // kStandsOnBase -20 to 0, and with kLowerEdgeAtAnchor alone -10 to 0.
    float y0 = -h, y1 = h;
    if (p.m_flags & kStandsOnBase) y0 = -2 * h, y1 = 0;
    if (p.m_flags & kLowerEdgeAtAnchor) y1 = 0;
    C3dVector corners[4] = {{0, y0, w}, {0, y0, -w}, {0, y1, w}, {0, y1, -w}};
    Place(p, p.m_shapeMatrix, corners);
    const float v0 = p.m_texV0, v1 = p.m_texV1;
    const float uv[4][2] = {{0, v0}, {1, v0}, {0, v1}, {1, v1}};
    QueuePanel(p, 0, corners, uv, view, unsigned(p.m_renderFlags));
}

// Both panels contain the local z axis and cross along it, m_width being half the length and
// m_height half the breadth. The texture scroll and m_renderFlags are not used here.
void RenderCrossPanels(CEffectPrim& p, const C3dMatrix& view)
{
    const float w = p.m_width, h = p.m_height;
    C3dVector flat[4] = {{-h, 0, w}, {-h, 0, -w}, {h, 0, w}, {h, 0, -w}};
    C3dVector upright[4] = {{0, -h, w}, {0, -h, -w}, {0, h, w}, {0, h, -w}};
    Place(p, p.m_dirMatrix, flat);
    Place(p, p.m_dirMatrix, upright);
    const float uv[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    // The returned index lets the second panel's triangles follow the first's instead of
    // overwriting them.
    const int index = QueuePanel(p, 0, flat, uv, view, 1);
    QueuePanel(p, index, upright, uv, view, 1);
}

void RenderScreenBillboard(CEffectPrim& p, const C3dMatrix& view)
{
    IPrimScene& scene = shell::Need<IPrimScene>();
    float sx = 0, sy = 0, rhw = 0, depth = 0;
    // A point that cannot be projected queues nothing this frame.
    if (!scene.ProjectPoint(p.m_pos, view, &sx, &sy, &rhw, &depth)) return;
    const float k = scene.ScreenScale(rhw);
    // The projected point is the lower left corner, and width and height count in full, not as
    // halves. At (100, 200) with scale 2, a 10 by 20 panel reaches right to 120 and up to 160, as
    // screen y grows downward.
    const float right = sx + k * p.m_width, top = sy - k * p.m_height;
    struct Corner {
        float x, y, u, v;
    };
    const Corner triangles[2][3] = {{{sx, sy, 0, 0}, {right, sy, 1, 0}, {sx, top, 0, 1}},
                                    {{right, sy, 1, 0}, {sx, top, 0, 1}, {right, top, 1, 1}}};
    CTexture* texture = p.TextureAt(p.m_curMotion);
    IPrimRenderer& renderer = shell::Need<IPrimRenderer>();
    for (int t = 0; t < 2; ++t) {
        PrimTriangle& triangle = p.m_tri[t];
        for (int v = 0; v < 3; ++v) {
            const Corner& c = triangles[t][v];
            // The vertices are already in screen space. Depth is fixed, so the projected depth
            // does not matter, and an rhw of 1 at every corner maps the texture without
            // perspective.
            triangle.vertices[v] = D3DTLVERTEX{c.x, c.y, kBillboardZ, 1.0f, p.m_color, 0xFF000000u, c.u, c.v};
        }
        triangle.texture = texture;
        triangle.srcBlend = RenderBlend::SrcAlpha;
        triangle.destBlend = RenderBlend::InvSrcAlpha;
        renderer.AddTriangle(&triangle, unsigned(p.m_renderFlags));
    }
}

} // namespace

// Kinds 15 and 16 share one step and differ only in drawing.
constexpr PrimKindEntry kPanelKinds[] = {
    {prim_kind::kSinglePanel, {ProcessPanel, RenderSinglePanel}},  // kind 15
    {prim_kind::kCrossPanels, {ProcessPanel, RenderCrossPanels}},  // kind 16
    {prim_kind::kAnchoredPanel, {ProcessAnchoredPanel, RenderScreenBillboard}},  // kind 22
};

// The span views a static table, so it stays valid for the whole run.
std::span<const PrimKindEntry> PanelPrimKinds() { return kPanelKinds; }
