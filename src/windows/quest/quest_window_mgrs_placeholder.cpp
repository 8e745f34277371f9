#include "windows/quest/quest_window_mgrs_placeholder.h"

#include <memory>

namespace {
std::unique_ptr<CEntryQueueMgr> g_entryQueueMgr;
std::unique_ptr<CCooltimerMgr> g_cooltimerMgr;
} // namespace

bool CEntryQueueMgr::CreateInstance() {
    if (g_entryQueueMgr) return false;
    g_entryQueueMgr = std::make_unique<CEntryQueueMgr>();
    return true;
}
void CEntryQueueMgr::DestroyInstance() { g_entryQueueMgr.reset(); }
CEntryQueueMgr* CEntryQueueMgr::GetInstance() { return g_entryQueueMgr.get(); }

bool CCooltimerMgr::CreateInstance() {
    if (g_cooltimerMgr) return false;
    g_cooltimerMgr = std::make_unique<CCooltimerMgr>();
    return true;
}
void CCooltimerMgr::DestroyInstance() { g_cooltimerMgr.reset(); }
CCooltimerMgr* CCooltimerMgr::GetInstance() { return g_cooltimerMgr.get(); }

CCooltimer* CCooltimerMgr::FindTimer(int) {
    Reached();
    return nullptr;
}

void CCooltimerMgr::SetTimerPos(CCooltimer& timer, int x, int y) {
    timer.x = x;
    timer.y = y;
}

void CCooltimerMgr::DrawTimer(const CCooltimer& timer) {
    if (timer.x > 0 && timer.y > 0) ++m_collected;
}

void CCooltimerMgr::FlushDrawings() {
    // No clock can be drawn yet: a collected one is said once and dropped.
    if (m_collected > 0) Reached();
    m_collected = 0;
}

void CCooltimerMgr::SetTimer(const SKILL_COOLTIMER& timer) {
    Reached();
    ++m_setTimers;
    m_lastSetTimer = timer;
}
