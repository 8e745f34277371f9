#pragma once
// The rules the pointer applies to an actor under it: which characters are
// enemies on the current map, which monsters may be attacked, and what
// aiming a skill changes.
#include <cstdint>

#include "game/game_input_neighbours.h"

class CGameActor;
class CWorld;

namespace game {

// What the rules read besides the actor.
struct PointerRules {
    MapRules map;
    bool playerKillOption = false;
    bool shift = false;
    bool aiming = false;    // an actor skill is aimed
    bool inverted = false;  // the aimed skill swaps the meaning of Shift
    bool noShift = false;   // "/noshift": every click attacks
    int32_t playerGuild = 0;
    int playerTeam = 0;
};

constexpr int kDeadState = 3;
constexpr int kCursorPlain = 0, kCursorTalk = 1, kCursorAttack = 5, kCursorWarp = 7, kCursorPickUp = 9,
              kCursorAimed = 10, kCursorAimedHit = 11;

inline bool IsAimingAtActor(int skillUseMode) { return skillUseMode == 2 || skillUseMode == 4; }
inline bool IsAlive(const CGameActor* actor);
bool IsSameGuild(CGameActor& actor, const PointerRules& rules);
// Shift asks for a fight, unless the aimed skill swaps it.
inline bool ShiftAsksForFight(const PointerRules& rules) { return rules.shift != (rules.aiming && rules.inverted); }
// A player character counts as an enemy: by team on a battleground, by the
// map's party or guild wars, on a free-for-all map outside the guild, and
// elsewhere when the map or the options set player-kill (or the actor
// shows the enemy flag) and it is no online party member.
bool IsEnemyCharacter(CGameActor& actor, bool enemyFlag, int actorTeam, const PointerRules& rules);
// A monster may be attacked: Shift up (down when swapped) or "/noshift",
// but not one of the user's guild on a guild-war or free-for-all map.
bool IsAttackableMonster(CGameActor& actor, const PointerRules& rules);
// The guild of the user's own character (0 without one).
int32_t PlayerGuildId(const CWorld* world);

} // namespace game

#include "actors/game_actor.h"

inline bool game::IsAlive(const CGameActor* actor) { return actor && actor->m_state != kDeadState; }
