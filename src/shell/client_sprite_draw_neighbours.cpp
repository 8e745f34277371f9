#include "shell/client_sprite_draw_neighbours.h"

#include "session/session.h"
#include "shell/mode_screen_neighbours.h"

bool ClientSpriteDrawNeighbours::GetViewFactors(CRenderer*& renderer, SpriteViewFactors&)
{
    renderer = nullptr;
    return false;
}

bool ClientSpriteDrawNeighbours::IsViewUpsideDown() { return g_session.IsViewUpsideDown() != 0; }

float ClientSpriteDrawNeighbours::GetGroundHeight(float, float) { return 0; }

bool ClientSpriteDrawNeighbours::GetGroundLight(float, float, float&, float&, float&) { return false; }

bool ClientSpriteDrawNeighbours::IsMonsterViewOn() { return false; }

int ClientSpriteDrawNeighbours::GetDayOfMonth() { return SystemLocalClock().Now().day; }

std::string ClientSpriteDrawNeighbours::GetJobName(int job) { return g_session.GetJobName(job); }
