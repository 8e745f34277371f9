// A non-player actor's states: the special jobs' own rules, the NPC folder
// that only stands, and the actions of monsters and companions by state.
#include <algorithm>

#include "actors/actor_game_mode.h"
#include "actors/actor_neighbours.h"
#include "actors/game_actor_neighbours.h"
#include "actors/npc.h"
#include "game/mode_messages.h"
#include "platform/core/project_rand.h"

namespace {

enum State { kStand = 0, kWalk = 1, kAttack = 2, kDead = 3, kHurt = 4, kSpecial = 7, kSit = 10 };
enum PlayMode { kLoop = 0, kOnce = 1 };
enum ObjectType { kPetType = 7, kHomunType = 8, kMerType = 9, kFourthType = 10 };
enum Message { kBodyState2First = 59, kBodyState2Second = 62 };
constexpr int kAnimatedNpcJob = 565;
constexpr int kSingleAttackHomunJob = 6052;
constexpr int kMarkerMinSize = 10;
constexpr float kEmitterLiftPerSize = 5.0f;
constexpr int kFirstEmoteAction = 40;
constexpr int kPetrifiedBodyState = 2;

// Walking and attacking leave m_freezeMotion as it is in body states 1 and 2, and clear it in any
// other.
bool IsHeldBodyState(int bodyState) { return bodyState == 1 || bodyState == 2; }

} // namespace

// Does the entry work by job and state, and records the new state only at the end. Until then
// m_state holds the old one, which the knock-back step and EnterStand read. A refused hurt returns
// before the action, state and motion clock are set; -1 is ignored.
void CNpc::SetState(int state, int)
{
    if (state == -1) return;
    const int job = GetJob();
    if (job == kMarkerJob) {
        m_xSize = std::max(m_xSize, kMarkerMinSize);
        m_ySize = std::max(m_ySize, kMarkerMinSize);
        // A state change on an invisible marker leaves the flag clear, so a later one that finds
        // it visible still launches the effect, once.
        if (!m_markerEffectLaunched && m_visible) {
            m_markerEffectLaunched = 1;
            LaunchEffect(kMarkerEffect, 0, 0, 0, 0);
        }
    } else if (job == kEmitterJob) {
        // Lowered from the ground under it by the record's second size: a
        // second state change lowers it no further.
        IActorGameMode* gameMode = ActorGameMode();
        // Without a game mode the ground counts as 0. With ground 10 and size 4 the height becomes
        // 10 - 5 * 4 = -10.
        const float ground = gameMode ? gameMode->GetGroundHeight(m_position[0], m_position[2]) : 0.0f;
        m_position[1] = ground - kEmitterLiftPerSize * float(m_ySize);
    } else if (job == kClickAreaJob) {
        // Twice the record's sizes, however often the state changes.
        m_clickWidth = m_xSize * 2;
        // RenderClickArea halves both values again: sizes 6 and 8 give 12 and 16 here, and a box
        // reaching 6 to each side and 8 up before scaling.
        m_clickHeight = m_ySize * 2;
    } else if (job == kInertJob) {
        // no state work
    } else if (IsNpcFolderJob(job) && job != kAnimatedNpcJob) {
        // Whatever state is asked for, action 0 loops; the requested number is still recorded
        // below.
        SetAction(0, 4, kLoop);
        RegisterCellPos();
    } else {
        // A change out of hurt, even into a second hurt, first puts the body on its knock point.
        // Without a game mode the height stays as it was.
        if (m_state == kHurt) {
            m_position[0] = m_knockX;
            m_position[2] = m_knockZ;
            if (IActorGameMode* gameMode = ActorGameMode())
                m_position[1] = gameMode->GetGroundHeight(m_knockX, m_knockZ);
        }
        const bool human = IsHumanHomunJob(job);
        switch (state) {
        case kStand: EnterStand(); break;
        case kWalk:
            if (!IsHeldBodyState(m_bodyState)) m_freezeMotion = 0;
            SetAction(8, human ? 6 : 4, kLoop);
            UnregisterCellPos();
            break;
        case kAttack: EnterAttack(); break;
        case kDead: EnterDead(); break;
        case kHurt:
            if (!EnterHurt()) return;
            break;
        // The tests are not exclusive and the human one comes last, so a human body of kind 9 asks
        // for 16 and then 96. A body matching none gets no new action here.
        case kSpecial:
            if (m_actorKind == kMerType) SetAction(16, 4, kOnce);
            if (m_actorKind == kHomunType || m_actorKind == kFourthType) SetAction(40, 4, kOnce);
            if (human) SetAction(96, 6, kOnce);
            break;
        case kSit:
            EndStoneBody();
            m_fixedDepth = 0;
            m_holdMotion = 1;
            m_freezeMotion = 1;
            SetAction(0, 8, kOnce);
            break;
        default: break;
        }
    }
    // Base actions here are multiples of 8 and the facing is added: walking (8) in direction 3
    // gives action 11.
    m_action = GetDirection(m_rotation) + m_baseAction;
    m_state = state;
    m_motionStartTime = shell::Need<IActorNeighbours>().NowMs();
}

void CNpc::EnterStand()
{
    m_fixedDepth = 0;
    m_pickable = 1;
    SetAction(0, 4, kLoop);
    // A pending emote takes the place of the stand action set above and skips the stand clock and
    // the companion targets.
    if (m_pickTag != 0) {
        StartPetEmote();
        return;
    }
    // Standing again while already standing keeps the old start time, so the clock counts from the
    // first stand.
    if (m_state != kStand) m_standStartTime = shell::Need<IActorNeighbours>().NowMs();
    shell::Need<IGameActorNeighbours>().ClearCompanionMoveTargets();
    RegisterCellPos();
}

// A pending emote of the appear record: the pet plays it once, and the
// user's own pet tells the game mode what it says.
void CNpc::StartPetEmote()
{
    struct Emote {
        int flag, event, action;
    };
    static constexpr Emote kEmotes[] = {{1, 7, 40}, {2, 8, 48}, {3, 9, 56}, {4, 5, 64}};
    IGameActorNeighbours& session = shell::Need<IGameActorNeighbours>();
    int talkId = 0, action = kFirstEmoteAction;
    // Tag 3 gives event 9 and action 56. A tag outside 1 to 4 keeps talk id 0 and action 40.
    for (const Emote& emote : kEmotes)
        if (m_pickTag == emote.flag) {
            talkId = session.GetPetTalkId(GetJob(), emote.event);
            action = emote.action;
        }
    SetAction(action, 4, kOnce);
    if (session.IsMyPetId(int32_t(m_id)))
        if (IActorGameMode* gameMode = ActorGameMode()) gameMode->SendMsg(mode_msg::kPetAction, talkId, 0, 0);
    // With the tag cleared, the next stand is a plain one.
    m_pickTag = 0;
    m_holdMotion = 0;
    RegisterCellPos();
}

void CNpc::EnterAttack()
{
    if (!IsHeldBodyState(m_bodyState)) m_freezeMotion = 0;
    if (m_actorKind == kHomunType) {
        // Job 6052 is tested first, so it takes no number from the dice; the others choose between
        // 48 and 16 on an even or odd roll.
        const bool second = GetJob() != kSingleAttackHomunJob && qv::Rand() % 2 == 0;
        SetAction(second ? 48 : 16, 4, kOnce);
    } else if (IsHumanHomunJob(GetJob())) {
        SetAction(80, 3, kOnce);
    } else {
        SetAction(16, 4, kOnce);
    }
    // Must be set before the missile is shot, since it scales the delay handed over with it.
    m_hitMotion = float(GetAttackMotion());
    RegisterCellPos();
    ShootMissile(m_targetId, m_motionDelay * m_hitMotion);
}

// Ends a running motion sequence and gives up the cell. The body cannot be picked again until
// EnterStand sets m_pickable.
void CNpc::EnterDead()
{
    m_motionSeq.rangeOn = m_motionSeq.stepsOn = 0;
    EndStoneBody();
    m_fixedDepth = 1;
    m_freezeMotion = 0;
    m_pickable = 0;
    if (IsHumanHomunJob(GetJob()))
        SetAction(64, 4, kOnce);
    else
        SetAction(32, 8, kOnce);
    UnregisterCellPos();
}

// False tells SetState to stop, so the current state stays; a running motion sequence is never
// broken by a hit.
bool CNpc::EnterHurt()
{
    if (m_motionSeq.rangeOn || m_motionSeq.stepsOn) return false;
    if (IsHumanHomunJob(GetJob())) {
        SetAction(48, 5, kOnce);
        return true;
    }
    // Actions below 40 give way to the flinch: walking at 11 is cut short, while a second attack
    // at 51 (48 plus direction 3) carries on through ProcessMotion.
    if (m_action < kFirstEmoteAction) {
        SetAction(24, 4, kOnce);
        RegisterCellPos();
        return true;
    }
    ProcessMotion();
    return false;
}

// A petrified body (body state 2) ends its stone look before sitting or dying.
void CNpc::EndStoneBody()
{
    // Body state 1 is left alone; only state 2 gets the two messages.
    if (m_bodyState != kPetrifiedBodyState) return;
    SendMsg(this, kBodyState2First);
    SendMsg(this, kBodyState2Second);
}
