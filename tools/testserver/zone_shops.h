#pragma once
// The zone script's NPC shops:
//   shop <npc id> <item id> <price> [type <n>] [index <n>] [<item id> <price> ...]...
// The NPC of an earlier appear line sells these items at these prices; the
// type is the item's type (0 unless given), the index the inventory index a
// bought item joins (100 plus its place in the line unless given). Talking
// to the NPC (0x0090) asks buy or sell (0x00C4); a buy choice (0x00C5 type
// 0) answers the goods (0x00C6); the purchase (0x00C8) answers the result
// (0x00CA), then each item gained (0x0990) and the user's money left
// (0x00B1 type 20). A purchase dearer than the money is refused (result 1)
// and one naming an item the shop does not sell fails (result 3); neither
// changes anything. The money starts at the last "at 0 param 20" line's.
// An NPC with a conversation (zone_talk.h) leaves the contact to it: the
// conversation leads into the buy or sell choice.
//   stock-shop <npc id> "<words>" <item id> <price> <stock> <weight> [type <n>] [index <n>] ...
// The NPC sells from a limited stock: saying the words sends the goods
// still in stock (0x09D5; the weight of one piece in tenths); a purchase
// (0x09D6) sells each entry as far as the stock goes and answers the receipt
// (0x09D7 result 0 with what was sold), each item gained (0x0990) and the
// money left. One dearer than the money sells nothing (result 1).
#include <cstdint>
#include <string>
#include <vector>

#include "packets/packet_writer.h"
#include "testserver/script_rules.h"
#include "testserver/zone_appear.h"
#include "testserver/zone_held_items.h"

namespace testserver {

struct ZoneShopItem {
    uint16_t itemId = 0;
    int32_t price = 0;
    uint8_t type = 0;
    uint16_t index = 0;
};

struct ZoneShop {
    uint32_t npcId = 0;
    std::vector<ZoneShopItem> items;
    bool talks = false;  // a conversation answers the contact instead
};

struct ZoneStockItem {
    ZoneShopItem item;
    int32_t stock = 0;
    uint16_t weight = 0;
};

struct ZoneStockShop {
    uint32_t npcId = 0;
    std::string words;  // said by the user, they open the shop
    std::vector<ZoneStockItem> items;
};

// Takes one shop line (its words, "shop" first) of an NPC of an earlier
// appear line; the fault, or an empty text when the line was taken.
std::string ReadShopLine(const std::vector<std::string>& words, const std::vector<ZoneAppear>& appears,
                         std::vector<ZoneShop>& out);
// Takes one stock-shop line the same way.
std::string ReadStockShopLine(const std::vector<std::string>& words, const std::vector<ZoneAppear>& appears,
                              std::vector<ZoneStockShop>& out);
// The user's money the script sends at the start (its last "at 0 param 20"
// line), 0 without one.
int32_t StartingMoney(const ScriptRules& rules);

class ZoneShops {
public:
    // `money` is the user's money, shared with whatever else pays or is paid,
    // and `held`, when given, the user's items the purchases join (both
    // outlive this object).
    ZoneShops(std::vector<ZoneShop> shops, int32_t& money, ZoneBag* held = nullptr,
              std::vector<ZoneStockShop> stockShops = {})
        : m_shops(std::move(shops)), m_stockShops(std::move(stockShops)), m_money(money), m_held(held) {}
    // The answers to one client packet.
    std::vector<packets::Bytes> Answer(const std::vector<uint8_t>& packet);
    int32_t Money() const { return m_money; }

private:
    const ZoneShop* Find(uint32_t npcId) const;
    std::vector<packets::Bytes> AnswerStock(const std::vector<uint8_t>& packet);

    std::vector<ZoneShop> m_shops;
    std::vector<ZoneStockShop> m_stockShops;
    ZoneStockShop* m_stockOpen = nullptr;  // the stock shop whose goods were sent last
    int32_t& m_money;
    ZoneBag* m_held;
    const ZoneShop* m_buying = nullptr;  // the shop whose goods were sent last
};

} // namespace testserver
