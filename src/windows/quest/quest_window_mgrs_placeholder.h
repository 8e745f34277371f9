#pragma once
// Placeholders for the battleground entry queue and the cool-down timers
// until the quest, NPC and skill windows are built: they exist, and are empty.
class CEntryQueueMgr {
public:
    static bool CreateInstance();
    static void DestroyInstance();
    static CEntryQueueMgr* GetInstance();
};

class CCooltimerMgr {
public:
    static bool CreateInstance();
    static void DestroyInstance();
    static CCooltimerMgr* GetInstance();
};
