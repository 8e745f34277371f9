/*
 * Runs two kinds of NPC shop: ordinary ones, opened by contact and choice, and stock shops, opened
 * by speaking their words. The two Read functions check script lines and build the shops; Answer
 * then handles client packets and passes the stock ones to AnswerStock. Both remember the open
 * shop between packets, since a purchase names items but no shop. Sales change the shared money
 * and, when there is one, the bag, and the reply ends with the new balance.
 */
#include "testserver/zone_shops.h"

#include <algorithm>

#include "packets/character_packets_params.h"
#include "packets/item_result_packets.h"
#include "packets/shop_packets.h"
#include "testserver/script_words.h"

namespace testserver {
namespace {

constexpr uint16_t kContact = 0x0090, kChoice = 0x00C5, kPurchase = 0x00C8, kPurchaseResult = 0x00CA,
                   kItemGained = 0x0990, kParam32 = 0x00B1;
constexpr int kMoneyParam = 20;
constexpr uint8_t kBought = 0, kShortOfMoney = 1, kFailed = 3;
constexpr uint16_t kFirstDefaultIndex = 100;
constexpr uint16_t kSpoken = 0x00F3, kStockBuy = 0x09D6, kStockLeave = 0x09D8;
constexpr uint8_t kStockSold = 0, kStockRefused = 1;
constexpr const char* kSpeakerMark = " : ";

// Reads little-endian and stops at the packet's end, so missing bytes count as zero: 34 12 read
// with width 4 gives 0x1234.
uint32_t Field(const std::vector<uint8_t>& p, size_t at, size_t width) {
    uint32_t value = 0;
    for (size_t i = 0; i < width && at + i < p.size(); ++i) value |= uint32_t(p[at + i]) << (8 * i);
    return value;
}

} // namespace

std::string ReadShopLine(const std::vector<std::string>& w, const std::vector<ZoneAppear>& appears,
                         std::vector<ZoneShop>& out) {
    constexpr const char* kUsage = "expected: shop <npc id> <item id> <price> [type <n>] [index <n>] ...";
    const auto npc = w.size() >= 4 ? Number(w[1]) : std::nullopt;
    if (!npc || *npc == 0) return kUsage;
    // The actor's appear line must already have been read, so line order in the script matters.
    if (std::none_of(appears.begin(), appears.end(), [&](const ZoneAppear& a) { return a.args.id == *npc; }))
        return "no appear line before this one names actor " + w[1];
    // Find returns the first shop of an actor, so a second one could never be reached.
    if (std::any_of(out.begin(), out.end(), [&](const ZoneShop& s) { return s.npcId == *npc; }))
        return "actor " + w[1] + " keeps a shop already";
    ZoneShop shop{*npc, {}};
    // The loop has no step of its own: the body moves i past each item and price, then past each
    // option pair.
    for (size_t i = 2; i < w.size();) {
        const auto item = Number(w[i]);
        const auto price = i + 1 < w.size() ? Number(w[i + 1]) : std::nullopt;
        if (!item || *item == 0 || *item > 0xFFFF || !price || *price > 0x7FFFFFFF) return kUsage;
        // The default index is 100 plus the entry's position, so the third item gets 102. An
        // explicit index on one entry does not shift the defaults of the others.
        ZoneShopItem entry{uint16_t(*item), int32_t(*price), 0, uint16_t(kFirstDefaultIndex + shop.items.size())};
        i += 2;
        // Options may come in either order, and a repeated one overwrites the earlier value. Any
        // other word ends the options and is tried as the next item id.
        while (i + 1 < w.size() && (w[i] == "type" || w[i] == "index")) {
            const auto value = Number(w[i + 1]);
            if (!value || *value > (w[i] == "type" ? 0xFFu : 0xFFFFu)) return kUsage;
            if (w[i] == "type") entry.type = uint8_t(*value);
            else entry.index = uint16_t(*value);
            i += 2;
        }
        shop.items.push_back(entry);
    }
    // Reached only when the whole line was good, so a fault adds no partial shop.
    out.push_back(std::move(shop));
    return {};
}

// Works like ReadShopLine with four numbers per item, but lets one actor keep several shops,
// because AnswerStock tells them apart by their words, not by the actor.
std::string ReadStockShopLine(const std::vector<std::string>& w, const std::vector<ZoneAppear>& appears,
                              std::vector<ZoneStockShop>& out) {
    constexpr const char* kUsage =
        "expected: stock-shop <npc id> \"<words>\" <item id> <price> <stock> <weight> [type <n>] [index <n>] ...";
    const auto npc = w.size() >= 7 ? Number(w[1]) : std::nullopt;
    if (!npc || *npc == 0 || w[2].empty()) return kUsage;
    if (std::none_of(appears.begin(), appears.end(), [&](const ZoneAppear& a) { return a.args.id == *npc; }))
        return "no appear line before this one names actor " + w[1];
    ZoneStockShop shop{*npc, w[2], {}};
    for (size_t i = 3; i < w.size();) {
        // All four numbers must be there before any is read.
        if (i + 3 >= w.size()) return kUsage;
        const auto item = Number(w[i]), price = Number(w[i + 1]), stock = Number(w[i + 2]), weight = Number(w[i + 3]);
        if (!item || *item == 0 || *item > 0xFFFF || !price || *price > 0x7FFFFFFF || !stock || *stock > 0x7FFFFFFF ||
            !weight || *weight > 0xFFFF)
            return kUsage;
        ZoneStockItem entry{{uint16_t(*item), int32_t(*price), 0, uint16_t(kFirstDefaultIndex + shop.items.size())},
                            int32_t(*stock), uint16_t(*weight)};
        i += 4;
        while (i + 1 < w.size() && (w[i] == "type" || w[i] == "index")) {
            const auto value = Number(w[i + 1]);
            if (!value || *value > (w[i] == "type" ? 0xFFu : 0xFFFFu)) return kUsage;
            if (w[i] == "type") entry.item.type = uint8_t(*value);
            else entry.item.index = uint16_t(*value);
            i += 2;
        }
        shop.items.push_back(entry);
    }
    out.push_back(std::move(shop));
    return {};
}

// Scans the script's packets for a money parameter sent once at time 0. The last match wins, so
// 500 followed by 800 starts the user with 800; with no match the money is 0.
int32_t StartingMoney(const ScriptRules& rules) {
    int32_t money = 0;
    for (const ScriptTimed& timed : rules.timed) {
        const auto& b = timed.packet.bytes;
        if (timed.repeats || timed.ms != 0 || b.size() < 8) continue;
        if (Field(b, 0, 2) == kParam32 && Field(b, 2, 2) == kMoneyParam) money = int32_t(Field(b, 4, 4));
    }
    return money;
}

// The pointer leads into m_shops, and Answer keeps it in m_buying between packets, so the shops
// must stay in place meanwhile.
const ZoneShop* ZoneShops::Find(uint32_t npcId) const {
    for (const ZoneShop& shop : m_shops)
        if (shop.npcId == npcId) return &shop;
    return nullptr;
}

std::vector<packets::Bytes> ZoneShops::AnswerStock(const std::vector<uint8_t>& packet) {
    using namespace packets;
    const uint16_t id = uint16_t(Field(packet, 0, 2));
    if (id == kSpoken && packet.size() > 4) {
        // The text starts at byte 4 and ends at the first zero byte, or at the packet's end if
        // there is none.
        const std::string spoken(packet.begin() + 4, std::find(packet.begin() + 4, packet.end(), uint8_t(0)));
        const size_t mark = spoken.find(kSpeakerMark);
        // Drops the speaker's name, so "Ann : wares" is compared as "wares"; the 3 is the length
        // of kSpeakerMark and must change with it.
        const std::string said = mark == std::string::npos ? spoken : spoken.substr(mark + 3);
        for (ZoneStockShop& shop : m_stockShops) {
            if (shop.words != said) continue;
            // Stays open after a purchase, unlike m_buying, until the client leaves or speaks
            // another shop's words.
            m_stockOpen = &shop;
            std::vector<StockGoods> goods;
            // Sold-out entries are left off the list but stay in the shop.
            for (const ZoneStockItem& e : shop.items)
                if (e.stock > 0) goods.push_back({e.item.itemId, e.item.type, uint32_t(e.item.price), e.stock, e.weight});
            return {StockShopGoods(goods)};
        }
        return {};
    }
    if (id == kStockLeave) m_stockOpen = nullptr;
    if (id != kStockBuy || !m_stockOpen || packet.size() < 4) return {};
    ZoneStockShop& shop = *m_stockOpen;
    const size_t end = std::min<size_t>(packet.size(), Field(packet, 2, 2));
    struct Sale {
        ZoneStockItem* entry;
        int32_t count;
    };
    std::vector<Sale> sales;
    int64_t cost = 0;
    // Entries are 6 bytes, a 16-bit item id and a 32-bit count: a length of 16 holds two, at 4 and
    // 10.
    for (size_t at = 4; at + 6 <= end; at += 6) {
        const uint16_t itemId = uint16_t(Field(packet, at, 2));
        const int64_t asked = int64_t(Field(packet, at + 2, 4));
        const auto entry = std::find_if(shop.items.begin(), shop.items.end(),
                                        [&](const ZoneStockItem& e) { return e.item.itemId == itemId; });
        // Unknown items and zero counts are skipped and the rest still sold, whereas Answer fails
        // the whole purchase.
        if (entry == shop.items.end() || asked <= 0) continue;
        // Asking for 10 when 4 are left sells 4. The 0xFFFF cap keeps the count within the gained
        // item's 16 bits.
        const int32_t count = int32_t(std::min<int64_t>({asked, entry->stock, 0xFFFF}));
        if (count <= 0) continue;
        cost += int64_t(count) * entry->item.price;
        sales.push_back({&*entry, count});
    }
    // Money and stock are untouched up to here, so a refusal needs no undoing.
    if (sales.empty() || cost > m_money) return {StockPurchaseResults(kStockRefused, {})};
    m_money = int32_t(m_money - cost);
    std::vector<StockResult> receipt;
    std::vector<Bytes> gained;
    for (const Sale& sale : sales) {
        sale.entry->stock -= sale.count;
        receipt.push_back({sale.entry->item.itemId, int16_t(sale.count), sale.entry->item.price});
        GainedItem g;
        g.index = sale.entry->item.index;
        g.itemId = sale.entry->item.itemId;
        g.count = uint16_t(sale.count);
        g.type = sale.entry->item.type;
        gained.push_back(ItemGained(kItemGained, g));
        if (m_held) m_held->Add(g.itemId, g.count, g.index);
    }
    std::vector<Bytes> out{StockPurchaseResults(kStockSold, receipt)};
    out.insert(out.end(), gained.begin(), gained.end());
    out.push_back(ParamLine(kMoneyParam, m_money));
    return out;
}

// An ordinary purchase takes three packets in order: contact offers the choice, choice 0 opens the
// goods and sets m_buying, and the purchase uses it up. A purchase without an open shop gets no
// reply.
std::vector<packets::Bytes> ZoneShops::Answer(const std::vector<uint8_t>& packet) {
    using namespace packets;
    if (packet.size() < 2) return {};
    const uint16_t id = uint16_t(Field(packet, 0, 2));
    if (id == kSpoken || id == kStockBuy || id == kStockLeave) return AnswerStock(packet);
    if (id == kContact && packet.size() >= 6) {
        const ZoneShop* shop = Find(Field(packet, 2, 4));
        // A shop with talks set gets no choice packet from here, but its goods still open on
        // choice 0 below.
        if (shop && !shop->talks) return {ShopChoice(shop->npcId)};
        return {};
    }
    if (id == kChoice && packet.size() >= 7) {
        const ZoneShop* shop = Find(Field(packet, 2, 4));
        if (!shop || packet[6] != 0) return {};
        m_buying = shop;
        std::vector<Goods> goods;
        for (const ZoneShopItem& item : shop->items) goods.push_back({item.price, item.price, item.type, item.itemId});
        return {ShopGoods(goods)};
    }
    if (id != kPurchase || !m_buying || packet.size() < 4) return {};
    const ZoneShop& shop = *m_buying;
    // Closed before the entries are checked, so even a failed purchase needs the goods opened
    // again; the reference above remains valid.
    m_buying = nullptr;
    // The entries the length names, as far as the packet holds them.
    const size_t end = std::min<size_t>(packet.size(), Field(packet, 2, 2));
    int64_t cost = 0;
    std::vector<GainedItem> gained;
    for (size_t at = 4; at + 4 <= end; at += 4) {
        const uint16_t amount = uint16_t(Field(packet, at, 2)), itemId = uint16_t(Field(packet, at + 2, 2));
        const auto item = std::find_if(shop.items.begin(), shop.items.end(),
                                       [&](const ZoneShopItem& i) { return i.itemId == itemId; });
        // One unknown item or zero amount fails everything, and since nothing has been charged or
        // handed over yet, returning is enough.
        if (item == shop.items.end() || amount == 0) return {ShopResult(kPurchaseResult, kFailed)};
        // Summed in 64 bits, because a single entry of 65535 pieces can already exceed the 32-bit
        // range.
        cost += int64_t(amount) * item->price;
        GainedItem g;
        g.index = item->index;
        g.itemId = itemId;
        g.count = amount;
        g.type = item->type;
        gained.push_back(g);
    }
    if (gained.empty()) return {ShopResult(kPurchaseResult, kFailed)};
    if (cost > m_money) return {ShopResult(kPurchaseResult, kShortOfMoney)};
    m_money = int32_t(m_money - cost);
    // The result goes first, then each item, then the balance. The bag gets the same index the
    // client is told, so later requests by index find the item.
    std::vector<Bytes> out{ShopResult(kPurchaseResult, kBought)};
    for (const GainedItem& g : gained) {
        out.push_back(ItemGained(kItemGained, g));
        if (m_held) m_held->Add(g.itemId, g.count, g.index);
    }
    out.push_back(ParamLine(kMoneyParam, m_money));
    return out;
}

} // namespace testserver
