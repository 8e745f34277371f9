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
    if (std::none_of(appears.begin(), appears.end(), [&](const ZoneAppear& a) { return a.args.id == *npc; }))
        return "no appear line before this one names actor " + w[1];
    if (std::any_of(out.begin(), out.end(), [&](const ZoneShop& s) { return s.npcId == *npc; }))
        return "actor " + w[1] + " keeps a shop already";
    ZoneShop shop{*npc, {}};
    for (size_t i = 2; i < w.size();) {
        const auto item = Number(w[i]);
        const auto price = i + 1 < w.size() ? Number(w[i + 1]) : std::nullopt;
        if (!item || *item == 0 || *item > 0xFFFF || !price || *price > 0x7FFFFFFF) return kUsage;
        ZoneShopItem entry{uint16_t(*item), int32_t(*price), 0, uint16_t(kFirstDefaultIndex + shop.items.size())};
        i += 2;
        while (i + 1 < w.size() && (w[i] == "type" || w[i] == "index")) {
            const auto value = Number(w[i + 1]);
            if (!value || *value > (w[i] == "type" ? 0xFFu : 0xFFFFu)) return kUsage;
            if (w[i] == "type") entry.type = uint8_t(*value);
            else entry.index = uint16_t(*value);
            i += 2;
        }
        shop.items.push_back(entry);
    }
    out.push_back(std::move(shop));
    return {};
}

int32_t StartingMoney(const ScriptRules& rules) {
    int32_t money = 0;
    for (const ScriptTimed& timed : rules.timed) {
        const auto& b = timed.packet.bytes;
        if (timed.repeats || timed.ms != 0 || b.size() < 8) continue;
        if (Field(b, 0, 2) == kParam32 && Field(b, 2, 2) == kMoneyParam) money = int32_t(Field(b, 4, 4));
    }
    return money;
}

const ZoneShop* ZoneShops::Find(uint32_t npcId) const {
    for (const ZoneShop& shop : m_shops)
        if (shop.npcId == npcId) return &shop;
    return nullptr;
}

std::vector<packets::Bytes> ZoneShops::Answer(const std::vector<uint8_t>& packet) {
    using namespace packets;
    if (packet.size() < 2) return {};
    const uint16_t id = uint16_t(Field(packet, 0, 2));
    if (id == kContact && packet.size() >= 6) {
        const ZoneShop* shop = Find(Field(packet, 2, 4));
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
    m_buying = nullptr;
    // The entries the length names, as far as the packet holds them.
    const size_t end = std::min<size_t>(packet.size(), Field(packet, 2, 2));
    int64_t cost = 0;
    std::vector<GainedItem> gained;
    for (size_t at = 4; at + 4 <= end; at += 4) {
        const uint16_t amount = uint16_t(Field(packet, at, 2)), itemId = uint16_t(Field(packet, at + 2, 2));
        const auto item = std::find_if(shop.items.begin(), shop.items.end(),
                                       [&](const ZoneShopItem& i) { return i.itemId == itemId; });
        if (item == shop.items.end() || amount == 0) return {ShopResult(kPurchaseResult, kFailed)};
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
    std::vector<Bytes> out{ShopResult(kPurchaseResult, kBought)};
    for (const GainedItem& g : gained) {
        out.push_back(ItemGained(kItemGained, g));
        if (m_held) m_held->Add(g.itemId, g.count, g.index);
    }
    out.push_back(ParamLine(kMoneyParam, m_money));
    return out;
}

} // namespace testserver
