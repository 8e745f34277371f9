// Clicks on bare ground: companion moves, the aimed ground skill, and the
// walk (or, with Shift, while vending or sitting, the turn) toward the cell
// under the pointer; and the mark over the targeted actor.
#include "actors/player.h"
#include "actors/game_actor.h"
#include "game/game_companion_commands.h"
#include "game/game_mode.h"
#include "game/mode_messages.h"
#include "ui/manager/window_id.h"
#include "world/world.h"

// Turns a press on the ground into one action, tried in order: a companion move, a mercenary's
// ground skill, the player's ground skill, then a turn or a walk. ProcessGroundClick lets
// ProcessHover see the pointer first and carries its result in r, where 0 leaves the press free
// and 1 means it is used. TurnOrWalkToward is the last stage and also the step that ProcessFollow
// takes. UpdateTargetMark runs after the click in the same pass, so a follow or attack begun by
// that click is marked at once.
WALK_MARK g_walkMark;

namespace {

using game::Companion;

constexpr uint32_t kRepeatWalkMs = 600, kDoubleWalkMs = 225;
constexpr int kSittingState = 6;
constexpr uint32_t kClosedMark = 0xfeff0000, kWaterMark = 0xfeffff00, kOpenMark = 0x6600ffaa;
constexpr int kWarpJob = 45;

bool AimsAtActor(int mode) { return mode == 2 || mode == 3 || mode == 4; }

// With Alt: the companion moves to the cell (with Shift through its reserve
// slot) unless this click was used up already; true when the click is taken.
// Without Alt the pending command is forgotten.
bool CommandCompanionToCell(const CWorld* world, Companion companion, const game::ModifierKeys& keys, int32_t x,
                            int32_t y) {
    // False lets the caller go on, so a mercenary press without Alt can still become a ground
    // skill or a walk.
    if (!keys.alt) {
        game::ClearPendingCommand(companion);
        return false;
    }
    game::CompanionCommand command = game::PendingCommand(companion);
    if (command.clickConsumed) {
        command.clickConsumed = 0;
        return true;
    }
    if (keys.shift) {
        game::GiveAiMessage(world, companion, true, game::kAiMove, x, y);
        return true;
    }
    command.target = 0;
    command.x = x;
    command.y = y;
    command.targetSelected = 0;
    game::GiveAiMessage(world, companion, false, game::kAiMove, x, y);
    command.groundMove = 1;
    return true;
}

} // namespace

int CGameMode::ProcessGroundClick(int r, const PICK_RECORD* pick) {
    r = ProcessHover(r, pick);
    // Modes 2 to 4 aim at an actor, so a press that misses one neither moves a companion nor walks
    // the character.
    if (AimsAtActor(m_skillUseMode)) return r;
    int32_t x = 0, y = 0;
    if (!GetCellUnderPointer(x, y)) return r;

    // Alt with the companion's button moves it; its button alone forgets
    // its command, and the mercenary's may cast its aimed ground skill.
    if (game::AnswersCommands(Companion::Homunculus) && m_mouse.secondary == game::kButtonPressed &&
        CommandCompanionToCell(World(), Companion::Homunculus, m_keys, x, y))
        return r;
    if (game::AnswersCommands(Companion::Mercenary) && m_mouse.primary == game::kButtonPressed) {
        if (CommandCompanionToCell(World(), Companion::Mercenary, m_keys, x, y)) return r;
        CGameActor* mercenary = game::ScriptedCompanion(World(), Companion::Mercenary);
        // A mercenary in another state than 0, 1 or 4 gets no order, and the press falls through
        // to the player's own skill and walk.
        if (m_skillUseMode == 1 && game::IsCompanionSkill(Companion::Mercenary, m_skillUseId) && mercenary &&
            (mercenary->m_state == 0 || mercenary->m_state == 1 || mercenary->m_state == 4)) {
            game::GiveAiMessage(World(), Companion::Mercenary, false, game::kAiSkillOnCell, x, y, m_skillUseLevel,
                                m_skillUseId);
            return 1;
        }
    }

    CPlayer* player = m_world ? m_world->m_player : nullptr;
    // The level follows the skill in a message of its own. Setting r to 1 afterwards makes the
    // test below return, so the press that casts does not also walk.
    if (m_skillUseMode == 1 && m_mouse.primary == game::kButtonPressed && (r == 0 || r == 2)) {
        if (player) {
            player->SendMsg(nullptr, kMsgGroundSkill, m_skillUseId, x, y);
            player->SendMsg(nullptr, kMsgSkillLevel, m_skillUseLevel);
        }
        r = 1;
    }
    const bool dragging = m_dragInfo.sourceKind != 0;
    if (m_keys.ctrl || m_mapLeavePending || (r != 0 && r != 2) || dragging) return r;

    // Comes before the button tests, so the mark moves with the pointer and needs no click.
    if (m_input.Options().walkMark) {
        const int type = GetCellType(x, y);
        g_walkMark = {x, y, type == 1 ? kClosedMark : type == 5 ? kWaterMark : kOpenMark, type == 1 || type == 5, true};
    }
    const uint32_t now = m_clock.NowMs();
    // After a walk at 1000 ms a held button walks again from 1601, not at 1600. The unsigned
    // difference stays right when the clock wraps.
    const bool repeat = !m_input.PlayerWalk().forbidsRepeatWalk && m_mouse.primary == game::kButtonHeld &&
                        now - m_lastClickTime > kRepeatWalkMs && m_buttonReleased;
    const bool click = m_mouse.primary == game::kButtonPressed && m_mouse.secondary != game::kButtonHeld &&
                       now - m_lastClickTime > kDoubleWalkMs;
    if (!repeat && !click) return r;
    // Restarting the timer spaces the repeats; otherwise a button held past 600 ms would send a
    // walk on each pass.
    m_lastClickTime = now;
    TurnOrWalkToward(x, y, m_keys.shift);
    return r;
}

void CGameMode::TurnOrWalkToward(int32_t x, int32_t y, bool turnOnly) {
    CPlayer* player = m_world ? m_world->m_player : nullptr;
    if (!player) return;
    // ProcessFollow passes turnOnly as false, yet a sitting or vending character still only turns
    // toward the followed actor.
    if (turnOnly || m_windows.HasWindow(window_ids::kVendingMakeWnd) || player->m_state == kSittingState) {
        player->SendMsg(nullptr, kMsgTurnToward, x, y);
    } else if (IsWalkTargetValid(x, y) || FindReachableCellToward(x, y)) {
        if (m_windows.HasWindow(window_ids::kMenuWnd)) m_windows.CloseWindow(window_ids::kMenuWnd);
        player->SendMsg(nullptr, kMsgWalkTo, x, y);
    }
}

void CGameMode::UpdateTargetMark() {
    // A follow target outranks the attack target, which counts only while the pointer lock is on.
    int32_t id = g_followTargetId;
    if (!id) {
        if (!m_pointerLock) {
            SendMsg(mode_msg::kHidePointerMark, 0);
            return;
        }
        id = m_attackTargetId;
    }
    auto* actor = m_world ? dynamic_cast<CGameActor*>(m_world->GetGameActorById(id)) : nullptr;
    if (!actor) return;
    m_targetBalloonStale = 0;
    ShowTargetNameBalloon(actor);
    if (actor->GetJob() == kWarpJob) SendMsg(mode_msg::kHidePointerMark, 0);
    else SendMsg(mode_msg::kPlacePointerMark, intptr_t(actor->m_position[0]), intptr_t(actor->m_position[2]));
}
