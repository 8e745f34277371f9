#pragma once
// Groups 23 and 24 of the session record: late options, companion and
// store-search state, status look ids, item-window options, cart type and
// the skill-level, map-mark and guild-storage tables. The Lua host and the
// map-information object of group 23 are SessionDataTables'.
#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "session/session_records.h"

struct SessionLateFields {
    // Group 23.
    uint8_t m_bShowBattleFieldIcon = 0;  // option "ShowBattleFieldIcon"; Init 1
    int32_t m_iconEffectIds[100] = {};   // -1: no icon at that grid position
    uint8_t m_bLockMouse = 0;            // option "LockMouse"
    int32_t m_channelCopId = 0;          // option "ChannelCopID"
    int32_t m_partySearchLevel = 0;
    int32_t m_companionId4 = 0;          // Reset -1
    int32_t m_companion4Values[3] = {};
    std::vector<STORE_SEARCH_RECORD> m_storeSearchResults;
    int32_t m_storeSearchPage = 0, m_storeSearchPageCount = 0;
    int32_t m_storeSearchCursor[3] = {};

    // Group 24.
    int32_t m_statusLookIds[3] = {};     // kinds 2, 1 and 0
    uint8_t m_bLockItemDropFromItemWnd = 0;
    uint8_t m_bWarningPriceCheck = 0;    // Reset 1
    uint8_t m_itemWndCheck = 0;          // Reset 1
    int32_t m_isMonsterHp = 0;           // "/monsterhp"; Reset 1
    int32_t m_mileageWords[4] = {};      // Reset 0, 0, 0, 1
    int32_t m_monsterInfoId = 0;
    int32_t m_cartType = 0;              // 0: no cart
    std::map<int32_t, std::pair<int32_t, int32_t>> m_skillLevelMap;  // stored, upper level
    std::map<int32_t, bool> m_skillLevelFlags;
    std::vector<int32_t> m_skillLevelQueue;
    int64_t m_bigNumber = 0;
    std::map<int32_t, MAP_MARK> m_mapMarks;
    int32_t m_storageKind[3] = {};
    std::array<std::vector<GUILD_STORAGE_LOG>, 3> m_guildStorageLogs;  // all, kind 1, the others
    // Set while the store search has more pages to ask for.
    uint8_t m_storeSearchMorePages = 0;
};
