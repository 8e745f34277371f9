// Hits on the actor: queued hit records (27, 130, 133), a hit landing with
// its sound, effects, floating number and hit pose (26, 39, 93, 94, 96, 97,
// 111, 129, 132), the miss text (89) and the attack pose (108).
#include <algorithm>
#include <climits>
#include <string>

#include "actors/actor_game_mode.h"
#include "actors/actor_neighbours.h"
#include "actors/game_actor.h"
#include "actors/game_actor_neighbours.h"
#include "actors/launched_effect.h"

namespace {

// Queues hits for later and shows a landing hit on the actor it strikes. A queued record is copied
// into m_delayedMsgs, with its message number changed if it carries a total. ShowHit resolves the
// attacker and the sign of the damage, leaves early on a miss, and otherwise plays the sound,
// effects, numbers and pose in that order. Numbers and follow-ups go back through SendMsg, so its
// filters and the effect handler apply to them. Showing a hit or an attack pose ends by checking
// for a death that was waiting on the queue.
enum Message {
    kDie = 12, kQueueHit = 27, kHit = 26, kHitNoPose = 39, kFloatingNumber = 88, kMissText = 89, kHealthHit = 93,
    kMissHit = 94, kMissEffect = 95, kTintHit = 96, kTintHitNoPose = 97, kAttackPose = 108, kMultiHit = 111,
    kSkillEffect = 126, kHitWithFollowUp = 129, kQueueHit2 = 130, kFollowUp = 131, kTotalHit = 132,
    kQueueHit3 = 133, kHealthFollowUp = 92,
};
enum State { kAttack = 2, kDead = 3, kHitPose = 4 };
constexpr int kNoNumberValue = -29999;
constexpr int kSilentKind = -2, kTurnKind = 122, kFlyingKind1 = 216, kFlyingKind2 = 217;
constexpr int kEffectMsgTarget = 14, kEffectMsgValue = 44;
constexpr uint32_t kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000, kYellow = 0xFFFFFF00, kBlue = 0xFF1E90FF;
constexpr uint32_t kHealColor = 114;
constexpr int kHealKind = 0, kHealthKind = 16, kPlainKind = 14, kSingleKind = 21, kTotalKind = 22;
// Having either one of these skills is enough for the user to dodge visibly.
constexpr int kMissSkills[] = {19, 104};
constexpr int kLowWordWeaponJobs[] = {12, 4013, 4035, 4059, 4065, 4101};

// Covers 45..3999, wider than the job range LeaveByDeath treats as monsters.
bool IsMonsterJob(int job) { return job >= 45 && job <= 3999; }

bool CutsWeaponToLowWord(int job)
{
    return std::find(std::begin(kLowWordWeaponJobs), std::end(kLowWordWeaponJobs), job) != std::end(kLowWordWeaponJobs);
}

} // namespace

bool CGameActor::HandleHitMsg(int message, intptr_t par1, intptr_t par2)
{
    switch (message) {
    case kQueueHit:
    case kQueueHit2:
    case kQueueHit3:
        // A null record is ignored, yet the message still counts as handled.
        if (const auto* record = reinterpret_cast<const DELAYED_ACTOR_MSG*>(par1))
            QueueHit(message, *record, int32_t(par2));
        return true;
    case kHit:
    case kHitNoPose:
    case kHealthHit:
    case kMissHit:
    case kTintHit:
    case kTintHitNoPose:
    case kMultiHit:
    case kHitWithFollowUp:
    case kTotalHit:
        if (const auto* record = reinterpret_cast<const DELAYED_ACTOR_MSG*>(par1)) ShowHit(message, *record);
        return true;
    case kMissText:
        if (shell::Need<IGameActorNeighbours>().IsDamageTextOn())
            if (IActorGameMode* gameMode = ActorGameMode())
                gameMode->CreateNumberMsgEffect(m_position, uint32_t(par1), int32_t(m_id));
        // Counted even when the text option is off. ShowHit sends this message to the attacker, so
        // both the text and the count belong to the one who missed.
        ++m_missCount;
        return true;
    case kAttackPose:
        SetState(kAttack, 1);
        m_hitMotion = float(GetAttackMotion());
        RegisterCellPos();
        m_motionStartTime = shell::Need<IActorNeighbours>().NowMs();
        m_motion = 4;
        SetMotionDelay(1.0f);
        // The facing sector is added to what m_action holds after SetState, so it must be added
        // once per pose.
        m_action += GetDirection(m_rotation);
        CheckPendingDeath();
        return true;
    default:
        return false;
    }
}

void CGameActor::QueueHit(int message, const DELAYED_ACTOR_MSG& record, int32_t total)
{
    DELAYED_ACTOR_MSG copy = record;
    if (total != 0) {
        // A total changes the kind of hit that will be shown: 27 becomes 111, 130 becomes 129 and
        // 133 becomes 132. With a total of 0 the record keeps its own message number.
        copy.m_totalDamage = total;
        copy.m_messageId = message == kQueueHit ? kMultiHit : message == kQueueHit2 ? kHitWithFollowUp : kTotalHit;
    }
    m_delayedMsgs.push_back(copy);
}

// Delivers the death LeaveByDeath put off, once no hit remains beyond the one on show.
void CGameActor::CheckPendingDeath()
{
    // The record being shown is still listed.
    if (m_deathPending && m_delayedMsgs.size() <= 1) SendMsg(this, kDie);
}

void CGameActor::ShowHit(int message, const DELAYED_ACTOR_MSG& hit)
{
    IGameActorNeighbours& session = shell::Need<IGameActorNeighbours>();
    IActorGameMode* gameMode = ActorGameMode();
    const int32_t userId = shell::Need<IActorNeighbours>().GetPlayerId();

    // Only the colour is chosen here. It takes effect when m_useOverrideColor is set further down,
    // which a miss does not reach.
    if (message == kTintHit || message == kTintHitNoPose)
        m_overrideColor = hit.m_hitKind == 198 ? 0xFF042BA4u : hit.m_hitKind == 184 ? 0xFF505050u : 0xFFFF0000u;

    // The knock target defaults to where the actor stands, and stays so if either cell coordinate
    // is -1.
    m_knockX = m_position[0];
    m_knockZ = m_position[2];
    if (hit.m_hitCellX != -1 && hit.m_hitCellY != -1 && gameMode)
        gameMode->CellToWorld(hit.m_hitCellX, hit.m_hitCellY, m_knockX, m_knockZ);

    CGameActor* attacker = nullptr;
    if (gameMode) {
        CAbleToMakeEffect* found = hit.m_attackerId == userId ? gameMode->GetPlayerObject()
                                                              : gameMode->GetWorldActor(hit.m_attackerId);
        // The cast yields null both when no object was found and when it is not a game actor, so
        // later steps test the attacker.
        attacker = dynamic_cast<CGameActor*>(found);
    }
    // Without an attacker, the struck actor's own job and weapon -1 stand in for the choices
    // below.
    const int attackerJob = attacker ? attacker->GetJob() : GetJob();
    int weapon = attacker ? attacker->GetWeapon() : -1;

    int damage = message == kMissHit ? 0 : hit.m_damage;
    // Negative damage is healing: -50 becomes a heal of 50. The no-number value stays negative, so
    // SendMsg drops its number while the sound and pose still follow.
    const bool heal = damage < 0 && damage != kNoNumberValue;
    if (heal) damage = damage == INT_MIN ? INT_MAX : -damage;  // a server's INT_MIN heals all it can

    if (damage == 0) {
        if (message == kMissHit) {
            // The effect handler answers this with a one-shot effect of kind 13 on this actor.
            SendMsg(this, kMissEffect);
        } else if (attacker) {
            const bool userDodges = IsMe() && std::any_of(std::begin(kMissSkills), std::end(kMissSkills),
                                                          [&](int skill) { return session.HasSkill(skill); });
            if (IsMonsterJob(attackerJob) && userDodges) SendMsg(this, kSkillEffect);
            else attacker->SendMsg(this, kMissText, IsMonsterJob(attackerJob) ? kWhite : kRed);
        }
        CheckPendingDeath();
        return;
    }

    if (hit.m_attackerId == userId) m_lastDamage = damage;
    else m_missCount = 0;
    m_createTime = shell::Need<IActorNeighbours>().NowMs();

    const int job = GetJob();
    if (hit.m_hitKind == kSilentKind) {
        m_useOverrideColor = 0;
    } else {
        m_useOverrideColor = 1;
        std::string sound;
        if (message == kTintHit || message == kTintHitNoPose) {
            sound = session.GetWeaponHitSound(-1);
        } else if (IsPlayerJob(job)) {
            sound = session.GetJobHitSound(job);
        } else {
            // For these jobs only the low 16 bits name the weapon: 197809 becomes 1201. Being
            // above 1000, that is then turned into a weapon class.
            if (CutsWeaponToLowWord(attackerJob)) weapon &= 0xFFFF;
            if (weapon > 1000) weapon = session.GetWeaponClass(weapon);
            sound = session.GetWeaponHitSound(weapon);
        }
        if (!sound.empty()) PlayStatusSound(sound.c_str());
    }

    if (CLaunchedEffect* effect = LaunchEffect(hit.m_effectId, 0, 0, 0, 0)) effect->SendEffectMsg(this, kEffectMsgValue, 1);
    if (hit.m_hitKind == kTurnKind) {
        // This kind turns the actor instead of launching an effect. From 315 degrees it goes to
        // 405 and then 45; exactly 360 is left as it is.
        m_rotation += 90;
        if (m_rotation > 360) m_rotation -= 360;
    } else if (CLaunchedEffect* effect = LaunchEffect(hit.m_hitKind, 0, 0, 0, 0)) {
        effect->SendEffectMsg(this, kEffectMsgValue, 1);
        if ((hit.m_hitKind == kFlyingKind1 || hit.m_hitKind == kFlyingKind2) && attacker)
            effect->SendEffectMsg(this, kEffectMsgTarget, reinterpret_cast<intptr_t>(attacker->m_position));
    }

    // A record marked for blue overrides the colour chosen by the caller, healing included.
    auto number = [&](int32_t value, uint32_t color, int kind) {
        SendMsg(this, kFloatingNumber, value, intptr_t(int32_t(hit.m_blueNumber ? kBlue : color)), kind);
    };
    int followUp = 0;
    // The first match wins. A target whose job lies outside 45..3999 gets one plain red number
    // even for a multiple hit, so totals appear only over jobs within that range.
    if (heal) {
        number(damage, kHealColor, kHealKind);
    } else if (message == kHealthHit) {
        number(damage, kYellow, kHealthKind);
        followUp = kHealthFollowUp;
    } else if (job < 45 || job >= 4000) {
        number(damage, kRed, kPlainKind);
    } else if (message == kHitWithFollowUp || message == kTotalHit) {
        number(hit.m_totalDamage, kWhite, kTotalKind);
        if (message == kHitWithFollowUp) followUp = kFollowUp;
    } else if (message == kMultiHit) {
        // A multiple hit shows both parts: damage 50 with a total of 300 gives a white 50 and a
        // yellow 300.
        number(damage, kWhite, kSingleKind);
        number(hit.m_totalDamage, kYellow, kTotalKind);
    } else {
        number(damage, kWhite, kPlainKind);
    }
    if (followUp) SendMsg(this, followUp);

    if (!heal) {
        const bool playerJob = IsPlayerJob(job);
        // A dead actor is not posed, and a player job is not pulled out of its attack, though
        // other jobs are.
        const bool posed = message != kHitNoPose && message != kTintHitNoPose && m_state != kDead &&
                           (!playerJob || m_state != kAttack);
        if (posed) {
            SetState(kHitPose, 1);
            const float factor = hit.m_hitMotionFactor;
            // A factor above 1 becomes m_holdPasses. Otherwise it sets the motion delay, scaled by
            // the current delay for player jobs: 0.5 with a delay of 4 gives 2, while others get
            // 0.5.
            if (factor > 1.0f) m_holdPasses = factor;
            else SetMotionDelay(playerJob ? factor * m_motionDelay : factor);
        }
    }
    // Comes last, so that a waiting death replaces the hit pose and not the reverse.
    CheckPendingDeath();
}
