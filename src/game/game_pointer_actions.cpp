// What the pointer does with the object under it: the cursor and the hover
// result every pass, then on a press the action of the user's character
// (talk, attack, pick up, step on a skill object) or a companion command.
#include <algorithm>
#include <iterator>

#include "actors/player.h"
#include "game/game_companion_commands.h"
#include "game/game_pointer_rules.h"
#include "game/game_mode.h"
#include "game/mode_messages.h"
#include "session/session.h"
#include "world/world.h"

namespace {

using game::Companion;

// Both the hover pass and the click pass branch on these kinds. For a kind outside the list,
// hovering answers kAction and a click hands the hover result back unchanged.
enum PickKind { kActor = 0, kItem = 1, kSkillObject = 2, kPet = 3, kCompanion = 4 };
// kButtonHeld normally means a button is still down over the object, but a warp gives it whatever
// the buttons do.
enum HoverResult { kNothing = 0, kAction = 1, kButtonHeld = 2 };
constexpr int kWarpJob = 45, kFirstMonsterJob = 1001, kLastMonsterJob = 3999;
constexpr int kCompanionTargetSkill = 231;
// Mode 4 is also one of the two modes IsAimingAtActor accepts; mode 5 is not, so aiming at a skill
// object leaves rules.aiming false and never swaps the meaning of Shift.
constexpr int kSkillObjectAiming = 5, kAimAtSelf = 4;
constexpr uint16_t kTalkToNpc = 0x0090;
// Skill objects a click acts on; on a free-for-all map the longer list.
constexpr int kSkillObjectTargets[] = {141, 143, 152, 218, 222, 230};
// While hovering, this list replaces the shorter one instead of adding to it, so it repeats all
// the shorter one's entries; one left out would lose its attack cursor on a free-for-all map.
constexpr int kFreeForAllTargets[] = {141, 143, 144, 145, 147, 148, 149, 150, 151, 152, 153, 190, 191, 192,
                                      193, 194, 203, 210, 211, 212, 213, 214, 215, 216, 217, 218, 222, 229,
                                      230, 231, 232, 233, 240};
constexpr int kFirstTrapSkill = 215, kLastTrapSkill = 218;

bool IsMonsterJob(int job) { return job >= kFirstMonsterJob && job <= kLastMonsterJob; }

template <size_t N> bool Lists(const int (&list)[N], int value) {
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

// A held button does not count, so holding one down does not repeat the click action on later
// passes.
bool IsPressed(const game::MouseInput& mouse) {
    return mouse.primary == game::kButtonPressed || mouse.secondary == game::kButtonPressed;
}

} // namespace

// Null without a world, and also when the object found is not a CGameActor, so callers have to
// test the result before using it.
CGameActor* CGameMode::FindActor(int32_t id) const {
    return m_world ? dynamic_cast<CGameActor*>(m_world->GetGameActorById(id)) : nullptr;
}

// Taken once per pass and handed to both the hover and the click step, so the cursor shown and the
// action taken are judged by the same keys, map and skill mode.
game::PointerRules CGameMode::PointerRulesNow() {
    game::PointerRules rules;
    rules.map = m_input.CurrentMapRules();
    rules.playerKillOption = m_input.Options().playerKill;
    rules.shift = m_keys.shift;
    rules.aiming = game::IsAimingAtActor(m_skillUseMode);
    rules.inverted = g_isShiftInvertedTarget != 0;
    rules.noShift = g_session.m_isNoShift != 0;
    rules.playerGuild = game::PlayerGuildId(World());
    rules.playerTeam = g_session.m_team;
    return rules;
}

// Clearing m_buttonReleased freezes the cursor over monsters, because HoverPickedObject changes it
// there only while that flag is set. m_singleAttack is the opposite of the value sent: on a
// free-for-all map 1 is sent and the flag becomes 0 whatever Ctrl says; elsewhere, with Ctrl down,
// 0 is sent and the flag becomes 1.
void CGameMode::StartClickAttack(int32_t id) {
    SendMsg(mode_msg::kPointerLock, 1);
    m_attackTargetId = id;
    m_buttonReleased = 0;
    const bool continuous = m_input.CurrentMapRules().freeForAll || (!m_keys.ctrl && !g_session.m_isNoCtrl);
    AttackOrUseSkillOn(id, continuous ? 1 : 0);
    m_singleAttack = continuous ? 0 : 1;
}

// Alt with the companion's button selects the actor as its target, a
// second such click on it commands the attack (with Shift through the
// reserve slot); a primary press with the companion's skill aimed casts it
// on the actor, and then nothing else happens (true).
bool CGameMode::CommandCompanionsOn(int32_t id) {
    // The homunculus is tried first, and a skill cast by it returns before the mercenary is looked
    // at.
    for (Companion companion : {Companion::Homunculus, Companion::Mercenary}) {
        if (!game::AnswersCommands(companion)) continue;
        // The mercenary shares the primary button with the user's own attack, which is why the
        // monster click in ClickPickedObject also requires Alt to be up.
        const int button = companion == Companion::Homunculus ? m_mouse.secondary : m_mouse.primary;
        if (button == game::kButtonPressed && m_keys.alt) {
            game::CompanionCommand command = game::PendingCommand(companion);
            if (m_keys.shift) {
                game::GiveAiMessage(World(), companion, true, game::kAiAttack, 0, 0, 0, 0, id);
            } else if (!command.targetSelected || command.target != id) {
                SetCursorAction(game::kCursorAimedHit);
                command.target = id;
                command.x = command.y = 0;
                command.groundMove = 0;
                command.targetSelected = 1;
            } else {
                game::GiveAiMessage(World(), companion, false, game::kAiAttack, 0, 0, 0, 0, id);
                command.targetSelected = 0;
            }
            command.clickConsumed = 1;
        }
        // Independent of Alt. The true answer makes ClickPickedObject stop, so the press that
        // casts the companion's skill does not also start the user's own attack.
        if (m_mouse.primary == game::kButtonPressed && game::IsCompanionSkill(companion, m_skillUseId)) {
            game::GiveAiMessage(World(), companion, false, game::kAiSkillOnTarget, 0, 0, m_skillUseLevel,
                                m_skillUseId, id);
            return true;
        }
    }
    return false;
}

// The user's own character skips the hover step and keeps the incoming r, yet a press on it still
// reaches the click step, since a skill may be aimed at oneself. Hovering runs first because the
// click may override its cursor and result.
int CGameMode::ProcessPickedObject(const PICK_RECORD& pick, int r) {
    const game::PointerRules rules = PointerRulesNow();
    const bool own = pick.id == g_session.m_aid;
    const int result = own ? r : HoverPickedObject(pick, rules);
    if (!IsPressed(m_mouse)) return result;
    return ClickPickedObject(pick, rules, result);
}

int CGameMode::HoverPickedObject(const PICK_RECORD& pick, const game::PointerRules& rules) {
    CGameActor* actor = FindActor(pick.id);
    const bool alive = game::IsAlive(actor);
    const bool primaryIdle = m_mouse.primary == game::kButtonIdle;
    const bool primaryHeld = m_mouse.primary == game::kButtonHeld;
    // Narrower than the test in IsEnemyCharacter, which also counts playerKill2 and the
    // player-kill option.
    const bool pk = rules.map.playerKill || rules.map.freeForAll || rules.map.property16;
    const int hitCursor = rules.aiming ? game::kCursorAimedHit : game::kCursorAttack;
    // A dead or unknown actor gets the plain cursor even while a skill is aimed.
    const int plainCursor = rules.aiming && alive ? game::kCursorAimed : game::kCursorPlain;
    switch (pick.kind) {
    case kActor:
        if (pick.job == kWarpJob) {
            SetCursorAction(game::kCursorWarp);
            return kButtonHeld;
        }
        if (CSession::IsPcJob(pick.job)) {
            // The pick's tag serves as the enemy flag here. An actor that is dead or cannot be
            // found falls through to the plain cursor.
            if (actor && alive && game::IsEnemyCharacter(*actor, pick.tag != 0, m_input.ActorTeam(pick.id), rules)) {
                SetCursorAction(hitCursor);
                m_hoverTargetId = pick.id;
                return kAction;
            }
            SetCursorAction(plainCursor);
            // A harmless character becomes the hover target only while nothing else is going on;
            // an enemy above takes the place at once.
            if (primaryIdle && !m_pointerLock && !m_pickedActorId) m_hoverTargetId = pick.id;
            return kNothing;
        }
        if (CSession::IsNpcJob(pick.job)) {
            SetCursorAction(game::kCursorTalk);
            return primaryHeld ? kButtonHeld : kAction;
        }
        if (IsMonsterJob(pick.job)) {
            const bool attackable = actor && game::IsAttackableMonster(*actor, rules);
            if (m_buttonReleased)
                SetCursorAction(attackable ? hitCursor : rules.aiming ? game::kCursorAimed : game::kCursorPlain);
            // An idle pointer keeps the picked monster up to date; once the pointer is locked on a
            // target, passing over other monsters does not replace it.
            if (primaryIdle && !m_pointerLock) m_pickedActorId = pick.id;
            return primaryHeld || m_mouse.secondary == game::kButtonHeld ? kButtonHeld : kAction;
        }
        return kAction;
    case kItem:
        SetCursorAction(game::kCursorPickUp);
        return primaryHeld ? kButtonHeld : kAction;
    case kSkillObject: {
        const bool listed = rules.map.freeForAll ? Lists(kFreeForAllTargets, pick.job) : Lists(kSkillObjectTargets, pick.job);
        SetCursorAction(m_skillUseMode == kSkillObjectAiming ? game::kCursorAimed
                        : listed                              ? game::kCursorAttack
                                                              : game::kCursorPlain);
        return primaryHeld ? kButtonHeld : kAction;
    }
    case kPet: SetCursorAction(game::kCursorPlain); return kNothing;
    case kCompanion:
        if (!CSession::IsHomunJob(pick.job)) {
            // Shift makes even the user's own mercenary a target, while the map's player-kill
            // rules alone spare it.
            const bool hostile = game::ShiftAsksForFight(rules) || (pk && !g_session.IsMyMerId(pick.id));
            if (hostile && alive) {
                SetCursorAction(hitCursor);
                m_hoverTargetId = pick.id;
                return kAction;
            }
            SetCursorAction(plainCursor);
            return kNothing;
        }
        SetCursorAction(game::kCursorPlain);
        // A homunculus reacts only to skill 231, or when it is someone else's on a map that allows
        // fighting; otherwise the pointer ignores it.
        if (m_skillUseId != kCompanionTargetSkill && !(pk && !g_session.IsMyHomunId(pick.id))) return kNothing;
        if (alive) {
            const bool mine = g_session.IsMyHomunId(pick.id);
            // On a playerKill map, the user's own homunculus under skill 231 gets cursor 11 and
            // another player's gets 5. Where property16 alone allows the fight, both get 11.
            SetCursorAction((!rules.map.playerKill && !rules.map.freeForAll) || mine ? game::kCursorAimedHit
                                                                                     : game::kCursorAttack);
            m_pickedActorId = pick.id;
        }
        return kAction;
    default: return kAction;
    }
}

// Runs only on a pass where a button was just pressed, and that may be the secondary one, so
// branches meant for the primary button test it themselves.
int CGameMode::ClickPickedObject(const PICK_RECORD& pick, const game::PointerRules& rules, int result) {
    CGameActor* actor = FindActor(pick.id);
    CPlayer* player = m_world ? m_world->m_player : nullptr;
    const bool primaryPressed = m_mouse.primary == game::kButtonPressed;
    const bool pk = rules.map.playerKill || rules.map.freeForAll || rules.map.property16;
    switch (pick.kind) {
    case kActor:
        if (pick.job == kWarpJob) return result;
        if (CSession::IsNpcJob(pick.job)) {
            // Talking needs the player in state 0 or 6; in other states the click is dropped
            // without a packet.
            if (!player || !actor || (player->m_state != 0 && player->m_state != 6)) return result;
            int32_t x = 0, y = 0;
            WorldToCell(actor->m_position[0], actor->m_position[2], x, y);
            player->SendMsg(nullptr, kMsgTurnToward, x, y);
            // Seven bytes: the packet id, the NPC's id with its low byte first, and a closing 1.
            // Id 0x01020304 is sent as 90 00 04 03 02 01 01.
            uint8_t packet[7] = {uint8_t(kTalkToNpc), uint8_t(kTalkToNpc >> 8), 0, 0, 0, 0, 1};
            for (int i = 0; i < 4; ++i) packet[2 + i] = uint8_t(uint32_t(pick.id) >> (8 * i));
            SendPacket(packet, sizeof packet);
            return result;
        }
        if (IsMonsterJob(pick.job)) {
            const bool attackable = actor && game::IsAttackableMonster(*actor, rules);
            // Companions come before the user's own attack, so that a press can be used up by
            // their skill.
            if (CommandCompanionsOn(pick.id)) return result;
            if (primaryPressed && attackable && !m_keys.alt) {
                m_pickedActorId = pick.id;
                StartClickAttack(pick.id);
            } else if (!m_singleAttack && m_mouse.primary == game::kButtonReleased) {
                m_pickedActorId = 0;
            }
            return result;
        }
        if (CSession::IsPcJob(pick.job)) {
            const bool hostile = game::ShiftAsksForFight(rules) || pick.tag || rules.map.playerKill ||
                                 rules.map.property16;
            if ((hostile || rules.noShift) && primaryPressed) {
                // An aimed companion skill goes to the first scripted companion that owns it, and
                // the user's character then stays out of the fight.
                for (Companion companion : {Companion::Homunculus, Companion::Mercenary})
                    if (game::AnswersCommands(companion) && game::IsCompanionSkill(companion, m_skillUseId) &&
                        game::ScriptedCompanion(World(), companion)) {
                        game::GiveAiMessage(World(), companion, false, game::kAiSkillOnTarget, 0, 0,
                                            m_skillUseLevel, m_skillUseId, pick.id);
                        return result;
                    }
            }
            // The user's own character is a target only in mode 4, and even then the hostile or
            // "/noshift" condition must hold.
            if ((pick.id != g_session.m_aid || m_skillUseMode == kAimAtSelf) && (hostile || rules.noShift)) {
                m_pickedActorId = pick.id;
                StartClickAttack(pick.id);
            }
        }
        return result;
    case kItem:
        // With a skill mode active the press belongs to the skill, so nothing is picked up.
        if (primaryPressed && m_skillUseMode == 0 && player) player->SendMsg(nullptr, kMsgPickUp, pick.id);
        return result;
    case kSkillObject:
        if (!player) return result;
        // A listed object reacts unless a trap skill, 215 to 218, is selected; an unlisted one
        // reacts only in mode 5. Job 141 with skill 216 therefore does nothing.
        if (Lists(kSkillObjectTargets, pick.job) ? !(m_skillUseId >= kFirstTrapSkill && m_skillUseId <= kLastTrapSkill)
                                                 : m_skillUseMode == kSkillObjectAiming)
            player->SendMsg(nullptr, kMsgActOnSkillObject, pick.id, reinterpret_cast<intptr_t>(&m_skillUseMode));
        return result;
    case kPet: SetCursorAction(game::kCursorPlain); return kNothing;
    case kCompanion:
        SetCursorAction(game::kCursorPlain);
        if (!CSession::IsHomunJob(pick.job)) {
            const bool hostile = game::ShiftAsksForFight(rules) || pk || pick.tag;
            // The user's own mercenary needs both mode 4 and a hostile condition; another's needs
            // only the latter.
            if ((!g_session.IsMyMerId(pick.id) || m_skillUseMode == kAimAtSelf) && hostile)
                AttackOrUseSkillOn(pick.id, 1);
            return kNothing;
        }
        if (m_skillUseId == kCompanionTargetSkill || (pk && !g_session.IsMyHomunId(pick.id))) {
            // Skill 231 keeps the plain cursor set above.
            if (m_skillUseId != kCompanionTargetSkill) SetCursorAction(game::kCursorAttack);
            AttackOrUseSkillOn(pick.id, 1);
            m_singleAttack = 0;
        }
        return kNothing;
    default: return result;
    }
}
