/*
 * Keeps one heap copy of each record under its id and hands out pointers to those copies, which
 * stay valid while more records are added and until Clear drops them.
 */
#include "windows/quest/entry_queue_list.h"

void CEntryQueueList::AddEntryQueue(const ENTRY_QUEUE_INFO& record) {
    if (m_records.count(record.m_id)) return;
    m_records.emplace(record.m_id, std::make_unique<ENTRY_QUEUE_INFO>(record));
}

const ENTRY_QUEUE_INFO* CEntryQueueList::Find(int32_t id) const {
    const auto it = m_records.find(id);
    return it == m_records.end() ? nullptr : it->second.get();
}

const ENTRY_QUEUE_INFO* CEntryQueueList::First() const {
    return m_records.empty() ? nullptr : m_records.begin()->second.get();
}

CEntryQueueList& EntryQueueList() {
    static CEntryQueueList list;
    return list;
}
