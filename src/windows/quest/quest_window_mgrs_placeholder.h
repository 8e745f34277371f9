#pragma once
#include <cstdint>

#include "session/session_records.h"
#include "shell/stand_in.h"

// Placeholders for the battleground entry queue and the cool-down timers
// until the quest, NPC and skill windows are built: they exist, and are empty.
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

// A cool-down timer as the status icons use it: its id and the screen
// position its clock is drawn at.
struct CCooltimer {
    int id = 0;
    int x = 0, y = 0;
};

// PLACEHOLDER: the cool-down timers come with the skill tree window; until
// then no id has a timer (said once in the log), so no clock is collected
// or drawn.
class CCooltimerMgr : public StandIn {
public:
    CCooltimerMgr() : StandIn("cool-down timers and their clocks") {}
    static bool CreateInstance();
    static void DestroyInstance();
    static CCooltimerMgr* GetInstance();

    // The timer of that id; null when the id has none (none has yet).
    CCooltimer* FindTimer(int id);
    void SetTimerPos(CCooltimer& timer, int x, int y);
    // Collects the timer's 16 x 16 clock at its screen position for the
    // next flush; nothing while either coordinate is 0 or less.
    void DrawTimer(const CCooltimer& timer);
    // Queues every collected clock to the renderer (render flags 513) and
    // empties the collection.
    void FlushDrawings();
    // Takes a skill's clock-wipe timer over a button. No overlay draws it
    // yet (said once in the log): the count and the last one are kept.
    void SetTimer(const SKILL_COOLTIMER& timer);
    int SetTimerCount() const { return m_setTimers; }
    const SKILL_COOLTIMER& LastSetTimer() const { return m_lastSetTimer; }
    // Empties the collection undrawn.
    void DiscardDrawings() { m_collected = 0; }
    int CollectedCount() const { return m_collected; }

private:
    int m_collected = 0;
    int m_setTimers = 0;
    SKILL_COOLTIMER m_lastSetTimer;
};
