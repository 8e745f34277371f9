// Round shapes in the world around a point that follows the owner effect:
// a flat ring, or a tunnel of rings along its trail (kind 12), a cone band
// that can climb along its axis and shrink (13; kind 18 moves the same way
// and draws nothing), a turning sphere (14) and a ribbon spiralling up round
// the owner (10, 11). Every renderer walks its circle in steps of m_spread
// degrees and appends two triangles a step through the capped append.
#include <algorithm>
#include <cstdint>

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_angles.h"
#include "effects/prim/prim_kinds.h"
#include "effects/prim/prim_owner.h"

namespace {

using prim::CosOf;
using prim::SinOf;
using Corner = CEffectPrim::Corner;

constexpr uint32_t kFilled = 1;  // kind 12: a disc; kinds 13, 18: the top shrinks to 0 at the end

void FollowOwner(CEffectPrim& prim) { prim.m_basePos = prim.m_owner->m_pos + prim.m_ownerOffset; }

// Rebuilds the direction matrix and moves the offset by `forward` through it.
void MoveAlongMatrix(CEffectPrim& prim, const C3dVector& forward)
{
    prim.m_dirMatrix = prim::PitchThenYaw(prim.m_pitch, prim.m_angle);
    prim.m_velocity.Transform(forward, prim.m_dirMatrix);
    prim.m_offset = prim.m_offset + prim.m_velocity;
    prim.m_pos = prim.m_basePos + prim.m_offset;
}

// Kind 12.
bool ProcessFlyingRing(CEffectPrim& prim)
{
    FollowOwner(prim);
    if (prim.m_age == prim.m_changeFrame) {
        prim.m_radiusSpeed = prim.m_nextSpeed;
        prim.m_radiusAccel = prim.m_nextSpeedAccel;
    }
    prim.m_speed += prim.m_speedAccel;
    prim.m_angleSpeed += prim.m_angleAccel;
    prim.m_radiusSpeed += prim.m_radiusAccel;
    prim.m_ringParam2 += prim.m_ringParam4;
    prim.m_angle += prim.m_angleSpeed;
    prim.m_radius += prim.m_radiusSpeed;
    prim.m_sizeLimit += prim.m_ringParam2;
    MoveAlongMatrix(prim, {0, 0, prim.m_speed});
    prim.m_size = (prim.m_flags & kFilled) ? prim.m_radius : std::min(prim.m_sizeLimit, prim.m_radius);
    prim.StepAlpha();
    prim.ShiftSegments();
    return true;
}

// The cone band's growth once it has moved: the radii and the height grow,
// the top shrinks away from the fade-out frame, and the alpha and texture
// frames step.
void GrowConeBand(CEffectPrim& prim)
{
    prim.m_ringParam1 += prim.m_ringParam3;
    prim.m_sizeLimit += prim.m_ringParam2;
    prim.m_height = std::min(prim.m_height + prim.m_heightSpeed, prim.m_heightLimit);
    if ((prim.m_flags & kFilled) && prim.m_age == prim.m_fadeOutFrame)
        prim.m_ringParam3 = -(prim.m_ringParam1 / float(prim.m_lifetime - prim.m_age + 1));
    prim.StepAlpha();
    prim.AdvanceTexFrame();  // the texture frames step; a band never ends by them
}

// Kinds 13 and 18: the band moves along its own axis (up for a positive
// speed), then grows. Kind 13 also steps its angle and pitch speeds and
// turns before it moves, so that it turns by twice its angle speed a
// frame; kind 18 turns once, with fixed speeds.
void MoveConeBand(CEffectPrim& prim, bool turnsTwice)
{
    FollowOwner(prim);
    prim.m_speed += prim.m_speedAccel;
    prim.m_heightSpeed += prim.m_heightAccel;
    prim.m_ringParam3 += prim.m_ringParam5;
    prim.m_ringParam2 += prim.m_ringParam4;
    if (turnsTwice) {
        prim.m_angleSpeed += prim.m_angleAccel;
        prim.m_pitchSpeed += prim.m_pitchAccel;
        prim.m_angle += prim.m_angleSpeed;
        prim.m_pitch += prim.m_pitchSpeed;
    }
    MoveAlongMatrix(prim, {0, -prim.m_speed, 0});
    prim.m_angle += prim.m_angleSpeed;
    GrowConeBand(prim);
}

bool ProcessConeBand(CEffectPrim& prim)
{
    MoveConeBand(prim, true);
    return true;
}

bool ProcessHiddenConeBand(CEffectPrim& prim)
{
    MoveConeBand(prim, false);
    return true;
}

// Kind 14.
bool ProcessSphere(CEffectPrim& prim)
{
    FollowOwner(prim);
    prim.m_pos = prim.m_basePos;
    prim.m_radiusSpeed += prim.m_radiusAccel;
    prim.m_radius += prim.m_radiusSpeed;
    prim.m_angle += prim.m_angleSpeed;
    prim.StepAlpha();
    return true;
}

// Kinds 10 and 11: one quad a frame from angle a to a + speed on the circle
// round the owner, climbing by the height speed; the quads travel down the
// trail with the segment records.
bool ProcessSpiralRibbon(CEffectPrim& prim)
{
    FollowOwner(prim);
    const C3dVector& base = prim.m_basePos;
    const float a = prim.m_angle, b = prim.m_angle + prim.m_angleSpeed, r = prim.m_radius;
    const auto at = [&](float t, float y) { return C3dVector{base.x + r * SinOf(t), y, base.z - r * CosOf(t)}; };
    prim.m_corner[0] = at(a, base.y);
    prim.m_corner[1] = at(b, base.y + prim.m_heightSpeed);
    prim.m_corner[2] = prim.m_corner[0] - C3dVector{0, prim.m_size, 0};
    prim.m_corner[3] = prim.m_corner[1] - C3dVector{0, prim.m_size, 0};
    prim.StepAlpha();
    prim.ShiftSegments();
    prim.m_angle += prim.m_angleSpeed;
    prim.m_ownerOffset.y += prim.m_heightSpeed;
    return true;
}

CEffectPrim::TriangleStyle WorldStyle(const C3dMatrix& view, CTexture* texture, int flags)
{
    return {&view, texture, RenderBlend::SrcAlpha, RenderBlend::InvSrcAlpha, unsigned(flags)};
}

// A local point turned by the matrix (with its translation) about `centre`.
C3dVector Placed(const C3dVector& centre, const C3dVector& local, const C3dMatrix& m)
{
    C3dVector turned;
    turned.Transform(local, m);
    return centre + turned;
}

// The texture u of the ring walks: a quarter a step, back to 0 at 1.
float NextU(float u) { return u + 0.25f >= 1.0f ? 0 : u + 0.25f; }

// Kind 12: a band from radius r = R - m_size to R at every trail record.
void RenderRingTrail(CEffectPrim& prim, const C3dMatrix& view)
{
    const float step = prim::StepDegrees(prim.m_spread);
    const CEffectPrim::TriangleStyle style = WorldStyle(view, prim.TextureAt(0), prim.m_renderFlags);
    const int records = std::clamp(prim.m_segmentCount, 1, CEffectPrim::kMaxSegments);
    int count = 0;
    float u = 0;
    for (int i = 0; i < records && count < CEffectPrim::kQuadRecordLimit; ++i) {
        const PrimSegment& segment = prim.m_segment[i];
        const float outer = segment.m_radius, inner = segment.m_radius - prim.m_size;
        const auto at = [&](float rho, float t) {
            return Placed(segment.m_pos, {rho * CosOf(t), rho * SinOf(t), 0}, prim.m_dirMatrix);
        };
        const uint32_t color = segment.m_color;
        for (float t = 0; t <= 360 - step && count < CEffectPrim::kQuadRecordLimit; t += step) {
            const float u1 = u + 0.25f;
            const Corner corners[6] = {
                {at(inner, t), u, 1, color},         {at(inner, t + step), u1, 1, color},
                {at(outer, t), u, 0, color},         {at(outer, t + step), u1, 0, color},
                {at(outer, t), u, 0, color},         {at(inner, t + step), u1, 1, color},
            };
            prim.AppendTriangles(&count, corners, style);
            u = NextU(u);
        }
    }
}

// Kind 13: bottom radius m_sizeLimit at the anchor, top radius m_ringParam1
// at height m_height along the band's axis.
void RenderConeBand(CEffectPrim& prim, const C3dMatrix& view)
{
    const float step = prim::StepDegrees(prim.m_spread);
    const float bottom = prim.m_sizeLimit, top = prim.m_ringParam1, height = prim.m_height;
    const CEffectPrim::TriangleStyle style = WorldStyle(view, prim.TextureAt(prim.m_curMotion), 1);
    const auto bot = [&](float t) {
        return Placed(prim.m_pos, {bottom * CosOf(t), 0, bottom * SinOf(t)}, prim.m_dirMatrix);
    };
    const auto topAt = [&](float t) {
        return Placed(prim.m_pos, {top * CosOf(t), -height, top * SinOf(t)}, prim.m_dirMatrix);
    };
    const uint32_t color = prim.m_color;
    int count = 0;
    float u = 0;
    for (float t = 0; t <= 360 - step && count < CEffectPrim::kQuadRecordLimit; t += step) {
        const float u1 = u + 0.25f;
        const Corner corners[6] = {
            {bot(t), u, 1, color},         {topAt(t), u, 0, color}, {bot(t + step), u1, 1, color},
            {bot(t + step), u1, 1, color}, {topAt(t), u, 0, color}, {topAt(t + step), u1, 0, color},
        };
        prim.AppendTriangles(&count, corners, style);
        u = NextU(u);
    }
}

// Kind 14: cells of m_spread degrees from the south pole up, turned about
// the vertical axis by m_angle.
void RenderSphere(CEffectPrim& prim, const C3dMatrix& view)
{
    const float step = prim::StepDegrees(prim.m_spread);
    const CEffectPrim::TriangleStyle style = WorldStyle(view, prim.TextureAt(0), 1);
    const C3dVector radius{0, 0, prim.m_radius};
    const auto at = [&](float lat, float lon) {
        C3dMatrix m;
        m.MakeRotateX(DegToRad(prim::DegreesInTurn(lat)));
        m.RotateY(DegToRad(prim::DegreesInTurn(lon)));
        return Placed(prim.m_pos, radius, m);
    };
    const uint32_t color = prim.m_color;
    const float du = step / 360, dv = step / 180;
    int count = 0;
    for (float lat = -90, v = 0; lat <= 90 - step && count < CEffectPrim::kQuadRecordLimit; lat += step, v += dv) {
        for (float lon = 0, u = 0; lon <= 360 - step && count < CEffectPrim::kQuadRecordLimit;
             lon += step, u += du) {
            const float lon0 = lon + prim.m_angle, lon1 = lon + step + 0.25f + prim.m_angle;
            const Corner corners[6] = {
                {at(lat, lon0), u, v, color},
                {at(lat + step, lon0), u, v + dv, color},
                {at(lat, lon1), u + du, v, color},
                {at(lat + step, lon1), u + du, v + dv, color},
                {at(lat, lon1), u + du, v, color},
                {at(lat + step, lon0), u, v + dv, color},
            };
            prim.AppendTriangles(&count, corners, style);
        }
    }
}

// Kinds 10 and 11: the quad of every trail record.
void RenderRibbon(CEffectPrim& prim, const C3dMatrix& view)
{
    const CEffectPrim::TriangleStyle style = WorldStyle(view, prim.TextureAt(0), 1);
    const int records = std::clamp(prim.m_segmentCount, 1, CEffectPrim::kMaxSegments);
    int count = 0;
    for (int i = 0; i < records; ++i) {
        const PrimSegment& segment = prim.m_segment[i];
        const C3dVector* c = segment.m_corner;
        const uint32_t color = segment.m_color;
        const Corner corners[6] = {
            {c[0], 0, 1, color}, {c[1], 1, 1, color}, {c[2], 0, 0, color},
            {c[3], 1, 0, color}, {c[2], 0, 0, color}, {c[1], 1, 1, color},
        };
        prim.AppendTriangles(&count, corners, style);
    }
}

constexpr PrimKindEntry kRoundKinds[] = {
    {prim_kind::kSpiralRibbon, {ProcessSpiralRibbon, RenderRibbon}},  // kind 10
    {prim_kind::kSecondSpiralRibbon, {ProcessSpiralRibbon, RenderRibbon}},  // kind 11
    {prim_kind::kFlyingRing, {ProcessFlyingRing, RenderRingTrail}},  // kind 12
    {prim_kind::kConeBand, {ProcessConeBand, RenderConeBand}},  // kind 13
    {prim_kind::kSphere, {ProcessSphere, RenderSphere}},  // kind 14
    {prim_kind::kHiddenConeBand, {ProcessHiddenConeBand, nullptr}},  // kind 18
};

} // namespace

std::span<const PrimKindEntry> RoundPrimKinds() { return kRoundKinds; }
