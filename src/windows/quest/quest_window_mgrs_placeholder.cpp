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
