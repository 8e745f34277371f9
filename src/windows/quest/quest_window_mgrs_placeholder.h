#pragma once
#include <cstdint>

// Placeholder for the battleground entry queue until its windows are built:
// it exists, and is empty.
class CEntryQueueMgr {
public:
    static bool CreateInstance();
    static void DestroyInstance();
    static CEntryQueueMgr* GetInstance();

    // The entry the player queued for (its id and kind), cleared when the
    // login screen starts.
    void ClearCurrentEntry() { m_currentEntry[0] = m_currentEntry[1] = 0; }
    int32_t m_currentEntry[2] = {0, 0};
};
