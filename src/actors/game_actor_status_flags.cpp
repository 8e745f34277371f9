// The server's three status words of an actor: the body state (stone,
// frozen, stun, sleep ...), the effect-state bits (sight, hiding, burrowing,
// cloaking, mounts, marks ...) and the health bits (poison, curse, silence,
// confusion, blind ...). Only changes do work: sounds, colours, visibility,
// motion freezes and messages the actor's handler turns into effects.
#include "actors/actor_game_mode.h"
#include "actors/actor_neighbours.h"
#include "actors/player.h"
#include "actors/able_to_make_effect.h"
#include "actors/game_actor.h"
#include "actors/game_actor_neighbours.h"
#include "actors/msg_effect.h"
#include "ui/manager/ui_window_mgr.h"

// Applies a new set of status words to an actor. SetStateFlags stores all three words first,
// compares the effect bits and body state with the old ones, and hands each change to a helper
// that reads the stored members. The health word is applied whole on each call. The order matters:
// hiding comes before cloaking, which reads m_showFlag, and the body state comes before health,
// whose colours then win. White returns last, when nothing colours the actor any more.
int g_statusRestoreCounter = 0;

namespace {

enum Message {
    kShowMark = 51, kHideMark = 52, kFrozenOn = 58, kFrozenOff = 59, kFrozenEnd = 62, kHidingSound = 63,
    kCurseOn = 67, kCurseOff = 68, kSleepOn = 69, kSleepOff = 70, kStunOn = 71, kStunOff = 72, kSilenceOn = 73,
    kSilenceOff = 74, kBit5On = 75, kBit5Off = 76, kJobOn = 101, kJobOff = 102, kBitOn = 105, kBitOff = 106,
    kRemoveEffect = 109, kSecondJobOn = 137, kSecondJobOff = 138, kBody7On = 139, kBody7Off = 140, kHidden = 35,
};
// Body states exclude each other and are compared as whole values, unlike the effect and health
// words, where several bits can be set together.
enum Body { kStone = 1, kFrozen = 2, kStun = 3, kSleep = 4, kBody6 = 6, kBody7 = 7 };
constexpr int kHidingEffect = 16, kNoHidingEffectJob = 25;
constexpr int kSightGlow = 159;
constexpr int kPoisonEffect = 335, kBlindEffect = 334, kPoisonColourGuard = 812;
constexpr int kSeeHiddenRight = 7, kSeeCloakedRight = 8;
// These bits share one pair of messages that does not carry the bit number.
constexpr int kStateBitsReported[] = {19, 23, 24, 25, 26, 21, 22, 5, 15};
// Bits 0 and 7 make 1 + 128 = 129; either one counts as poison.
constexpr uint32_t kPoisonBits = (1u << 0) | (1u << 7);
constexpr int kRestoreAt = 2, kRestoreDone = 3;

bool Bit(uint32_t word, int bit) { return (word >> bit) & 1u; }

} // namespace

// Only sets the freeze. It is lifted when the frozen state ends or when an update brings body
// state 0.
void CGameActor::FreezeForBodyState()
{
    if (m_bodyState == kStone || m_bodyState == kFrozen) m_freezeMotion = 1;
}

// The sound is placed relative to the player: an actor at x 120 with the player at x 100 plays at
// 20.
void CGameActor::PlayStatusSound(const char* name)
{
    float player[3] = {};
    shell::Need<IActorNeighbours>().GetPlayerPosition(player);
    shell::Need<IActorNeighbours>().PlayWave(name, m_position[0] - player[0], 0, m_position[2] - player[2], 250, 40, 1.0f);
}

void CGameActor::SetStateFlags(int bodyState, uint32_t effectState, uint32_t healthState, int withSound)
{
    // The old words must be copied before the members are overwritten, or no change could be
    // found.
    const int oldBody = m_bodyState;
    const uint32_t oldEffect = m_effectState;
    m_bodyState = bodyState;
    m_effectState = effectState;
    m_healthState = healthState;
    // XOR leaves the bits that differ: from 0110 to 0011 gives 0101, where bit 0 was turned on and
    // bit 2 off.
    const uint32_t changed = oldEffect ^ effectState;
    auto turnedOn = [&](int bit) { return Bit(changed, bit) && Bit(effectState, bit); };

    if (withSound)
        for (int bit : {0, 13})
            if (turnedOn(bit)) PlayStatusSound("effect\\EF_Sight.wav");
    if (Bit(changed, 1)) ChangeHiding(Bit(effectState, 1), false, withSound);
    if (Bit(changed, 2)) ChangeHiding(Bit(effectState, 2), true, withSound);
    if (Bit(changed, 4)) SendMsg(this, Bit(effectState, 4) ? kJobOn : kJobOff);
    if (Bit(changed, 20)) SendMsg(this, Bit(effectState, 20) ? kSecondJobOn : kSecondJobOff);
    for (int bit : kStateBitsReported)
        if (Bit(changed, bit)) SendMsg(this, Bit(effectState, bit) ? kBitOn : kBitOff);
    // Must follow the hiding bits: if hiding and cloaking end in one update, m_showFlag is already
    // 1 and the shadow comes back.
    if (Bit(changed, 6)) ChangeCloaking(Bit(effectState, 6));
    if (oldBody != bodyState) ChangeBodyState(oldBody, withSound);
    // Called even when the health word is unchanged, so its messages and, with withSound, its
    // sounds repeat on each update.
    ChangeHealthState(withSound);

    // Leaving stone does not lift the freeze in ChangeBodyState; this line does when the new state
    // is 0.
    if (bodyState == 0) m_freezeMotion = 0;
    const bool colouredByHealth = healthState & (kPoisonBits | (1u << 1));
    // White must not wash out a colour still in force, so poison, curse, stone, frozen and body
    // state 6 each block it.
    if (!colouredByHealth && bodyState != kStone && bodyState != kFrozen && bodyState != kBody6) {
        m_colorLocked = 0;
        SetColor(-1, 255, 255, 255);
    }

    // The first two updates of the user's own actor only count up. The third finds the counter at
    // 2, restores the effects and leaves it at 3, which ends this for good unless the counter is
    // reset.
    if (IsMe() && g_statusRestoreCounter < kRestoreDone) {
        if (g_statusRestoreCounter == kRestoreAt) {
            IActorGameMode* gameMode = ActorGameMode();
            if (auto* player = dynamic_cast<CPlayer*>(gameMode ? gameMode->GetPlayerObject() : nullptr))
                player->RestoreStatusEffects();
        }
        ++g_statusRestoreCounter;
    }
}

// What hiding and cloaking take away: the marks, the job effect, the
// emblem balloon of a guild map and the word balloon; and give back.
void CGameActor::HideMarksAndBalloons()
{
    // m_markKind and bit 4 stay as they are, so that ShowMarksAndEmblem knows what to bring back.
    if (m_markKind >= 1) SendMsg(this, kHideMark);
    if (Bit(m_effectState, 4)) SendMsg(this, kJobOff);
    if (shell::Need<IGameActorNeighbours>().IsPvpMap() && m_emblemWnd) {
        g_windowMgr.QueueWindowDelete(m_emblemWnd);
        // The window is only queued for deletion, so the pointer is dropped at once to keep it
        // from being used or queued again.
        m_emblemWnd = nullptr;
    }
    if (m_wordWnd) g_windowMgr.QueueWindowDelete(m_wordWnd);
    m_wordWnd = nullptr;
}

void CGameActor::ShowMarksAndEmblem()
{
    if (m_markKind >= 1) SendMsg(this, kShowMark);
    if (Bit(m_effectState, 4)) SendMsg(this, kJobOn);
    ShowEmblem();
    // The callers removed the aura beforehand, so it is not added twice. The word balloon is not
    // brought back.
    if (m_auraWanted) ShowMaxLevelAura();
}

// Hiding (bit 1) and burrowing (bit 2): the same work, burrowing silently
// and out of sight altogether.
void CGameActor::ChangeHiding(bool set, bool burrowing, int withSound)
{
    IGameActorNeighbours& session = shell::Need<IGameActorNeighbours>();
    RemoveMaxLevelAura();
    const bool loud = withSound && !burrowing;
    if (set) {
        if (loud) {
            SendMsg(this, kHidingSound);
            if (GetJob() != kNoHidingEffectJob) LaunchEffect(kHidingEffect, 0, 0, 0, 0);
        }
        m_showFlag = 0;
        if (burrowing) m_visible = 0;
        // The user's own actor and a viewer with the admin right keep the shadow and the sight
        // glow.
        if (!IsMe() && !session.HasAdminRight(kSeeHiddenRight)) {
            m_shadowVisible = 0;
            SendMsg(this, kRemoveEffect, kSightGlow);
            SendMsg(this, kHidden);
        }
        HideMarksAndBalloons();
        return;
    }
    if (loud) {
        SendMsg(this, kHidingSound);
        if (IActorGameMode* gameMode = ActorGameMode()) gameMode->ClearItemUsePending();
    }
    m_showFlag = 1;
    if (burrowing) m_visible = 1;
    if (!IsMe()) m_shadowVisible = 1;
    ShowMarksAndEmblem();
}

void CGameActor::ChangeCloaking(bool set)
{
    IGameActorNeighbours& session = shell::Need<IGameActorNeighbours>();
    RemoveMaxLevelAura();
    auto showAttached = [&](uint8_t visible) {
        // Attached objects of other types fail the cast and are left alone.
        for (CGameObject* object : m_attached)
            if (auto* effect = dynamic_cast<CMsgEffect*>(object)) effect->m_visible = visible;
    };
    if (set) {
        m_shadowVisible = 0;
        if (session.HasAdminRight(kSeeCloakedRight)) {
            m_visible = 1;
        } else {
            m_visible = 0;
            SendMsg(this, kRemoveEffect, kSightGlow);
            // The user's own effects stay visible although the actor itself is not drawn as
            // visible.
            showAttached(IsMe() ? 1 : 0);
        }
        HideMarksAndBalloons();
        return;
    }
    m_visible = 1;
    // An actor still hidden by bit 1 or 2 has m_showFlag 0 and gets no shadow when its cloak ends;
    // the user's own actor gets it regardless.
    m_shadowVisible = (m_showFlag == 0 && !IsMe()) ? 0 : 1;
    showAttached(1);
    ShowMarksAndEmblem();
}

void CGameActor::ChangeBodyState(int oldState, int withSound)
{
    IActorGameMode* gameMode = ActorGameMode();
    auto clearItemUse = [&] {
        if (gameMode) gameMode->ClearItemUsePending();
    };
    auto lockColour = [&](int red, int green, int blue, bool freeze) {
        m_colorLocked = 1;
        if (freeze) m_holdMotion = m_freezeMotion = 1;
        SetColor(-1, red, green, blue);
    };
    // The old state is undone before the new one is entered. From frozen to stone, the unlock and
    // white colour come first; the other way round they would wipe out the stone's grey and its
    // freeze.
    switch (oldState) {
    case kStone:
        PlayStatusSound("_stone_explosion.wav");
        clearItemUse();
        break;
    case kFrozen:
        SendMsg(this, kFrozenOff);
        SendMsg(this, kFrozenEnd);
        if (withSound) PlayStatusSound("_frozen_explosion.wav");
        // The lock and freeze are released here because the next state, such as stun, may set
        // neither.
        m_colorLocked = 0;
        m_holdMotion = 1;
        m_freezeMotion = 0;
        SetColor(-1, 255, 255, 255);
        clearItemUse();
        break;
    case kStun:
        SendMsg(this, kStunOff);
        clearItemUse();
        break;
    case kSleep:
        SendMsg(this, kSleepOff);
        clearItemUse();
        break;
    case kBody7:
        SendMsg(this, kBody7Off);
        break;
    default:
        break;
    }
    switch (m_bodyState) {
    case kStone:
        lockColour(64, 64, 64, true);
        break;
    case kFrozen:
        SendMsg(this, kFrozenOn);
        lockColour(0, 128, 255, true);
        if (withSound) PlayStatusSound("_stonecurse.wav");
        break;
    case kStun:
        SendMsg(this, kStunOn);
        if (withSound) PlayStatusSound("_stun.wav");
        break;
    case kSleep:
        SendMsg(this, kSleepOn);
        break;
    case kBody6:
        // Grey without a freeze: the actor keeps moving.
        lockColour(128, 128, 128, false);
        break;
    case kBody7:
        SendMsg(this, kBody7On);
        break;
    default:
        break;
    }
}

void CGameActor::ChangeHealthState(int withSound)
{
    IActorGameMode* gameMode = ActorGameMode();
    using Mark = IActorGameMode::OwnMark;
    const bool me = IsMe();
    const uint32_t health = m_healthState;
    CAbleToMakeEffect* player = gameMode ? gameMode->GetPlayerObject() : nullptr;
    auto setMark = [&](Mark mark, bool set) {
        if (me && gameMode) gameMode->SetOwnMark(mark, set);
    };
    // The effect goes on the player object if there is one, and only if it is not there yet, since
    // this code runs again on each update while the bit is set.
    auto launchOnPlayer = [&](int effect) {
        CAbleToMakeEffect* target = player ? player : this;
        if (me && !target->HasEffect(effect)) target->LaunchEffect(effect, 0, 0, 0, 0);
    };
    // The own mark remembers that the status was on, so the effect is removed once and not on each
    // later update.
    auto clearMark = [&](Mark mark, int effect) {
        if (!me || !gameMode || !gameMode->GetOwnMark(mark)) return;
        SendMsg(this, kRemoveEffect, effect);
        gameMode->SetOwnMark(mark, false);
    };

    if (Bit(health, 7) || Bit(health, 0)) {
        setMark(Mark::Poison, true);
        // Bit 7 wins when both are set: green drops to 50 instead of 128. It also ignores the
        // guard effect, which keeps bit 0 alone from tinting the actor.
        const bool strong = Bit(health, 7);
        if (strong || !HasEffect(kPoisonColourGuard)) {
            m_colorLocked = 1;
            SetColor(-1, 255, strong ? 50 : 128, 255);
        }
        if (withSound) {
            PlayStatusSound("_poison.wav");
            launchOnPlayer(kPoisonEffect);
        }
    } else {
        clearMark(Mark::Poison, kPoisonEffect);
    }

    if (Bit(health, 1)) {
        SendMsg(this, kCurseOn);
        // Comes after poison, so an actor with both shows the curse colour 200, 50, 50.
        m_colorLocked = 1;
        SetColor(-1, 200, 50, 50);
        if (withSound) PlayStatusSound("_curse.wav");
    } else {
        SendMsg(this, kCurseOff);
    }
    if (Bit(health, 2)) {
        if (withSound) PlayStatusSound("_silence.wav");
        SendMsg(this, kSilenceOn);
    } else {
        SendMsg(this, kSilenceOff);
    }
    SendMsg(this, Bit(health, 5) ? kBit5On : kBit5Off);
    if (Bit(health, 3) && withSound) PlayStatusSound("_confusion.wav");
    // Blindness changes no colour; it works through the own mark and an effect on the player, as
    // poison does.
    if (Bit(health, 4)) {
        setMark(Mark::Blind, true);
        if (withSound) {
            PlayStatusSound("_blind.wav");
            launchOnPlayer(kBlindEffect);
        }
    } else {
        clearMark(Mark::Blind, kBlindEffect);
    }
}
