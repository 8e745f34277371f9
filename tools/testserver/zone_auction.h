#pragma once
// The zone script's auction house, bank and bargain-sale answers:
//   auction-board <npc id> <choice>
//       the NPC's menu choice (0x00B8) opens the auction house (0x025F, 0).
//       Its requests are answered: a search (0x0251) with the search lots
//       (0x0252, one page), the user's sales or bids (0x025C 0 or 1) with
//       those lots; an item placed (0x024C) as taken (0x0256, 0), a
//       registration (0x024D) as up for auction (0x0250, 1), a bid (0x024F)
//       as in (0x0250, 6: the client searches again) and the end of an
//       own auction (0x025D) as sold (0x025D, 0)
//   auction-lot search|sales|bids <auction id> <item id> <price> <buy-now> "<seller>" ["<bidder>"]
//       a lot of that list (five at most each)
//   bank <npc id> <choice> <balance>
//       the NPC's menu choice opens the bank with the account's balance
//       (0x09A6); a deposit (0x09A7) within the user's money and a
//       withdrawal (0x09A9) within the balance move the amount and are
//       answered with both (0x09A8, 0x09AA, result 0), others refused
//       (result 2 and 1)
//   bargain <item id> <value> "<item name>"
//       the bargain-sale tool's requests: a search (0x09AC) for that name
//       finds the item (0x09AD), any other name nothing; a registration
//       (0x09AE) and a deletion (0x09B0) are done (0x09AF, 0x09B1, 0);
//       closing it (0x09BC) closes the tool (0x09BD)
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testserver {

struct ZoneAuction {
    struct Lot {
        uint32_t id = 0;
        uint16_t itemId = 0;
        uint32_t price = 0, buyNow = 0;
        std::string seller, bidder;
    };
    std::optional<std::pair<uint32_t, uint8_t>> board, bank;  // npc, menu choice
    int64_t balance = 0;
    std::vector<Lot> lots[3];  // search, sales, bids
    std::optional<uint16_t> bargainItem;
    uint32_t bargainValue = 0;
    std::string bargainName;
};

// Takes an auction-board, auction-lot, bank or bargain line; nothing for
// another line, else an empty text or the fault.
std::optional<std::string> ReadAuctionLine(const std::vector<std::string>& words, ZoneAuction& auction);

class ZoneAuctionHouse {
public:
    // `money` is the user's, shared with the shops.
    ZoneAuctionHouse(ZoneAuction auction, int32_t& money) : m_auction(std::move(auction)), m_money(money) {}
    std::vector<std::vector<uint8_t>> Answer(const std::vector<uint8_t>& packet);

private:
    ZoneAuction m_auction;
    int32_t& m_money;
};

} // namespace testserver
