// A message effect keeping up with its actor: over its head, on its
// shoulder, rolling or walking behind it, or flying around it.
#include <cmath>

#include "actors/actor_game_mode.h"
#include "actors/game_actor.h"
#include "actors/msg_effect.h"
#include "files/formats/act_res.h"

namespace {
constexpr float kCartGap = 5.0f;
constexpr float kWalkerGap = 15.0f, kWalkerStep = 0.7f, kWalkerHold = 14.9f;
constexpr float kFlyerFar = 25.0f, kFlyerNear = 12.0f, kFlyerLanded = 3.0f;
constexpr int kStand = 0, kDead = 3, kHit = 4;
constexpr int kGlideMotion = 8;
} // namespace

float CMsgEffect::GroundHeight() const
{
    IActorGameMode* gameMode = ActorGameMode();
    return gameMode ? gameMode->GetGroundHeight(m_position[0], m_position[2]) : 0.0f;
}

// Onto the line from the target to this object, `keep` units from the
// target (which is `distance` away).
void CMsgEffect::MoveToward(const float* target, float distance, float keep)
{
    if (distance <= 0) return;
    const float k = keep / distance;
    m_position[0] = target[0] + (m_position[0] - target[0]) * k;
    m_position[2] = target[2] + (m_position[2] - target[2]) * k;
}

void CMsgEffect::FollowActor()
{
    CGameActor* actor = m_actor;
    if (!actor) return;
    const float* at = actor->m_position;
    auto over = [&](float lift, float shiftX) {
        m_position[0] = at[0] + shiftX;
        m_position[1] = at[1] - lift;
        m_position[2] = at[2];
    };
    switch (m_kind) {
    case 1:
    case 2:
    case 8:
    case 9:
    case 10: over(m_state == kBigMarkState ? 10.0f : 20.0f, 0); break;
    case 28:
    case 29:
    case 30: over(m_state == kBigMarkState ? 10.0f : 20.0f, -3.0f); break;
    case 3: FollowRolling(); break;
    case 4:
    case 11: over(15, 0); break;
    case 5: over(0, 0); break;
    case 12:
    case 26: over(20, 0); break;
    case 32: over(25, 0); break;
    case 33: over(actor->m_disguiseHeight + 10.0f, 0); break;
    case 7: {
        over(15, 0);
        m_rotation = actor->m_rotation;
        const int direction = GetDirection(m_rotation);
        m_action = direction + m_baseAction;
        m_depthBias = direction < 2 || direction >= 6 ? -3 : 3;
        break;
    }
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 21:
    case 22:
    case 24:
    case 25:
        m_position[0] = m_base[0] = at[0];
        m_position[2] = m_base[2] = at[2];
        break;
    case 18: FollowFlying(); break;
    case 27:
    case 31: FollowWalking(); break;
    case 114:
        m_position[0] = at[0];
        m_position[2] = at[2];
        break;
    default: break;
    }
}

// The cart rolls after its actor at five units, its wheels turning with
// the distance rolled.
void CMsgEffect::FollowRolling()
{
    const float* at = m_actor->m_position;
    m_action = GetDirection(m_rotation) + m_baseAction;
    const float d = DistanceTo(at[0], at[2]);
    if (d > kCartGap) {
        MoveToward(at, d, kCartGap);
        m_walked += d - kCartGap;
        const int n = GetActRes() ? GetActRes()->GetMotionCount(m_action) : 0;
        if (n > 0) m_motion = int(m_walked * 0.23f * 4.0f / m_motionDelay) % n;
    }
    FaceToward(at[0], at[2]);
    m_position[1] = GroundHeight();
}

// Far off (or before it first came near) the falcon closes a 25th of the
// gap per step, gliding; near it closes a unit, then a 20th of the gap.
void CMsgEffect::FollowFlying()
{
    if (m_moving) return;
    const float* at = m_actor->m_position;
    const float d = DistanceTo(at[0], at[2]);
    float step = 0;
    if (d > kFlyerFar || !m_close) {
        step = d / kFlyerFar;
        const int n = GetActRes() ? GetActRes()->GetMotionCount(m_action) : 0;
        if (kGlideMotion < n) m_motion = kGlideMotion;
        if (d <= kFlyerFar) m_close = true;
    } else if (d > kFlyerNear) {
        step = 1.0f;
    } else if (d > kFlyerLanded) {
        step = d / 20.0f;
    }
    if (step > 0) {
        MoveToward(at, d, d - step);
        m_walked += step;
    }
    FaceToward(at[0], at[2]);
    m_position[1] = GroundHeight() - kFlyerFar;
}

// The wolf walks after its actor to 14.9 units, 0.7 a step, and takes up
// the actor's stance when close; thrown, it faces away.
void CMsgEffect::FollowWalking()
{
    CGameActor* actor = m_actor;
    const float* at = actor->m_position;
    const float d = DistanceTo(at[0], at[2]);
    const int direction = GetDirection(m_rotation);
    if (m_moving) {
        m_action = (direction + 4) % 8 + m_baseAction + 16;
    } else if (d > kWalkerGap) {
        m_action = direction + m_baseAction + 8;
        float keep = d - kWalkerStep;
        if (keep <= kWalkerGap) keep = kWalkerHold;
        MoveToward(at, d, keep);
        m_walked += d - keep;
        if (actor->m_state == kStand && d < kWalkerGap + 1.0f) m_action = direction + m_baseAction;
    } else if (actor->m_state == kHit) {
        m_action = direction + m_baseAction + 24;
    } else if (actor->m_state == kDead) {
        m_action = direction + m_baseAction + 32;
    } else if (actor->m_state == kStand || d <= kWalkerGap - 1.0f) {
        m_action = direction + m_baseAction;
    }
    FaceToward(at[0], at[2]);
    m_position[1] = GroundHeight();
}
