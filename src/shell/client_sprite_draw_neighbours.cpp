/*
 * Answers sprite drawing's questions about camera, ground, light and names from m_view and the
 * session. The world is reached through the view, so without a view there is neither, and each
 * answer has a fallback.
 */
#include "shell/client_sprite_draw_neighbours.h"

#include "session/session.h"
#include "shell/mode_screen_neighbours.h"
#include "world/camera/view.h"
#include "world/camera/view_sprite_scene.h"

bool ClientSpriteDrawNeighbours::GetViewFactors(CRenderer*& renderer, SpriteViewFactors& factors)
{
    // Cleared before the view is tested, so a caller without a view gets null and not a stale
    // pointer.
    renderer = nullptr;
    return m_view && GetSpriteViewFactors(*m_view, renderer, factors);
}

bool ClientSpriteDrawNeighbours::IsViewUpsideDown() { return g_session.IsViewUpsideDown() != 0; }

const CWorld* ClientSpriteDrawNeighbours::World() const { return m_view ? m_view->m_world : nullptr; }

float ClientSpriteDrawNeighbours::GetGroundHeight(float x, float z)
{
    const CWorld* world = World();
    return world ? GetWorldGroundHeight(*world, x, z) : 0.0f;
}

bool ClientSpriteDrawNeighbours::GetGroundLight(float x, float z, float& red, float& green, float& blue)
{
    const CWorld* world = World();
    // With the switch off or no world, evaluation stops early and the three colours are not
    // written.
    return g_lightmapOn && world && GetWorldCellLight(*world, x, z, red, green, blue);
}

bool ClientSpriteDrawNeighbours::IsMonsterViewOn() { return false; }

int ClientSpriteDrawNeighbours::GetDayOfMonth() { return SystemLocalClock().Now().day; }

std::string ClientSpriteDrawNeighbours::GetJobName(int job) { return g_session.GetJobName(job); }
