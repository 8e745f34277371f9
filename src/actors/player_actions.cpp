// The chosen action of the user's character, worked every step: walk
// toward the target until it is in reach, then ask for the action once.
#include <algorithm>
#include <cmath>

#include "actors/actor_game_mode.h"
#include "actors/actor_neighbours.h"
#include "actors/player.h"
#include "actors/player_neighbours.h"
#include "game/mode_messages.h"

namespace {

enum State { kStand = 0, kWalk = 1, kAttack = 2, kDead = 3, kHit = 4, kState7 = 7, kCastState = 8 };
constexpr int kFirstFreeState = 16;
enum Message {
    kStop = 13, kTurnTo = 16, kActionOnTarget = 29, kAttackRequest = 40, kUseSkillOnActor = 42,
    kUseSkillOnCell = 66, kWalkRequest = 91,
};
constexpr uint32_t kAttackRepeatMs = 1200;
constexpr uint32_t kChaseWaitMs = 450, kFastChaseWaitMs = 1200;
constexpr int kLargeModelJobs[] = {1181, 1284};
constexpr int kSkillObjectAttackJobs[] = {141, 143, 152};
constexpr int kPlainSkill = 124;

// Turns a range in cells into a world distance with some slack: range 1 gives 10.5, range 9 gives
// 50.5.
float Reach(int range) { return float(range) * 5.0f + 5.5f; }

bool IsLargeModel(const CGameActor* actor)
{
    return actor && std::find(std::begin(kLargeModelJobs), std::end(kLargeModelJobs), actor->m_job) !=
                        std::end(kLargeModelJobs);
}

// The states in which an attack goes on, by the job drawn.
bool CanAttackInState(int job, int state)
{
    const bool basic = state == kStand || state == kWalk || state == kHit;
    if (job == 16 || job == 4017 || job == 4039) return basic || state == kState7 || state == kCastState;
    // Only this group also attacks from states 16 and up: job 4046 in state 16 may, job 4017 may
    // not. No group lists kAttack, so a new attack waits until the running one has left that
    // state.
    if ((job >= 4046 && job <= 4216) || job == 24 || job == 25)
        return basic || state == kState7 || state == kCastState || state >= kFirstFreeState;
    return basic;
}

bool CanCastInState(int state) { return state == kStand || state == kWalk || state == kHit || state >= kFirstFreeState; }

} // namespace

// Measures to a target's edge instead of its centre. A radius of 2 takes off (2 + 1) * 4 = 12, so
// 30 becomes 18; a radius of 0 takes off nothing. A target that is null or no CGameActor just has
// its distance clamped at 0.
float ReduceDistanceBySize(CAbleToMakeEffect* target, float distance)
{
    auto* actor = dynamic_cast<CGameActor*>(target);
    if (IsLargeModel(actor)) {
        distance -= 20.0f;
    } else if (actor) {
        const double radius = actor->GetNpcLocationRadius();
        if (radius > 0) distance -= float((radius + 1) * 4);
    }
    return std::max(distance, 0.0f);
}

void CPlayer::PlayerCell(int32_t& cellX, int32_t& cellY) const
{
    cellX = cellY = 0;
    if (IActorGameMode* gameMode = ActorGameMode()) gameMode->WorldToCell(m_position[0], m_position[2], cellX, cellY);
}

float CPlayer::DistanceTo(const float point[3]) const
{
    const float dx = point[0] - m_position[0], dy = point[1] - m_position[1], dz = point[2] - m_position[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void CPlayer::WalkToward(int32_t cellX, int32_t cellY)
{
    // The same cell is asked for once, not on every step. SetState clears m_destX and m_destY when
    // the walk gives way to another state, and then the cell can be requested again.
    if (IsDestination(cellX, cellY)) return;
    m_destX = cellX;
    m_destY = cellY;
    SendMsg(this, kWalkRequest, cellX, cellY);
}

void CPlayer::StopAction() { SendMsg(this, kStop); }

// Works at most one kind per step. A handler that returns without StopAction leaves the kind set
// and is tried again on the next step, which is how waiting for a state or for the walk is done.
void CPlayer::ProcessPendingAction()
{
    switch (m_pendingKind) {
    case kAttackTarget:
    case kChaseAttack: ProcessAttack(shell::Need<IActorNeighbours>().NowMs()); break;
    case kPickUpItem: ProcessPickUp(); break;
    case kSkillOnActor: ProcessSkillOnActor(); break;
    case kSkillOnCell: ProcessSkillOnCell(); break;
    case kSkillOnObject: ProcessSkillOnObject(); break;
    default: break;
    }
}

void CPlayer::ProcessAttack(uint32_t now)
{
    IActorGameMode* gameMode = ActorGameMode();
    auto* target = dynamic_cast<CGameActor*>(gameMode ? gameMode->GetWorldActor(m_pendingTargetId) : nullptr);
    // This also covers a missing game mode, so gameMode can be used below without another check.
    if (!target) return StopAction();
    if (target->m_state == kDead) return;
    if (!CanAttackInState(GetJob(), m_state)) return;
    IPlayerNeighbours& neighbours = shell::Need<IPlayerNeighbours>();
    const int range = neighbours.GetAttackRange();
    int32_t cellX = 0, cellY = 0;
    PlayerCell(cellX, cellY);
    // Being on the requested cell counts as in reach even when the distance says otherwise, so a
    // target just beyond the limit does not hold up the attack.
    if (Reach(range) >= ReduceDistanceBySize(target, DistanceTo(target->m_position)) || IsDestination(cellX, cellY)) {
        // The stop comes before the send because it clears m_attackSent, which lets this last
        // action through if 1200 ms have passed. It leaves m_pendingTargetId and m_attackMode
        // alone, and the send still needs both.
        if (m_attackMode == kEndedAttackMode) StopAction();
        // A sent attack is not repeated until m_attackSent is cleared, as kStop, kAttackActor and
        // kServerAttack do, and even then not within 1200 ms.
        if (!m_attackSent && now - m_lastAttackTime > kAttackRepeatMs) {
            m_lastAttackTime = now;
            ++m_attackCount;
            m_attackSent = true;
            SendMsg(this, m_attackMode == kEndedAttackMode ? kActionOnTarget : kAttackRequest, m_pendingTargetId,
                    target->m_job);
        }
        return;
    }
    const bool exact = m_pendingKind == kChaseAttack;
    const uint32_t wait = exact ? kFastChaseWaitMs : kChaseWaitMs;
    float aimX = target->m_position[0], aimZ = target->m_position[2];
    // The plain chase heads for the cell the target is walking to; kChaseAttack aims at where it
    // is now.
    if (!exact) gameMode->CellToWorld(target->m_destCellX, target->m_destCellY, aimX, aimZ);
    int32_t approachX = 0, approachY = 0;
    neighbours.GetApproachCell(m_position[0], m_position[2], aimX, aimZ, range, approachX, approachY);
    // The walk is redirected at most once per wait: after a chase at 10000 ms, the plain kind may
    // ask again from 10451 on. m_attackSent blocks it as well, so the character does not walk on
    // after an attack it has sent.
    if (!IsDestination(approachX, approachY) && m_state != kAttack && !m_attackSent && now - m_lastChaseTime > wait) {
        m_destX = approachX;
        m_destY = approachY;
        m_lastChaseTime = now;
        SendMsg(this, kWalkRequest, approachX, approachY);
    }
}

void CPlayer::ProcessPickUp()
{
    IPlayerNeighbours& neighbours = shell::Need<IPlayerNeighbours>();
    int32_t itemX = 0, itemY = 0;
    if (!neighbours.GetGroundItemCell(m_pendingTargetId, itemX, itemY)) return StopAction();
    int32_t cellX = 0, cellY = 0;
    PlayerCell(cellX, cellY);
    // One step from the item toward the character.
    const int32_t stepX = itemX + (cellX > itemX) - (cellX < itemX);
    const int32_t stepY = itemY + (cellY > itemY) - (cellY < itemY);
    // Walking is not accepted, so the distance is judged once the character has come to a stand.
    // SetState has then cleared the destination, and WalkToward can ask again if the walk fell
    // short.
    if (!(m_state == kStand || m_state >= kFirstFreeState)) return;
    if (std::abs(cellX - itemX) <= 1 && std::abs(cellY - itemY) <= 1) {
        SendMsg(this, kTurnTo, itemX, itemY);
        if (!neighbours.IsPickupRequested(m_pendingTargetId)) {
            neighbours.AddPickupRequest(m_pendingTargetId);
            if (IActorGameMode* gameMode = ActorGameMode()) gameMode->SendMsg(mode_msg::kPickUp, m_pendingTargetId, 0, 0);
        }
        return StopAction();
    }
    // For an item at (10, 10) and a character at (14, 8) this is cell (11, 9), next to the item.
    WalkToward(stepX, stepY);
}

void CPlayer::ProcessSkillOnActor()
{
    IActorGameMode* gameMode = ActorGameMode();
    // The user's own id is resolved without the game mode. The distance is then 0, so a skill on
    // oneself goes out without a walk as soon as the state allows it.
    CAbleToMakeEffect* target = int32_t(m_id) == m_pendingTargetId ? this
                                : gameMode                          ? gameMode->GetWorldActor(m_pendingTargetId)
                                                                    : nullptr;
    if (!target) return StopAction();
    IPlayerNeighbours& neighbours = shell::Need<IPlayerNeighbours>();
    const int range = neighbours.GetSkillAttackRange(m_skillId, m_skillLevel);
    int32_t approachX = 0, approachY = 0;
    neighbours.GetApproachCell(m_position[0], m_position[2], target->m_position[0], target->m_position[2], range,
                               approachX, approachY);
    if (!CanCastInState(m_state)) return;
    int32_t cellX = 0, cellY = 0;
    PlayerCell(cellX, cellY);
    if (Reach(range) >= ReduceDistanceBySize(target, DistanceTo(target->m_position)) || IsDestination(cellX, cellY)) {
        SendMsg(this, kUseSkillOnActor);
        return StopAction();
    }
    if (IsDestination(approachX, approachY) || m_state == kAttack) return;
    // The unshifted cell is stored, because the test above compares the unshifted one on the next
    // step. Storing the shifted cell would make that test see a new destination and bring another
    // request.
    m_destX = approachX;
    m_destY = approachY;
    // Large actors are approached from their edge.
    auto* actor = dynamic_cast<CGameActor*>(target);
    const int shift = IsLargeModel(actor) ? 5 : actor ? int(actor->GetNpcLocationRadius()) : 0;
    if (shift != 0) {
        const float a = AngleToPoint(m_position[0], m_position[2], target->m_position[0], target->m_position[2]);
        static constexpr struct { float upTo; int dx, dy; } kShifts[] = {
            {25, 0, 1}, {70, 1, 1}, {115, 1, 0}, {160, 1, -1}, {205, 0, -1},
            {250, -1, -1}, {295, -1, 0}, {340, -1, 1}, {360, 0, 1}};
        // The first row above the angle gives the direction: 90 passes 25 and 70 and stops at 115,
        // so a radius of 2 moves the cell by (2, 0). The last row repeats the first to close the
        // circle; an angle of 360 itself matches none.
        for (const auto& s : kShifts)
            if (a < s.upTo) {
                approachX += s.dx * shift;
                approachY += s.dy * shift;
                break;
            }
    }
    SendMsg(this, kWalkRequest, approachX, approachY);
}

// A skill aimed at a cell's centre (at the character's height): the cell to
// walk to for it and whether it is in reach; false when the character's
// state lets no skill go on.
bool CPlayer::AimAtCell(int32_t cellX, int32_t cellY, int range, int32_t& approachX, int32_t& approachY,
                        bool& inReach) const
{
    float aim[3] = {0, m_position[1], 0};
    // The game mode is used unchecked, so a caller must have made sure there is one, as both do.
    ActorGameMode()->CellToWorld(cellX, cellY, aim[0], aim[2]);
    shell::Need<IPlayerNeighbours>().GetApproachCell(m_position[0], m_position[2], aim[0], aim[2], range, approachX, approachY);
    if (!CanCastInState(m_state)) return false;
    int32_t playerX = 0, playerY = 0;
    PlayerCell(playerX, playerY);
    inReach = Reach(range) >= DistanceTo(aim) || IsDestination(playerX, playerY);
    return true;
}

void CPlayer::ProcessSkillOnCell()
{
    if (!ActorGameMode()) return;
    const int range = shell::Need<IPlayerNeighbours>().GetSkillAttackRange(m_skillId, m_skillLevel);
    int32_t approachX = 0, approachY = 0;
    bool inReach = false;
    if (!AimAtCell(m_groundX, m_groundY, range, approachX, approachY, inReach)) return;
    if (inReach) {
        SendMsg(this, kUseSkillOnCell);
        return StopAction();
    }
    if (m_state != kAttack) WalkToward(approachX, approachY);
}

void CPlayer::ProcessSkillOnObject()
{
    IActorGameMode* gameMode = ActorGameMode();
    IPlayerNeighbours& neighbours = shell::Need<IPlayerNeighbours>();
    int32_t objectX = 0, objectY = 0;
    int job = 0;
    if (!gameMode || !neighbours.GetSkillObject(m_pendingTargetId, objectX, objectY, job)) return StopAction();
    int range = neighbours.GetSkillAttackRange(m_skillId, m_skillLevel);
    // When the mode answers 0, a range below 5 is raised: a skill range of 1 becomes 5 with an
    // attack range of 3, and 9 with one of 9. Skill 124 keeps its own range.
    if (gameMode->SendMsg(mode_msg::kSkillUseMode, 0, 0, 0) == 0 && range < 5 && m_skillId != kPlainSkill)
        range = std::max(5, neighbours.GetAttackRange());
    int32_t approachX = 0, approachY = 0;
    bool inReach = false;
    if (!AimAtCell(objectX, objectY, range, approachX, approachY, inReach)) return;
    if (inReach) {
        if (IsActionSkillObject(job) && m_skillId == 0) {
            SendMsg(this, kActionOnTarget, m_pendingTargetId, job);  // the action stays pending
            return;
        }
        // The actor message serves objects too: it sends m_pendingTargetId, which here is the
        // object's id.
        SendMsg(this, kUseSkillOnActor);
        return StopAction();
    }
    if (IsDestination(approachX, approachY)) return;
    const bool attackGoesOn = std::find(std::begin(kSkillObjectAttackJobs), std::end(kSkillObjectAttackJobs), job) !=
                              std::end(kSkillObjectAttackJobs);
    if (m_state == kAttack && !attackGoesOn) return;
    WalkToward(approachX, approachY);
}
