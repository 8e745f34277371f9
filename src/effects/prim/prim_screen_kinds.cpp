// The flat pictures drawn straight in screen coordinates, in front of the
// world, around the owner effect's screen anchor: a textured quad (kind 0,
// with the status sub-mode that counts a status's remaining seconds and
// puts its cool-down clock on the icon), an orbiting quad (1), a
// four-pointed diamond (2), a wedge (3, 19) and a ring (4). Their m_pos
// holds screen x and y; angles of kinds 0-2 point up the screen at 0 and
// right at 90, those of kinds 3, 4 and 19 right at 0 and up at 90.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_angles.h"
#include "effects/prim/prim_kinds.h"
#include "effects/prim/prim_motion.h"
#include "effects/prim/prim_owner.h"
#include "effects/prim/status_icon_neighbours.h"

namespace {

using prim::CosOf;
using prim::SinOf;
using Corner = CEffectPrim::Corner;

constexpr uint32_t kStandOnAnchor = 1;  // kinds 0, 1: the quad rises from its anchor
constexpr uint32_t kStopResize = 2;     // kinds 0, 2: width and height stop changing
constexpr uint32_t kAbsolute = 4;       // kinds 0, 2: m_ownerOffset is a screen position
constexpr uint32_t kRandomTurns = 8;    // kinds 0, 2
constexpr uint32_t kBounce = 0x80;
constexpr uint32_t kWedgeStops = 1;     // kinds 3, 19: no growing back once shrunk
constexpr uint32_t kRingUncapped = 1;   // kind 4: the band fills the ring to a disc

constexpr char kStatusLetter = 'b';
constexpr int kNoCount = 999;
// End times that mean a status without an end.
constexpr uint32_t kEndless = 999999, kNoEnd = 0;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

bool InStatusSubMode(const CEffectPrim& prim) { return char(prim.m_layer[0].m_active) == kStatusLetter; }

void FollowAnchor(CEffectPrim& prim, C3dVector& out)
{
    out.x = prim.m_owner->m_screenAnchor[0] + prim.m_ownerOffset.x;
    out.y = prim.m_owner->m_screenAnchor[1] + prim.m_ownerOffset.y;
}

void BounceAlpha(CEffectPrim& prim)
{
    if ((prim.m_alphaSpeed >= 0 && prim.m_alpha >= prim.m_alphaMax) ||
        (prim.m_alphaSpeed < 0 && prim.m_alpha <= prim.m_alphaMin))
        prim.m_alphaSpeed = -prim.m_alphaSpeed;
}

// Whether a status with that end time still runs now: its end is after the
// system time, or after the replay's play time while a replay plays.
bool StatusRuns(IStatusClock& clock, uint32_t end)
{
    if (clock.IsReplayPlaying()) return int64_t(end) > int64_t(clock.ReplayPlayTimeMs());
    return end > clock.NowMs();
}

// The whole seconds left of the status the icon shows (layer 0's angle),
// into layer 0's count: 999 when the status is not found or has no end.
void CountStatusSeconds(CEffectPrim& prim)
{
    PrimLayer& layer = prim.m_layer[0];
    layer.m_count = kNoCount;
    const std::vector<ActiveStatus> records = shell::Need<IStatusIconGame>().ActiveStatuses();
    const ActiveStatus* found = nullptr;
    for (const ActiveStatus& record : records)
        if (record.id == layer.m_angle) {
            found = &record;
            break;
        }
    if (!found) return;
    IStatusClock& clock = shell::Need<IStatusClock>();
    const bool replay = clock.IsReplayPlaying();
    const uint32_t end = found->endTick;
    if (!replay && end <= clock.NowMs()) return;
    if (end == kEndless || end == kNoEnd) return;
    if (replay) {
        // A status whose end the replay has passed has no time left.
        const int64_t left = int64_t(end) - int64_t(clock.ReplayPlayTimeMs());
        layer.m_count = int(std::max<int64_t>(left / 1000, 0));
    } else {
        layer.m_count = int(end / 1000) - int(clock.NowMs() / 1000);
    }
}

// Kinds 0 and 2.
bool ProcessScreenSprite(CEffectPrim& prim)
{
    if (InStatusSubMode(prim)) CountStatusSeconds(prim);
    if (prim.m_age == prim.m_changeFrame) {
        prim::ApplySpeedChanges(prim);
    }
    if (prim.m_flags & kAbsolute) {
        prim.m_pos.x = prim.m_ownerOffset.x;
        prim.m_pos.y = prim.m_ownerOffset.y;
    } else {
        FollowAnchor(prim, prim.m_pos);
    }
    prim.m_speed += prim.m_speedAccel;
    prim.m_rotationSpeed += prim.m_rotationAccel;
    prim.m_widthSpeed += prim.m_widthAccel;
    prim.m_heightSpeed += prim.m_heightAccel;
    if ((prim.m_flags & kStopResize) && prim.m_age >= prim.m_randInterval) {
        prim.m_widthSpeed = prim.m_widthAccel = 0;
        prim.m_heightSpeed = prim.m_heightAccel = 0;
    }
    if (prim.m_flags & kBounce) BounceAlpha(prim);
    prim.m_rotation += prim.m_rotationSpeed;
    prim.m_width += prim.m_widthSpeed;
    prim.m_height += prim.m_heightSpeed;
    prim.m_offset.x += SinOf(prim.m_angle) * prim.m_speed;
    prim.m_offset.y -= CosOf(prim.m_angle) * prim.m_speed;
    prim.m_pos.x += prim.m_offset.x;
    prim.m_pos.y += prim.m_offset.y;
    // Red wraps round; green and blue saturate.
    prim.m_red += prim.m_redSpeed;
    if (prim.m_red > 255) prim.m_red = 0;
    if (prim.m_red < 0) prim.m_red = 255;
    prim.m_green = std::clamp(prim.m_green + prim.m_greenSpeed, 0, 255);
    prim.m_blue = std::clamp(prim.m_blue + prim.m_blueSpeed, 0, 255);
    // An interval of 0 turns every frame rather than dividing by it.
    if ((prim.m_flags & kRandomTurns) && prim.m_age % std::max(prim.m_randInterval, 1) == 0) {
        prim.m_angle += float(std::rand() % 16 - 8);
        prim.m_randInterval = std::rand() % 10 + 10;
    }
    prim.StepAlpha();
    return prim.AdvanceTexFrame();
}

// Kind 1.
bool ProcessScreenOrbit(CEffectPrim& prim)
{
    FollowAnchor(prim, prim.m_basePos);
    prim.m_radiusSpeed += prim.m_radiusAccel;
    prim.m_angleSpeed += prim.m_angleAccel;
    prim.m_widthSpeed += prim.m_widthAccel;
    prim.m_heightSpeed += prim.m_heightAccel;
    prim.m_rotationSpeed += prim.m_rotationAccel;
    prim.m_radius += prim.m_radiusSpeed;
    prim.m_angle += prim.m_angleSpeed;
    prim.m_rotation += prim.m_rotationSpeed;
    prim.m_width += prim.m_widthSpeed;
    prim.m_height += prim.m_heightSpeed;
    prim.m_pos.x = prim.m_basePos.x + SinOf(prim.m_angle) * prim.m_radius;
    prim.m_pos.y = prim.m_basePos.y - CosOf(prim.m_angle) * prim.m_radius;
    prim.StepAlpha();
    return prim.AdvanceTexFrame();
}

// Kinds 3 and 19.
bool ProcessScreenWedge(CEffectPrim& prim)
{
    FollowAnchor(prim, prim.m_pos);
    if ((prim.m_flags & kWedgeStops) && prim.m_height <= 0) prim.m_heightSpeed = prim.m_heightAccel = 0;
    if (prim.m_age == prim.m_changeFrame) {
        prim.m_heightSpeed = prim.m_nextHeightSpeed;
        prim.m_angleSpeed = prim.m_nextSpeed;
        prim.m_angleAccel = prim.m_nextSpeedAccel;
    }
    if (prim.m_height < 0) {
        prim.m_height = 0;
        prim.m_heightSpeed = -prim.m_heightSpeed;
    }
    prim.m_angleSpeed += prim.m_angleAccel;
    prim.m_heightSpeed += prim.m_heightAccel;
    prim.m_angle += prim.m_angleSpeed;
    prim.m_height += prim.m_heightSpeed;
    prim.m_spread += prim.m_widthSpeed;
    prim.StepAlpha();
    return true;
}

// Kind 4.
bool ProcessScreenRing(CEffectPrim& prim)
{
    FollowAnchor(prim, prim.m_pos);
    prim.m_radiusSpeed += prim.m_radiusAccel;
    prim.m_radius += prim.m_radiusSpeed;
    prim.m_size = prim.m_radius;
    if (!(prim.m_flags & kRingUncapped) && prim.m_size > prim.m_sizeLimit) prim.m_size = prim.m_sizeLimit;
    prim.StepAlpha();
    return true;
}

CEffectPrim::TriangleStyle ScreenStyle(CTexture* texture) { return {nullptr, texture}; }

// A local point (x, y) of a quad turned by the rotation, about m_pos.
struct Turn {
    float x, y, s, c, shift;
    C3dVector operator()(float px, float py) const
    {
        return {x + px * c - py * s - shift, y + px * s + py * c - shift, 0};
    }
};

Turn TurnOf(const CEffectPrim& prim, float shift)
{
    return {prim.m_pos.x, prim.m_pos.y, SinOf(prim.m_rotation), CosOf(prim.m_rotation), shift};
}

// The cool-down clocks of the status the icon shows, at the icon, for each
// of its records that still runs; then every collected clock is queued, or
// dropped while the user's own character hides them.
void DrawStatusClocks(const CEffectPrim& prim)
{
    IStatusIconGame& game = shell::Need<IStatusIconGame>();
    IStatusClock& clock = shell::Need<IStatusClock>();
    const int statusId = prim.m_layer[0].m_angle;
    for (const ActiveStatus& record : game.ActiveStatuses()) {
        if (record.id != statusId || record.endTick == kEndless || record.endTick == kNoEnd) continue;
        if (!StatusRuns(clock, record.endTick)) continue;
        if (game.HasCooltimer(statusId)) game.DrawCooltimer(statusId, int(prim.m_pos.x), int(prim.m_pos.y));
    }
    game.FlushCooltimers(game.AreCooltimersHidden());
}

// Kinds 0 and 1.
void RenderScreenQuad(CEffectPrim& prim, const C3dMatrix&)
{
    const bool status = InStatusSubMode(prim);
    if (status) prim.m_curMotion = 0;
    const float w = prim.m_width, h = prim.m_height;
    const bool standing = prim.m_flags & kStandOnAnchor;
    const float top = standing ? -2 * h : -h, bottom = standing ? 0 : h;
    const Turn at = TurnOf(prim, 0.5f);
    const uint32_t color = prim.m_color;
    const Corner corners[6] = {
        {at(-w, bottom), 0, 1, color}, {at(-w, top), 0, 0, color}, {at(w, bottom), 1, 1, color},
        {at(w, bottom), 1, 1, color},  {at(-w, top), 0, 0, color}, {at(w, top), 1, 0, color},
    };
    int count = 0;
    prim.AppendTriangles(&count, corners, ScreenStyle(prim.TextureAt(prim.m_curMotion)));
    if (status) DrawStatusClocks(prim);
}

// Kind 2: two triangles meeting on the vertical axis, the lower tip white.
void RenderScreenDiamond(CEffectPrim& prim, const C3dMatrix&)
{
    const float hw = prim.m_width / 2, hh = prim.m_height / 2;
    const float k = hh / 1.2f - hh;
    const Turn at = TurnOf(prim, 0);
    const uint32_t color = prim.m_color;
    const Corner corners[6] = {
        {at(-hw, k), 0, 0.5f, color}, {at(0, hh), 0.5f, 1, kWhite}, {at(0, -hh), 0.5f, 0, color},
        {at(hw, -k), 1, 0.5f, color}, {at(0, hh), 0.5f, 1, kWhite}, {at(0, -hh), 0.5f, 0, color},
    };
    int count = 0;
    prim.AppendTriangles(&count, corners, ScreenStyle(prim.TextureAt(prim.m_curMotion)));
}

// A point at distance r along the whole-degree angle t (0 right, 90 up).
C3dVector Along(const CEffectPrim& prim, float r, int t)
{
    return {prim.m_pos.x + r * CosDeg(t), prim.m_pos.y - r * SinDeg(t), 0};
}

// Kinds 3 and 19: one triangle from the anchor, m_spread either side.
void RenderScreenWedge(CEffectPrim& prim, const C3dMatrix&)
{
    const float length = prim.m_height;
    const int right = prim::DegreesInTurn(prim.m_angle - prim.m_spread);
    const int left = prim::DegreesInTurn(prim.m_angle + prim.m_spread);
    const uint32_t color = prim.m_color;
    const Corner corners[3] = {
        {{prim.m_pos.x, prim.m_pos.y, 0}, 0.5f, 0, color},
        {Along(prim, length, right), 1, 1, color},
        {Along(prim, length, left), 0, 1, color},
    };
    int count = 0;
    prim.AppendTriangles(&count, corners, ScreenStyle(prim.TextureAt(0)));
}

// Kind 4: segments of m_spread degrees from 0 while a whole one fits; a
// spread that does not divide the circle leaves a gap before 360.
void RenderScreenRing(CEffectPrim& prim, const C3dMatrix&)
{
    const float step = prim::StepDegrees(prim.m_spread);
    const float outer = prim.m_radius, inner = prim.m_radius - prim.m_size;
    const uint32_t color = prim.m_color;
    const CEffectPrim::TriangleStyle style = ScreenStyle(prim.TextureAt(0));
    int count = 0;
    float u = 0;
    for (float a = 0; a <= 360 - step && count < CEffectPrim::kQuadRecordLimit; a += step) {
        const int t0 = prim::DegreesInTurn(a), t1 = prim::DegreesInTurn(a + step);
        const float u1 = u + 0.25f;
        const Corner corners[6] = {
            {Along(prim, inner, t0), u, 1, color},  {Along(prim, outer, t1), u1, 0, color},
            {Along(prim, outer, t0), u, 0, color},  {Along(prim, inner, t0), u, 1, color},
            {Along(prim, inner, t1), u1, 1, color}, {Along(prim, outer, t1), u1, 0, color},
        };
        prim.AppendTriangles(&count, corners, style);
        u = u1 >= 1.0f ? 0 : u1;
    }
}

constexpr PrimKindEntry kScreenKinds[] = {
    {prim_kind::kScreenSprite, {ProcessScreenSprite, RenderScreenQuad}},  // kind 0
    {prim_kind::kScreenOrbit, {ProcessScreenOrbit, RenderScreenQuad}},  // kind 1
    {prim_kind::kScreenDiamond, {ProcessScreenSprite, RenderScreenDiamond}},  // kind 2
    {prim_kind::kScreenWedge, {ProcessScreenWedge, RenderScreenWedge}},  // kind 3
    {prim_kind::kScreenRing, {ProcessScreenRing, RenderScreenRing}},  // kind 4
    {prim_kind::kSecondScreenWedge, {ProcessScreenWedge, RenderScreenWedge}},  // kind 19
};

} // namespace

std::span<const PrimKindEntry> ScreenPrimKinds() { return kScreenKinds; }
