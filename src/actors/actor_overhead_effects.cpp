// The effects an actor shows about itself: the maximum-level aura, the
// periodic status glows, marker and elemental orbs, the missile of an
// attack and the party marker.
#include <array>

#include "actors/actor_game_mode.h"
#include "actors/actor_neighbours.h"
#include "actors/game_actor.h"
#include "shell/math/math3d.h"
#include "actors/launched_effect.h"
#include "session/job_ranges.h"
#include "session/session.h"

namespace {

constexpr int kMsgRemoveEffect = 109;
constexpr int kMsgAura = 125, kMsgAura175 = 146, kMsgHomunAura150 = 147;
constexpr int kEffectMsgTarget = 14;
constexpr int kEffectMsgValue = 44;
constexpr int kPartyMarkerEffect = 160;
constexpr int kGlowIdleCount = 36000;
// SetElementOrb tests these two bits of m_effectState together: either one set is enough to keep
// new orbs from being launched.
constexpr uint32_t kHiddenBits = (1u << 1) | (1u << 2);

// Removed with the actor as sender (so the manager's own effects of its id
// go too), then without.
constexpr std::array<int, 7> kAuraEffectsOwned = {200, 976, 977, 978, 979, 1022, 1023};
constexpr std::array<int, 11> kAuraEffectsClassic = {757, 880, 881, 200, 397, 398, 362, 362, 201, 202, 202};

// Marker orbs by kind & 3, and the elemental orbs by kind 1..5.
constexpr std::array<int, 4> kMarkerOrbs = {735, 736, 737, 738};
// Kinds 1 to 4 reuse the four marker orb ids in another order, so an effect id alone does not tell
// which method launched the orb.
constexpr std::array<int, 5> kElementOrbs = {737, 738, 735, 736, 228};

bool ShootsArrow(int job)
{
    return InJobRanges(job, {1016, 1189, 1253, 1258, 1276, 1282, 1285, 1410, 1412, 1420, 1453, 1455, 1473, 1495,
                             1498, 1500, 1531, 1550, 1555, {1664, 1667}, 1688, 1865, 2021, 2364, 2475,
                             {6017, 6026}});
}

bool SendsGroundAttack(int job)
{
    return InJobRanges(job, {1020, 1068, 1704, 1709, 1781, 1884, 1886, {1957, 1961}, 1988});
}

} // namespace

// The first class test that matches decides, and levels are compared for equality. A homun of
// level 150 sends 147; at level 99 it sends 125 unless IsHomunSJob holds. When no case fits,
// nothing is sent and m_auraWanted is cleared.
void CGameActor::ShowMaxLevelAura()
{
    const int job = GetJob();
    int message = 0;
    if (CSession::IsLevel175Job(job)) {
        if (m_level == 175) message = kMsgAura175;
    } else if (CSession::IsExpandedTalveNoviceJob(job) || CSession::IsTovasenYeldoRebellionJob(job)) {
        if (m_level == 160) message = kMsgAura175;
    } else if (CSession::IsHomunJob(job)) {
        if (m_level == 150) message = kMsgHomunAura150;
        else if (m_level == 99 && !CSession::IsHomunSJob(job)) message = kMsgAura;
    } else if (m_level == 99) {
        message = kMsgAura;
    }
    if (message) SendMsg(nullptr, message);
    else m_auraWanted = 0;
}

void CGameActor::RemoveMaxLevelAura()
{
    m_auraShown = 0;
    for (int effect : kAuraEffectsOwned) SendMsg(this, kMsgRemoveEffect, effect);
    for (int effect : kAuraEffectsClassic) SendMsg(nullptr, kMsgRemoveEffect, effect);
}

void CGameActor::ProcessStatusGlows()
{
    IActorGameMode* gameMode = ActorGameMode();
    if (gameMode && gameMode->GetStepsDueThisFrame() >= 1 && m_drawn == 1) {
        m_fxFlags = 0;
        m_drawn = 0;
    }
    if (m_effectState == 0) {
        // Without any status bit the counter is parked at 36000, so a bit that appears later finds
        // it past any shorter effect lifetime and glows on that call instead of waiting a full
        // round.
        m_glowCounter = kGlowIdleCount;
        return;
    }
    for (auto [bit, effectId] : {std::pair{0, 22}, std::pair{13, 33}}) {
        // Both glows share one counter. When bits 0 and 13 are both set and effect 22 starts, the
        // counter drops to 0, and effect 33 is then tested against that 0 in the same call.
        if (!(m_effectState & (1u << bit)) || m_glowCounter < shell::Need<IActorEffects>().EffectLifetime(effectId)) continue;
        m_glowCounter = 0;
        // The value sent runs from 1 to 10 and moves on every 16 ms: at 1000 ms, 1000 / 16 is 62,
        // 62 % 10 is 2, and 3 is sent.
        if (CLaunchedEffect* glow = LaunchEffect(effectId, 0, 0, 0, 0))
            glow->SendEffectMsg(this, kEffectMsgValue, intptr_t(shell::Need<IActorNeighbours>().NowMs() / 16 % 10 + 1));
    }
    ++m_glowCounter;
}

void CGameActor::SetOrbSlot(int index, int on, int kind)
{
    if (index < 0 || index >= int(std::size(m_orbSlots))) return;
    if (on != 1) {
        // Switching a slot off removes at most one orb, the first of the four the actor has, and
        // the break leaves the others. The kind argument is not read here.
        for (int orb : kMarkerOrbs) {
            if (!HasEffect(orb)) continue;
            SendMsg(nullptr, kMsgRemoveEffect, orb);
            break;
        }
        m_orbSlots[index] = 0;
        return;
    }
    if (kind == 0 || kind == m_orbSlots[index]) return;
    // The mask keeps the index inside the four entries whatever the kind: kind 5 gives 1, which is
    // orb 736.
    if (CLaunchedEffect* orb = LaunchEffect(kMarkerOrbs[size_t(kind & 3)], 0, 0, 0, 0)) {
        C3dVector direction{1.0f, 0, 0};
        orb->SendEffectMsg(this, kEffectMsgTarget, reinterpret_cast<intptr_t>(&direction));
    }
    m_orbSlots[index] = kind;
}

void CGameActor::ClearOrbSlots(int kind)
{
    // Kinds 970..973 in the order of their orbs.
    constexpr std::array<int, 4> kOrbOfKind = {735, 737, 736, 738};
    if (kind >= 970 && kind <= 973) SendMsg(nullptr, kMsgRemoveEffect, kOrbOfKind[size_t(kind - 970)]);
    for (int& slot : m_orbSlots) slot = 0;
}

void CGameActor::SetElementOrb(int kind, int count)
{
    for (int orb : {737, 738, 735, 736}) SendMsg(nullptr, kMsgRemoveEffect, orb);
    // The old orbs are already gone at this point, so a count below 1 or a hidden actor ends with
    // none of those four, while m_orbKind and m_orbCount keep their former values.
    if (count < 1 || (m_effectState & kHiddenBits)) return;
    m_orbKind = kind;
    m_orbCount = count;
    if (kind < 1 || kind > int(kElementOrbs.size())) return;
    const int effectId = kElementOrbs[size_t(kind - 1)];
    IActorEffects& effects = shell::Need<IActorEffects>();
    // A known effect type gets its count directly from SpawnOrbs. Otherwise one launched effect
    // receives the count as the x of a vector on this stack, which it has to read during the call.
    if (effects.HasEffectType(effectId)) {
        effects.SpawnOrbs(int(m_id), effectId, m_position[0], m_position[1], m_position[2], count);
        return;
    }
    if (CLaunchedEffect* orb = LaunchEffect(effectId, 0, 0, 0, 0)) {
        C3dVector orbs{float(count), 0, 0};
        orb->SendEffectMsg(this, kEffectMsgTarget, reinterpret_cast<intptr_t>(&orbs));
    }
}

void CGameActor::ShootMissile(int32_t targetId, float speed)
{
    IActorGameMode* gameMode = ActorGameMode();
    if (!gameMode) return;
    const int job = GetJob();
    if (ShootsArrow(job)) gameMode->LaunchArrowToActor(m_position, targetId, speed, job);
    else if (SendsGroundAttack(job)) gameMode->LaunchMandraAttackToActor(targetId, job, 0);
}

void CGameActor::ShowPartyMarker(int32_t id)
{
    IActorGameMode* gameMode = ActorGameMode();
    if (!gameMode || !(gameMode->IsMapKindFlagSet(0) || gameMode->IsMapKindFlagSet(3))) return;
    bool member = false;
    for (const MEMBER_INFO& entry : g_session.m_partyList) member = member || entry.m_aid == id;
    // The HasEffect test keeps repeated calls for the same member from stacking a second marker.
    if (member && !HasEffect(kPartyMarkerEffect)) LaunchEffect(kPartyMarkerEffect, 0, 0, 0, 0);
}
