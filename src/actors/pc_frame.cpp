// A player character's step: the decorations and hits of every actor, the
// end of a hit's flash, the colour fading back to white, the state's work,
// the sounds of the motion and of the drawing, and the mark over a
// disguised character; and the states a player character steps itself.
#include <algorithm>

#include "actors/actor_game_mode.h"
#include "actors/actor_neighbours.h"
#include "actors/msg_effect.h"
#include "actors/pc.h"

namespace {

// Advances a player character by one step. OnProcess runs the work shared by actors first, then
// the colour fade, the state's work and the sounds, and last the mark over a disguised character.
// ProcessState handles the states listed here and leaves the rest to CGameActor. The drawing only
// queues a sound, and the step plays it and clears the request. The result of ProcessState becomes
// the result of the whole step, though sounds and mark are still handled when it is false.
enum State { kStand = 0, kAttack = 2, kDead = 3, kSit = 6, kSpecial = 7, kCast = 8, kPose = 45 };
enum EffectMessage { kSetOwner = 50, kEnd = 53 };
constexpr uint32_t kFlashMs = 100;
constexpr uint32_t kHitColour = 0xFFFF0000u;  // opaque red
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr int kFadeInStep = 8;
constexpr int kFaceTargetTicks = 34;
constexpr int kDisguiseMark = 44;
constexpr uint32_t kHidingBits = (1u << 1) | (1u << 2) | (1u << 6);
constexpr float kSoundFar = 250, kSoundNear = 40;

// Stops at full: 252 + 8 gives 255, not 260, which would spill into the next channel. A channel at
// 0 needs 32 steps to fill.
uint32_t Raised(uint32_t colour, int shift)
{
    const int channel = int((colour >> shift) & 0xFFu);
    return uint32_t(std::min(channel + kFadeInStep, 255)) << shift;
}

} // namespace

bool CPc::OnProcess()
{
    ProcessStatusGlows();
    ProcessDelayedMsgs();
    UpdateBalloons();
    UpdateHpGauge();
    PlaceGauge();

    FadeHitColour();
    const bool keep = ProcessState();
    PlayMotionSounds();
    if (m_pendingSound) {
        float player[3] = {};
        // Without a player position both distances are 0, so the sound plays as if right at the
        // listener.
        const bool hasPlayer = shell::Need<IActorNeighbours>().GetPlayerPosition(player);
        const float dx = hasPlayer ? m_position[0] - player[0] : 0, dz = hasPlayer ? m_position[2] - player[2] : 0;
        PlayPendingSound(dx, dz);
    }
    UpdateMsgEffect(GetDisguiseId() > 0);
    return keep;
}

void CPc::FadeHitColour()
{
    const uint32_t now = shell::Need<IActorNeighbours>().NowMs();
    // Unsigned subtraction gives the right age even when the millisecond clock has wrapped round.
    if (m_useOverrideColor && now - m_createTime > kFlashMs) {
        m_useOverrideColor = 0;
        m_overrideColor = kHitColour;
    }
    if (m_color != kWhite)
        m_color = Raised(m_color, 24) | Raised(m_color, 16) | Raised(m_color, 8) | Raised(m_color, 0);
}

void CPc::PlayPendingSound(float dx, float dz)
{
    if (!m_pendingSound) return;
    shell::Need<IActorNeighbours>().PlayWave(m_pendingSoundName, dx, 0, dz, kSoundFar, kSoundNear, 1);
    m_pendingSound = 0;
}

bool CPc::ProcessState()
{
    const uint32_t ms = shell::Need<IActorNeighbours>().NowMs();
    // The signed difference survives a clock wrap: with an end of 0xFFFFFFF0 and a time of 0x10 it
    // is 32, so the freeze is over. An end time of 0 means no freeze is set.
    if (m_freezeEndTime && int32_t(ms - m_freezeEndTime) > 0) {
        m_freezeEndTime = 0;
        m_freezeMotion = 0;
    }
    if (!UpdateFadeOut()) return false;
    switch (m_state) {
    case kDead:
        // Set again on every step, so nothing that started a longer sequence can move a dead body
        // on.
        m_motionSeq.rangeOn = m_motionSeq.stepsOn = 0;
        m_motionSeq.frameCount = 1;
        m_motionSeq.finished = 0;
        m_freezeMotion = 0;
        ProcessMotion();
        return true;
    case kSit:
        ProcessMotion();
        return true;
    case kCast:
        ProcessMotion();
        if (m_targetId && int(GetMotionTicks()) % kFaceTargetTicks == 0) FaceTarget();
        return true;
    case kAttack:
    case kSpecial:
    case kPose:
        ProcessMotion();
        // Once the motion is held at its end, these states fall back to standing by themselves.
        if (m_holdMotion) SetState(kStand, 1);
        return true;
    default:
        return CGameActor::ProcessState();
    }
}

void CPc::UpdateMsgEffect(bool disguised)
{
    const bool hidden = (m_effectState & kHidingBits) != 0;
    if (hidden || !disguised) {
        if (CGameObject* mark = m_msgEffect) {
            // The pointer is dropped before the message goes out, so nothing the message sets off
            // can find the ending mark here.
            m_msgEffect = nullptr;
            mark->SendMsg(this, kEnd);
        }
        return;
    }
    // One mark at a time; without this test each step would add another.
    if (m_msgEffect) return;
    IActorGameMode* gameMode = ActorGameMode();
    CGameObject* mark = gameMode ? gameMode->CreateMsgEffect(kDisguiseMark, m_position, int32_t(m_id), 1) : nullptr;
    if (!mark) return;
    m_attached.push_back(mark);
    mark->SendMsg(this, kSetOwner);
    m_msgEffect = mark;
}
