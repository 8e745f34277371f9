// The actor's actions and skill uses as the server reports them: the pose
// and timing of an attack (11), a skill used on a target (37) or on a cell
// (38), the hit records queued on the target with their delays, and the
// floating numbers over the actor (88). The skills' data are the rows of
// actor_action_tables.cpp.
#include <algorithm>
#include <cstdint>

#include "actors/actor_action_neighbours.h"
#include "actors/actor_action_tables.h"
#include "actors/actor_game_mode.h"
#include "actors/actor_neighbours.h"
#include "actors/actor_records.h"
#include "actors/actor_skill_records.h"
#include "actors/game_actor.h"
#include "actors/game_actor_neighbours.h"
#include "actors/launched_effect.h"
#include "actors/msg_effect.h"
#include "files/formats/act_res.h"
#include "game/mode_messages.h"

namespace {

using namespace actor_actions;

enum Message {
    kHit = 26, kQueueHit = 27, kEffectAim = 29, kHitNoPose = 39, kHealthHit = 93, kMissHit = 94, kTintHit = 96,
    kTintHitNoPose = 97, kAttackPose = 108, kQueueHit2 = 130, kQueueHit3 = 133,
};
enum State { kStand = 0, kAttack = 2, kPickUp = 5, kSit = 6 };
constexpr int kEffectMsgTarget = 14, kEffectMsgValue = 44, kEffectMsgOwner = 50, kMsgEffectForget = 24;
constexpr int kMaxHits = 36;
// The second hand's hit comes 50 + 200 + 100 = 350 ms after the first hit's due time.
constexpr int kHitIntervalMs = 200, kSecondHandMs = 200 / 4 + 200 + 200 / 2, kSecondHandHitMs = 100;
// A record's damage motion is divided by this to get the hit motion factor: 288 gives 1.0 and 144
// gives 0.5.
constexpr float kDamageMotionUnit = 288.0f;
constexpr int kCastEndEffect = 131;
constexpr int kJobSlot = 0, kMarkSlot = 1;
constexpr int kSilentKind = -2, kTurnKind = 122;
constexpr int kDigitKindTotal = 22;
constexpr int kMaxNumber = 999999;
constexpr int kScatterCount = 10, kScatterRange = 21;
constexpr int kSkillLevelFromCount = 56, kSlowComboSkill = 56, kSlowComboMs = 280, kLevelEffectKind = 186;
constexpr int kTenthHitEffectSkills[] = {136, 2022};
constexpr int kSelfPoseSkills[] = {372, 394};
constexpr int kTurnSkill = 272, kHealthTypeSkill = 170, kGroundLeapSkill = 83, kGroundLeapAction = 88;
constexpr int kPlainHitSkillWithoutTarget = 2450;

template <size_t N>
bool In(const int (&set)[N], int value)
{
    return std::find(std::begin(set), std::end(set), value) != std::end(set);
}

// Extra delay of an attack's hit for a few drawn monster jobs.
int JobHitDelay(int job)
{
    switch (job) {
    case 1016:
    case 1420: return 192;
    case 1285:
    case 1830: return 912;
    case 1286:
    case 1287:
    case 1829: return 408;
    default: return 0;
    }
}

// Extra milliseconds added to a skill's due time on top of the motion's own delay. Skill 2220, for
// instance, lands one second later than its motion alone would give.
int SkillHitDelay(int skillId)
{
    switch (skillId) {
    case 77:
    case 2219: return 500;
    case 2220: return 1000;
    case 2221: return 1500;
    default: return 0;
    }
}

// The hit count of a record: 1..36 for the multi-hit types, else 1.
int HitCount(int type, int32_t count)
{
    // Callers divide the damage by this result, so it has to stay at 1 or more. A type 8 record
    // with a count of 0 or 40 falls back to one hit that carries the whole damage.
    const bool multi = type == 8 || type == 9;
    return multi && count >= 1 && count <= kMaxHits ? count : 1;
}

// A record's action type as an int: a huge unsigned one matches no type.
int TypeOf(uint32_t type) { return type > 0xFFFF ? -1 : int(type); }

// Messages carry pointers as integers. The records and points passed this way are often locals of
// the sender, so such an address is good only until SendMsg or SendEffectMsg returns.
intptr_t P(const void* pointer) { return reinterpret_cast<intptr_t>(pointer); }

} // namespace

// Fills every field that the senders here rely on. m_blueNumber starts at 0; ShowAction overwrites
// it from the record's flag, while the skill path leaves it at 0.
DELAYED_ACTOR_MSG MakeDelayedActorMsg(int message, int32_t damage, uint32_t dueTime, int32_t targetId,
                                      int32_t attackerId, int32_t cellX, int32_t cellY, int32_t effectId,
                                      int32_t hitKind, int32_t total, float factor)
{
    DELAYED_ACTOR_MSG record;
    record.m_messageId = message;
    record.m_damage = damage;
    record.m_dueTime = dueTime;
    record.m_targetId = targetId;
    record.m_attackerId = attackerId;
    record.m_hitCellX = cellX;
    record.m_hitCellY = cellY;
    record.m_effectId = effectId;
    record.m_hitKind = hitKind;
    record.m_totalDamage = total;
    record.m_hitMotionFactor = factor;
    record.m_blueNumber = 0;
    return record;
}

// Returns true for the four messages it knows, even when par1 is null and nothing is shown, so the
// result means "recognised" and not "displayed". For 11, 37 and 38 par1 is the address of a
// record; for 88 the three parameters are the value, colour and kind themselves.
bool CGameActor::HandleActionMsg(int message, intptr_t par1, intptr_t par2, intptr_t par3)
{
    switch (message) {
    case kActionMsg:
        if (const auto* info = reinterpret_cast<const ACTOR_ACTION_INFO*>(par1)) ShowAction(*info);
        return true;
    case kSkillOnTargetMsg:
        if (const auto* info = reinterpret_cast<const SKILL_ACTION_INFO*>(par1)) ShowSkillOnTarget(*info);
        return true;
    case kSkillOnCellMsg:
        if (const auto* info = reinterpret_cast<const CELL_SKILL_INFO*>(par1)) ShowSkillOnCell(*info);
        return true;
    case kFloatingNumberMsg:
        ShowFloatingNumber(int32_t(par1), uint32_t(par2), int(par3));
        return true;
    default:
        return false;
    }
}

// Looks up the object behind an id and fills facing in either case. The player's own id is tried
// as the player object first, then as a world actor. When neither is found, or there is no game
// mode, the result is null and the point comes from GetTargetPosOrMirror, so the caller can still
// turn toward it but has no one to send hits to.
CAbleToMakeEffect* CGameActor::FindActionTarget(int32_t id, float facing[3]) const
{
    CAbleToMakeEffect* target = nullptr;
    if (IActorGameMode* gameMode = ActorGameMode()) {
        target = id == shell::Need<IActorNeighbours>().GetPlayerId() ? gameMode->GetPlayerObject() : nullptr;
        if (!target) target = gameMode->GetWorldActor(id);
    }
    if (target) std::copy(target->m_position, target->m_position + 3, facing);
    else GetTargetPosOrMirror(id, facing);
    return target;
}

// The hit motion at the motion's delay. In playback the motions are drawn
// at the speed's own factor, while hits fall due on the recording's clock:
// after the time the motion takes in live play.
uint32_t CGameActor::HitMotionMs() const
{
    float factor = 1.0f;
    const bool replaying = shell::Need<IActorNeighbours>().GetReplayDelayFactor(factor);
    // A hit motion of 6 at a delay factor of 1.0 gives 6 * 24 = 144 ms.
    const float ms = m_hitMotion * (replaying ? m_liveMotionDelay : m_motionDelay) * 24.0f;
    // A motion from a broken file may be huge or not a number.
    return ms > 0 && ms < 1e9f ? uint32_t(ms) : 0;
}

// --- Message 11: an attack, a pick-up, sitting or standing ---
void CGameActor::ShowAction(const ACTOR_ACTION_INFO& info)
{
    m_targetId = int32_t(info.targetId);
    float facing[3];
    CAbleToMakeEffect* target = FindActionTarget(m_targetId, facing);
    const int type = TypeOf(info.action);
    const int n = HitCount(type, info.count);
    // Integer division drops the remainder: 100 over 3 hits is 33 each, and the running total ends
    // at 99. Because d * n cannot exceed the original damage in size, the sums below do not
    // overflow.
    const int32_t d = info.damage / n;

    // Pick-up, sitting and standing are finished once the state is set. The six attack types go on
    // to the pose and the hits, and other types change nothing but m_targetId.
    switch (type) {
    case 1: SetState(kPickUp, 1); return;
    case 2: SetState(kSit, 1); return;
    case 3: SetState(kStand, 1); return;
    case 0: case 4: case 8: case 9: case 10: case 11: break;
    default: return;
    }

    // The first attack after a cast started plays the cast's end effect. The flag is cleared even
    // if no effect could be launched, so the next attack does not try again.
    if (m_castStarted) {
        if (CLaunchedEffect* effect = LaunchEffect(kCastEndEffect, 0, 0, 0, 0))
            effect->SendEffectMsg(this, kEffectMsgOwner);
        m_castStarted = 0;
    }
    SetAttackMotionSpeed(info.attackMotion);
    const bool onSelf = int32_t(info.targetId) == int32_t(m_id);
    // An action aimed at the actor itself leaves its state alone; its hit also gets kSilentKind
    // below.
    if (!onSelf) SetState(kAttack, 1);
    FaceToward(facing[0], facing[2]);
    // HitMotionMs reads the motion members as they stand at the call, so this follows the speed
    // and state changes above. The same due time is the base for all the hits of this attack.
    const uint32_t due = shell::Need<IActorNeighbours>().HitClockMs() + HitMotionMs() + uint32_t(JobHitDelay(GetJob()));

    // Types 4 and 9 use the hit without a pose, 10 the health message and 11 the miss. What is
    // left, 0 and 8, is the plain hit.
    const int hitMessage = type == 4 || type == 9 ? kHitNoPose : type == 10 ? kHealthHit : type == 11 ? kMissHit : kHit;
    // The pose and the turn have been shown by now. Without a target there is nobody to queue the
    // hits on.
    if (!target) return;

    const int job = GetJob();
    const int kind = onSelf ? kSilentKind : job >= 4046 && job <= 4048 ? 434 : 0;
    DELAYED_ACTOR_MSG hit = MakeDelayedActorMsg(hitMessage, d, due, m_targetId, int32_t(m_id), info.cellX, info.cellY,
                                                type == 10 ? 1 : -1, kind, 1,
                                                float(info.damageMotion) / kDamageMotionUnit);
    hit.m_blueNumber = info.flag;
    // The last parameter is the running total. A single hit sends 0, while the first of several
    // sends its own share d, which the later ones build on.
    target->SendMsg(this, kQueueHit, P(&hit), n == 1 ? 0 : d);

    const bool secondHand = info.secondDamage != 0 &&
                            (shell::Need<IGameActorNeighbours>().IsNpcJob(job) || job > 4000 || job == 12 ||
                             job == 4013 || job == 4035);
    int32_t total = d;
    // Each further hit is a copy of the first with its own due time. Without a second hand they
    // follow 200 ms apart: for n = 3 at due, due + 200 and due + 400.
    for (int i = 1; i < n; ++i) {
        DELAYED_ACTOR_MSG next = hit;
        next.m_dueTime = due + uint32_t(secondHand ? kSecondHandHitMs : kHitIntervalMs * i);
        total += d;
        target->SendMsg(this, kQueueHit, P(&next), total);
    }
    // The second hand's damage is a record of its own and is not split over n. It is sent last, so
    // its total can include all the hits before it.
    if (!secondHand) return;
    DELAYED_ACTOR_MSG second = hit;
    second.m_dueTime = due + kSecondHandMs;
    second.m_damage = info.secondDamage;
    // Summed wide: two damages of a hostile record may pass the int range.
    const int64_t withSecond = std::clamp<int64_t>(int64_t(total) + info.secondDamage, INT32_MIN, INT32_MAX);
    target->SendMsg(this, kQueueHit, P(&second), n == 1 ? 0 : intptr_t(withSecond));
}

// --- Message 37: a skill used on a target ---
void CGameActor::ShowSkillOnTarget(const SKILL_ACTION_INFO& info)
{
    IActorActionNeighbours& actions = shell::Need<IActorActionNeighbours>();
    const int skill = info.skillId;
    int n = info.count >= 1 && info.count <= kMaxHits ? info.count : 1;
    // For this skill the count field is used as the level. It must be read here, because n is set
    // back to 1 further down for types other than 8 and 9.
    int32_t level = skill == kSkillLevelFromCount ? n : info.level;
    const int32_t d = info.damage / n;
    m_targetId = info.targetId;
    float facing[3];
    CAbleToMakeEffect* target = FindActionTarget(m_targetId, facing);
    if (target) {
        // Effects already attached to the actor in these slots are pointed at the target's
        // position. An empty slot is skipped.
        auto aim = [&](int slot) {
            if (m_attachedFx[slot]) m_attachedFx[slot]->SendMsg(this, kEffectAim, P(target->m_position));
        };
        if (skill == 129 || skill == 381) aim(kJobSlot);
        if (skill == 2243 || skill == 2244) aim(kMarkSlot);
    }

    int type = TypeOf(uint32_t(info.action));
    if (type != 8 && type != 9) n = 1;
    // Only these five types show a use. The target id and the aim of the attached effects have
    // been updated for the others too.
    if (type != 4 && type != 5 && type != 6 && type != 8 && type != 9) return;

    const float factor = float(info.damageMotion) / kDamageMotionUnit;
    // With a target, and unless the skill is listed as hitless, type 5 queues one tint hit and
    // returns before the speed, state or facing is touched. Its delay therefore comes from the
    // motion the actor already had.
    if (type == 5) {
        actions.PlaySkillEffect(skill, n, this, target);
        if (target && !IsHitlessPlainSkill(skill)) {
            const DELAYED_ACTOR_MSG hit = MakeDelayedActorMsg(
                kTintHit, d, shell::Need<IActorNeighbours>().HitClockMs() + HitMotionMs(),
                m_targetId, int32_t(m_id), info.cellX, info.cellY, -1, -1, level, factor);
            target->SendMsg(this, kQueueHit, P(&hit), 0);
            return;
        }
        if (!target && skill == kPlainHitSkillWithoutTarget) return;
    }

    int beginEffect = 0, state = 0;
    actions.GetSkillBeginEffect(skill, beginEffect, state);
    SetAttackMotionSpeed(info.attackMotion);
    if (!KeepsStateOnUse(skill)) SetState(state, 1);
    // A level of -2 suppresses the use effect, but the pose and the hits still follow.
    if (actions.IsSkillWithUseEffect(skill) && level != -2)
        if (CLaunchedEffect* effect = LaunchEffect(beginEffect, 0, 0, 0, 0))
            effect->SendEffectMsg(this, kEffectMsgValue, n);

    actions.PlaySkillEffect(skill, n, this, target);
    if (target && target != this) FaceToward(facing[0], facing[2]);
    const int job = GetJob();
    // Of the jobs with an extra hit delay only 1016 and 1420 keep it for skills, 192 ms each. The
    // others get it for plain attacks alone.
    const uint32_t delay = HitMotionMs() + (job == 1016 || job == 1420 ? uint32_t(JobHitDelay(job)) : 0u);
    if (!target) return;

    const int e1 = actions.GetSkillHitEffect(skill);
    int e2 = actions.GetSkillHitEffect2(skill);
    // Levels 2 to 5 select the effects after the base one: 186 becomes 187 at level 2 and 190 at
    // level 5. Other levels keep 186.
    if (e2 == kLevelEffectKind && level >= 2 && level <= 5) e2 += level - 1;
    if (CLaunchedEffect* effect = LaunchEffect(e1, 0, 0, 0, 0)) {
        effect->SendEffectMsg(this, kEffectMsgValue, n);
        effect->SendEffectMsg(this, kEffectMsgTarget, P(facing));
    }
    const int effectOnHit = SkillHitEffect(skill, d);
    if (skill == 54 && d != 0) e2 = -1;
    // Besides choosing the health message, this change makes the type check after the combo
    // return, so the skill queues a single hit whatever its count.
    if (skill == kHealthTypeSkill) type = 10;

    const int hitMessage = type == 4 || type == 9 ? kHitNoPose : type == 6 ? kTintHitNoPose : type == 10 ? kHealthHit
                                                                                                           : kTintHit;
    const uint32_t now = shell::Need<IActorNeighbours>().HitClockMs();
    // This one record is reused and altered for the later hits, so a change to its delay or effect
    // carries over to them.
    DELAYED_ACTOR_MSG hit = MakeDelayedActorMsg(hitMessage, d, now + delay + uint32_t(SkillHitDelay(skill)), m_targetId,
                                                int32_t(m_id), info.cellX, info.cellY, effectOnHit, e2, level, factor);
    const bool followUp = IsFollowUpSkill(skill);
    if (followUp) {
        // The added 300 ms also shifts the later hits, since their times are counted on from this
        // one.
        if (skill == 415 || skill == 417) hit.m_dueTime += 300;
        target->SendMsg(this, kQueueHit2, P(&hit), d);
    } else {
        // A single hit normally sends a total of 0; the listed summed skills send their damage
        // even then.
        target->SendMsg(this, kQueueHit, P(&hit), IsSummedFirstHitSkill(skill) || n != 1 ? d : 0);
    }

    if (const ComboRow* combo = FindComboRow(skill)) PlayCombo(*combo, *target);

    if (type != 6 && type != 8 && type != 9) return;
    int32_t total = d;
    for (int i = 1; i < n; ++i) {
        // The delay adds up on the shared record. Three hits come at 0, 200 and 400 ms after the
        // first due time, or at 0, 280 and 560 for the slow combo skill.
        hit.m_dueTime += skill == kSlowComboSkill ? kSlowComboMs : kHitIntervalMs;
        total += d;
        hit.m_hitKind = -1;
        const bool tenthHits = In(kTenthHitEffectSkills, skill);
        if (tenthHits || In(kSelfPoseSkills, skill)) {
            if (tenthHits) hit.m_hitKind = kTurnKind;
            // The attacker queues a pose on itself with the same due time as the target's hit, so
            // its motion repeats with every further hit. It is a copy, which leaves the hit's own
            // message as it was.
            DELAYED_ACTOR_MSG pose = hit;
            pose.m_messageId = kAttackPose;
            SendMsg(this, kQueueHit, P(&pose), 0);
            // From i = 7, the eighth hit, the hits carry effect 1. The value stays in the shared
            // record, so it need not be undone or set anew.
            if (tenthHits && i >= 7) hit.m_effectId = 1;
        }
        if (skill == kTurnSkill) hit.m_hitKind = kTurnKind;
        hit.m_messageId = hitMessage;
        target->SendMsg(this, followUp ? kQueueHit3 : kQueueHit, P(&hit), total);
    }
}

// Applies one table row in a fixed order: speed, pose, then shake, sound and effects. Fields left
// at zero are skipped.
void CGameActor::PlayCombo(const ComboRow& combo, CAbleToMakeEffect& target)
{
    if (combo.framesPerStep) SetFramesPerStep(combo.framesPerStep);
    if (combo.posed) {
        // kActorTiming is a marker in the table, not a length: the duration is then asked for by
        // the actor's id.
        const uint32_t duration = combo.durationMs == kActorTiming
                                      ? uint32_t(shell::Need<IActorActionNeighbours>().GetActorTiming(int32_t(m_id)))
                                      : combo.durationMs;
        SetMotionSequence(combo.action, combo.first, combo.last, combo.holdAction, combo.holdMotion, combo.timed,
                          duration, combo.loop);
    }
    if (combo.poseAfterMove) m_poseAfterMove = 1;
    // While the named effect is still on the actor, the pose set above plays, but the shake, sound
    // and effects are not repeated.
    if (combo.unlessEffect && HasEffect(combo.unlessEffect)) return;
    if (combo.shakes)
        if (IActorGameMode* gameMode = ActorGameMode()) gameMode->SendMsg(mode_msg::kShake, 0, 0, 0);
    if (combo.sound) PlayActionSound(combo.sound, nullptr);
    for (const ComboEffect& effect : combo.effects) {
        // An id of 0 ends the list, so a row's effects must be filled from the front without gaps.
        if (!effect.id) break;
        CAbleToMakeEffect& on = effect.on == On::Target ? target : *this;
        CLaunchedEffect* launched = on.LaunchEffect(effect.id, 0, 0, 0, 0);
        if (launched && effect.on == On::SelfAimedAtTarget)
            launched->SendEffectMsg(this, kEffectMsgTarget, P(target.m_position));
    }
}

void CGameActor::PlayActionSound(const char* name, const float* at)
{
    const float origin[3] = {0, 0, 0};
    if (!at) at = origin;
    shell::Need<IActorNeighbours>().PlayWave(name, at[0], at[1], at[2], 250, 40, 1.0f);
}

// --- Message 38: a skill used on a cell ---
void CGameActor::ShowSkillOnCell(const CELL_SKILL_INFO& info)
{
    IActorActionNeighbours& actions = shell::Need<IActorActionNeighbours>();
    int beginEffect = 0, state = 0;
    actions.GetSkillBeginEffect(info.skillId, beginEffect, state);
    // Stays at the origin if there is no game mode; otherwise the cell gives x and z, and the
    // ground height y.
    float point[3] = {0, 0, 0};
    if (IActorGameMode* gameMode = ActorGameMode()) {
        gameMode->CellToWorld(info.cellX, info.cellY, point[0], point[2]);
        point[1] = gameMode->GetGroundHeight(point[0], point[2]);
    }
    m_targetId = 0;
    // This skill sets the action directly and holds its last motion, without a turn or a state
    // change. With 6 motions m_motion becomes 5; with no act resource or no motions it is 0.
    if (info.skillId == kGroundLeapSkill) {
        m_action = kGroundLeapAction;
        const CActRes* act = GetActRes();
        const int motions = act ? act->GetMotionCount(m_action) : 0;
        m_motion = motions > 0 ? motions - 1 : 0;
    } else {
        FaceToward(point[0], point[2]);
        SetState(state, 1);
    }
    // A skill that the neighbour has handled itself ends here; the table rows serve the rest.
    if (actions.PlayGroundSkillEffect(info.skillId, point)) return;
    const CellRow* row = FindCellRow(info.skillId);
    if (!row) return;
    // Bounded by the array as well as by the row's count, so a wrong count in the table cannot
    // read past the steps.
    for (size_t i = 0; i < row->stepCount && i < std::size(row->steps); ++i) PlayCellStep(row->steps[i], point, info.level);
    if (row->sound) PlayActionSound(row->sound, row->soundAt);
}

void CGameActor::PlayCellStep(const CellStep& step, const float point[3], int32_t level)
{
    IActorActionNeighbours& actions = shell::Need<IActorActionNeighbours>();
    auto atPoint = [&](int effect, int lifetimeOf) {
        actions.LaunchEffectAtPos(effect, point, actions.EffectLifetime(lifetimeOf) + kGroundLifeExtra);
    };
    switch (step.op) {
    case CellOp::AtPoint: atPoint(step.effect, step.effect); break;
    case CellOp::AtPointByLevel: {
        // Levels up to 5 take effect, 6 to 9 take alt, and 10 or more take alt2.
        const int effect = level < 6 ? step.effect : level > 9 ? step.alt2 : step.alt;
        atPoint(effect, effect);
        break;
    }
    case CellOp::AtPointReducible: {
        const bool reduced = shell::Need<IGameActorNeighbours>().GetServiceType() == 0 && actions.IsReducedEffectsOn();
        // The reduced effect replaces the picture but keeps the lifetime of the full one.
        atPoint(reduced ? step.alt : step.effect, step.effect);
        break;
    }
    case CellOp::OnActor: LaunchEffect(step.effect, 0, 0, 0, 0); break;
    case CellOp::OnActorAimed:
        if (CLaunchedEffect* effect = LaunchEffect(step.effect, 0, 0, 0, 0))
            effect->SendEffectMsg(this, kEffectMsgTarget, P(point));
        break;
    case CellOp::JobEffectAim:
        if (m_attachedFx[kJobSlot]) m_attachedFx[kJobSlot]->SendMsg(this, kEffectAim, P(point));
        break;
    case CellOp::NewStyle: actions.SpawnEffect(step.effect, point); break;
    case CellOp::ScatterOnActor:
        for (int i = 0; i < kScatterCount; ++i) {
            CLaunchedEffect* effect = LaunchEffect(step.effect, 0, 0, 0, 0);
            // For a non-negative Rand() the remainder 0..20 becomes -10..10, so the ten effects
            // aim at points in a square around the cell. The numbers are drawn even when the
            // launch failed.
            const float dx = float(actions.Rand() % kScatterRange - 10), dz = float(actions.Rand() % kScatterRange - 10);
            const float aimed[3] = {point[0] + dx, point[1], point[2] + dz};
            if (effect) effect->SendEffectMsg(this, kEffectMsgTarget, P(aimed));
        }
        break;
    }
}

// --- Message 88: a floating number ---
void CGameActor::ShowFloatingNumber(int32_t value, uint32_t colour, int kind)
{
    // Clamped before its digits are counted: a value past six digits or
    // below 0 would count none or too many.
    value = std::clamp(value, 0, kMaxNumber);
    // Zero still has one digit; 305 is divided to 30 and then 3, giving three.
    int count = 1;
    for (int32_t rest = value / 10; rest > 0; rest /= 10) ++count;

    // A new total replaces the one on show. The old digits are gathered in a separate list first,
    // so that the loop which forgets and removes them does not walk m_attached meanwhile.
    if (kind == kDigitKindTotal) {
        std::vector<CGameObject*> earlier;
        for (CGameObject* object : m_attached)
            if (auto* digit = dynamic_cast<CMsgEffect*>(object); digit && digit->m_kind == kDigitKindTotal)
                earlier.push_back(object);
        for (CGameObject* object : earlier) {
            ForgetMsgEffect(object);
            object->SendMsg(this, kMsgEffectForget);
            object->SendMsg(this, CMsgEffect::kMsgDetach);
            object->SendMsg(this, CMsgEffect::kMsgRemove);
            static_cast<CMsgEffect*>(object)->m_drawn = 0;
        }
    }

    IActorNeighbours& world = shell::Need<IActorNeighbours>();
    int32_t rest = value;
    for (int i = 0; i < count; ++i, rest /= 10) {
        auto* digit = new CMsgEffect();
        digit->m_color = colour;
        digit->SendMsg(this, CMsgEffect::kMsgOwner, intptr_t(int32_t(m_id)), kind);
        // Digits are made from the last to the first, 8 apart and centred on the actor. For 305
        // the 5 is at 8, the 0 at 0 and the 3 at -8.
        digit->SendMsg(this, CMsgEffect::kMsgDigit, P(m_position), rest % 10, (count - 1) * 4 - 8 * i);
        digit->SendMsg(this, CMsgEffect::kMsgAttach);
        if (kind == kDigitKindTotal) digit->m_scale = 0.5f;  // grows to full size as it rises
        if (!world.AddWorldObject(digit)) continue;  // deleted: no world to show it in
        // Only digits that the world accepted are remembered; a rejected pointer must not be kept
        // or used.
        m_attached.push_back(digit);
    }
}
