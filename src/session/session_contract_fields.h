#pragma once
// Members the window manager, the login mode, the game mode, the packet
// handlers and the actors keep in the session beyond groups 1 to 24. Each
// holds its neutral value (0, false, empty, -1 for "none") until the code
// that fills it exists.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "session/session_records.h"

struct SessionContractFields {
    // Read by the window manager.
    std::array<std::string, 10> m_chatMacros;
    int32_t m_chatTarget = 0;           // 1 party, 2 guild, 3 clan
    int32_t m_isGuildMember = 0;
    int32_t m_isClanMember = 0;
    int32_t m_isDisplaySwitchOn = 0;    // inverted by hot key 135
    int32_t m_hotKeyEnabled[2] = {};
    uint32_t m_keypadSeed = 0;          // PIN keypad
    int32_t m_isStoreSearchOpen = 0;    // window 181 open
    int32_t m_isLetterKeyShortcutOn = 0;
    int32_t m_isLetterKeyShortcutPaused = 0;

    // Companion values the companion AI reads.
    int32_t m_homunAttackRange = 0, m_homunAttackDelay = 0, m_homunJob = 0, m_homunWaitCode = 0;
    int32_t m_merAttackRange = 0, m_merAttackDelay = 0, m_merWaitCode = 0;
    int32_t m_isAiTrace = 0;
    uint32_t m_homunAttackRequestTime = 0, m_merAttackRequestTime = 0;  // ms of the last attack request
    int32_t m_myHomunInSight = 0;
    int32_t m_myMercenaryInSight = 0;

    // Written by the login mode.
    uint32_t m_lastLoginIp = 0;
    char m_lastLoginTime[26] = {};
    std::string m_accountName;
    char m_charServerIp[16] = {};
    uint16_t m_charServerPort = 0;
    char m_zoneServerIp[16] = {};
    uint16_t m_zoneServerPort = 0;
    uint8_t m_selectedSlot = 0, m_selectedSlotCopy = 0;
    int32_t m_charCount = 0;
    int32_t m_pageSlotCounts[5] = {};
    char m_blockedChars[42][24] = {};
    int32_t m_blockedCharCount = 0;
    uint32_t m_secondPwdAid = 0;
    int32_t m_isSecondPwdSetUp = 0;
    int32_t m_connectionIndex = 0;
    int32_t m_nameBalloonValue = 0;
    int32_t m_isZoneEntered = 0;
    int32_t m_openWnd137OnEntry = 0;
    int32_t m_isGreetingPending = 0;
    int32_t m_wrongPasswordCount = 0;
    std::string m_languageFolder;
    // --- The character server's exchange and the replay entry ---
    int32_t m_secondPwdMode = 0;          // 0..5: the keypad window state 7 opens
    uint8_t m_newCharRecord[144] = {};    // the character record being created (a CHARACTER_INFO)
    // --- end of the character server's exchange and the replay entry ---
    // --- The account server's acceptance and the name-balloon switch ---
    uint32_t m_accountAcceptedTime = 0;   // millisecond time of the acceptance
    std::string m_accountAcceptedText;    // text 940, set on acceptance
    int32_t m_nameBalloonOption = 1;      // the name-balloon style switch; cleared at log-in by some services
    // --- end of the acceptance and the name-balloon switch ---

    // Written and read by the game mode and the packet handlers.
    int32_t m_bodyStyleValues[3] = {};
    int32_t m_petEggIndex = 0;          // the egg whose pet is out
    OPEN_MAIL m_openMail;
    int32_t m_mailAttachCount = 0;
    int32_t m_cashBalance1 = 0, m_cashBalance2 = 0;
    int32_t m_chatAutoSave = 0;         // "/autosavechat"
    uint32_t m_rankOneSince = 0;
    // The digit timer of the screen: kind 0..3, its value and whether shown.
    int32_t m_digitTimerKind = 0;
    uint32_t m_digitTimerValue = 0;
    uint8_t m_digitTimerShown = 0;
    uint8_t m_mapNoticeCount = 0;
    std::string m_lastShopTitle;
    int32_t m_slotTable[10] = {};
    std::string m_pendingPartyName;
    uint8_t m_partyInviteAllowed = 0;   // the server lets others invite the player to a party
    int32_t m_skill93Target = 0;
    int32_t m_companion4Hp[2] = {}, m_companion4Sp[2] = {};
    // --- Written by the game mode's packet pump ---
    int32_t m_attackRange = 0;
    int32_t m_battlegroundScores[2] = {};
    int32_t m_storeSearchPos[2] = {};
    // --- end of the packet pump's values ---
    // --- Shops, vending and the cash shop ---
    int32_t m_portalUser = 0;           // 1: the cash shop sells nothing to this account
    int32_t m_storeSearchKind = 0;      // the store search window's kind (0 plain)
    int16_t m_storeSearchCount = 0;     // searches left
    // --- end of shops, vending and the cash shop ---
    // --- Companions, map kinds and the memorial dungeon ---
    int32_t m_petLevel = 0;
    // The homunculus's status values; its experience pair is m_homunValues[2], [3].
    int32_t m_homunLevel = 0, m_homunHunger = 0, m_homunIntimacy = 0, m_homunAccessory = 0, m_homunRange = 0;
    int32_t m_homunHungerWarned = 0;   // the last hunger that printed its warning
    int32_t m_merParams[6] = {};       // parameter types 41, 49, 53, 165, 189, 190
    int32_t m_spiritId = -1;           // the companion of kind 10; its bars are m_companion4Hp, m_companion4Sp
    int32_t m_pvpKind = 0, m_pvpKindDefault = 0;
    int32_t m_mapProperty16 = 0, m_mapProperty17 = 0, m_mapProperty18 = 0;
    // The memorial dungeon's place, state, limits and flag are the session
    // record's own (session_companion_fields.h).
    // --- end of companions, map kinds and the memorial dungeon ---
};
