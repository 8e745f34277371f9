// The user's own character: its set-up, the messages it handles itself,
// its state changes and its step.
#include "actors/player.h"

#include <algorithm>

#include "actors/actor_game_mode.h"
#include "actors/actor_neighbours.h"
#include "actors/actor_records.h"
#include "actors/game_actor_neighbours.h"
#include "actors/player_neighbours.h"
#include "actors/launched_effect.h"
#include "game/mode_messages.h"
#include "ui/manager/window_id.h"

namespace {

enum State { kStand = 0, kWalk = 1, kAttack = 2, kDead = 3, kHit = 4, kPickUp = 5, kSit = 6 };

enum Message {
    kWalkPath = 0, kStandUp = 8, kLocalWalk = 9, kAttackActor = 10, kStop = 13, kEndAttack = 15, kTurnTo = 16,
    kWalkToCell = 17, kMsgPickUpItem = 18, kActionOnTarget = 29, kSitToggle = 30, kSitToggle2 = 31,
    kAttackRequest = 40, kMsgSkillOnActor = 41, kUseSkillOnActor = 42, kServerAttack = 60, kMsgSkillOnCell = 65,
    kUseSkillOnCell = 66, kSkillLevel = 90, kWalkRequest = 91, kMsgSkillOnObject = 103, kRemoveEffect = 109,
};

constexpr int kCursorEffect = 164;
constexpr int kDeathEffect = 372;
constexpr int kDeathEffectFrames = 300;
constexpr uint32_t kRepeatGuardMs = 1200;
constexpr int kPetClass = 100;
// Skills a hidden character may still aim at an actor or a cell.
constexpr int kHiddenActorSkills[] = {137, 212, 529, 530, 592};
constexpr int kHiddenCellSkills[] = {137, 212, 529, 530};
// Ground skills whose target goes to a window instead of the server.
constexpr int kWarpSkill = 125, kTextSkill = 220, kWndGroundSkill = 68;

bool Contains(const int* begin, const int* end, int value) { return std::find(begin, end, value) != end; }

} // namespace

bool IsActionSkillObject(int job)
{
    static constexpr int kJobs[] = {141, 143, 152, 218, 222, 230};
    return Contains(std::begin(kJobs), std::end(kJobs), job);
}

CPlayer::CPlayer() { Init(); }

void CPlayer::Init()
{
    IPlayerNeighbours& session = shell::Need<IPlayerNeighbours>();
    IActorGameMode* gameMode = ActorGameMode();
    int32_t cellX = 0, cellY = 0, direction = 0;
    session.GetPlayerCell(cellX, cellY, direction);
    if (gameMode) {
        gameMode->CellToWorld(cellX, cellY, m_position[0], m_position[2]);
        m_position[1] = gameMode->GetGroundHeight(m_position[0], m_position[2]);
    }
    m_destCellX = cellX;
    m_destCellY = cellY;
    m_groundX = m_groundY = 0;
    m_rotation = float(direction * 45 + 180);
    m_id = uint32_t(session.GetAccountId());
    const PLAYER_LOOK look = session.GetLook();
    m_guildId = look.guildId;
    m_emblemVersion = look.emblemVersion;

    m_pathStep = -1;
    const uint32_t now = shell::Need<IActorNeighbours>().NowMs();
    // The timers are set back by 1200 ms so that the first attack or chase need not wait: the
    // checks are strict, so one millisecond later now - m_lastAttackTime is 1201 and passes. The
    // unsigned subtraction also works when the clock is still below 1200.
    m_lastAttackTime = m_lastChaseTime = m_walkRequestTime = now - kRepeatGuardMs;

    SetState(kStand, 1);
    m_moveSpeed = session.GetWalkSpeed();
    SetSex(look.sex);
    // The look is set with the session's status words in place, which the
    // status-word call then applies itself.
    m_bodyState = look.bodyState;
    m_effectState = uint32_t(look.effectState);
    m_healthState = uint32_t(look.healthState);
    SetLookPacked(look.job, look.sex, look.head, look.weapon, look.accessory1, look.accessory2, look.accessory3,
                  look.shield, look.headPalette, look.bodyPalette, uint32_t(look.effectState));
    m_bodyState = 0;
    m_effectState = m_healthState = 0;
    SetRobe(look.robe, 0);
    SetStateFlags(look.bodyState, uint32_t(look.effectState), uint32_t(look.healthState), 0);

    LaunchKeptEffect();
    if (session.GetMapNoticeCount() >= 2) ReapplyStatusEffects();
}

CLaunchedEffect* CPlayer::LaunchKeptEffect()
{
    // One kept effect at a time: the one launched before goes first.
    SendMsg(this, kRemoveEffect, kCursorEffect);
    m_cursorEffect = LaunchEffect(kCursorEffect, 0, 0, 0, 0);
    return m_cursorEffect;
}

// Sitting, no skill is aimed; hidden, only the listed ones.
template <size_t N> bool CPlayer::MayAimSkill(int skill, const int (&allowedHidden)[N]) const
{
    if (IsSitting()) return false;
    // A hidden character may aim skill 592 at an actor but not at a cell, since only the actor
    // list holds it; a character that is not hidden may aim any skill.
    return !IsHidden() || Contains(std::begin(allowedHidden), std::end(allowedHidden), skill);
}

// Hidden is bit 1 of the effect word: 2, 3 and 6 count as hidden, 1 and 4 do not.
bool CPlayer::IsHidden() const { return (m_effectState >> 1) & 1u; }
bool CPlayer::IsSitting() const { return m_state == kSit; }

// One step: a due local walk is started first, then the pending action is worked, and ProcessState
// comes after both so that it runs on the state they leave. Its result alone is the step's answer;
// the sound and effect calls after it cannot change it.
bool CPlayer::OnProcess()
{
    FreezeForBodyState();
    UpdateBalloons();
    ProcessStatusGlows();
    ProcessDelayedMsgs();
    FadeHitColour();
    StartLocalWalkIfDue(shell::Need<IActorNeighbours>().NowMs());
    ProcessPendingAction();
    const bool keep = ProcessState();
    PlayMotionSounds();
    PlayPendingSound(0, 0);  // the user hears its own character where it stands
    UpdateMsgEffect(GetDisguiseId() > 0);
    return keep;
}

int CPlayer::SendMsg(CGameObject* sender, int message, intptr_t par1, intptr_t par2, intptr_t par3, intptr_t par4)
{
    switch (message) {
    case kWalkPath:
        if (par1) StartWalk(*reinterpret_cast<const ACTOR_PATH_INFO*>(par1));
        return 0;
    case kStandUp: SetState(kStand, 1); return 0;
    case kLocalWalk:
        m_destX = int32_t(par1);
        m_destY = int32_t(par2);
        m_localWalkTime = shell::Need<IActorNeighbours>().NowMs();
        m_localWalkPending = true;
        return 0;
    case kTurnTo:
        if (m_state == kStand || m_state == kHit || m_state == kSit) TurnTowardCell(int32_t(par1), int32_t(par2));
        return 0;
    case kWalkToCell:
        // The chosen action is dropped first. If it stayed pending, the next ProcessPendingAction
        // could send the character back toward the old target.
        SendMsg(this, kStop);
        if (m_state == kAttack || m_state == kPickUp || m_state == kSit) {
            // An attack, a pick-up or sitting is not broken off for a walk, so the cell is kept
            // and SendDeferredWalk sends it at the next SetState. There is room for one cell: a
            // later message overwrites an earlier one.
            m_deferredWalk = true;
            m_deferredX = int32_t(par1);
            m_deferredY = int32_t(par2);
            return 0;
        }
        m_deferredWalk = false;
        m_deferredX = m_deferredY = -1;
        SendMsg(this, kWalkRequest, par1, par2);
        return 0;
    case kWalkRequest: RequestWalk(int32_t(par1), int32_t(par2)); return 0;
    default:
        if (HandleActionMsg(message, par1, par2, par3)) return 0;
        return CPc::SendMsg(sender, message, par1, par2, par3, par4);
    }
}

// Answers true for each message it knows, even one it refuses because the character sits or hides;
// false is what makes SendMsg pass the message on to CPc. The messages that choose an action only
// set the pending fields; ProcessPendingAction does the walking and then sends the use messages
// back here.
bool CPlayer::HandleActionMsg(int message, intptr_t par1, intptr_t par2, intptr_t par3)
{
    IActorGameMode* gameMode = ActorGameMode();
    auto modeMsg = [gameMode](int msg, intptr_t a, intptr_t b = 0, intptr_t c = 0) {
        if (gameMode) gameMode->SendMsg(msg, a, b, c);
    };
    const uint32_t now = shell::Need<IActorNeighbours>().NowMs();
    switch (message) {
    case kAttackActor: {
        if (IsSitting() || IsHidden()) return true;
        auto* target = dynamic_cast<CGameActor*>(gameMode ? gameMode->GetWorldActor(int32_t(par1)) : nullptr);
        if (!target) return true;
        m_pendingTargetId = int32_t(par1);
        const int32_t speed = shell::Need<IPlayerNeighbours>().GetWalkSpeed();
        // Speeds are milliseconds per cell, so a larger number is slower. With a walk speed of 150
        // the limit is 4 * 150 / 3 = 200: a target at 250 is chased at its present position, one
        // at 200 or less at the cell it is heading for.
        m_pendingKind = 4 * speed / 3 < target->m_moveSpeed ? kChaseAttack : kAttackTarget;
        m_attackSent = false;
        m_attackMode = int32_t(par2);
        m_attackCount = 0;
        return true;
    }
    case kStop:
        m_attackSent = false;
        m_pendingKind = kNoAction;
        modeMsg(mode_msg::kPointerLock, 0);
        return true;
    case kEndAttack:
        if ((m_pendingKind == kAttackTarget || m_pendingKind == kChaseAttack) && m_attackMode) {
            // An attack that has already sent a request stops at once. While m_attackCount is
            // still 0 the action stays pending in this mode, and ProcessAttack sends
            // kActionOnTarget in place of kAttackRequest on reaching the target.
            m_attackMode = kEndedAttackMode;
            if (m_attackCount != 0) {
                SendMsg(this, kStop);
                modeMsg(mode_msg::kEndSkill, 0);
            }
        } else if (m_pendingKind == kSkillOnActor) {
            modeMsg(mode_msg::kPointerLock, 0);
        }
        return true;
    case kMsgPickUpItem:
        if (IsSitting() || IsHidden()) return true;
        m_pendingTargetId = int32_t(par1);
        m_pendingKind = kPickUpItem;
        return true;
    case kActionOnTarget:
        modeMsg(mode_msg::kAction, 0, IsActionSkillObject(int(par2)) ? par1 : m_pendingTargetId);
        return true;
    case kSitToggle:
    case kSitToggle2:
        if (IsHidden()) return true;
        if (m_state == kStand) modeMsg(mode_msg::kAction, 2, m_pendingTargetId);
        else if (m_state == kSit) modeMsg(mode_msg::kAction, 3, m_pendingTargetId);
        return true;
    case kAttackRequest: {
        if (IsActionSkillObject(int(par2))) {
            modeMsg(mode_msg::kAction, 7, par1);
            return true;
        }
        auto* target = dynamic_cast<CGameActor*>(gameMode ? gameMode->GetWorldActor(m_pendingTargetId) : nullptr);
        // A target of class 100 gets no request. One that the game mode cannot find still does,
        // under the pending id.
        if (!target || target->m_objectClass != kPetClass) modeMsg(mode_msg::kAction, 7, m_pendingTargetId);
        return true;
    }
    case kMsgSkillOnActor:
        if (!MayAimSkill(int(par2), kHiddenActorSkills)) return true;
        m_pendingTargetId = int32_t(par1);
        m_pendingKind = kSkillOnActor;
        // The level is not part of this message. It comes by kSkillLevel, and both the range check
        // and the final request read whatever m_skillLevel holds by then.
        m_skillId = int32_t(par2);
        return true;
    case kUseSkillOnActor: modeMsg(mode_msg::kSkillOnActor, m_skillId, m_pendingTargetId, m_skillLevel); return true;
    case kServerAttack:
        if (IsSitting() || IsHidden()) return true;
        // Repeated messages alternate between the two ways of chasing: after kAttackTarget comes
        // kChaseAttack, then kAttackTarget again. m_attackMode is left as it was.
        m_pendingKind = m_pendingKind == kAttackTarget ? kChaseAttack : kAttackTarget;
        // Setting the chase time back lets ProcessAttack ask for a walk almost at once, and the
        // destination cleared below keeps an old cell from counting as arrival.
        m_lastChaseTime = now - kRepeatGuardMs;
        m_attackSent = false;
        m_attackCount = 0;
        m_pendingTargetId = int32_t(par1);
        m_destX = m_destY = -1;
        return true;
    case kMsgSkillOnCell:
        if (!MayAimSkill(int(par1), kHiddenCellSkills)) return true;
        m_skillId = int32_t(par1);
        m_pendingKind = kSkillOnCell;
        m_groundX = int32_t(par2);
        m_groundY = int32_t(par3);
        m_pendingTargetId = 0;
        return true;
    case kUseSkillOnCell: {
        // The record lives for the call only.
        int32_t record[4] = {m_skillId, m_groundX, m_groundY, m_skillLevel};
        if (m_skillId == kWarpSkill)
            shell::Need<IPlayerNeighbours>().SendWindowMsg(window_ids::kTalkboxInputWnd, kWndGroundSkill, reinterpret_cast<intptr_t>(record));
        else if (m_skillId == kTextSkill)
            shell::Need<IPlayerNeighbours>().SendWindowMsg(window_ids::kGraffitiTextWnd, kWndGroundSkill, reinterpret_cast<intptr_t>(record));
        else
            modeMsg(mode_msg::kSkillOnCell, reinterpret_cast<intptr_t>(record));
        return true;
    }
    case kSkillLevel: m_skillLevel = int32_t(par1); return true;
    case kMsgSkillOnObject: {
        if (IsSitting() || IsHidden()) return true;
        m_pendingKind = kSkillOnObject;
        // par2 may be null, and then the skill and level set before stay in force. The values are
        // copied out at once, so the array need only live for the call; the skill is at index 1
        // and the level at index 3.
        if (const auto* aim = reinterpret_cast<const int32_t*>(par2)) {
            m_skillId = aim[1];
            m_skillLevel = aim[3];
        }
        m_pendingTargetId = int32_t(par1);
        return true;
    }
    default: return false;
    }
}

void CPlayer::SetState(int state, int flag)
{
    // Dead is final on this path: kStandUp comes through here too and cannot raise the character.
    // The return also keeps a second kDead from repeating the effects below.
    if (m_state == kDead) return;
    // Any state but walking forgets the destination. Otherwise WalkToward would take the same cell
    // for one already asked for and not request it again after a walk was cut short.
    if (state != kWalk) m_destX = m_destY = -1;
    // Must run before CPc::SetState, because it looks at the state being left: a walk kept during
    // an attack goes out when the attack gives way.
    SendDeferredWalk();
    if (state == kDead) {
        if (IActorGameMode* gameMode = ActorGameMode()) gameMode->SendMsg(mode_msg::kHidePointerMark, 0, 0, 0);
        shell::Need<IPlayerNeighbours>().LaunchEffectAtPos(kDeathEffect, m_position, kDeathEffectFrames);
        shell::Need<IPlayerNeighbours>().ClearScreenEffects();
    }
    CPc::SetState(state, flag);
}

void CPlayer::SendDeferredWalk()
{
    if (!m_deferredWalk || !(m_state == kAttack || m_state == kPickUp || m_state == kSit)) return;
    const int32_t x = m_deferredX, y = m_deferredY;
    // The kept walk is cleared before it is sent, so that a SetState reached from the request
    // cannot send it a second time.
    m_deferredWalk = false;
    m_deferredX = m_deferredY = -1;
    SendMsg(this, kWalkRequest, x, y);
}
