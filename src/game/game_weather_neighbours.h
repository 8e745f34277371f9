#pragma once
// What the weather asks of the game mode: the user's own character of the
// running game mode's world, on which weather effects start (none outside
// the game mode).
#include "world/weather_mgr.h"

class CGameWeatherNeighbours final : public IWeatherNeighbours {
public:
    CAbleToMakeEffect* GetPlayerActor() override;
};
