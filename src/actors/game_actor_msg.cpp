// The actor's message handler: which numbered message goes where. This file
// keeps the appear, move and death messages, the status words and the
// tint; hits, message effects and windows have their own files.
#include <algorithm>

#include "actors/actor_game_mode.h"
#include "actors/actor_neighbours.h"
#include "actors/actor_records.h"
#include "actors/game_actor.h"
#include "actors/game_actor_neighbours.h"
#include "actors/launched_effect.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/window_id.h"

namespace {

// Receives messages sent to an actor and either acts on them or passes them along a chain of
// handlers, where the first to claim a message ends the walk. Action and status handlers come
// first, then the switch here, then hits, effects and windows, and the base class gets what is
// left. Appear and walk records are copied into the actor's fields before a state is set, and
// walking starts only once a path is found. A death may be put off while hits are still queued;
// the hit code then sends the die message later.
enum Message {
    kPath = 0, kRefresh = 3, kAppear = 4, kWalkKnown = 5, kWalkNew = 6, kDie = 12, kSlide = 19, kLeaveByDeath = 28,
    kStateWords = 43, kPlaceOnCell = 61, kFloatingNumber = 88, kRevive = 98, kFadeOut = 99, kWalkNew2 = 122,
    kWalkKnown2 = 123, kTint = 127, kEndTint = 128, kDash = 144, kSetTarget = 81,
};
enum State { kStand = 0, kWalk = 1, kDead = 3, kSit = 6 };
// A floating number with this value is dropped in SendMsg. ShowHit also keeps it from being read
// as healing, although it is negative.
constexpr int kNoNumberValue = -29999;
constexpr int kEmblemJob = 722;
constexpr int kObjectClassPet = 100, kPetHeadPalette = 7;
// Values of the second parameter of the appear message; they do not apply to a refresh.
constexpr int kAppearSeeThrough = 1, kAppearWithEffect = 2;
constexpr uint32_t kSeeThroughColor = 0x44FFFFFF;
constexpr int kAppearEffect = 344, kDashEffect = 166;
constexpr int kEffectMsgValue = 44;
constexpr uint32_t kCloakBit = 1u << 6;
// Slide speeds handed to FindPath in place of m_moveSpeed. The first two are chosen by
// m_poseAfterMove when the message brings no speed; a dash brings the third.
constexpr int kSlideMs = 2, kPoseSlideMs = 55, kDashMs = 15;
// The dash effect glows white for this many frames.
constexpr int kDashEffectFrames = 100;
constexpr int kHomunWindows[] = {window_ids::kHomunInfoWnd, window_ids::kHomunSkillWnd}, kMerWindows[] = {window_ids::kMercenaryInfoWnd, window_ids::kMercenarySkillWnd};
// A corpse is renumbered to this base minus the old id, as in 100000 - 110000 = -10000, which is
// then stored as an unsigned id.
constexpr int kCorpseIdBase = 100000;
constexpr int kLeavesLikeMonsterKind = 9;

// The record pointer travels as an integer parameter, so a parameter of 0 becomes a null pointer
// and callers test for it. The cast checks nothing: the message number alone decides which record
// type is right.
template <typename Record>
const Record* RecordOf(intptr_t par) { return reinterpret_cast<const Record*>(par); }

// Palette 7 overrides the head: head 3 with palette 7 gives class 100, while head 3 with palette 0
// gives class 3.
int ObjectClass(int32_t head, int32_t headPalette) { return headPalette == kPetHeadPalette ? kObjectClassPet : head; }

} // namespace

// The order of the calls matters, because a handler that returns true hides the message from those
// after it. The switch therefore sees only what the action and status handlers declined.
int CGameActor::SendMsg(CGameObject* sender, int message, intptr_t par1, intptr_t par2, intptr_t par3, intptr_t par4)
{
    // Numbers are filtered before any handler runs. On PvP and battleground maps they are dropped
    // unless the session has right 7. A number that passes is not finished here and goes on down
    // the chain.
    if (message == kFloatingNumber) {
        IGameActorNeighbours& session = shell::Need<IGameActorNeighbours>();
        if (int32_t(par1) == kNoNumberValue) return 0;
        if ((session.IsPvpMap() || session.IsBattlegroundMap()) && !session.HasAdminRight(7)) return 0;
    }
    if (HandleActionMsg(message, par1, par2, par3)) return 0;
    if (HandleStatusMsg(message, par1, par2, par3, par4)) return 0;
    switch (message) {
    case kRefresh:
    case kAppear:
        return HandleAppearMsg(message, par1, par2);
    case kPath:
    case kWalkKnown:
    case kWalkNew:
    case kWalkNew2:
    case kWalkKnown2:
    case kSlide:
    case kPlaceOnCell:
    case kDash:
        return HandleMoveMsg(message, par1, par2, par3, par4);
    case kDie:
        // Repeated die messages do not restart the death state. CheckPendingDeath relies on this,
        // since it leaves m_deathPending set after sending one.
        if (m_state != kDead) SetState(kDead, 1);
        return 0;
    case kLeaveByDeath:
        LeaveByDeath();
        return 0;
    case kRevive:
        // The state is written directly first, so SetState already finds the actor standing rather
        // than dead.
        m_state = kStand;
        m_fixedDepth = 0;
        m_pickable = 1;
        if (IActorGameMode* gameMode = ActorGameMode()) gameMode->ClearItemUsePending();
        SetState(kStand, 1);
        return 0;
    case kFadeOut:
        StartFadeOut();
        return 0;
    case kSetTarget:
        m_targetId = int32_t(par1);
        return 0;
    case kStateWords:
        if (const auto* words = RecordOf<ACTOR_STATE_WORDS>(par1)) {
            // The last argument is 1 here, while the appear and walk records pass 0 for the same
            // status words.
            SetStateFlags(words->bodyState, uint32_t(words->effectState), uint32_t(words->healthState), 1);
            m_pickTag = words->pickTag;
        }
        return 0;
    case kTint:
        m_colorLocked = 1;
        // Four zero bytes mean that no colour is saved. Only then is the current one captured, so
        // a second tint arriving before the first ends does not save the first tint as the
        // original colour.
        if (std::all_of(std::begin(m_savedColor), std::end(m_savedColor), [](uint8_t c) { return c == 0; })) {
            const uint8_t saved[4] = {GetAlpha(), GetRed(), GetGreen(), GetBlue()};
            std::copy(std::begin(saved), std::end(saved), m_savedColor);
        }
        m_tintColor[0] = 255;
        m_tintColor[1] = uint8_t(par1);
        m_tintColor[2] = uint8_t(par2);
        m_tintColor[3] = uint8_t(par3);
        // The channels are packed by addition under a full alpha byte: 255, 128, 0 gives
        // 0xFFFF8000. Each part must lie in 0..255, or it carries into the channel above.
        m_color = 0xFF000000u + uint32_t(int32_t(par1)) * 65536u + uint32_t(int32_t(par2)) * 256u +
                  uint32_t(int32_t(par3));
        return 0;
    case kEndTint:
        // Zeroing the saved colour marks it empty again, so the next tint captures a fresh one.
        std::fill(std::begin(m_savedColor), std::end(m_savedColor), uint8_t(0));
        m_colorLocked = 0;
        return 0;
    default:
        break;
    }
    if (HandleHitMsg(message, par1, par2)) return 0;
    if (HandleEffectMsg(sender, message, par1)) return 0;
    if (HandleWindowMsg(message, par1, par2, par3)) return 0;
    return CAbleToMakeEffect::SendMsg(sender, message, par1, par2, par3, par4);
}

int CGameActor::IsShownToUser() const
{
    // Another actor with any of bits 1, 2 or 6 set counts as hidden, so an effect state of 0x40
    // gives 0. The user's own actor gives 1 whatever its bits are.
    constexpr uint32_t kHidingBits = (1u << 1) | (1u << 2) | (1u << 6);
    return IsMe() || !(m_effectState & kHidingBits) ? 1 : 0;
}

// Measures a cell as the X distance between the origins CellToWorld gives for cells 0 and 1. The
// result is 0 without a game mode, so a caller that divides by it must test it first.
float CGameActor::CellSize()
{
    IActorGameMode* gameMode = ActorGameMode();
    if (!gameMode) return 0;
    float x0 = 0, x1 = 0, z = 0;
    gameMode->CellToWorld(0, 0, x0, z);
    gameMode->CellToWorld(1, 0, x1, z);
    return x1 - x0;
}

void CGameActor::PlaceOnCell(int32_t cellX, int32_t cellY)
{
    IActorGameMode* gameMode = ActorGameMode();
    if (!gameMode) return;
    // X and Z must be set before the height, which is sampled at the new point.
    gameMode->CellToWorld(cellX, cellY, m_position[0], m_position[2]);
    m_position[1] = gameMode->GetGroundHeight(m_position[0], m_position[2]);
}

// --- Appear (3, 4) ---
int CGameActor::HandleAppearMsg(int message, intptr_t par1, intptr_t par2)
{
    // The record is not const, because the emblem job below writes its guild id and emblem version
    // back into it.
    auto* info = reinterpret_cast<ACTOR_APPEAR_INFO*>(par1);
    if (!info) return 0;
    if (message == kAppear) {
        SetId(uint32_t(info->id));
        // The mounted form is worked out from the record's own effect state, since m_effectState
        // is not updated until SetStateFlags further down. Job 7 with bit 5 set becomes 13.
        SetJobLook(GetMountedJob(info->job, uint32_t(info->effectState)), info->sex, 0);
    }
    PlaceOnCell(info->cellX, info->cellY);
    // Not reduced below 360: direction 7 faces 495 degrees. A direction
    // outside 0..7 (from a packet) is taken modulo 8: a huge facing would
    // never be brought back into a turn.
    m_rotation = float(((info->direction & 7) + 4) * 45);
    m_xSize = info->xSize;
    m_ySize = info->ySize;
    m_destCellX = info->cellX;
    m_destCellY = info->cellY;
    if (message == kAppear) m_moveSpeed = info->moveSpeed;
    m_objectClass = ObjectClass(info->head, info->headPalette);
    SetStateFlags(info->bodyState, uint32_t(info->effectState), uint32_t(info->healthState), 0);
    // A refresh ends here, standing and with new guild data. Its pick tag, mark values, id, job
    // look and move speed stay as they were.
    if (message == kRefresh) {
        SetState(kStand, 1);
        SetGuildInfo(info->guildId, info->emblemVersion);
        return 0;
    }

    int state = kStand;
    // The stance is honoured only during a replay; otherwise an appearing actor starts standing.
    if (shell::Need<IGameActorNeighbours>().IsReplayPlaying()) {
        if (info->stance == 1) state = kDead;
        if (info->stance == 2) state = kSit;
    }
    SetState(state, 1);
    m_pickTag = info->pickTag;
    if (info->job == kEmblemJob) {
        // The guild id is joined from two 16-bit halves held in accessory fields: 2 and 5 give 2 *
        // 65536 + 5 = 131077. The shield field carries the emblem version.
        info->guildId = (info->accessory2 & 0xFFFF) * 65536 + (info->accessory3 & 0xFFFF);
        info->emblemVersion = info->shield;
        SetGuildInfo(info->guildId, info->emblemVersion);
    }
    SetMarkValues(info->markValue, info->secondMarkValue);
    if (par2 == kAppearSeeThrough) m_color = kSeeThroughColor;
    // The launch is skipped while bit 6 is set, so a cloaked actor does not show where it
    // appeared.
    if (par2 == kAppearWithEffect && !(uint32_t(info->effectState) & kCloakBit)) LaunchEffect(kAppearEffect, 0, 0, 0, 0);
    return 0;
}

// --- Walking and sliding (0, 5, 6, 19, 61, 122, 123, 144) ---
// A found path is walked to its destination cell; one not found leaves the
// actor standing where `standOnFailure` says so.
void CGameActor::WalkTo(bool found, int32_t destX, int32_t destY, bool standOnFailure)
{
    if (!found) {
        if (standOnFailure) SetState(kStand, 1);
        return;
    }
    // The destination is stored only for a found path, so a failed search leaves the previous one
    // in place.
    m_destCellX = destX;
    m_destCellY = destY;
    SetState(kWalk, 1);
    m_pathStep = 0;
}

int CGameActor::HandleMoveMsg(int message, intptr_t par1, intptr_t par2, intptr_t par3, intptr_t par4)
{
    switch (message) {
    case kPath: {
        const auto* path = RecordOf<ACTOR_PATH_INFO>(par1);
        if (!path) return 0;
        m_pathStartTime = uint32_t(path->startTime);
        // This message carries no speed, so the one last stored from an appear or walk record is
        // used.
        const bool found = FindPath(path->srcCellX, path->srcCellY, path->srcSubX, path->srcSubY, path->destCellX,
                                    path->destCellY, m_moveSpeed);
        WalkTo(found, path->destCellX, path->destCellY, true);
        return 0;
    }
    case kWalkKnown:
    case kWalkKnown2:
    case kWalkNew:
    case kWalkNew2: {
        const auto* info = RecordOf<ACTOR_APPEAR_MOVE_INFO>(par1);
        if (!info) return 0;
        // A new actor takes its id and start position from the record. A known one keeps its
        // present position, and if no path is found it also keeps its state.
        const bool isNew = message == kWalkNew || message == kWalkNew2;
        if (isNew) SetId(uint32_t(info->id));
        m_moveSpeed = info->moveSpeed;
        m_pathStartTime = uint32_t(info->pathStartTime);
        m_objectClass = ObjectClass(info->head, info->headPalette);
        SetJobLook(GetMountedJob(info->job, uint32_t(info->effectState)), info->sex, isNew ? 0 : 1);
        SetStateFlags(info->bodyState, uint32_t(info->effectState), uint32_t(info->healthState), 0);
        m_pickTag = info->pickTag;
        SetGuildInfo(info->guildId, info->emblemVersion);
        SetMarkValues(info->markValue, info->secondMarkValue);
        if (isNew) {
            PlaceOnCell(info->srcCellX, info->srcCellY);
            const float cell = CellSize();
            // Sub-cells are sixteenths of a cell with 8 as the centre. With a cell of 5, sub-cell
            // 12 moves the actor (12 - 8) * 5 / 16 = 1.25 from the centre.
            m_position[0] += (float(info->srcSubX) - 8.0f) * cell / 16.0f;
            m_position[2] += (float(info->srcSubY) - 8.0f) * cell / 16.0f;
            // The height from PlaceOnCell belongs to the cell centre, so it is sampled again after
            // the sub-cell shift.
            if (IActorGameMode* gameMode = ActorGameMode())
                m_position[1] = gameMode->GetGroundHeight(m_position[0], m_position[2]);
        }
        const bool found = FindPath(info->srcCellX, info->srcCellY, info->srcSubX, info->srcSubY, info->destCellX,
                                    info->destCellY, info->moveSpeed);
        WalkTo(found, info->destCellX, info->destCellY, isNew);
        return 0;
    }
    case kSlide: {
        IActorGameMode* gameMode = ActorGameMode();
        m_pathStartTime = shell::Need<IGameActorNeighbours>().GetServerTime();
        // Sub-cell 8 is the centre. These defaults stay in use when there is no game mode or the
        // cell size is not positive, which also avoids dividing by zero.
        int32_t cellX = 0, cellY = 0, subX = 8, subY = 8;
        const float cell = CellSize();
        if (gameMode && cell > 0) {
            gameMode->WorldToCell(m_position[0], m_position[2], cellX, cellY);
            float centreX = 0, centreZ = 0;
            gameMode->CellToWorld(cellX, cellY, centreX, centreZ);
            // Held to the cell in floats: a position far off the map (or not a
            // number) has no int sub-cell.
            auto sub = [](float v) { return v >= 1 ? (v < 15 ? int32_t(v) : 15) : 0; };
            // Reverses the sub-cell shift used for new walkers: 1.25 right of the centre of a cell
            // of 5 gives (1.25 + 2.5) * 16 / 5 = 12.
            subX = sub((m_position[0] - centreX + cell / 2) * 16 / cell);
            subY = sub((m_position[2] - centreZ + cell / 2) * 16 / cell);
        }
        const int32_t speed = par3 ? int32_t(par3) : m_poseAfterMove ? kPoseSlideMs : kSlideMs;
        // The last parameter is inverted: 0 asks SetState for 1, and anything else for 0.
        const int flag = par4 == 0 ? 1 : 0;
        if (!FindPath(cellX, cellY, subX, subY, int32_t(par1), int32_t(par2), speed)) {
            shell::Need<IGameActorNeighbours>().ClearCompanionMoveTargets();
            SetState(kStand, flag);
            return 0;
        }
        m_destCellX = int32_t(par1);
        m_destCellY = int32_t(par2);
        // The actor is put on the destination cell at once. The path's start was read from the old
        // position above, so this must come after FindPath.
        PlaceOnCell(m_destCellX, m_destCellY);
        UnregisterCellPos();
        SetState(kWalk, flag);
        m_pathStep = 0;
        // A slide without its own speed is flagged as a slide move. One that brings a speed, as a
        // dash does, freezes the motion instead.
        if (par3 == 0) {
            m_slideMove = 1;
        } else {
            m_slideMove = 0;
            m_freezeMotion = 1;
        }
        return 0;
    }
    case kPlaceOnCell: {
        m_destCellX = int32_t(par1);
        m_destCellY = int32_t(par2);
        // Only X and Z are written; the height is left alone. Without a game mode just the
        // destination cell changes.
        if (IActorGameMode* gameMode = ActorGameMode())
            gameMode->CellToWorld(m_destCellX, m_destCellY, m_position[0], m_position[2]);
        return 0;
    }
    case kDash:
        if (IsPlayerJob(GetJob()))
            if (CLaunchedEffect* effect = LaunchEffect(kDashEffect, 0, 0, 0, 0))
                effect->SendEffectMsg(this, kEffectMsgValue, 0xFFFF, 243, kDashEffectFrames);
        // The slide comes first because it changes the state; the action and motion written
        // afterwards then have the last word. Freezing is repeated below because a slide that
        // finds no path returns before setting it.
        SendMsg(this, kSlide, par1, par2, kDashMs, 0);
        SetAction(m_baseAction, 6, 1);
        m_motion = 7;
        m_freezeMotion = 1;
        return 0;
    default:
        return 0;
    }
}

// --- Leaving by death (28) ---
void CGameActor::LeaveByDeath()
{
    IGameActorNeighbours& session = shell::Need<IGameActorNeighbours>();
    // Kept before SetId can replace m_id, as the corpse id is computed from it.
    const int32_t id = int32_t(m_id);
    if (session.IsMyHomunId(id)) {
        for (int window : kHomunWindows) g_windowMgr.CloseWindowById(window);
        session.ForgetMyHomun();
    }
    if (session.IsMyMerId(id)) {
        for (int window : kMerWindows) g_windowMgr.CloseWindowById(window);
        session.ForgetMyMer();
        // The user's mercenary stops here without a death state, whereas a homunculus goes on to
        // die like a monster.
        return;
    }
    const int job = GetJob();
    const bool monsterLike = (job >= 1001 && job <= 3998) || m_actorKind == kLeavesLikeMonsterKind ||
                             session.IsHomunOrMerJob(job);
    // The corpse plays out under another id: a new actor may take this one.
    if (monsterLike) SetId(uint32_t(kCorpseIdBase - id));
    // A player job dies at once. Others wait while hits are queued, so those hits are seen before
    // the fall; CheckPendingDeath then delivers the death.
    if (m_delayedMsgs.empty() || IsPlayerJob(job)) SetState(kDead, 1);
    else m_deathPending = 1;
}
