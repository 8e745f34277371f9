#include "app/adapters/actors/client_sprite_draw_neighbours.h"
#include "game/running_game_mode.h"

#include "game/game_mode.h"
#include "game/packets/status_change_packets.h"
#include "session/session.h"
#include "shell/mode_mgr.h"
#include "shell/mode_screen_neighbours.h"
#include "world/camera/view.h"
#include "world/camera/view_sprite_scene.h"

// The game mode's camera is asked for each time, never kept: it goes with
// the map it was made for.
const CView* ClientSpriteDrawNeighbours::GetView() const
{
    if (m_view) return m_view;
    const auto* game = RunningGameMode();
    return game ? game->View() : nullptr;
}

bool ClientSpriteDrawNeighbours::GetViewFactors(CRenderer*& renderer, SpriteViewFactors& factors)
{
    renderer = nullptr;
    const CView* view = GetView();
    return view && GetSpriteViewFactors(*view, renderer, factors);
}

bool ClientSpriteDrawNeighbours::IsViewUpsideDown() { return g_session.IsViewUpsideDown() != 0; }

const CWorld* ClientSpriteDrawNeighbours::World() const
{
    const CView* view = GetView();
    return view ? view->m_world : nullptr;
}

float ClientSpriteDrawNeighbours::GetGroundHeight(float x, float z)
{
    const CWorld* world = World();
    return world ? GetWorldGroundHeight(*world, x, z) : 0.0f;
}

bool ClientSpriteDrawNeighbours::GetGroundLight(float x, float z, float& red, float& green, float& blue)
{
    const CWorld* world = World();
    return g_lightmapOn && world && GetWorldCellLight(*world, x, z, red, green, blue);
}

// While the monster-view status is on for the user, bodies are drawn as monsters.
bool ClientSpriteDrawNeighbours::IsMonsterViewOn() { return g_monsterDisguiseView == 1; }

int ClientSpriteDrawNeighbours::GetDayOfMonth() { return SystemLocalClock().Now().day; }

std::string ClientSpriteDrawNeighbours::GetJobName(int job) { return g_session.GetJobName(job); }
