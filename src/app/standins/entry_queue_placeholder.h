#pragma once
// Stands for the entry-queue manager's records until that part is built: a
// record is dropped, and the first one says so once.
#include "data/lua/neighbours.h"
#include "shell/stand_in.h"

class EntryQueuePlaceholder final : public IEntryQueue, public StandIn {
public:
    EntryQueuePlaceholder() : StandIn("the entry queue") {}
    void AddEntryQueue(const ENTRY_QUEUE_INFO&) override { Reached(); }
};
