/*
 * Holds the base behaviour of drawn objects: resource ownership, colour, distances and facing,
 * motion timing and projection to the screen. The constructor gives each object a default sprite
 * and action file, which later name changes replace while keeping exactly one lock on each loaded
 * file. Motion timing is kept twice, once as live play has it and once scaled for a running
 * replay. SetAction starts an action from its file's interval, and SetMotionDelay and
 * ScaleMotionDelay adjust that afterwards.
 */
#include "actors/render_object.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "actors/actor_neighbours.h"
#include "files/formats/act_res.h"
#include "files/res.h"
#include "render/float_to_int.h"
#include "render/renderer.h"

namespace {

uint8_t ClampByte(int value) { return uint8_t(std::clamp(value, 0, 255)); }

void SetChannel(uint32_t& color, int shift, uint8_t value)
{
    color = (color & ~(0xFFu << shift)) | (uint32_t(value) << shift);
}

int Channel(uint32_t color, int shift) { return int((color >> shift) & 0xFFu); }

constexpr int kAlphaShift = 24, kRedShift = 16, kGreenShift = 8, kBlueShift = 0;

} // namespace

CRenderObject::CRenderObject()
{
    IActorNeighbours& neighbours = shell::Need<IActorNeighbours>();
    m_createTime = neighbours.NowMs();
    m_motionStartTime = m_createTime;
    const std::string job = neighbours.GetDefaultJobName();
    SetSprName("NPC\\" + job + ".spr");
    SetActName("NPC\\" + job + ".act");
}

CRenderObject::~CRenderObject()
{
    // Gives back the one lock that SetSprName or SetActName took for the file now held.
    if (m_sprRes) m_sprRes->Unlock();
    if (m_actRes) m_actRes->Unlock();
}

void CRenderObject::RegisterPickBox(const int[4], int, int) {}

// A point projected from the camera's own plane is kept within the integer
// range.
void CRenderObject::SetScreenPos(float x, float y)
{
    m_screenX = TruncateToInt32(x);
    m_screenY = TruncateToInt32(y);
}

void CRenderObject::SetSprName(const std::string& name)
{
    if (m_sprRes) m_sprRes->Unlock();
    // The old file is released first and the pointer is overwritten even by null, so the
    // destructor cannot unlock the same file twice.
    m_sprRes = shell::Need<IActorNeighbours>().GetRes(name);
    if (m_sprRes) m_sprRes->Lock();
}

void CRenderObject::SetActName(const std::string& name)
{
    if (m_actRes) m_actRes->Unlock();
    // A resource of another type fails the cast and counts as no action file; it is not locked
    // either.
    m_actRes = dynamic_cast<CActRes*>(shell::Need<IActorNeighbours>().GetRes(name));
    if (m_actRes) m_actRes->Lock();
}

const char* CRenderObject::GetSprName() const { return m_sprRes ? m_sprRes->GetName() : nullptr; }
const char* CRenderObject::GetActName() const { return m_actRes ? m_actRes->GetName() : nullptr; }

// Values are cut to a byte, not clamped, so 256 becomes 0. The colour lock is not consulted here,
// unlike in AddColor.
void CRenderObject::SetColor(int alpha, int red, int green, int blue)
{
    if (alpha != -1) SetChannel(m_color, kAlphaShift, uint8_t(alpha));
    if (red != -1) SetChannel(m_color, kRedShift, uint8_t(red));
    if (green != -1) SetChannel(m_color, kGreenShift, uint8_t(green));
    if (blue != -1) SetChannel(m_color, kBlueShift, uint8_t(blue));
}

void CRenderObject::AddColor(int alpha, int red, int green, int blue)
{
    if (m_colorLocked) return;
    // The sum is formed as an int and clamped before it goes back into the byte, so 250 + 20 ends
    // at 255 instead of wrapping to 14.
    SetChannel(m_color, kAlphaShift, ClampByte(Channel(m_color, kAlphaShift) + alpha));
    SetChannel(m_color, kRedShift, ClampByte(Channel(m_color, kRedShift) + red));
    SetChannel(m_color, kGreenShift, ClampByte(Channel(m_color, kGreenShift) + green));
    SetChannel(m_color, kBlueShift, ClampByte(Channel(m_color, kBlueShift) + blue));
}

float CRenderObject::DistanceTo(float x, float z) const
{
    const float dx = x - m_position[0], dz = z - m_position[2];
    return std::sqrt(dx * dx + dz * dz);
}

float CRenderObject::Distance3d(float x, float y, float z) const
{
    const float dx = x - m_position[0], dy = y - m_position[1], dz = z - m_position[2];
    return std::sqrt(dy * dy + (dx * dx + dz * dz));
}

void CRenderObject::FaceToward(float x, float z) { m_rotation = AngleToPoint(m_position[0], m_position[2], x, z); }

// Angle 0 points toward smaller z and 90 toward larger x; larger z is 180 and smaller x comes out
// as -90, wrapped to 270.
float AngleToPoint(float x1, float z1, float x2, float z2)
{
    float angle = float(std::atan2(double(x2 - x1), double(-(z2 - z1))) / 3.141592 * 180.0);
    if (angle >= 360.0f)
        angle -= 360.0f;
    else if (angle < 0.0f)
        angle += 360.0f;
    return angle;
}

void CRenderObject::SetMotionDelay(float ticks)
{
    // The live value is stored before the replay factor is applied: 6 ticks at a factor of 0.5
    // leave 6 here and 3 in m_motionDelay. Zero or negative ticks change neither.
    if (ticks > 0) m_liveMotionDelay = ticks;
    float factor = 1.0f;
    if (shell::Need<IActorNeighbours>().GetReplayDelayFactor(factor)) ticks *= factor;
    if (ticks > 0) m_motionDelay = ticks;
}

namespace {
// The ticks each motion of the action is shown; 4 when the act has no such
// action.
float ActionDelay(const CActRes* act, int action)
{
    // The negative test must come before the cast, which would turn -1 into a huge index.
    if (!act || action < 0 || size_t(action) >= act->GetIntervals().size()) return CActRes::kDefaultInterval;
    return act->GetIntervals()[size_t(action)];
}
} // namespace

// Starts from the action file's interval and not from the present delay, so repeated calls do not
// add up: an interval of 4 at 0.5 gives 2 each time.
void CRenderObject::ScaleMotionDelay(float factor) { SetMotionDelay(ActionDelay(m_actRes, m_baseAction) * factor); }

float CRenderObject::GetMotionTicks() const
{
    // The cast keeps the difference unsigned, so the count survives a wrap of the millisecond
    // clock.
    return float(uint32_t(shell::Need<IActorNeighbours>().NowMs() - m_motionStartTime)) / 24.0f;
}

void CRenderObject::SetAction(int action, int, int playMode)
{
    float replayFactor = 1.0f;
    const bool replaying = shell::Need<IActorNeighbours>().GetReplayDelayFactor(replayFactor);
    float d = ActionDelay(m_actRes, action);
    // The same steps unscaled, as live play takes them.
    float live = d;
    if (live > 0) m_liveMotionDelay = live;
    // The minimum of one tick applies before the speed factor, so a factor of 0.5 can still bring
    // the delay down to half a tick.
    if (m_liveMotionDelay < 1.0f) m_liveMotionDelay = 1.0f;
    live = m_liveMotionDelay * m_nextSpeedFactor;
    if (live > 0) m_liveMotionDelay = live;

    if (replaying) d *= replayFactor;
    if (d > 0) m_motionDelay = d;
    if (m_motionDelay < 1.0f) m_motionDelay = (replaying && replayFactor > 0) ? replayFactor : 1.0f;
    d = m_motionDelay * m_nextSpeedFactor;
    if (replaying) d *= replayFactor;
    if (d > 0) m_motionDelay = d;

    m_baseAction = m_action = action;
    m_motion = 0;
    m_holdPasses = 1.0f;
    // The speed factor serves one action only. It is reset after both delays have used it, so a
    // caller must set it before each SetAction it is meant for.
    m_nextSpeedFactor = 1.0f;
    m_holdMotion = 0;
    // Switching off both kinds of scripted sequence keeps an old script from overriding the new
    // action.
    m_motionSeq.rangeOn = 0;
    m_motionSeq.stepsOn = 0;
    m_playMode = playMode;
}

// --- Targets and the screen position ---
bool CRenderObject::GetTargetPosOrMirror(int32_t id, float position[3]) const
{
    IActorNeighbours& neighbours = shell::Need<IActorNeighbours>();
    float player[3];
    const bool hasPlayer = neighbours.GetPlayerPosition(player);
    // The user's own character is answered from its own position before the world's actors are
    // searched.
    if (id == neighbours.GetPlayerId() && hasPlayer) {
        std::copy(player, player + 3, position);
        return true;
    }
    if (neighbours.GetWorldActorPosition(id, position)) return true;
    // Puts the point on the far side of this object from the player: with this object at 10 and
    // the player at 4 it is 16. Without a player the origin takes its place, giving 20.
    for (int i = 0; i < 3; ++i) position[i] = 2 * m_position[i] - (hasPlayer ? player[i] : 0.0f);
    return false;
}

void CRenderObject::UpdateScreenPos(const C3dMatrix& view)
{
    if (!g_renderer) return;
    float x = 0, y = 0, rhw = 0;
    g_renderer->ProjectPoint({m_position[0], m_position[1], m_position[2]}, view, &x, &y, &rhw);
    // Goes through the virtual SetScreenPos, so a derived class can react to the new point.
    SetScreenPos(x, y);
}
// --- end of targets and the screen position ---
