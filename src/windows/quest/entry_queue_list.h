#pragma once
// The battlegrounds the game data lists, by id: the Lua data file adds them
// at start-up through AddEntryQueue, the queue manager and its list window
// read them. Ascending id is the order the list window shows them in.
#include <map>
#include <memory>

#include "data/lua/entry_queue_info.h"
#include "data/lua/neighbours.h"

class CEntryQueueList final : public IEntryQueue {
public:
    // A record whose id is listed already is dropped: the first one stays.
    void AddEntryQueue(const ENTRY_QUEUE_INFO& record) override;
    const ENTRY_QUEUE_INFO* Find(int32_t id) const;
    const ENTRY_QUEUE_INFO* First() const;
    const std::map<int32_t, std::unique_ptr<ENTRY_QUEUE_INFO>>& Records() const { return m_records; }
    void Clear() { m_records.clear(); }

private:
    std::map<int32_t, std::unique_ptr<ENTRY_QUEUE_INFO>> m_records;
};

// The client's one list, alive for the whole run.
CEntryQueueList& EntryQueueList();
