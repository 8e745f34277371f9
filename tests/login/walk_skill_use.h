#pragma once
// A learned skill used as the skill tree's double-click uses it, from a
// walk's step: the game mode chooses the session's record of the skill.
#include <cstdint>

#include "game/game_mode.h"
#include "game/mode_messages.h"
#include "session/session.h"
#include "shell/mode_mgr.h"

inline void UseSkillAsTheTreeDoes(int32_t skillId, int32_t level = 1) {
    static SKILL_INFO skill;  // the game mode may keep the address while it aims
    skill = g_session.GetSkillInfo(skillId);
    if (auto* game = dynamic_cast<CGameMode*>(g_modeMgr.GetGameMode()))
        game->SendMsg(mode_msg::kChooseSkill, reinterpret_cast<intptr_t>(&skill), level);
}
