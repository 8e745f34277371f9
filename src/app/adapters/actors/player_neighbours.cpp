/*
 * Answers the user's character almost wholly from the global session: cell, speeds, look, level
 * and skills are read at the moment of the call. The active statuses come from the static objects'
 * list, and only the approach cell asks the actor game mode. The remaining services are answered
 * inline in the class, which keeps their counters and pick-up set.
 */
#include "app/adapters/actors/player_neighbours.h"

#include "actors/actor_game_mode.h"
#include "data/lua/skill_info.h"
#include "app/static_objects.h"  // the active status list
#include "session/session.h"

int32_t ClientPlayerNeighbours::GetAccountId() { return g_session.m_aid; }

void ClientPlayerNeighbours::GetPlayerCell(int32_t& x, int32_t& y, int32_t& direction)
{
    x = g_session.m_playerX;
    y = g_session.m_playerY;
    direction = g_session.m_playerDir;
}

int32_t ClientPlayerNeighbours::GetWalkSpeed() { return g_session.m_sv0; }
int32_t ClientPlayerNeighbours::GetAttackRange() { return g_session.m_attackRange; }
uint32_t ClientPlayerNeighbours::GetAveragePing() { return g_session.m_averagePing; }

PLAYER_LOOK ClientPlayerNeighbours::GetLook()
{
    // The look is returned by value, so it must be asked for again after the session changes.
    const CSession& s = g_session;
    PLAYER_LOOK look;
    look.job = s.m_job;
    look.sex = s.m_sex;
    look.head = s.m_head;
    look.weapon = s.m_weapon;
    look.shield = s.m_shield;
    look.accessory1 = s.m_accessory1;
    look.accessory2 = s.m_accessory2;
    look.accessory3 = s.m_accessory3;
    look.headPalette = s.m_headPalette;
    look.bodyPalette = s.m_bodyPalette;
    look.robe = s.m_robe;
    look.bodyState = s.m_bodyState;
    look.effectState = s.m_effectState;
    look.healthState = s.m_healthState;
    return look;
}

int ClientPlayerNeighbours::GetMapNoticeCount() { return g_session.m_mapNoticeCount; }
int ClientPlayerNeighbours::GetLevel() { return g_session.m_level; }

int ClientPlayerNeighbours::GetSkillLevel(int skillId)
{
    // A linear search where the first match wins; 0 stands for a skill that is not in the list.
    for (const SKILL_INFO& skill : g_session.m_skillList)
        if (skill.m_skillId == skillId) return skill.m_level;
    return 0;
}

std::string ClientPlayerNeighbours::GetPlayerName() { return g_session.GetPlayerName(); }

void ClientPlayerNeighbours::GetApproachCell(float, float, float aimX, float aimZ, int, int32_t& cellX,
                                             int32_t& cellY)
{
    // These zeros are the answer when there is no actor game mode. Otherwise the aimed point is
    // turned into its cell, whatever the starting point and range.
    cellX = cellY = 0;
    if (IActorGameMode* gameMode = ActorGameMode()) gameMode->WorldToCell(aimX, aimZ, cellX, cellY);
}

// Skill and level make no difference: with an attack range of 3 in the session, each skill reaches
// 3.
int ClientPlayerNeighbours::GetSkillAttackRange(int, int) { return g_session.m_attackRange; }

std::vector<PLAYER_STATUS> ClientPlayerNeighbours::GetActiveStatuses()
{
    std::vector<PLAYER_STATUS> out;
    // A null instance leaves the list empty, so GetStatusValue then answers 0 for any status.
    if (CStaticObjects* statics = CStaticObjects::Instance())
        for (const ActiveStatus& record : statics->ActiveStatuses().Records()) out.push_back({record.id, record.values[0]});
    return out;
}

// The value of the status's first record; 0 while it is not on.
int32_t ClientPlayerNeighbours::GetStatusValue(int statusId)
{
    for (const PLAYER_STATUS& status : GetActiveStatuses())
        if (status.id == statusId) return status.value;
    return 0;
}
