/*
 * Answers the user's character from two sources: plain values come straight from the global
 * session, while cells, skill ranges, world objects and pick-up requests go through the running
 * game mode. That game mode is looked up again in each call that needs it and may be null, so
 * those calls have a fallback: false, cell 0,0, no action, or the session's attack range. Windows,
 * weather, the route finder and the screen-effect counter are globals and are reached without a
 * game mode. The class keeps no state of its own.
 */
#include "app/adapters/actors/client_player_neighbours.h"

#include "navigation/navi_route.h"
#include "game/running_game_mode.h"

#include "actors/actor_game_mode.h"
#include "data/lua/skill_info.h"
#include "app/static_objects.h"  // the active status list
#include "actors/ground_item.h"
#include "actors/skills/skill.h"
#include "game/game_mode.h"
#include "render/overlays.h"
#include "shell/mode_mgr.h"
#include "session/session.h"
#include "ui/manager/ui_window_mgr.h"
#include "world/weather_mgr.h"
#include "world/world.h"

namespace {

// The cell of a world object's position; false without a running game.
bool CellOf(const float position[3], int32_t& cellX, int32_t& cellY) {
    CGameMode* game = RunningGameMode();
    if (!game) return false;
    // Indexes 0 and 2 are the ground plane; the height at index 1 plays no part in choosing a
    // cell. When false is returned instead, the cell outputs are left as the caller had them.
    game->WorldToCell(position[0], position[2], cellX, cellY);
    return true;
}

} // namespace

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
    // The fields are copied into a value, so the caller holds a snapshot that later changes to the
    // session do not reach.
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
    // The first entry with the id decides. A skill missing from the list gives 0, the same answer
    // as one listed at level 0.
    for (const SKILL_INFO& skill : g_session.m_skillList)
        if (skill.m_skillId == skillId) return skill.m_level;
    return 0;
}

std::string ClientPlayerNeighbours::GetPlayerName() { return g_session.GetPlayerName(); }

void ClientPlayerNeighbours::GetApproachCell(float fromX, float fromZ, float aimX, float aimZ, int range,
                                             int32_t& cellX, int32_t& cellY)
{
    // Zeroed first so that the caller reads cell 0,0, not leftover values, when no game mode runs.
    // Note that the range moves to the last argument in the call below.
    cellX = cellY = 0;
    if (CGameMode* game = RunningGameMode()) game->GetApproachCell(fromX, fromZ, aimX, aimZ, cellX, cellY, range);
}

int ClientPlayerNeighbours::GetSkillAttackRange(int skillId, int level)
{
    CGameMode* game = RunningGameMode();
    return game ? game->GetSkillAttackRange(skillId, level) : g_session.m_attackRange;
}

bool ClientPlayerNeighbours::GetGroundItemCell(int32_t id, int32_t& cellX, int32_t& cellY)
{
    CGameMode* game = RunningGameMode();
    // A running game mode may still have no world, so both are tested before the lookup.
    const CItem* item = game && game->World() ? game->World()->GetItemById(id) : nullptr;
    return item && CellOf(item->m_position, cellX, cellY);
}

bool ClientPlayerNeighbours::GetSkillObject(int32_t id, int32_t& cellX, int32_t& cellY, int& job)
{
    CGameMode* game = RunningGameMode();
    const CSkill* skill = game && game->World() ? game->World()->GetSkillById(id) : nullptr;
    // The null test must come first, as CellOf reads the object's position. The job is written
    // only after both steps succeed, so a false return leaves all three outputs untouched.
    if (!skill || !CellOf(skill->m_position, cellX, cellY)) return false;
    job = skill->GetJob();
    return true;
}

bool ClientPlayerNeighbours::IsPickupRequested(int32_t itemId)
{
    CGameMode* game = RunningGameMode();
    return game && game->IsPickupRequested(itemId);
}

void ClientPlayerNeighbours::AddPickupRequest(int32_t itemId)
{
    // Without a game mode the request is dropped, and IsPickupRequested likewise answers false.
    if (CGameMode* game = RunningGameMode()) game->AddPickupRequest(itemId);
}

void ClientPlayerNeighbours::LaunchEffectAtPos(int effectId, const float position[3], int frames)
{
    // The effect id and position swap places between this interface and the game mode's call, and
    // the last argument is fixed at 0.
    if (CGameMode* game = RunningGameMode()) game->LaunchEffectAtPos(position, effectId, frames, 0);
}

void ClientPlayerNeighbours::CheckArrival(int32_t cellX, int32_t cellY) { g_navi.OnPlayerMoved(cellX, cellY); }

// The window is opened when it is not (a window not built yet is named in
// the log by the manager), then given the message.
void ClientPlayerNeighbours::SendWindowMsg(int windowId, int message, intptr_t a)
{
    // The message goes out with no sender. If the manager returns no window, it is dropped.
    if (UIWindow* window = g_windowMgr.OpenWindowById(windowId)) window->SendMsg(nullptr, message, a);
}

// The weather's light fader dims the scene toward half while it is set.
void ClientPlayerNeighbours::SetDarkening(bool on)
{
    if (on)
        g_weatherMgr.SetDimmed();
    else
        g_weatherMgr.ClearDimmed();
}

// The renderer's screen-effect counter runs out at once: the distortion
// and the upside-down view both end.
void ClientPlayerNeighbours::ClearScreenEffects() { g_distortionCycles = 0; }

std::vector<PLAYER_STATUS> ClientPlayerNeighbours::GetActiveStatuses()
{
    std::vector<PLAYER_STATUS> out;
    // Only the first of a record's values is passed on. Without the static objects the list is
    // empty, which reads the same as no active status.
    if (CStaticObjects* statics = CStaticObjects::Instance())
        for (const ActiveStatus& record : statics->ActiveStatuses().Records()) out.push_back({record.id, record.values[0]});
    return out;
}

// The value of the status's first record; 0 while it is not on.
int32_t ClientPlayerNeighbours::GetStatusValue(int statusId)
{
    // The list is built anew for each call and lives until the loop ends. A status that is on with
    // value 0 cannot be told apart here from one that is off.
    for (const PLAYER_STATUS& status : GetActiveStatuses())
        if (status.id == statusId) return status.value;
    return 0;
}
