#pragma once
// Group 19 of the session record: the game mode's options and flags (most
// are switched by chat commands, given with each), and seven texts.
#include <cstdint>
#include <string>

struct SessionOptionFields {
    int32_t m_isFog = 0;            // "/fog"
    int32_t m_isAuraOn = 0;         // "/aura"; Init 1
    int32_t m_isNoShift = 0;        // "/noshift"
    int32_t m_isNoCtrl = 0;         // "/noctrl"
    int32_t m_isWindowSnap = 0;     // "/window"
    int32_t m_isSkillFailMsg = 0;   // "/skillfail"; Init 1
    int32_t m_isLoginOutMsg = 0;    // "/loginout"; Init 1
    int32_t m_isShopping = 0;       // "/shopping"
    int32_t m_isQuickSpell = 0;     // "/quickspell"
    int32_t m_isQuickSpell2 = 0;    // "/quickspell2"
    int32_t m_rendererScaleFlag = 0;
    int32_t m_gameModeFlag = 0;
    int32_t m_isNoTalkMsg = 0;      // "/notalkmsg"
    int32_t m_isNoTalkMsg2 = 0;     // "/notalkmsg2"
    int32_t m_isNoTrade = 0;        // "/notrade"
    int32_t m_isEffectOn = 0;       // "/effect"; Reset 1
    int32_t m_renderFlag = 0;
    int32_t m_isMinEffect = 0;
    int32_t m_isMinEffectOption = 0;
    int32_t m_isAllAttackable = 0;
    int32_t m_isActorRefresh = 0;
    int32_t m_isMsg1387 = 0;
    int32_t m_isPartyLeader = 0;
    // The party's two settings of the last member update (0 or 1).
    int32_t m_partyOptionA = 0, m_partyOptionB = 0;
    int32_t m_hasSkill336 = 0;
    int32_t m_altFlag = 0;
    int32_t m_bMakeMissEffect = 0;  // "/miss"; Init 1
    int32_t m_isLowMemory = 0;      // Init: physical memory below 163,000,000 bytes
    int32_t m_bAutoOpenDetailWindowIfLowMemory = 0;
    uint8_t m_gameByteFlags[2] = {};  // Reset first 1; Init both 1
    uint8_t m_launchFlag = 0;
    int32_t m_launchValue = 0;
    int32_t m_inputFlagA = 0;
    int32_t m_gameWordA = 0;
    int32_t m_inputFlagB = 0;
    int32_t m_gameWordB = 0;
    int32_t m_resetTick = 0;        // Reset: the tick at reset
    int32_t m_chatMode = 0;
    int32_t m_partySettings[3] = {};
    std::string m_lastMsg53Text;
    std::string m_partyName;
    std::string m_shopText;
    std::string m_serverDisplayName;
    std::string m_optionText5;      // the seven texts' last three: kept for their readers
    std::string m_optionText6;
    std::string m_optionText7;
    int32_t m_isShowEmblem = 0;     // Reset 1
    int32_t m_keepChatLog = 0;
    // --- the remaining chat commands ---
    // The player's equipment is shown to others, as the zone server last
    // said; "/eqopen" asks for the opposite.
    int32_t m_equipOpenToOthers = 0;
    // --- end of the remaining chat commands ---
};
