// Actors under the pointer: the remembered hover target and picked actor
// keep being attacked while the button is held, Alt-clicks command the
// companions, Shift + secondary starts a follow, and anything else under
// the pointer goes to the pointer actions.
#include "actors/player.h"
#include "game/game_companion_commands.h"
#include "game/game_pointer_rules.h"
#include "game/game_mode.h"
#include "game/mode_messages.h"
#include "session/session.h"
#include "ui/manager/window_id.h"
#include "world/world.h"

namespace {

// Decides what the pointer means for actors before the ground gets the press. ProcessHover settles
// the pointer lock first, then tries the remembered picked actor, the remembered hover target and
// last the fresh pick. The remembered ids live across passes, so an actor keeps being handled
// although the pick tree returns nothing or something else; each is forgotten once FindActor no
// longer finds it. The returned r tells ProcessGroundClick whether the press is used, 1 keeping it
// from walking.
enum PickKind { kPet = 3, kCompanion = 4 };
constexpr int kPetClass = 100;

} // namespace

int CGameMode::ProcessHover(int r, const PICK_RECORD* pick) {
    // Mode 1 aims at a cell, so actors under the pointer must not take the press.
    if (m_windows.HasWindow(window_ids::kCollectionWnd) || m_skillUseMode == 1) return r;
    const bool pressed = m_mouse.primary == game::kButtonPressed;
    const bool moved = m_mouse.x != m_oldMouseX || m_mouse.y != m_oldMouseY;
    if (m_pointerLock) {
        SetCursorAction(game::kCursorAttack);
        if (m_singleAttack && pressed) {
            SendMsg(mode_msg::kPointerLock, 0);
        } else if (m_singleAttack) {
            SetCursorAction(game::kCursorPlain);
            if (!pick) return r;
            r = 0;
        } else {
            // Returning 1 while the button is held keeps the attack from turning into a repeated
            // walk.
            if (m_mouse.primary == game::kButtonHeld) return 1;
            if (!pick && !m_hoverTargetId && !m_pickedActorId) m_pointerLock = 0;
        }
    }
    if (!m_pointerLock && !pick) {
        if (m_singleAttack || pressed) return r;
        // With nothing under a resting pointer the remembered ids survive; only movement without a
        // press drops them.
        if (moved) m_hoverTargetId = m_pickedActorId = 0;
        return r;
    }
    if (!m_singleAttack && m_pickedActorId) {
        if (pick && pick->kind == kPet) {
            SetCursorAction(game::kCursorPlain);
            return 0;
        }
        if (pick && pick->kind == kCompanion) {
            SetCursorAction(game::kCursorPlain);
            ShowHoverName(pick->id);
            return ProcessPickedObject(*pick, r);
        }
        if (CGameActor* actor = FindActor(m_pickedActorId)) return ProcessPickedActor(r, pick, *actor);
        m_pickedActorId = 0;
        return r;
    }
    if (!m_singleAttack && m_hoverTargetId) {
        CGameActor* actor = FindActor(m_hoverTargetId);
        if (!actor) {
            m_hoverTargetId = 0;
            return r;
        }
        return ProcessHoverTarget(r, pick, *actor);
    }
    if (pick && r == 0) {
        ShowHoverName(pick->id);
        r = ProcessPickedObject(*pick, 0);
    }
    return r;
}

int CGameMode::ProcessHoverTarget(int r, const PICK_RECORD* pick, CGameActor& actor) {
    const game::PointerRules rules = PointerRulesNow();
    const int32_t id = int32_t(actor.m_id);
    bool hostile = rules.noShift || game::ShiftAsksForFight(rules);
    // A pick gives a real verdict on the character and replaces the guess made from the Shift
    // rules alone.
    if (pick) hostile = game::IsEnemyCharacter(actor, pick->tag != 0, m_input.ActorTeam(id), rules);
    if (hostile && game::IsAlive(&actor)) {
        SetCursorAction(rules.aiming ? game::kCursorAimedHit : game::kCursorAttack);
        r = 1;
    } else {
        SetCursorAction(rules.aiming ? game::kCursorAimed : game::kCursorPlain);
    }
    if (CommandCompanionsOn(id)) return r;
    if (m_mouse.primary == game::kButtonPressed && hostile && !m_keys.alt) StartClickAttack(id);
    // IsOverweight writes a chat line when it refuses, so it is tested last and speaks only when a
    // follow was really asked for.
    if (m_mouse.secondary == game::kButtonPressed && m_keys.shift && !IsOverweight()) {
        SendMsg(mode_msg::kPointerLock, 1);
        g_followTargetId = id;
        // Blocks the repeated walk of a held primary button until ProcessInput sees a release.
        m_buttonReleased = 0;
    }
    // The target is dropped only after this pass has used it, so the next pass starts from a fresh
    // pick.
    if (m_mouse.x != m_oldMouseX || m_mouse.y != m_oldMouseY) m_hoverTargetId = 0;
    ShowHoverName(id);
    return r;
}

int CGameMode::ProcessPickedActor(int r, const PICK_RECORD*, CGameActor& actor) {
    const game::PointerRules rules = PointerRulesNow();
    const int32_t id = int32_t(actor.m_id);
    bool hostile = !game::ShiftAsksForFight(rules);
    int cursor = game::kCursorAttack;
    if (rules.aiming) {
        cursor = game::kCursorAimedHit;
    } else if (actor.m_objectClass == kPetClass) {
        // Aiming is tested first, so a guild member still shows the aimed cursor while a skill is
        // aimed.
        cursor = game::kCursorPlain;
    } else if ((rules.map.property8 || rules.map.freeForAll) && game::IsSameGuild(actor, rules)) {
        hostile = false;
        cursor = game::kCursorPlain;
    }
    hostile = hostile || rules.noShift;
    SetCursorAction(cursor);
    // Set whatever the cursor or hostility, so a press on a picked actor never becomes a walk.
    r = 1;
    if (CommandCompanionsOn(id)) return r;
    const bool moved = m_mouse.x != m_oldMouseX || m_mouse.y != m_oldMouseY;
    if (m_mouse.primary == game::kButtonPressed && hostile && !m_keys.alt) {
        StartClickAttack(id);
    } else if (!m_singleAttack && (m_mouse.primary == game::kButtonReleased ||
                                   (m_mouse.primary == game::kButtonIdle && moved))) {
        // Letting go of the button, or moving with it idle, ends the attachment to this actor; a
        // held button keeps it.
        m_pickedActorId = 0;
    }
    ShowHoverName(id);
    // A dead actor is named one last time and then let go.
    if (!game::IsAlive(&actor)) m_pickedActorId = 0;
    return r;
}
