// Entering a state: the action it shows, its entry work (the motion, a
// scripted sequence, the cell it stands on) and the common bookkeeping.
#include <algorithm>

#include "actors/actor_game_mode.h"
#include "actors/actor_neighbours.h"
#include "actors/actor_staff_ids.h"
#include "actors/game_actor.h"
#include "actors/game_actor_neighbours.h"

namespace {

// Puts an actor into a new state. SetState turns away calls that may not change anything, picks a
// base action for the state, and lets EnterState do the entry work, which can still refuse. The
// direction, rest state, state number and motion start time are stored only after that, so m_state
// still names the old state while EnterState runs. ProcessState then steps the actor by m_state,
// and ProcessHit times its slide from m_motionStartTime.
enum State {
    kStand = 0, kWalk = 1, kAttack = 2, kDead = 3, kHit = 4, kState5 = 5, kSit = 6, kState7 = 7, kState8 = 8,
    kState9 = 9, kState10 = 10, kState11 = 11, kState12 = 12, kCast = 13, kFirstEmote = 16, kLastEmote = 46,
    kPose = 45,
};
enum PlayMode { kLoop = 0, kOnce = 1 };
enum ActorMessage { kBodyState2First = 59, kBodyState2Second = 62, kHitBy = 87, kRemoveEffect = 109 };
constexpr int kPetrifiedBodyState = 2;
constexpr int kMissileJob = 1285;
constexpr float kMissileSpeed = 28.0f;
constexpr int kNoCellJob = 230;
constexpr int kAltPoseJob = 4049;

bool IsIn(int value, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), value) != set.end(); }

// Both tests must hold: an id from the list counts only on the staff service type.
bool IsStaffId(int32_t id)
{
    return shell::Need<IGameActorNeighbours>().GetServiceType() == kStaffServiceType &&
           std::find(kStaffActorIds.begin(), kStaffActorIds.end(), id) != kStaffActorIds.end();
}

} // namespace

// Each base is a multiple of eight because SetState adds the facing direction to it: walking with
// direction 3 shows action 8 + 3 = 11. A state in none of the lists gets 0, the standing base.
int CGameActor::GetStateAction(int state)
{
    if (state == kWalk) return 8;
    if (IsIn(state, {2, 43, 44})) return 80;
    if (state == kDead) return 64;
    if (state == kHit) return 48;
    if (IsIn(state, {5, 20, 25})) return 24;
    if (IsIn(state, {9, 18, 32})) return 88;
    if (state == 11) return 32;
    if (IsIn(state, {12, 19, 28, 40, 42})) return 40;
    if (state == kCast) return shell::Need<IGameActorNeighbours>().IsAttack2Motion(GetJob(), m_sex, GetWeapon()) ? 88 : 80;
    if (IsIn(state, {16, 17, 21, 22, 23, 24, 27, 30, 33, 34, 35, 36, 37, 38, 39, 41, 45})) return 96;
    if (state == 26) return GetJob() == kAltPoseJob ? 88 : 40;
    return 0;
}

// Used once the body style is 1 or more. It knows only five bases, so attacks, casts and emotes
// all share 16.
int CGameActor::GetStyledStateAction(int state)
{
    switch (state) {
    case kStand: return 0;
    case kWalk: return 8;
    case kDead: return 32;
    case kHit: return 24;
    default: return 16;
    }
}

void CGameActor::SetState(int state, int flag)
{
    // Comes before the guards, so even a refused call clears the wait codes.
    shell::Need<IGameActorNeighbours>().ClearCompanionWaitCodes();
    // Death is final here: once m_state is kDead no later call gets past this line.
    if (m_state == kDead || m_stateLocked || state == -1) return;
    // The slide of ProcessHit may be unfinished, so the actor is put on the knock-back point
    // first. EnterState can then register its cell from the final position.
    if (m_state == kHit && flag == 1) {
        m_position[0] = m_knockX;
        m_position[2] = m_knockZ;
        if (IActorGameMode* gameMode = ActorGameMode()) m_position[1] = gameMode->GetGroundHeight(m_knockX, m_knockZ);
    }
    int action = GetBodyStyle() >= 1 ? GetStyledStateAction(state) : GetStateAction(state);
    if (state == kCast && GetBodyStyle() < 1 && !IsPlayerJob(GetJob())) action = 16;
    const int oldState = m_state;
    // A refusal keeps the old state, action and start time.
    if (!EnterState(state, action)) return;
    m_action = GetDirection(m_rotation) + m_baseAction;
    // Only standing and sitting are remembered; going from walking to attacking leaves m_restState
    // as it was.
    if (oldState == kStand || oldState == kSit) m_restState = oldState;
    m_state = state;
    m_motionStartTime = shell::Need<IActorNeighbours>().NowMs();
}

CAbleToMakeEffect* CGameActor::FindTarget() const
{
    IActorGameMode* gameMode = ActorGameMode();
    if (!gameMode) return nullptr;
    // The user's own player is taken from the game mode instead of the world's actors. The result
    // can be null, which callers must check.
    if (m_targetId == shell::Need<IActorNeighbours>().GetPlayerId() && !IsMe()) return gameMode->GetPlayerObject();
    return gameMode->GetWorldActor(m_targetId);
}

void CGameActor::FaceTarget()
{
    if (CAbleToMakeEffect* target = FindTarget()) FaceToward(target->m_position[0], target->m_position[2]);
}

bool CGameActor::EnterState(int state, int action)
{
    switch (state) {
    case kStand:
        SetAction(action, 4, kLoop);
        if (!IsStaffId(int32_t(m_id))) m_holdMotion = 1;
        RegisterCellPos();
        return true;
    case kWalk:
        // With a pose waiting, the walk keeps the present action; ProcessWalk plays the pose on
        // arrival.
        if (!m_poseAfterMove) SetAction(action, 6, kLoop);
        UnregisterCellPos();
        return true;
    case kState7:
        // m_state is still the old state here, so a sitting actor refuses this state and stays
        // seated.
        if (m_state == kSit) return false;
        [[fallthrough]];
    case kAttack:
    case kState9:
        SetAction(action, 3, kOnce);
        FaceTarget();
        if (GetJob() == kMissileJob) ShootMissile(m_targetId, kMissileSpeed);
        // The motion marked "atk", or else the last but one: with 6 motions and no mark, motion 4.
        m_hitMotion = float(GetAttackMotion());
        RegisterCellPos();
        return true;
    case kDead:
        SetAction(action, 4, kOnce);
        m_motionSeq.rangeOn = m_motionSeq.stepsOn = 0;
        m_freezeMotion = 0;
        // These are the messages ChangeBodyState sends when body state 2 ends.
        if (m_bodyState == kPetrifiedBodyState) {
            SendMsg(this, kBodyState2First);
            SendMsg(this, kBodyState2Second);
        }
        m_fixedDepth = 1;
        // ProcessDead takes a set m_holdMotion as the end of the death motion, so a value left
        // from standing would end it at once.
        m_holdMotion = 0;
        return true;
    case kHit: {
        // A scripted sequence is not interrupted by a hit.
        if (m_motionSeq.rangeOn || m_motionSeq.stepsOn) return false;
        SetAction(action, 5, kOnce);
        if (CAbleToMakeEffect* attacker = FindTarget()) attacker->SendMsg(this, kHitBy);
        if (GetJob() != kNoCellJob) RegisterCellPos();
        return true;
    }
    case kState5:
        SetAction(action, 6, kOnce);
        m_castStarted = 0;
        m_freezeMotion = 0;
        return true;
    case kState11:
        SetAction(action, 6, kOnce);
        return true;
    case kState12:
        SetAction(action, 3, kOnce);
        RegisterCellPos();
        return true;
    case kCast:
        SetAction(action, 4, kOnce);
        m_freezeMotion = 1;
        return true;
    case kPose:
        SetAction(action, 3, kOnce);
        return true;
    default:
        if (state >= kFirstEmote && state <= kLastEmote) EnterEmote(state, action);
        return true;
    }
}

void CGameActor::RemoveEffects(int id)
{
    // The manager may hold an effect this actor cannot take back: at most
    // one removal for each effect held now.
    for (size_t tries = m_effects.size(); tries > 0 && HasEffect(id); --tries) SendMsg(this, kRemoveEffect, id);
}
