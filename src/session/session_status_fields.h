#pragma once
// Group 13 of the session record: account and character ids, job,
// experience, levels, points, stats, status variables, money and weight.
// The status packets store into these by variable number (given with each).
#include <cstdint>

struct SessionStatusFields {
    int32_t m_pendingAmount = 0;
    int32_t m_isMouseExclusive = 0;  // option "MouseExclusive"
    int32_t m_aid = 0;               // account id, also the player's actor id
    int32_t m_gid = 0;               // character id
    int32_t m_snapshotWord = 0;
    float m_snapshotFloat = 0.0f;    // Init the square root of 50
    int32_t m_job = 0;
    int32_t m_exp = 0;
    int32_t m_level = 0;             // variable 11
    int32_t m_statusPoint = 0;       // variable 9
    int32_t m_expNext = 0;           // Init 999999
    int32_t m_jobLevel = 0;          // variable 55
    int32_t m_skillPoint = 0;        // variable 12
    int32_t m_guildActionFlag = 0;
    int32_t m_homunSkillPoint = 0;
    int32_t m_merSkillPoint = 0;
    int32_t m_statBonus[6] = {};
    int32_t m_stat[6] = {};          // variables 13 to 18: str, agi, vit, int, dex, luk
    int32_t m_statRaiseValue[6] = {};  // Init 2 each
    int32_t m_attackDelay = 0;       // variable 53
    int32_t m_sv41 = 0, m_sv47 = 0, m_sv54 = 0, m_sv45 = 0, m_sv46 = 0, m_sv42 = 0, m_sv43 = 0,
            m_sv44 = 0, m_sv48 = 0, m_sv49 = 0, m_sv50 = 0, m_sv52 = 0, m_sv51 = 0;
    int32_t m_ammoItemIndex = 0;     // inventory index of the ammunition, 0 for none
    int32_t m_money = 0;
    int32_t m_sv0 = 0;               // variable 0 (movement speed)
    int32_t m_sv4 = 0;               // variable 4: negative forbids skill use
    int32_t m_maxWeight = 0;         // variable 25, a tenth
    int32_t m_jobExpNext = 0;        // Init 999999
    int32_t m_jobExp = 0;
    int32_t m_weight = 0;            // variable 24, a tenth
    int32_t m_sv3 = 0;
    int32_t m_isMonsterSnapOn = 0;   // Init 1
    int32_t m_wallClockOffset = 0;   // Reset: wall clock minus tick
};
