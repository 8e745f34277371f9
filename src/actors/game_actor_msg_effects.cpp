// Message effects the actor owns (status marks, the job and mark effects,
// emotions), the effects some messages launch, and the maximum-level aura.
// An owned message effect is listed in m_attached from its creation until it
// reports its end (48); a slot of m_attachedFx holds the persistent ones.
#include <algorithm>
#include <array>

#include "actors/actor_game_mode.h"
#include "actors/actor_neighbours.h"
#include "actors/game_actor.h"
#include "actors/game_actor_neighbours.h"
#include "actors/msg_effect.h"
#include "actors/launched_effect.h"
#include "game/mode_messages.h"

namespace {

// Creates, tracks and ends the visual effects an actor owns, in answer to messages that the hit
// handler declined. Paired on and off messages are looked up in a table first, then one-shot
// effects, then the single cases. An owned effect joins m_attached and, if it must be unique or
// ended on request, also takes a slot in m_attachedFx. Ending one clears its slot and sends it a
// remove message, and its list entry goes when it reports its own end. Launched effects and the
// aura bypass this bookkeeping.
enum Message {
    kLaunch7 = 20, kEmotion = 21, kClassic68 = 36, kEffectEnded = 48, kMarkOn = 51, kMarkOff = 52,
    kRemoveEmotion = 118, kJobOn = 101, kJobOff = 102, kSecondJobOn = 137, kSecondJobOff = 138, kAura = 125,
    kAura175 = 146, kHomunAura150 = 147, kLaunch336 = 126, kLaunch790 = 139, kRemove790 = 140, kRemoveEffect = 109,
    kOneShotKind4 = 62, kOneShotKind5 = 63, kOneShotKind12 = 92, kOneShotKind13 = 95, kOneShotKind22 = 131,
    kKind3OffToo = 107,
};
// Slots not held by a row of kSlotEffects. The mark slot also serves the second job effect, so the
// two exclude each other.
enum Slot { kJobSlot = 0, kMarkSlot = 1, kEmotionSlot = 10 };
constexpr int kLastEmotion = 87, kPersistentEmotion = 34;
constexpr int kEffectMsgOwner = 50;
constexpr float kJobEffectMotionDelay = 6.0f;
constexpr uint32_t kHidingBits12 = (1u << 1) | (1u << 2);
constexpr uint32_t kAuraBlockBits = (1u << 6) | (1u << 1) | (1u << 2);
// Stored in m_auraShown once an aura has been spawned; while it is there, further aura messages
// spawn nothing.
constexpr int kAuraShown = 99;
constexpr int kAuraGlow = 200;

struct SlotEffect {
    int on, off, kind, slot;
};
// The persistent message effects switched on and off by a message pair.
constexpr std::array<SlotEffect, 9> kSlotEffects = {{
    {56, 57, 2, 2}, {58, 59, 3, 3}, {67, 68, 6, 4}, {69, 70, 7, 5}, {71, 72, 8, 6},
    {73, 74, 9, 7}, {75, 76, 10, 8}, {78, 79, 11, 9}, {134, 135, 31, 11},
}};
// These are positions in kSlotEffects, not kinds or slots, so inserting or reordering rows means
// updating them.
constexpr int kKind3 = 1, kKind7 = 3;  // rows of kSlotEffects
enum State { kState10 = 10 };

struct OneShot {
    int message, kind;
};
constexpr std::array<OneShot, 5> kOneShots = {{
    {kOneShotKind4, 4}, {kOneShotKind5, 5}, {kOneShotKind12, 12}, {kOneShotKind13, 13}, {kOneShotKind22, 22},
}};

// Mark-effect kinds by m_markKind 0..12, and those of baby jobs.
constexpr std::array<int, 13> kMarkKinds = {21, 1, 16, 17, 18, 19, 45, 47, 49, 51, 54, 56, 58};
// Both tables are indexed by the same mark kind, and the range check uses the size of the first,
// so they must keep equal lengths.
constexpr std::array<int, 13> kBabyMarkKinds = {30, 25, 26, 27, 28, 29, 46, 48, 50, 52, 55, 57, 59};

// Jobs not listed share kind 14, so a lookup here gives a kind for whatever job comes in.
int JobEffectKind(int job)
{
    switch (job) {
    case 4012: return 23;
    case 4034: return 24;
    case 4050: return 32;
    case 4051: return 33;
    case 4052: return 34;
    case 4056:
    case 4062:
    case 4098: return 53;
    default: return 14;
    }
}

// Returns 0 for a job without such an effect. Jobs 4084, 4085 and 4111 are the mounted forms of
// the others, listed because GetJob reports the mounted job.
int SecondJobEffectKind(int job)
{
    switch (job) {
    case 4056:
    case 4062:
    case 4084:
    case 4085: return 35;
    case 4098:
    case 4111: return 42;
    default: return 0;
    }
}

bool In(int value, int first, int last) { return value >= first && value <= last; }

} // namespace

// Returns true once the message number is recognised, even if nothing could be created, so that
// SendMsg stops there.
bool CGameActor::HandleEffectMsg(CGameObject* sender, int message, intptr_t par1)
{
    IActorGameMode* gameMode = ActorGameMode();
    const int shown = IsShownToUser();
    for (const SlotEffect& row : kSlotEffects) {
        // Message 107 is a second way to switch off the kind 3 row, besides its own off message.
        const bool off = message == row.off || (message == kKind3OffToo && &row == &kSlotEffects[kKind3]);
        if (off) {
            EndSlotEffect(row.slot);
            if (&row == &kSlotEffects[kKind7]) SetState(m_restState, 1);
            return true;
        }
        if (message != row.on) continue;
        // A repeated on message keeps the running effect instead of stacking another. The kind 7
        // row still sets its state below, with or without a new effect.
        if (!m_attachedFx[row.slot] && gameMode) {
            const int withShown = &row == &kSlotEffects[kKind3] ? shown : 1;
            AttachMsgEffect(gameMode->CreateMsgEffect(row.kind, m_position, int32_t(m_id), withShown), row.slot);
        }
        if (&row == &kSlotEffects[kKind7]) SetState(kState10, 1);
        return true;
    }
    for (const OneShot& row : kOneShots) {
        if (message != row.message) continue;
        const int withShown = message == kOneShotKind4 ? shown : 1;
        // Slot -1 means the effect is listed but not held, so repeated messages can run several at
        // once and no off message ends them.
        if (gameMode) AttachMsgEffect(gameMode->CreateMsgEffect(row.kind, m_position, int32_t(m_id), withShown), -1);
        return true;
    }

    switch (message) {
    case kLaunch7:
        LaunchEffect(7, 0, 0, 0, 0);
        return true;
    case kEmotion:
        ShowEmotion(int(int32_t(par1)));
        return true;
    case kRemoveEmotion:
        // The emotion ends like every owned message effect, and its slot is
        // free again for the next one.
        EndSlotEffect(kEmotionSlot);
        return true;
    case kClassic68:
        if (shell::Need<IActorNeighbours>().IsEffectOptionOn())
            if (CLaunchedEffect* effect = LaunchEffect(68, 0, 0, 0, 0)) effect->SendEffectMsg(this, kEffectMsgOwner);
        return true;
    case kEffectEnded:
        ForgetMsgEffect(sender);
        return true;
    case kMarkOn:
        ShowMark();
        return true;
    case kMarkOff:
    case kSecondJobOff:
        // Both off messages empty the same slot, whichever of the two effects is in it.
        EndSlotEffect(kMarkSlot);
        return true;
    case kJobOn:
        ShowJobEffect();
        return true;
    case kJobOff:
        if (CGameObject* effect = m_attachedFx[kJobSlot]) {
            // The list is searched by pointer before the cast, because dynamic_cast reads the
            // object and an effect no longer listed may be gone.
            if (std::find(m_attached.begin(), m_attached.end(), effect) != m_attached.end())
                if (auto* msgEffect = dynamic_cast<CMsgEffect*>(effect)) msgEffect->m_drawn = 0;
            EndSlotEffect(kJobSlot);
        }
        return true;
    case kSecondJobOn:
        ShowSecondJobEffect();
        return true;
    case kAura:
    case kAura175:
    case kHomunAura150:
        ShowAura(message);
        return true;
    case kLaunch336:
        LaunchEffect(336, 0, 0, 0, 0);
        return true;
    case kLaunch790:
        LaunchEffect(790, 0, 0, 0, 0);
        return true;
    case kRemove790:
        // This effect was launched rather than attached, so it has no slot to end and is removed
        // through the general remove message.
        SendMsg(this, kRemoveEffect, 790);
        return true;
    default:
        return false;
    }
}

void CGameActor::AttachMsgEffect(CGameObject* effect, int slot)
{
    // A null effect is accepted, which lets callers pass the result of a create call straight in.
    if (!effect) return;
    if (slot >= 0) m_attachedFx[slot] = effect;
    m_attached.push_back(effect);
    // Sent last, so the effect is already listed if it answers at once with its end message.
    effect->SendMsg(this, kEffectMsgOwner);
}

// The effect is told to end only while it is still listed as this actor's:
// one that has reported its end may be gone.
void CGameActor::EndSlotEffect(int slot)
{
    CGameObject* effect = m_attachedFx[slot];
    if (!effect) return;
    // The slot is freed before the effect is told to end, so a new one can take it without
    // waiting. The entry in m_attached stays until the effect reports message 48.
    m_attachedFx[slot] = nullptr;
    if (std::find(m_attached.begin(), m_attached.end(), effect) != m_attached.end())
        effect->SendMsg(this, CMsgEffect::kMsgRemove);
}

void CGameActor::ForgetMsgEffect(CGameObject* effect)
{
    // The pointer is only compared here, not followed. A sender that is not in the list changes
    // nothing.
    auto found = std::find(m_attached.begin(), m_attached.end(), effect);
    if (!effect || found == m_attached.end()) return;
    // Slots are cleared along with the list entry, so none keeps pointing at an effect that has
    // ended.
    for (CGameObject*& slot : m_attachedFx)
        if (slot == effect) slot = nullptr;
    m_attached.erase(found);
}

void CGameActor::ShowEmotion(int emotion)
{
    IActorGameMode* gameMode = ActorGameMode();
    if (!gameMode) return;
    // Numbers above 87 create no effect; the game mode is told at once that the emotion has ended.
    if (emotion > kLastEmotion) {
        gameMode->SendMsg(mode_msg::kEmotionEnded, 0, 0, 0);
        return;
    }
    if (emotion == kPersistentEmotion) {
        // Emotion 34 holds its slot until message 118 or its own end, and a repeat in the meantime
        // is ignored. Other emotions take no slot and may overlap.
        if (!m_attachedFx[kEmotionSlot])
            AttachMsgEffect(gameMode->CreateEmotionEffect(m_position, emotion, int32_t(m_id)), kEmotionSlot);
        return;
    }
    AttachMsgEffect(gameMode->CreateEmotionEffect(m_position, emotion, int32_t(m_id)), -1);
}

void CGameActor::ShowMark()
{
    IActorGameMode* gameMode = ActorGameMode();
    // Bits 1 and 2 suppress the mark, but bit 6 does not, unlike the aura below.
    if (!gameMode || (m_effectState & kHidingBits12) || m_attachedFx[kMarkSlot]) return;
    IGameActorNeighbours& session = shell::Need<IGameActorNeighbours>();
    const int job = GetJob();
    const int markKind = session.IsAnyTalveNoviceJob(job) ? 0 : m_markKind;
    // Only kinds 0..12 have a mark.
    if (markKind < 0 || markKind >= int(kMarkKinds.size())) return;
    // Mark kind 3, for example, gives effect kind 17, or 27 for a baby job.
    const int kind = session.IsBabyJob(job) ? kBabyMarkKinds[size_t(markKind)] : kMarkKinds[size_t(markKind)];
    AttachMsgEffect(gameMode->CreateMsgEffect(kind, m_position, int32_t(m_id), 1), kMarkSlot);
}

void CGameActor::ShowJobEffect()
{
    IActorGameMode* gameMode = ActorGameMode();
    if (!gameMode || m_attachedFx[kJobSlot]) return;
    CMsgEffect* effect = gameMode->CreateMsgEffect(JobEffectKind(GetJob()), m_position, int32_t(m_id), 1);
    // Tested here as well as in AttachMsgEffect, because the motion delay is written before
    // attaching.
    if (!effect) return;
    effect->m_motionDelay = kJobEffectMotionDelay;
    AttachMsgEffect(effect, kJobSlot);
}

void CGameActor::ShowSecondJobEffect()
{
    IActorGameMode* gameMode = ActorGameMode();
    const int kind = SecondJobEffectKind(GetJob());
    // A mark already in the shared slot blocks this effect, and so does a job whose kind is 0.
    if (!gameMode || m_attachedFx[kMarkSlot] || !kind) return;
    AttachMsgEffect(gameMode->CreateMsgEffect(kind, m_position, int32_t(m_id), 1), kMarkSlot);
}

void CGameActor::ShowAura(int message)
{
    // Set before the checks, so the wish for an aura is recorded even when hiding bits or the job
    // prevent it now.
    m_auraWanted = 1;
    const int job = GetJob();
    if (m_auraShown == kAuraShown || (m_effectState & kAuraBlockBits)) return;
    // These job ranges are refused only for the plain aura message; the other two messages skip
    // the test.
    if (message == kAura && (In(job, 1324, 1363) || In(job, 1938, 1955) || job == 1732)) return;
    m_auraShown = kAuraShown;

    IGameActorNeighbours& session = shell::Need<IGameActorNeighbours>();
    const bool glowOption = session.IsAuraOptionOn();
    IActorEffects& effects = shell::Need<IActorEffects>();
    auto spawn = [&](int effect) {
        effects.SpawnEffect(int(m_id), effect, m_position[0], m_position[1], m_position[2], 0, -1);
    };
    if (message == kAura175) {
        if (glowOption) spawn(1022);
        spawn(1023);
        return;
    }
    if (message == kHomunAura150) {
        if (glowOption) spawn(978);
        spawn(979);
        return;
    }
    // Effect 976 with a glow is the default for jobs from 4001 up. Baby jobs get 977. Below 4001,
    // apart from Talve novices, 1638..1663 keep 976 but lose the glow, and lower jobs other than
    // homunculi get 977. Job 7 therefore gets 977, while job 1640 gets 976 without a glow.
    int aura = 976;
    bool glow = true;
    if (session.IsBabyJob(job)) {
        aura = 977;
    } else if (job < 4001 && !session.IsAnyTalveNoviceJob(job)) {
        if (In(job, 1638, 1663)) glow = false;
        else if (job < 1638 && !session.IsHomunJob(job)) aura = 977;
    }
    if (glow && glowOption) spawn(kAuraGlow);
    spawn(aura);
}
