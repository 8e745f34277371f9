#pragma once
// Groups 14 to 18 of the session record: the item, cash-shop, party and
// friend lists, the equipment and trade arrays, trade money and the tables
// loaded at start, mail and auction state, and the world-map tables.
#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "data/items/item_info.h"
#include "session/cmd_switch.h"
#include "session/session_records.h"

using ITEM_LIST = std::list<ITEM_INFO>;
using EQUIP_ARRAY = std::array<ITEM_INFO, 10>;

struct SessionListFields {
    // Group 14: item lists.
    ITEM_LIST m_inventoryList;
    ITEM_LIST m_shopItemList;
    ITEM_LIST m_purchaseList;
    ITEM_LIST m_spareItemList;
    ITEM_LIST m_sellList;
    ITEM_LIST m_storageList;
    ITEM_LIST m_cartList;
    ITEM_LIST m_vendorItemList;
    ITEM_LIST m_buyingStoreCandidates;
    ITEM_LIST m_myShopList;
    ITEM_LIST m_vendorPurchaseList;
    ITEM_LIST m_shopMakeList;
    ITEM_LIST m_vendorPurchaseSnapshot;
    std::vector<int32_t> m_buyingStoreItemIds;
    std::array<ITEM_LIST, 10> m_cashShopLists;  // categories 0..9
    std::list<MEMBER_INFO> m_partyList;
    std::list<MEMBER_INFO> m_friendList;

    // Group 15: six arrays of ten records.
    EQUIP_ARRAY m_equipment;
    EQUIP_ARRAY m_viewedEquipment;
    EQUIP_ARRAY m_costumeEquipment;
    EQUIP_ARRAY m_viewedCostumeEquipment;
    EQUIP_ARRAY m_myExchangeItems;
    EQUIP_ARRAY m_otherExchangeItems;

    // Group 16.
    int32_t m_myExchangeMoney = 0;
    int32_t m_otherExchangeMoney = 0;
    // The bank account, the storage's kind, and mail and auction work
    // waiting for the server's answer.
    int64_t m_bankBalance = 0;
    int32_t m_isSecondStorage = 0, m_secondStorageValue = 0, m_storageReadOnly = 0;
    uint8_t m_mailSending = 0;
    int32_t m_auctionBusy = 0, m_auctionSearchKind = 0;
    std::string m_auctionSearchText;
    // The chat command tables are SessionChatTables' (chat_command_table.h).
    std::vector<TEXT_TABLE_ROW> m_mapNameTable;
    std::vector<TEXT_TABLE_ROW> m_mp3NameTable;
    std::vector<TEXT_TABLE_ROW> m_fogTable;
    std::vector<TEXT_TABLE_ROW> m_viewPointTable;
    std::vector<TEXT_TABLE_ROW> m_indoorMapTable;
    std::map<int32_t, float> m_npcRadiusMap;  // job id -> radius
    std::vector<std::string> m_unfilledTable;
    std::vector<std::string> m_attackSounds;
    std::vector<std::string> m_bodyHitSounds;
    std::vector<std::string> m_weaponHitSounds;
    std::list<int32_t> m_ignoredChatActors;
    std::list<std::string> m_ignoredWhisperNames;
    std::vector<std::string> m_unfilledTable2;
    std::vector<std::string> m_bodyNameTable;
    std::vector<std::string> m_sexNameTable;
    std::vector<std::string> m_weaponNameTable;
    std::vector<std::string> m_accessoryNameTable;
    std::vector<std::string> m_shieldNameTable;
    // The command-list window's on/off rows: the switches the option
    // scripts set, one row per command word.
    std::vector<COMMAND_LIST_ROW> m_commandListTable2;
    std::vector<MAIL_ENTRY> m_mailList;

    // Group 17: mail and auction.
    int32_t m_mailViewWords[4] = {};
    ITEM_INFO m_mailItem;
    int32_t m_auctionWords1[2] = {};
    std::vector<AUCTION_ENTRY> m_auctionList;
    int32_t m_auctionWords2[3] = {};

    // Group 18: world map.
    std::map<std::string, WORLDMAP_RECT> m_worldMapPosAll;
    std::vector<std::map<std::string, WORLDMAP_RECT>> m_worldMapPages;
    std::map<int32_t, WORLDMAP_RECT> m_worldMapPageBounds;  // page -> box of its entries
    int32_t m_worldMapScaled = 0;
    int32_t m_worldMapPageCount = 0;  // -1 until the table gives it
    int32_t m_snapshotWords[8] = {};
    std::vector<std::string> m_tableReaderBuffers;  // the text-table reader's files
    std::list<COOLTIME_ENTRY> m_coolTimeList;
};
