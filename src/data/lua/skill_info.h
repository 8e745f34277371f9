#pragma once
// The skill entry of the session's skill lists, and the skill lookups that
// ask the game's Lua data files through the session's bridge.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CLuaBridge;

struct SKILL_INFO {
    int32_t m_isValid = 0;      // 1 when the entry was filled
    int32_t m_skillId = 0;
    int32_t m_type = 0;         // the value after the id in the server's skill entry
    int32_t m_level = 0;
    int32_t m_spCost = 0;       // at the current level
    int32_t m_upgradable = 0;
    int32_t m_attackRange = 0;  // cells
    const char* m_name = "Unknown-Skill";  // identifier name; not owned
    int32_t m_treePosition = 0;  // cell in the skill tree grid
    int32_t m_maxLevel = 0;
    int32_t m_scriptValue = 0;   // third number of the skill-tree script
    std::vector<std::pair<int32_t, int32_t>> m_needSkills;  // {skill id, level}

    SKILL_INFO() = default;

    // The identifier name (also names the icon file); "Zero Skill" when the
    // call fails.
    std::string GetIdName() const;
    // The display name; "Unknown-Skill" when the call fails.
    std::string GetName() const;
    // The SP cost at a level; the level itself when the call fails.
    int32_t GetLevelUseSpAmount(int32_t level) const;
};

// The bridge the lookups call; the session sets it once it opened its bridge
// (null: every lookup gives its fallback).
void SetSkillLookupBridge(CLuaBridge* bridge);
CLuaBridge* GetSkillLookupBridge();

std::string GetSkillIdName(int32_t skillId);
std::string GetSkillName(int32_t skillId);
bool IsLevelUseSkill(int32_t skillId);

// Fixed lists, answered without Lua.
bool IsShiftInvertedTargetSkill(int32_t skillId);
bool IsUseEffectSkill(int32_t skillId);

// A copy of a text that stays valid for the rest of the run; used for the
// names of entries the skill-tree script adds.
const char* KeepSkillName(const std::string& name);
