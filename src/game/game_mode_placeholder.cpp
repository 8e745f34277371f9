#include "game/game_mode_placeholder.h"

#include "shell/main_window.h"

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
    if (g_scheduler) return false;
    g_scheduler = std::make_unique<CTimeScheduler>();
    return true;
}

void CTimeScheduler::DestroyInstance() { g_scheduler.reset(); }
CTimeScheduler* CTimeScheduler::GetInstance() { return g_scheduler.get(); }
