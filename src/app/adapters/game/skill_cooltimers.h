#pragma once
// The skill cool-down timers in the client: handed to the cool-down timer
// manager.
#include "game/skill_cooltimers.h"

class ClientSkillCooltimers final : public game::ISkillCooltimers {
public:
    void SetTimer(const SKILL_COOLTIMER& timer) override;
};
