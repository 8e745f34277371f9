#pragma once
// The zone server's list packets: skill entries, the mail box, auction
// pages, item log pages, store search results, cash shop categories, the
// mercenary's record, the quest list, a navigation request and the list of
// items that can be merged.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "packets/packet_writer.h"

namespace packets {

// 0x010E (player), 0x0239 (homunculus), 0x029E (mercenary): 11 bytes.
Bytes SkillEntry(uint16_t packetId, uint16_t skillId, int16_t level, int16_t spCost, int16_t range, uint8_t upgradable);
// 0x0441: a skill back at its stored level.
Bytes SkillRestored(uint16_t skillId);

// 0x0240: the stated count and 73-byte entries (mail id, title, read mark,
// sender, send time).
struct MailListEntry {
    uint32_t mailId = 0;
    std::string title;
    uint8_t read = 0;
    std::string sender;
    uint32_t sentAt = 0;
};
Bytes MailList(int32_t count, const std::vector<MailListEntry>& mails);
// 0x0252: the page value, the stated count and 83-byte entries of which
// the auction id, the seller and the item id are written.
struct AuctionEntry {
    uint32_t auctionId = 0;
    std::string seller;
    uint16_t itemId = 0;
};
Bytes AuctionPage(int32_t pageValue, int32_t count, const std::vector<AuctionEntry>& entries);
// The same with every field of a lot but the cards and the damaged flag.
struct AuctionLot {
    AuctionEntry entry;
    uint32_t itemType = 0;
    int16_t count = 0;
    uint8_t identified = 0, refine = 0;
    uint32_t price = 0, buyNow = 0;
    std::string bidder;
    uint32_t endTime = 0;
};
Bytes AuctionLotPage(int32_t pageValue, int32_t count, const std::vector<AuctionLot>& lots);

// 0x09DA: the result, the stated count and 83-byte entries.
struct ItemLogLine {
    uint32_t value1 = 0;
    uint16_t itemId = 0;
    uint32_t value2 = 0;
    uint8_t kind = 0;
    std::string firstName, secondName;
    uint8_t highlight = 0;  // the entry's last byte
};
Bytes ItemLogPage(int16_t result, int16_t count, const std::vector<ItemLogLine>& lines);
// 0x0836: the first-page byte, the more-pages flag, the page value and
// 106-byte entries.
struct StoreFound {
    uint32_t firstId = 0, secondId = 0;
    std::string shopName;
    uint16_t itemId = 0;
    uint8_t type = 0;
    uint32_t price = 0;
    int16_t amount = 0;
    uint8_t refine = 0;
};
Bytes StoreSearchResult(uint8_t firstPage, uint8_t morePages, uint8_t page, const std::vector<StoreFound>& shops);
// 0x08CA: the stated count, the category and 6-byte entries (item id, price).
Bytes CashItemList(int16_t count, int16_t category, const std::vector<std::pair<uint16_t, uint32_t>>& items);

// 0x029B: 80 bytes.
struct MercenaryRecord {
    int32_t id = 0;
    std::array<int16_t, 8> values{};
    std::string name;
    int16_t level = 0;                                  // value 9
    std::array<int32_t, 5> words{};                     // values 10 to 14
    int16_t value15 = 0;
    int32_t value16 = 0, value17 = 0;
    int16_t value18 = 0;
};
Bytes MercenaryInfo(const MercenaryRecord& record);
// 0x097A: the stated count and records of 15 + 32 x n bytes.
struct QuestListEntry {
    uint32_t id = 0;
    uint16_t firstCount = 0, secondCount = 0;
    std::string name;
};
struct QuestListRecord {
    uint32_t questId = 0;
    uint8_t state = 0;
    int32_t startTime = 0;
    std::vector<QuestListEntry> entries;
};
Bytes QuestList(int32_t count, const std::vector<QuestListRecord>& quests);

// 0x08E2: 27 bytes.
Bytes NavigateTo(uint8_t type, uint8_t flagDigits, uint8_t option, const std::string& mapName, int16_t x, int16_t y,
                 int16_t objectId);
// 0x096D: the inventory indices that can be merged.
Bytes MergeItemList(const std::vector<int16_t>& indices);

} // namespace packets
