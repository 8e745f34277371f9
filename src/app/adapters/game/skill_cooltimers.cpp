/*
 * Hands each timer to the cool-down manager, or drops it without one.
 */
#include "app/adapters/game/skill_cooltimers.h"

#include "windows/quest/quest_window_mgrs_placeholder.h"

void ClientSkillCooltimers::SetTimer(const SKILL_COOLTIMER& timer) {
    if (CCooltimerMgr* timers = CCooltimerMgr::GetInstance()) timers->SetTimer(timer);
}
