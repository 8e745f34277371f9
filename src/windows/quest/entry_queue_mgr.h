#pragma once
// Placeholder for the battleground entry queue: the records the Lua data
// files add with AddEntryQueue, kept by id. The queue window and its
// requests are not built yet.
#include <cstdint>
#include <map>

#include "windows/quest/entry_queue_info.h"

class CEntryQueueMgr {
public:
    static CEntryQueueMgr& Instance();

    // Inserts the record under its id (an id already held keeps its record).
    void AddEntryQueue(const ENTRY_QUEUE_INFO& record);
    const ENTRY_QUEUE_INFO* Find(int32_t id) const;
    void Clear() { m_entries.clear(); }

    std::map<int32_t, ENTRY_QUEUE_INFO> m_entries;
};
