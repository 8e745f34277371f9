/*
 * Decides from a PointerRules snapshot whether the actor under the pointer may be fought. The
 * checks run from the strongest rule to the weakest, and an early return settles the matter, so
 * their order is part of the result.
 */
#include "game/game_pointer_rules.h"

#include "actors/able_to_make_effect.h"
#include "actors/player.h"
#include "session/session.h"
#include "world/world.h"

namespace game {

// Guild 0 means no guild, so two characters without one are not guild mates.
bool IsSameGuild(CGameActor& actor, const PointerRules& rules) {
    const int32_t guild = actor.GetGuildId();
    return guild != 0 && guild == rules.playerGuild;
}

bool IsEnemyCharacter(CGameActor& actor, bool enemyFlag, int actorTeam, const PointerRules& rules) {
    // Comes before the party and guild checks, so even members count as enemies.
    if (rules.noShift) return true;
    bool enemy = ShiftAsksForFight(rules);
    const bool partyMember = g_session.IsPartyMember(int32_t(actor.m_id), true);
    const bool sameGuild = IsSameGuild(actor, rules);
    if (rules.map.battleground) return enemy || actorTeam != rules.playerTeam;
    if (rules.map.property7) enemy = enemy || !partyMember;
    else if (rules.map.property8) enemy = enemy || !sameGuild;
    // Party membership gives no protection here; only the guild does.
    if (rules.map.freeForAll) return enemy || !sameGuild;
    const bool killing = enemyFlag || rules.map.playerKill || rules.map.playerKill2 || rules.map.property16 ||
                         rules.playerKillOption;
    return enemy || (killing && !partyMember);
}

bool IsAttackableMonster(CGameActor& actor, const PointerRules& rules) {
    const bool attackable = rules.noShift || !ShiftAsksForFight(rules);
    if ((rules.map.property8 || rules.map.freeForAll) && IsSameGuild(actor, rules)) return false;
    return attackable;
}

int32_t PlayerGuildId(const CWorld* world) {
    auto* player = world ? dynamic_cast<CGameActor*>(static_cast<CAbleToMakeEffect*>(world->m_player)) : nullptr;
    return player ? player->GetGuildId() : 0;
}

} // namespace game
