/*
 * Supplies the camera with the frame's clock, step count and walk mark from the game's shared
 * state, and passes the drawing of route marks and effects on to the services registered for them.
 */
#include "game/game_view_neighbours.h"

#include "actors/launched_effect.h"
#include "game/game_mode.h"
#include "game/route_finder.h"
#include "platform/core/clock.h"

uint32_t CGameViewNeighbours::NowMs() { return m_clock.NowMs(); }

int CGameViewNeighbours::GetLogicStepsThisFrame() { return g_ticksThisFrame; }

bool CGameViewNeighbours::GetCursorCell(int32_t& x, int32_t& y, uint32_t& colour) {
    // A hidden mark leaves the three outputs untouched.
    if (!g_walkMark.shown) return false;
    x = g_walkMark.x;
    y = g_walkMark.y;
    colour = g_walkMark.colour;
    return true;
}

void CGameViewNeighbours::DrawRouteMarks(const C3dMatrix& view) { shell::Need<game::IRouteFinder>().DrawRoute(view); }

void CGameViewNeighbours::RenderEffects() {
    shell::Need<IActorEffects>().RenderEffects();
}
