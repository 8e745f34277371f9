/*
 * Gives the game mode a minimal loop, holds the process's one time scheduler, and answers what the
 * world and camera ask of a game mode. World queries read the owner's own fields, except the entry
 * cell, which comes from a global shared by every owner; camera calls are forwarded to the clock,
 * route finder and effect manager.
 */
#include "game/game_mode_placeholder.h"

#include "shell/main_window.h"

#include "effects/effect_mgr_placeholder.h"
#include "navigation/navi_placeholder.h"
#include "platform/core/clock.h"

#include <memory>

int CGameMode::Run() {
    const int result = RunLoop(false, 1);
    FadeOut(false);
    return result;
}

void CGameMode::OnUpdate() { PumpWindowMessages(); }

namespace {
std::unique_ptr<CTimeScheduler> g_scheduler;
}

bool CTimeScheduler::CreateInstance() {
    // A second create keeps the existing scheduler and its stored warnings, and returns false.
    if (g_scheduler) return false;
    g_scheduler = std::make_unique<CTimeScheduler>();
    return true;
}

void CTimeScheduler::DestroyInstance() { g_scheduler.reset(); }
CTimeScheduler* CTimeScheduler::GetInstance() { return g_scheduler.get(); }

// --- STAND-INS for what the world and the weather need of the game mode ---
int32_t g_entryCell[2] = {0, 0};

intptr_t GameModeWorldOwnerPlaceholder::SendMsg(int message, intptr_t, intptr_t, intptr_t, intptr_t)
{
    // The pointer refers to the member's own buffer, so changing or destroying that string
    // invalidates it.
    if (message == kMsgCurrentWorldFile) return reinterpret_cast<intptr_t>(m_currentWorldFile.c_str());
    return 0;
}

void GameModeWorldOwnerPlaceholder::SetMapBounds(const int32_t bounds[4])
{
    for (int i = 0; i < 4; ++i) m_mapBounds[i] = bounds[i];
}

void GameModeWorldOwnerPlaceholder::CellToWorld(int32_t cellX, int32_t cellY, float& x, float& z)
{
    // Halving as float keeps odd widths centred: width 5, cell 2 gives 0; width 100, cell 0 gives
    // -247.5 at size 5.
    x = (float(cellX) - float(m_mapWidth) / 2.0f + 0.5f) * m_cellSize;
    z = (float(cellY) - float(m_mapHeight) / 2.0f + 0.5f) * m_cellSize;
}

void GameModeWorldOwnerPlaceholder::GetEntryCell(int32_t& cellX, int32_t& cellY)
{
    cellX = g_entryCell[0];
    cellY = g_entryCell[1];
}

// --- STAND-IN for what the camera needs of the game mode ---
uint32_t GameModeViewPlaceholder::NowMs() { return platform::SystemClock().NowMs(); }

void GameModeViewPlaceholder::DrawRouteMarks(const C3dMatrix& view) { g_navi.DrawRoute(view); }

void GameModeViewPlaceholder::RenderEffects()
{
    if (CEffectMgr* effects = CEffectMgr::GetInstance()) effects->Render();
}
