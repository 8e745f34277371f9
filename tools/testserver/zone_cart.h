#pragma once
// The zone script's cart and vending lines:
//   cart [from <ms>] <item id> <count> [type <n>] [<item id> <count> [type <n>]]...
//   vending-slots <n> skill <skill id>
//   shop-buyer <char id> buys <item id> <count> at <ms>
// The user gets a cart holding these items (type 0 unless given) <ms> after
// the map is loaded (at once without "from"): the cart look (status 673 on
// the user, 0x0983), the cart list (0x01EF) and its counts (0x0121). From
// then the client's moves are answered, each with the counts after it:
//   0x0126 bag to cart     the pieces leave the bag (0x00AF) and join the
//                          cart (0x01C5); a cart of 100 entries or a stack
//                          of 30,000 takes no more (0x012C, result 1)
//   0x0127 cart to bag     the pieces leave the cart (0x0125) and join the
//                          bag (0x0990)
//   0x0128 storage to cart and 0x0129 cart to storage, while a storage is
//                          open (zone_storage.h): the storage's removal or
//                          addition with the cart's
// A use of the vending skill (0x08A1 naming it) while the user has a cart
// and no shop opens the set-up for <n> rows (0x012D, held to 3..13). The
// set-up's opening (0x01B2, open byte 1) is taken when it names 1 to <n>
// cart entries, each once, with a count the cart holds and a price of 1 to
// 1,000,000,000: the user's own shop list (0x0136) and the sign that the
// players nearby see over her (0x0131, the user's id and the title). A
// closing (0x012E) takes the sign down (0x0132). While the shop is open
// the cart's moves are not answered; moves and openings the cart cannot
// cover change nothing and are not answered either.
// A shop-buyer line buys <count> pieces of the shop's <item id> <ms> after
// the shop opened: the sale to that character (0x09E5, with the time and
// the unit price) and the pieces leaving the cart (0x0125, 0x0121). A
// buyer whose pieces the shop no longer holds buys nothing; each line buys
// once a shop.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "packets/packet_writer.h"
#include "packets/shop_packets.h"
#include "testserver/zone_held_items.h"
#include "testserver/zone_storage.h"

namespace testserver {

// A cart entry is kept as a storage entry is.
using ZoneCarried = ZoneStored;

struct ZoneCartLine {
    uint32_t fromMs = 0;  // after the map is loaded
    std::vector<ZoneCarried> items;
    // vending-slots: the rows of the set-up and the skill that opens it
    // (no vending without the line).
    int16_t vendingSlots = 0;
    uint16_t vendingSkill = 0;
    // shop-buyer lines, in the order they stand.
    struct Buyer {
        uint32_t charId = 0;
        uint16_t itemId = 0;
        int32_t count = 0;
        uint32_t afterMs = 0;  // after the shop opened
    };
    std::vector<Buyer> buyers;
};

// Takes one cart or vending-slots line (its words, the line's word first)
// into `out`; the fault, or an empty text when the line was taken.
std::string ReadCartLine(const std::vector<std::string>& words, std::optional<ZoneCartLine>& out);

class ZoneCart {
public:
    // `held` is the user's bag and `storage` the storage keepers (both
    // outlive this); no line: no cart.
    ZoneCart(std::optional<ZoneCartLine> line, ZoneBag& held, ZoneStorage& storage)
        : m_line(std::move(line)), m_held(held), m_storage(storage) {}
    // The cart's first packets once `sinceMapMs` have passed since the map
    // was loaded, for the user `userId`; nothing before and after that.
    std::vector<packets::Bytes> Due(uint32_t sinceMapMs, uint32_t userId);
    // The answers to one client packet.
    std::vector<packets::Bytes> Answer(const std::vector<uint8_t>& packet);
    const std::vector<ZoneCarried>& Carried() const;
    bool ShopOpen() const { return m_shopOpen; }
    // The title of the sign over the user while her shop is open (else empty).
    const std::string& Sign() const { return m_sign; }
    // The title of the last sign put up, kept after it came down.
    const std::string& LastSign() const { return m_lastSign; }

private:
    std::vector<packets::Bytes> IntoCart(int index, int64_t count);
    std::vector<packets::Bytes> OutOfCart(int index, int64_t count);
    std::vector<packets::Bytes> FromStorage(int index, int64_t count);
    std::vector<packets::Bytes> ToStorage(int index, int64_t count);
    std::vector<packets::Bytes> OpenShop(const std::vector<uint8_t>& packet);
    std::vector<packets::Bytes> Sales(uint32_t sinceMapMs);
    // The entry of `itemId` (type `type`), made when the cart has room for
    // `count` more; null when it has not.
    ZoneCarried* Room(uint16_t itemId, uint8_t type, int64_t count);
    ZoneCarried* At(int index);
    packets::Bytes Counts() const;

    std::optional<ZoneCartLine> m_line;
    ZoneBag& m_held;
    ZoneStorage& m_storage;
    bool m_given = false, m_shopOpen = false;
    uint32_t m_userId = 0;
    std::string m_sign, m_lastSign;
    // The open shop's rows and when it opened (unknown until the next step).
    std::vector<packets::ShopItem> m_shop;
    std::optional<uint32_t> m_openedAt;
    std::vector<bool> m_bought;  // by buyer line
};

} // namespace testserver
