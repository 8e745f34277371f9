#include "game/time_scheduler.h"

#include <memory>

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

void CTimeScheduler::Tick() {
    // Issue 36: the warnings and jobs that are due.
}
