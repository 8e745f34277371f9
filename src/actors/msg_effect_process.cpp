// One step of a message effect: following its actor, then the kind's own
// motion, rise, scatter or fade. Time t counts 24-ms frames from the start.
#include <algorithm>
#include <cmath>

#include "actors/actor_game_mode.h"
#include "actors/actor_neighbours.h"
#include "actors/game_actor.h"
#include "actors/msg_effect.h"
#include "files/formats/act_res.h"

namespace {

constexpr int kFlyingKind = 18;
constexpr int kSilentKinds[] = {13, 14, 15, 16, 17, 18, 21, 22, 25, 114};
constexpr int kActorMsgPing = 77;
constexpr const char* kGuardWave = "effect\\kyrie_guard.wav";

bool Silent(int kind) { return std::find(std::begin(kSilentKinds), std::end(kSilentKinds), kind) != std::end(kSilentKinds); }

} // namespace

int CMsgEffect::MotionCount() const { return GetActRes() ? GetActRes()->GetMotionCount(m_action) : 0; }

int CMsgEffect::Loop(float t) const
{
    // With 6 motions and a delay of 4, t = 30 gives int(7.5) % 6 = 1. An action without motions
    // stays at 0, which also avoids a division by zero.
    const int n = MotionCount();
    return n > 0 ? int(t / m_motionDelay) % n : 0;
}

// The clamp matters because the fades below run straight on: a late step at t = 90 would ask case
// 13 for 250 - 270 = -20.
void CMsgEffect::SetAlpha(float alpha) { SetColor(int(std::clamp(alpha, 0.0f, 255.0f)), -1, -1, -1); }

bool CMsgEffect::OnProcess()
{
    IActorGameMode* gameMode = ActorGameMode();
    // Checked before m_remove, so even a removed effect stays until a frame that has steps due.
    if (gameMode && gameMode->GetStepsDueThisFrame() == 0) return true;
    if (m_remove) {
        // Other kinds go at once when removed. A drawn falcon in mid-leap keeps stepping until its
        // counter passes 35, and then returns to following.
        if (m_kind != kFlyingKind || !m_drawn) return false;
        if (m_counter > 35) return EndOfFlight();
        if (!m_moving) return false;
    }
    // Must come before StepKind: the scattered digits start from the m_base it refreshes, and
    // several kinds then replace the height it set.
    FollowActor();
    if (!Silent(m_kind)) PlayMotionSounds();
    const bool alive = StepKind(GetMotionTicks());
    // Cleared only after StepKind, since StepScatteredDigit reads it to leave out the bounce on
    // the first step.
    m_firstStep = false;
    return alive;
}

// The falcon is back from its leap: it follows and flaps again.
bool CMsgEffect::EndOfFlight()
{
    const bool wasMoving = m_moving != 0;
    m_moving = 0;
    m_remove = 0;
    m_animate = 1;
    return wasMoving;
}

// Returns whether the effect lives on; t is in frames. Smaller y is higher, so the kinds that
// subtract from m_startY rise.
bool CMsgEffect::StepKind(float t)
{
    const int n = MotionCount();
    switch (m_kind) {
    case 0:
    case 1:
    case 2:
    case 17: return PlayOnce(t);
    case 3:
    case 19:
    case 20:
    case 23: return true;
    case 6:
        if (n == 0) return false;
        m_motion = int(1.2f * t) % n;
        return int(1.2f * t) < n;
    case 11:
    case 12:
        // At 24 ms a frame, 34 frames are about 816 ms; a step falling on frame 0, 34 or 68 sends
        // the message.
        if (int(t) % 34 == 0 && m_actor) m_actor->SendMsg(this, kActorMsgPing);
        return true;
    case 13:
        m_action = m_baseAction;
        m_position[1] = m_startY - 0.54f * t;
        SetAlpha(250.0f - 3.0f * t);
        m_scale = 1.0f;
        return t <= 80.0f;
    case 14:
    case 21: return StepScatteredDigit(t, 0.8f, 0.24f, 1.2f);
    case 15: {
        const bool alive = StepScatteredDigit(t, 0.5f, 0.24f * 0.6f, 1.0f);
        // Stops at the last motion instead of wrapping: with 5 motions, t = 8 gives 4 and the
        // guard then holds it.
        if (n > 0 && m_motion < n - 1) m_motion = int(t / 2.0f) % n;
        // Replaces the alpha StepScatteredDigit has just set, so it has to follow that call.
        SetAlpha(255.0f - 3.45f * t);
        return alive;
    }
    case 16: return StepScatteredDigit(t, 0.5f, 0.24f, 1.3f);
    case 18: return StepFlyingFollower();
    case 22:
        m_position[1] = m_startY - 0.1f * t;
        // Full until t = 90, then 8 a frame: t = 100 gives 250 - 80 = 170.
        SetAlpha(t > 90.0f ? 250.0f - std::trunc((t - 90.0f) * 8.0f) : 250.0f);
        // The growth adds up over the steps and speeds up with t, so the next line caps it.
        if (m_scale < 3.0f) m_scale += 0.18f * t;
        if (m_scale > 3.0f) m_scale = 3.0f;
        return t <= 120.0f;
    case 24:
        if (m_motion == 0)
            shell::Need<IActorNeighbours>().PlayWave(kGuardWave, m_position[0], m_position[1], m_position[2], 250, 40, 1.0f);
        if (m_motion < n - 1) ++m_motion;
        SetAlpha(250.0f);
        m_scale = m_startScale = 1.2f;
        return t <= 10.0f;
    case 25: {
        m_motion = 0;
        m_position[1] = m_startY - 0.1f * t - 15.0f;
        const float fade = (t - 90.0f) * 8.0f;
        // At t = 100 the fade is 80 and alpha 130. From a fade of 211 it is held at 0 while the
        // effect lives on to t = 120.
        const float alpha = t <= 90.0f ? 210.0f : fade >= 211.0f ? 0.0f : 210.0f - fade;
        SetColor(int(alpha), 150, 150, 255);
        if (m_scale < 2.0f) m_scale += 0.15f * t;
        if (m_scale > 2.0f) m_scale = 2.0f;
        return t <= 120.0f;
    }
    case 27:
    case 31: return StepWalkingFollower();
    case 114:
        m_position[1] = m_startY - 0.18f * t;
        SetAlpha(250.0f - 2.0f * t);
        m_scale = std::max(m_startScale - 0.24f * t, 1.0f);
        return t <= 120.0f;
    default:
        // These kinds have no end of their own here; they loop until m_remove is set.
        m_motion = Loop(t);
        return true;
    }
}

// One pass of the action, then the end; the big red mark holds instead.
bool CMsgEffect::PlayOnce(float t)
{
    if (m_kind == 1 && m_state == kBigMarkState) {
        m_motion = 15;
        SetColor(255, 250, 80, 80);
        return true;
    }
    const int n = MotionCount();
    // Without motions the effect waits rather than ends, unlike kind 6.
    if (n == 0) return true;
    const int frame = int(t / m_motionDelay);
    m_motion = frame % n;
    if (frame < n) return true;
    // Only the mark over the player's own actor reports its end to the game mode.
    if (m_kind == 1 && m_ownerId == shell::Need<IActorNeighbours>().GetPlayerId())
        if (IActorGameMode* gameMode = ActorGameMode()) gameMode->SendMsg(kModeMsgEmotionEnded, 0, 0, 0);
    return false;
}

// A digit thrown aside from where its actor faces, bouncing up and falling
// while it shrinks and fades.
bool CMsgEffect::StepScatteredDigit(float t, float spread, float scaleRate, float scaleFloor)
{
    // The direction is chosen once, so a later turn of the actor does not bend the path. Facing 45
    // degrees gives -spread on x and +spread on z.
    if (!m_scattered) {
        m_scattered = true;
        const int degrees = int(m_actor ? m_actor->m_rotation : m_rotation);
        const bool left = degrees >= 0 && degrees < 180;
        const bool back = degrees >= 90 && degrees < 270;
        m_scatterX = left ? -spread : spread;
        m_scatterZ = back ? -spread : spread;
    }
    m_position[0] = m_base[0] + t / 3.0f * m_scatterX + 3.0f * m_scatterX;
    m_position[2] = m_base[2] + t / 3.0f * m_scatterZ + 3.0f * m_scatterZ;
    m_bounce = m_firstStep ? 0.0f : 4.0f / 3.0f;
    // The curve peaks at t = 30, where 30 * (2 - 1) lifts the digit 30 units, and is back at its
    // starting height at t = 60.
    m_position[1] = m_startY + 8.0f - t * (2.0f - t / 30.0f) + m_bounce;
    m_scale = std::max(m_startScale - scaleRate * t, scaleFloor);
    SetAlpha(250.0f - 3.4f * t);
    return t <= 70.0f;
}

// While leaping the falcon faces away and flies by m_base; afterwards it
// flaps every int(motion delay) steps.
bool CMsgEffect::StepFlyingFollower()
{
    const int n = MotionCount();
    if (!m_moving) {
        // At least 1, because a delay below 1 would make the remainder divide by zero.
        const int every = std::max(1, int(m_motionDelay));
        if (m_animate && ++m_flapSteps % every == 0) m_motion = n > 0 ? (m_motion + 1) % n : 0;
        return true;
    }
    if (m_actor) {
        FaceToward(m_actor->m_position[0], m_actor->m_position[2]);
        m_rotation = std::fmod(m_rotation + 180.0f, 360.0f);
    }
    m_action = m_baseAction + 8;
    m_position[0] += m_base[0];
    m_position[2] += m_base[2];
    // Counted from 0, the leap changes height for 11 steps, stays level for 14, then changes
    // height again for the last 11.
    if (m_counter < 11 || m_counter > 24) m_position[1] += m_base[1];
    ++m_counter;
    // The m_remove test lets the vertical speed be reversed just once; the way back runs at 1.9
    // times the speed.
    if (m_counter > 24 && !m_remove) {
        m_remove = 1;
        m_base[1] *= -1.9f;
    }
    return true;
}

bool CMsgEffect::StepWalkingFollower()
{
    const int n = MotionCount();
    // Timed by m_counter, which goes up once a step, and not by t.
    m_motion = n > 0 ? int(float(m_counter) / m_motionDelay) % n : 0;
    if (m_moving) {
        // The throw ends on the action's last motion, while the shift by m_base lasts only for
        // counters 0 to 7.
        if (n > 0 && m_motion >= n - 1) m_moving = 0;
        if (m_counter < 8)
            for (int i = 0; i < 3; ++i) m_position[i] += m_base[i];
    }
    ++m_counter;
    return true;
}
