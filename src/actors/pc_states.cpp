// A player character's states: the first action of each state, and the
// entry work of each state it enters itself: the ready pose after a fight,
// the attack in its first or second form (the hovering jobs throw the
// second seven times in ten) with a bow's arrow, sitting, the casting
// poses of the jobs and casting. A disguised character shows the monster's
// action of the state.
#include <algorithm>
#include <initializer_list>

#include "actors/actor_game_mode.h"
#include "actors/actor_neighbours.h"
#include "actors/game_actor_neighbours.h"
#include "actors/pc.h"
#include "actors/pc_neighbours.h"
#include "platform/core/project_rand.h"

namespace {

enum State {
    kStand = 0, kWalk = 1, kAttack = 2, kDead = 3, kHit = 4, kSit = 6, kSpecial = 7, kCast = 8, kSecondAttack = 9,
};
enum Action { kStandAction = 0, kSitAction = 16, kReadyAction = 32, kCastAction = 96 };
enum PlayMode { kLoop = 0, kOnce = 1 };
constexpr int kFrozenBody = 1, kStoneBody = 2;
constexpr int kCloseUpJob = 4047;  // keeps the camera close while standing
constexpr float kCloseUpDistance = 400;
constexpr int kLastWeaponClass = 31;
constexpr int kBowClass = 11;
constexpr float kArrowLead = 8;    // motion ticks the arrow's hit comes later
constexpr float kSpecialHitMotion = 6.0f;
constexpr int kPoseStepFrames = 4;

bool OneOf(int value, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}
bool IsHoveringJob(int job) { return job >= 4046 && job <= 4048; }

} // namespace

int CPc::GetStateAction(int state) const
{
    const int job = GetJob();
    switch (state) {
    case kSit: return kSitAction;
    case kStand: return kReadyAction;
    case kCast: return kCastAction;
    case kSpecial:
        if (OneOf(job, {19, 20, 14, 4042, 4043, 4037, 4046, 4047, 4048, 24})) return kReadyAction;
        if (OneOf(job, {4020, 4021, 4015, 4066, 4073})) return kCastAction;
        if (OneOf(job, {15, 4016, 4038, 4070, 4077})) return m_sex == 1 ? kCastAction : kReadyAction;
        return kCastAction;
    default: return kStandAction;
    }
}

void CPc::SetState(int state, int flag)
{
    if (m_state == kDead || m_stateLocked || state == -1) return;
    if (m_state == kHit && flag == 1) {
        m_position[0] = m_knockX;
        m_position[2] = m_knockZ;
    }
    const bool disguised = GetDisguiseId() >= 1;
    const int actionBase = disguised ? GetDisguiseStateAction(state) : GetStateAction(state);
    const int oldState = m_state;
    const int job = GetJob();
    switch (state) {
    case kStand:
        EnterBaseState(kStand, flag, disguised);
        if (job == kCloseUpJob && IsMe()) shell::Need<IPcNeighbours>().LimitViewDistance(kCloseUpDistance);
        m_motion = m_headDir;
        if (oldState == kHit || oldState == kAttack || oldState == kCast || m_pickTag)
            SetAction(actionBase, 4, kLoop);
        if (IActorGameMode* gameMode = ActorGameMode()) gameMode->ClearItemUsePending();
        break;
    case kWalk:
        if (m_bodyState != kFrozenBody && m_bodyState != kStoneBody) m_freezeMotion = 0;
        m_headDir = 0;
        EnterBaseState(kWalk, flag, disguised);
        break;
    case kAttack:
    case kSecondAttack:
        EnterAttack(state, flag, disguised);
        break;
    case kSit:
        RegisterCellPos();
        SetAction(actionBase, 4, kOnce);
        m_holdMotion = 1;
        m_motion = m_headDir;
        break;
    case kSpecial:
        if (m_state == kSit) return;
        SetAction(actionBase, 6, kOnce);
        StartSpecialPose(job);
        m_hitMotion = kSpecialHitMotion;
        break;
    case kCast:
        RegisterCellPos();
        SetAction(actionBase, 6, kOnce);
        m_holdMotion = 1;
        break;
    default:
        CGameActor::SetState(state, flag);
        return;
    }
    m_action = m_baseAction + GetDirection(m_rotation);
    m_state = state;
    m_motionStartTime = shell::Need<IActorNeighbours>().NowMs();
}

// The actor base enters the state; a disguised character then shows the
// monster's action of it instead, played the same way.
void CPc::EnterBaseState(int state, int flag, bool disguised)
{
    CGameActor::SetState(state, flag);
    if (!disguised || m_state != state) return;
    const int motionKind = state == kStand ? 4 : state == kWalk ? 6 : 3;
    SetAction(GetDisguiseStateAction(state), motionKind, m_playMode);
}

void CPc::EnterAttack(int state, int flag, bool disguised)
{
    if (m_bodyState != kFrozenBody && m_bodyState != kStoneBody) m_freezeMotion = 0;
    const int job = GetJob();
    bool second = shell::Need<IGameActorNeighbours>().IsAttack2Motion(job, m_sex, m_weapon);
    if (state == kAttack && IsHoveringJob(job)) second = qv::Rand() % 10 < 7;
    EnterBaseState(second ? kSecondAttack : kAttack, flag, disguised);
    m_hitMotion = shell::Need<IPcNeighbours>().GetAttackHitMotion(job, m_sex, m_weapon, second);

    const int weaponClass = m_weapon > kLastWeaponClass ? shell::Need<IPcNeighbours>().GetWeaponClass(m_weapon) : m_weapon;
    const bool shoots = state == kAttack ? OneOf(weaponClass, {kBowClass, 75, 76}) : OneOf(m_weapon, {13, 14});
    if (!shoots) return;
    if (IActorGameMode* gameMode = ActorGameMode())
        gameMode->LaunchArrowToActor(m_position, m_targetId, m_motionDelay * m_hitMotion, 0);
    if (m_motionDelay != 0) m_hitMotion += kArrowLead / m_motionDelay;
}

// The casting poses some jobs play once through, a motion every 4 frames.
void CPc::StartSpecialPose(int job)
{
    const bool shortPose = OneOf(job, {4020, 4021, 4015, 4066, 4073}) ||
                           (m_sex == 1 && OneOf(job, {15, 4016, 4038, 4070, 4077}));
    if (!shortPose && job != 25 && job != 24) return;
    SetFramesPerStep(kPoseStepFrames);
    if (shortPose)
        SetMotionSequence(kCastAction, 0, 0, kCastAction, 0, 1, 400, 0);
    else if (job == 25)
        SetMotionSequence(kCastAction, 2, 5, kCastAction, 5, 1, 1000, 0);
    else
        SetMotionSequence(kCastAction, 0, 3, kCastAction, 3, 1, 1000, 0);
}

void CPc::SetAttackMotionSpeed(int delay)
{
    const int weaponClass = m_weapon >= kLastWeaponClass + 1 ? shell::Need<IPcNeighbours>().GetWeaponClass(m_weapon) : m_weapon;
    if (weaponClass != kBowClass) delay = std::min(delay, shell::Need<IPcNeighbours>().GetAttackDelayCap());
    m_nextSpeedFactor = m_attackSpeedFactor = float(delay) / 432.0f;
}
