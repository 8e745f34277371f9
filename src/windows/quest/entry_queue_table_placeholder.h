#pragma once
// Stands in for the battle-field entry queue table until the quest, NPC
// and skill windows are built: queue names to their entries, empty at start.
#include <map>
#include <string>

class CEntryQueueTable {
public:
    size_t Count() const { return m_queues.size(); }

private:
    std::map<std::string, int> m_queues;
};
