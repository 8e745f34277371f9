/*
 * Gives the companion AI its view of the world through the running game mode, which is fetched
 * anew at each call and not kept. Without a mode the answers are an empty list, false, or a range
 * of 1.
 */
#include "app/adapters/actors/client_companion_ai_neighbours.h"
#include "game/running_game_mode.h"

#include "actors/game_actor.h"
#include "game/game_mode.h"
#include "shell/mode_mgr.h"
#include "world/world.h"

std::vector<int32_t> ClientCompanionAINeighbours::WorldActorIds()
{
    std::vector<int32_t> ids;
    CGameMode* mode = RunningGameMode();
    if (!mode || !mode->m_world) return ids;
    // The cast gives null for world actors that are not CGameActor, so those are left out of the
    // list.
    for (CAbleToMakeEffect* actor : mode->m_world->m_actors)
        if (auto* gameActor = dynamic_cast<CGameActor*>(actor)) ids.push_back(int32_t(gameActor->m_id));
    return ids;
}

bool ClientCompanionAINeighbours::IsMoveCellValid(int32_t x, int32_t y)
{
    CGameMode* mode = RunningGameMode();
    return mode && mode->IsWalkTargetValid(x, y);
}

bool ClientCompanionAINeighbours::FindReachableCellNear(int32_t& x, int32_t& y)
{
    CGameMode* mode = RunningGameMode();
    return mode && mode->FindReachableCellToward(x, y);
}

int ClientCompanionAINeighbours::GetSkillAttackRange(int skillId, int level)
{
    CGameMode* mode = RunningGameMode();
    return mode ? mode->GetSkillAttackRange(skillId, level) : 1;
}
