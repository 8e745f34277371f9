#pragma once
// Where the skill cool-down packets hand the clock-wipe timers they make for
// the buttons that hold a skill. The client installs its implementation at
// start; tests install a recording one.
#include "session/session_records.h"
#include "shell/neighbour_slot.h"

namespace game {

class ISkillCooltimers {
public:
    virtual ~ISkillCooltimers() = default;
    virtual void SetTimer(const SKILL_COOLTIMER& timer) = 0;
};

// Reached through shell::Need<ISkillCooltimers>().

} // namespace game
