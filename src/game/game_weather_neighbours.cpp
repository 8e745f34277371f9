/*
 * Looks the character up afresh on each call, so no pointer is kept that could outlive its world.
 */
#include "game/game_weather_neighbours.h"
#include "game/running_game_mode.h"

#include "actors/able_to_make_effect.h"
#include "game/game_mode.h"
#include "shell/mode_mgr.h"
#include "world/world.h"

CAbleToMakeEffect* CGameWeatherNeighbours::GetPlayerActor() {
    auto* game = RunningGameMode();
    if (!game || !game->World()) return nullptr;
    return game->World()->m_player;
}
