#pragma once
// Groups 1 to 4 of the session record: map kind, skill lists, cool-downs,
// quests, shortcut texts and slots, skill use levels and skill effect tables.
#include <array>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "data/lua/skill_info.h"
#include "session/session_records.h"

struct SessionSkillFields {
    // Group 1.
    int32_t m_mapType = 0;  // kind of the current map
    std::list<SKILL_INFO> m_guildSkillList;
    std::list<SKILL_INFO> m_skillList;
    std::list<SKILL_INFO> m_homunSkillList;
    std::list<SKILL_INFO> m_merSkillList;
    std::list<COOLDOWN_ENTRY> m_skillDelayList;  // shortcut bar
    std::list<COOLDOWN_ENTRY> m_itemDelayList;   // quick-slot window
    std::array<std::list<SKILL_INFO>, 3> m_skillTreeTabs;
    // Skills waiting out their cool-down, and the buttons of the shortcut bar
    // and of the quick-slot window that hold a skill (those windows keep
    // the two slot lists).
    std::list<SKILL_COOLDOWN> m_skillCooldownList;
    std::list<SKILL_SLOT> m_shortcutSkillSlots;
    std::list<SKILL_SLOT> m_quickSlotSkillSlots;
    int32_t m_guildSkillPoints = 0;
    int32_t m_inheritJob = -1;  // the skill-tree script's step count for the job; -1 unknown

    // Group 2.
    int32_t m_isSimpleSkillWnd = 0;   // option "Simplicity_SkillList"
    int32_t m_bShowSkillDescript = 0; // option "Show_SkillDescript"; Reset 1
    std::list<SKILL_INFO> m_jobSkillTree;  // the player's skills no tab holds
    std::list<QUEST_STATE_INFO> m_questList;
    int32_t m_isQuestDisplayOn = 0;   // Reset 1
    std::list<SKILL_INFO> m_extraSkillList;
    uint8_t m_shortcutPage = 0;

    // Group 3.
    std::array<std::string, 36> m_shortcutTexts;
    std::array<int32_t, 36> m_shortcutValues = {};
    std::array<SHORTCUT_SLOT, 38> m_shortcutSlots = {};

    // Group 4: skill use levels and skill effect tables.
    std::vector<int32_t> m_skillUseLevels;        // skill ids 1..5300
    std::vector<int32_t> m_skillHitEffects;       // by skill id up to 5300
    std::vector<int32_t> m_skillFollowEffects;    // by skill id up to 5300
    std::vector<int32_t> m_skillUseLevels10000;   // skills numbered from 10000
    std::vector<int32_t> m_homunSkillUseLevels;   // from 8000
    std::vector<int32_t> m_merSkillUseLevels;     // from 8200
};
