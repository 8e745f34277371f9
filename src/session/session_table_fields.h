#pragma once
// Groups 9 to 12 of the session record: cart and shop sizes, whisper and
// snap options, the name tables filled at start, the pet and the three XML
// documents.
#include <array>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "files/formats/xml_document.h"

struct SessionTableFields {
    // Group 9.
    int32_t m_cartItemCount = 0, m_cartMaxCount = 0, m_cartWeight = 0, m_cartMaxWeight = 0;
    int32_t m_shopMakeSlotCount = 0;     // Init 13
    int32_t m_buyingStoreSlotCount = 0;  // Init 5
    int32_t m_playerValue20 = 0;         // Init 20
    int32_t m_charNumForSettings = 0;
    float m_guildNoticeValue = 0.0f;
    int32_t m_isShowWhisperWnd = 0;         // option "AutoOpen1to1Window"
    int32_t m_isPlayWhisperOpenSound = 0;   // option "PlaySound_Open1to1Window"
    int32_t m_isShowWhisperWnd_Friend = 0;  // option "AutoOpen1to1Window_Friend"
    int32_t m_isItemSnap = 0;               // "/itemsnap"
    int32_t m_worldWord = 0;
    int32_t m_monsterSnapOn_Skill = 0;      // "/skillsnap"; Init 1
    int32_t m_monsterSnapOn_NoSkill = 0;    // "/snap"

    // Group 10: name tables. The job-name table and the sprite-name tables
    // are SessionDataTables', which the character file names are built from.
    std::list<int32_t> m_pingSamples;         // at most 3
    std::vector<std::string> m_resSprNameTable;
    std::array<std::string, 10> m_emotionTable;

    // Group 11: pet.
    int32_t m_petId = 0;
    int32_t m_petNameFlag = 0;
    char m_petName[32] = {};
    int32_t m_petAccessory = 0;
    int32_t m_petJob = 0;             // Reset -1: no pet
    int32_t m_petShownNumber = 0;     // Reset 1
    int32_t m_petFullness = 0;        // Reset 100
    int32_t m_petActorValue = 0;      // Reset 100
    int32_t m_petIntimacy = 0;        // Reset 100
    int32_t m_petEquip = 0;           // Reset -1
    int32_t m_petPrevFullness = 0;    // Reset 100
    int32_t m_petEmotionTable[5][5][7] = {};  // hunger band, intimacy band, event

    // Group 12.
    XMLDocument m_petTalkXml;
    XMLDocument m_monsterSkillInfoXml;
    XMLDocument m_monsterTalkXml;
};
