// The zone script's NPC shops: the shop line, the choice on contact, the
// goods on a buy choice, and a purchase answered with its result, the items
// gained and the money left, or refused without a change. A shop keeper's
// greeting (the talk line) answers the contact in the shop's place and leads
// into the choice.
#include <gtest/gtest.h>

#include "packets/character_packets_params.h"
#include "testserver/char_script.h"
#include "packets/npc_packets.h"
#include "packets/shop_packets.h"
#include "testserver/zone_shops.h"
#include "testserver/zone_talk.h"

namespace {

using Bytes = std::vector<uint8_t>;

uint16_t U16(const Bytes& p, size_t at) { return uint16_t(p[at] | p[at + 1] << 8); }
uint32_t U32(const Bytes& p, size_t at) { return U16(p, at) | uint32_t(U16(p, at + 2)) << 16; }
Bytes WithNpc(uint16_t id, uint32_t npc, uint8_t last) {
    return {uint8_t(id), uint8_t(id >> 8), uint8_t(npc), uint8_t(npc >> 8), uint8_t(npc >> 16), uint8_t(npc >> 24),
            last};
}
// 0x00C8 with (amount, item id) entries; `length` overrides the length field.
Bytes Purchase(const std::vector<std::pair<uint16_t, uint16_t>>& entries, int length = -1) {
    Bytes p{0xC8, 0x00, 0, 0};
    for (const auto& [amount, item] : entries)
        p.insert(p.end(), {uint8_t(amount), uint8_t(amount >> 8), uint8_t(item), uint8_t(item >> 8)});
    const uint16_t n = uint16_t(length < 0 ? int(p.size()) : length);
    p[2] = uint8_t(n), p[3] = uint8_t(n >> 8);
    return p;
}

constexpr uint32_t kPedlar = 110030;
const char* kScript = "appear npc 110030 61 4 15 dir 2\n"
                      "at 0 param 20 1500\n"
                      "shop 110030 7001 12 index 2 7011 30 7311 450 type 4\n";

TEST(ZoneShops, ShopLinesNameAnAppearedNpcAndWholePairs) {
    struct Row {
        const char* script;
        bool reads;
    };
    const Row rows[] = {
        {kScript, true},
        {"shop 110030 7001 12\n", false},                                       // no appear line before
        {"appear npc 110030 61 4 15\nshop 110030\n", false},                    // no goods
        {"appear npc 110030 61 4 15\nshop 110030 7001\n", false},               // no price
        {"appear npc 110030 61 4 15\nshop 110030 7001 12 type\n", false},       // no type value
        {"appear npc 110030 61 4 15\nshop 110030 7001 12 type 256\n", false},
        {"appear npc 110030 61 4 15\nshop 110030 70000 12\n", false},           // past 16 bits
        {"appear npc 110030 61 4 15\nshop 110030 7001 2147483648\n", false},    // past i32
        {"appear npc 110030 61 4 15\nshop 110030 7001 1\nshop 110030 7011 2\n", false},  // two shops
    };
    for (const Row& row : rows) {
        std::string error;
        EXPECT_EQ(testserver::ParseZoneScript(row.script, &error).has_value(), row.reads) << row.script << error;
    }
}

TEST(ZoneShops, ContactChoiceGoodsAndAPurchase) {
    const auto script = testserver::ParseZoneScript(kScript);
    ASSERT_TRUE(script);
    int32_t money = testserver::StartingMoney(script->rules);
    testserver::ZoneShops shops(script->shops, money);
    EXPECT_EQ(shops.Money(), 1500);
    EXPECT_TRUE(shops.Answer(WithNpc(0x0090, 110002, 1)).empty());  // another npc
    EXPECT_TRUE(shops.Answer(Purchase({{1, 7001}})).empty());        // no goods shown yet
    Bytes choice = WithNpc(0x00C4, kPedlar, 0);
    choice.pop_back();
    EXPECT_EQ(shops.Answer(WithNpc(0x0090, kPedlar, 1)), std::vector<Bytes>{choice});
    const auto goods = shops.Answer(WithNpc(0x00C5, kPedlar, 0));
    ASSERT_EQ(goods.size(), 1u);
    ASSERT_EQ(goods[0].size(), 4u + 3 * 11);
    EXPECT_EQ(U16(goods[0], 0), 0x00C6);
    EXPECT_EQ(U16(goods[0], 2), goods[0].size());
    // The cloak: price and discount 450, type 4, id 7311.
    EXPECT_EQ(U32(goods[0], 26), 450u);
    EXPECT_EQ(U32(goods[0], 30), 450u);
    EXPECT_EQ(goods[0][34], 4);
    EXPECT_EQ(U16(goods[0], 35), 7311);
    EXPECT_TRUE(shops.Answer(WithNpc(0x00C5, kPedlar, 1)).empty());  // selling is not this shop's
    // Five tarts and two flasks: 120 coins; the tarts join index 2.
    const auto bought = shops.Answer(Purchase({{5, 7001}, {2, 7011}}));
    ASSERT_EQ(bought.size(), 4u);
    EXPECT_EQ(bought[0], (Bytes{0xCA, 0x00, 0}));
    EXPECT_EQ(U16(bought[1], 0), 0x0990);
    EXPECT_EQ(U16(bought[1], 2), 2);     // index
    EXPECT_EQ(U16(bought[1], 4), 5);     // count
    EXPECT_EQ(U16(bought[1], 6), 7001);  // item id
    EXPECT_EQ(U16(bought[2], 2), 101);   // the flasks' own index
    EXPECT_EQ(bought[3], packets::ParamLine(20, 1380));
    EXPECT_EQ(shops.Money(), 1380);
    // The goods were bought: another purchase needs another choice.
    EXPECT_TRUE(shops.Answer(Purchase({{1, 7001}})).empty());
}

TEST(ZoneShops, RefusedPurchasesChangeNothing) {
    const auto script = testserver::ParseZoneScript(kScript);
    ASSERT_TRUE(script);
    struct Row {
        const char* name;
        Bytes purchase;
        uint8_t result;
    };
    const Row rows[] = {
        {"dearer than the money", Purchase({{4, 7311}}), 1},
        {"summed past 32 bits", Purchase({{65535, 7311}, {65535, 7311}}), 1},
        {"an item not sold", Purchase({{1, 7101}}), 3},
        {"no pieces", Purchase({{0, 7001}}), 3},
        {"no entries", Purchase({}), 3},
        {"a length past the packet", Purchase({{1, 7001}}, 400), 0},
        {"a length cutting the entry", Purchase({{1, 7001}}, 6), 3},
    };
    for (const Row& row : rows) {
        int32_t money = 1500;
        testserver::ZoneShops shops(script->shops, money);
        shops.Answer(WithNpc(0x00C5, kPedlar, 0));
        const auto answer = shops.Answer(row.purchase);
        ASSERT_FALSE(answer.empty()) << row.name;
        EXPECT_EQ(answer[0], (Bytes{0xCA, 0x00, row.result})) << row.name;
        if (row.result != 0) {
            EXPECT_EQ(answer.size(), 1u) << row.name;
            EXPECT_EQ(shops.Money(), 1500) << row.name;
        }
    }
}

TEST(ZoneShops, TalkLinesGreetAShopKeeperOnly) {
    const std::string shop = std::string(kScript);
    const struct {
        std::string script, fault;
    } rows[] = {
        {shop + "talk 110030 \"Fresh tarts!\" menu \"Wares\" \"Leave\"\n", ""},
        {"appear npc 110030 61 4 15\ntalk 110030 \"Hi\" menu \"Wares\" \"Leave\"\n",
         "line 2: no shop line before this one names npc 110030"},
        {shop + "talk 110030 \"Hi\" menu \"Wares\"\n", "line 4: expected: talk <npc id> \"<page>\" menu \"<a>\" \"<b>\""},
        {shop + "talk 110030 \"Hi\" menu \"Wa:res\" \"Leave\"\n",
         "line 4: expected: talk <npc id> \"<page>\" menu \"<a>\" \"<b>\""},
        {shop + "talk 110030 \"\" menu \"Wares\" \"Leave\"\n",
         "line 4: expected: talk <npc id> \"<page>\" menu \"<a>\" \"<b>\""},
        {shop + "talk 110030 \"Hi\" menu \"A\" \"B\"\ntalk 110030 \"Hi\" menu \"A\" \"B\"\n",
         "line 5: npc 110030 has a conversation already"},
    };
    for (const auto& row : rows) {
        std::string error;
        EXPECT_EQ(testserver::ParseZoneScript(row.script, &error).has_value(), row.fault.empty()) << row.script;
        EXPECT_EQ(error, row.fault) << row.script;
    }
}

// The greeting and the shop answer the contact once between them: the page
// and its menu; the first choice closes the dialogue and asks buy or sell,
// the second only closes it.
TEST(ZoneShops, AGreetingLeadsIntoTheShop) {
    const auto script = testserver::ParseZoneScript(std::string(kScript) +
                                                    "talk 110030 \"Fresh tarts!\" menu \"Wares\" \"Leave\"\n");
    ASSERT_TRUE(script);
    int32_t money = testserver::StartingMoney(script->rules);
    testserver::ZoneShops shops(script->shops, money);
    testserver::ZoneTalking talking(script->talks);
    const auto answer = [&](const Bytes& request) {
        auto out = shops.Answer(request);
        for (auto& p : talking.Answer(U16(request, 0), request)) out.push_back(p);
        return out;
    };
    const std::vector<Bytes> greeting{packets::NpcSay(kPedlar, "Fresh tarts!"), packets::NpcMenu(kPedlar, "Wares:Leave")};
    Bytes choice = WithNpc(0x00C4, kPedlar, 0);
    choice.pop_back();
    EXPECT_EQ(answer(WithNpc(0x0090, kPedlar, 1)), greeting);
    EXPECT_EQ(answer(WithNpc(0x00B8, kPedlar, 1)), (std::vector<Bytes>{packets::NpcClose(kPedlar), choice}));
    EXPECT_EQ(shops.Answer(WithNpc(0x00C5, kPedlar, 0)).size(), 1u) << "the goods";
    EXPECT_EQ(answer(WithNpc(0x0090, kPedlar, 1)), greeting) << "talked to again";
    EXPECT_EQ(answer(WithNpc(0x00B8, kPedlar, 2)), std::vector<Bytes>{packets::NpcClose(kPedlar)});
    EXPECT_TRUE(answer(WithNpc(0x0146, kPedlar, 0)).empty()) << "the talk is over";
}

} // namespace

// --- The stock shop ---
namespace {

const char* kStockScript = "appear npc 110030 61 4 15 dir 2\n"
                           "at 0 param 20 300\n"
                           "stock-shop 110030 \"mill tarts\" 7006 15 20 20 index 31 7011 30 2 10\n";

Bytes Spoken(const std::string& line) {
    Bytes p{0xF3, 0x00, 0, 0};
    p.insert(p.end(), line.begin(), line.end());
    p.push_back(0);
    p[2] = uint8_t(p.size());
    return p;
}
// 0x09D6 with (item id, count) entries.
Bytes StockPurchase(const std::vector<std::pair<uint16_t, uint32_t>>& entries) {
    Bytes p{0xD6, 0x09, 0, 0};
    for (const auto& [item, count] : entries)
        p.insert(p.end(), {uint8_t(item), uint8_t(item >> 8), uint8_t(count), uint8_t(count >> 8),
                           uint8_t(count >> 16), uint8_t(count >> 24)});
    p[2] = uint8_t(p.size());
    return p;
}

} // namespace

TEST(ZoneShops, StockShopLinesNameAnAppearedNpcWordsAndWholeEntries) {
    struct Row {
        const char* script;
        bool reads;
    };
    const Row rows[] = {
        {kStockScript, true},
        {"stock-shop 110030 \"mill tarts\" 7006 15 20 20\n", false},  // no appear line before
        {"appear npc 110030 61 4 15\nstock-shop 110030 \"mill tarts\" 7006 15 20\n", false},  // no weight
        {"appear npc 110030 61 4 15\nstock-shop 110030 7006 15 20 20\n", false},              // no words
        {"appear npc 110030 61 4 15\nstock-shop 110030 \"t\" 7006 15 20 70000\n", false},     // weight past 16 bits
        {"appear npc 110030 61 4 15\nstock-shop 110030 \"t\" 7006 15 20 20 type 256\n", false},
    };
    for (const Row& row : rows) {
        std::string error;
        EXPECT_EQ(testserver::ParseZoneScript(row.script, &error).has_value(), row.reads) << row.script << error;
    }
}

TEST(ZoneShops, TheStockShopSellsAsFarAsItsStockAndTheMoneyGo) {
    const auto script = testserver::ParseZoneScript(kStockScript);
    ASSERT_TRUE(script);
    int32_t money = testserver::StartingMoney(script->rules);
    testserver::ZoneShops shops(script->shops, money, nullptr, script->stockShops);
    EXPECT_TRUE(shops.Answer(StockPurchase({{7006, 1}})).empty());  // not opened yet
    EXPECT_TRUE(shops.Answer(Spoken("Rowan : hello")).empty());
    const auto goods = shops.Answer(Spoken("Rowan : mill tarts"));
    ASSERT_EQ(goods.size(), 1u);
    EXPECT_EQ(goods[0], packets::StockShopGoods({{7006, 0, 15, 20, 20}, {7011, 0, 30, 2, 10}}));
    // Too dear: 20 tarts and 2 flasks are 360 Coin; nothing is sold.
    EXPECT_EQ(shops.Answer(StockPurchase({{7006, 20}, {7011, 2}})),
              std::vector<Bytes>{packets::StockPurchaseResults(1, {})});
    // Five tarts and more flasks than are left: two flasks sold.
    const auto sold = shops.Answer(StockPurchase({{7006, 5}, {7011, 9}}));
    ASSERT_EQ(sold.size(), 4u);
    EXPECT_EQ(sold[0], packets::StockPurchaseResults(0, {{7006, 5, 15}, {7011, 2, 30}}));
    EXPECT_EQ(U16(sold[1], 2), 31);  // the tarts' index
    EXPECT_EQ(U16(sold[1], 4), 5);
    EXPECT_EQ(sold[3], packets::ParamLine(20, 165));
    EXPECT_EQ(shops.Money(), 165);
    // The stock has dropped: 15 tarts, the flasks gone.
    EXPECT_EQ(shops.Answer(Spoken("Rowan : mill tarts")),
              std::vector<Bytes>{packets::StockShopGoods({{7006, 0, 15, 15, 20}})});
}
