/*
 * Fills a ZoneAuction from script lines and then answers the client's packets from it.
 * ReadAuctionLine checks a whole line before it stores anything, so a faulty line changes nothing.
 * ZoneAuctionHouse::Answer looks at the packet id and replies only for the services the script has
 * set up: board, bank and bargain item are each tested on their own. The lots stay as scripted,
 * while bank transfers change both the house's balance and the money it holds by reference.
 */
#include "testserver/zone_auction.h"

#include "packets/mail_packets.h"
#include "packets/shop_packets.h"
#include "packets/trade_packets.h"
#include "packets/zone_list_packets.h"
#include "testserver/script_words.h"

namespace testserver {
namespace {

constexpr size_t kNameBytes = 23, kMostLots = 5;
constexpr uint32_t kLotEnds = 1800000000;  // an end time far off

// Reads little-endian and gives 0 when the four bytes would run past the end. The top byte is
// widened before its shift, because shifting it as an int could reach the sign bit.
uint32_t U32(const std::vector<uint8_t>& p, size_t at) {
    return at + 4 <= p.size() ? uint32_t(p[at] | p[at + 1] << 8 | p[at + 2] << 16) | uint32_t(p[at + 3]) << 24 : 0;
}
uint16_t U16(const std::vector<uint8_t>& p, size_t at) {
    return at + 2 <= p.size() ? uint16_t(p[at] | p[at + 1] << 8) : 0;
}

// Reads w[1] and w[2] unchecked, so the caller must have made sure of three words. The choice is
// held to 1..254 before it is narrowed to a byte.
std::optional<std::pair<uint32_t, uint8_t>> NpcChoice(const std::vector<std::string>& w) {
    const auto npc = Number(w[1]), choice = Number(w[2]);
    if (!npc || !choice || *npc == 0 || *choice == 0 || *choice > 254) return std::nullopt;
    return std::pair{*npc, uint8_t(*choice)};
}

std::vector<uint8_t> Page(const std::vector<ZoneAuction::Lot>& lots) {
    std::vector<packets::AuctionLot> entries;
    for (const ZoneAuction::Lot& lot : lots) {
        packets::AuctionLot e;
        e.entry = {lot.id, lot.seller, lot.itemId};
        e.itemType = 4;
        e.count = 1;
        e.identified = 1;
        e.price = lot.price;
        e.buyNow = lot.buyNow;
        e.bidder = lot.bidder;
        e.endTime = kLotEnds;
        entries.push_back(e);
    }
    // An empty list is sent as zero pages, any other as a single page with all its lots.
    return packets::AuctionLotPage(lots.empty() ? 0 : 1, int32_t(lots.size()), entries);
}

} // namespace

std::optional<std::string> ReadAuctionLine(const std::vector<std::string>& w, ZoneAuction& auction) {
    if (w.empty()) return std::nullopt;
    const std::string& what = w[0];
    if (what == "auction-board" || what == "bank") {
        const bool bank = what == "bank";
        // The word count is tested before NpcChoice runs, which keeps its indexing in bounds. A
        // later valid line for the same service replaces the earlier one.
        const auto place = w.size() == (bank ? 4u : 3u) ? NpcChoice(w) : std::nullopt;
        const auto balance = bank && w.size() == 4 ? Number(w[3]) : std::nullopt;
        if (!place || (bank && !balance)) return "expected: " + what + " <npc id> <choice>" + (bank ? " <balance>" : "");
        (bank ? auction.bank : auction.board) = place;
        if (bank) auction.balance = *balance;
        return std::string();
    }
    if (what == "auction-lot") {
        const char* kLists[] = {"search", "sales", "bids"};
        int list = -1;
        for (int i = 0; i < 3 && w.size() > 1; ++i)
            if (w[1] == kLists[i]) list = i;
        std::optional<uint32_t> v[4];
        const bool sized = w.size() == 7 || w.size() == 8;
        for (size_t i = 0; i < 4 && sized; ++i) v[i] = Number(w[2 + i]);
        // The order of the tests matters: sized must hold before w[6] is read, and each number
        // must be present before it is dereferenced. A bidder may be left out or empty, but a
        // seller may not.
        if (list < 0 || !sized || !v[0] || !v[1] || !v[2] || !v[3] || *v[0] == 0 || *v[1] == 0 || *v[1] > 0xffff ||
            w[6].empty() || w[6].size() > kNameBytes || (w.size() == 8 && w[7].size() > kNameBytes))
            return "expected: auction-lot search|sales|bids <auction id> <item id> <price> <buy-now> \"<seller>\" "
                   "[\"<bidder>\"] (names of 23 bytes at most)";
        if (auction.lots[list].size() == kMostLots) return "auction-lot: five lots at most in a list";
        auction.lots[list].push_back({*v[0], uint16_t(*v[1]), *v[2], *v[3], w[6], w.size() == 8 ? w[7] : ""});
        return std::string();
    }
    if (what == "bargain") {
        const auto item = w.size() == 4 ? Number(w[1]) : std::nullopt;
        const auto value = w.size() == 4 ? Number(w[2]) : std::nullopt;
        if (!item || !value || *item == 0 || *item > 0xffff || w[3].empty() || w[3].size() > 24)
            return "expected: bargain <item id> <value> \"<item name>\" (24 bytes at most)";
        auction.bargainItem = uint16_t(*item);
        auction.bargainValue = *value;
        auction.bargainName = w[3];
        return std::string();
    }
    return std::nullopt;
}

std::vector<std::vector<uint8_t>> ZoneAuctionHouse::Answer(const std::vector<uint8_t>& p) {
    const uint16_t id = U16(p, 0);
    // Matches the NPC id at byte 2 and the choice at byte 6, hence the least size of 7. A place
    // the script never set matches nothing. If board and bank share the same pair, the board
    // answers, as it is tested first.
    const auto chose = [&p](const std::optional<std::pair<uint32_t, uint8_t>>& place) {
        return place && p.size() >= 7 && U32(p, 2) == place->first && p[6] == place->second;
    };
    const ZoneAuction& a = m_auction;
    if (id == 0x00B8 && chose(a.board)) return {packets::TradeDword(0x025F, 0)};
    if (id == 0x00B8 && chose(a.bank)) return {packets::BankBalance(m_auction.balance, 0)};
    if (a.board) {
        switch (id) {
        case 0x0251: return {Page(a.lots[0])};
        // Zero in the request picks the sales list, any other value the bids.
        case 0x025C: return {Page(a.lots[U16(p, 2) == 0 ? 1 : 2])};
        case 0x024C: return {packets::AttachResult(0x0256, U16(p, 2), 0)};
        case 0x024D: return {packets::TradeByte(0x0250, 1)};
        case 0x024F: return {packets::TradeByte(0x0250, 6)};
        case 0x025D: return {packets::AuctionSale(0)};
        default: break;
        }
    }
    if (a.bank && (id == 0x09A7 || id == 0x09A9) && p.size() >= 10) {
        const bool deposit = id == 0x09A7;
        // Held in 64 bits so that the negated amount below cannot wrap around.
        const int64_t amount = U32(p, 6);
        const bool covered = deposit ? amount <= m_money : amount <= m_auction.balance;
        if (covered) {
            // With 1000 in hand and a balance of 500, a deposit of 300 leaves 700 and 800. A
            // refused request skips both changes but is still answered with the current figures.
            m_auction.balance += deposit ? amount : -amount;
            m_money = int32_t(m_money + (deposit ? -amount : amount));
        }
        return {packets::BankResult(uint16_t(id + 1), covered ? 0 : deposit ? 2 : 1, m_auction.balance,
                                    uint32_t(m_money))};
    }
    if (a.bargainItem) {
        switch (id) {
        case 0x09AC: {
            // The packet's own length is capped at the bytes received, so the name never reads
            // past them. A length of 13 gives the five bytes from 8 to 12; 8 or less gives an
            // empty name, which matches no scripted item.
            const size_t length = std::min<size_t>(U16(p, 2), p.size());
            const std::string name = length > 8 ? std::string(p.begin() + 8, p.begin() + long(length)) : std::string();
            if (name == a.bargainName) return {packets::BargainSaleSearch(0, *a.bargainItem, a.bargainValue)};
            return {packets::BargainSaleSearch(1, 0, 0)};
        }
        case 0x09AE: return {packets::Word(0x09AF, 0)};
        case 0x09B0: return {packets::Word(0x09B1, 0)};
        case 0x09BC: return {packets::NoFields(0x09BD)};
        default: break;
        }
    }
    return {};
}

} // namespace testserver
