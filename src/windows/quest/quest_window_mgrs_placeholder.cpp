/*
 * Holds at most one queue object behind a file-local owner: creating again returns false, and the
 * getter yields null before creation and after destruction.
 */
#include "windows/quest/quest_window_mgrs_placeholder.h"

#include <memory>

namespace {
std::unique_ptr<CEntryQueueMgr> g_entryQueueMgr;
} // namespace

bool CEntryQueueMgr::CreateInstance() {
    if (g_entryQueueMgr) return false;
    g_entryQueueMgr = std::make_unique<CEntryQueueMgr>();
    return true;
}
void CEntryQueueMgr::DestroyInstance() { g_entryQueueMgr.reset(); }
CEntryQueueMgr* CEntryQueueMgr::GetInstance() { return g_entryQueueMgr.get(); }
