#include "windows/quest/entry_queue_mgr.h"

CEntryQueueMgr& CEntryQueueMgr::Instance()
{
    static CEntryQueueMgr mgr;
    return mgr;
}

void CEntryQueueMgr::AddEntryQueue(const ENTRY_QUEUE_INFO& record)
{
    m_entries.insert({record.m_id, record});
}

const ENTRY_QUEUE_INFO* CEntryQueueMgr::Find(int32_t id) const
{
    auto it = m_entries.find(id);
    return it != m_entries.end() ? &it->second : nullptr;
}
