// The NPC shop's rules on their own: price and total texts with each
// currency, the snapping of resized windows, drops on the purchase list
// (one-piece kinds, the 30000 cut, the point shop's ten entries, money in
// 64 bits) and the point shop's Buy.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "text/checked_format.h"
#include "text/msg_str.h"
#include "windows/items/shops/shop_rules.h"
#include "windows/window_harness.h"

namespace {

using windows_test::BuiltInMessages;
using namespace shops;

// "한 번에 10개 이상 구매 할 수 없습니다." and "캐시" in the client's code page.
const std::string kTooManyEntries =
    "\xc7\xd1\x20\xb9\xf8\xbf\xa1\x20\x31\x30\xb0\xb3\x20\xc0\xcc\xbb\xf3\x20\xb1\xb8\xb8\xc5\x20\xc7\xd2\x20"
    "\xbc\xf6\x20\xbe\xf8\xbd\xc0\xb4\xcf\xb4\xd9\x2e";
// The cash totals are compared with these literal bytes instead of MsgStr(1307), so a different
// text in the message table makes those rows fail.
const std::string kCash = "\xc4\xb3\xbd\xc3";

class ShopRulesTest : public ::testing::Test {
protected:
    BuiltInMessages messages;
};

TEST_F(ShopRulesTest, PricesAndTotals) {
    const Currency coins{};
    // A default Currency gives Coin. With true first, a middle value of 6 gives Koin and 3 gives
    // Point; with 0 there, the last value decides: 1 gives Coin, 0 and 2 the cash word. The
    // partner currency has the letter C in a price but the word Coin in a total, so letter and
    // word are checked separately.
    const Currency koin{true, 6, 0}, point{true, 3, 0}, partner{true, 0, 1}, cash{true, 0, 0}, cash2{true, 0, 2};
    struct Case {
        std::string got, want;
    };
    // PriceText prints one number when its two prices agree and both when they differ, the first
    // one without separators: 1500 -> 1,200. INT64_MIN is tried because its positive counterpart
    // does not fit in int64_t, so a formatter that simply negates its input would overflow.
    const Case cases[] = {
        {PriceText(1200, 1200, CurrencyLetter(coins)), " 1,200 Coin"},
        {PriceText(1500, 1200, CurrencyLetter(coins)), " 1500 -> 1,200 Coin"},
        {PriceText(2500000, 2500000, CurrencyLetter(koin)), " 2,500,000 K"},
        {PriceText(7, 7, CurrencyLetter(point)), " 7 P"},
        {PriceText(1000, 1000, CurrencyLetter(partner)), " 1,000 C"},
        {PriceText(999, 999, CurrencyLetter(cash)), " 999 H"},
        {CurrencyWord(coins), "Coin"},
        {CurrencyWord(koin), "Koin"},
        {CurrencyWord(point), "Point"},
        {CurrencyWord(partner), "Coin"},
        {CurrencyWord(cash), MsgStr(1307)},
        {CurrencyWord(cash2), MsgStr(1307)},
        {TotalLine(1234567, coins), "Total : 1,234,567 Coin"},
        {TotalLine(0, koin), "Total : 0 Koin"},
        {TotalLine(1000, point), "Total : 1,000 Point"},
        {TotalLine(1000, partner), "Total : 1,000 Coin"},
        {TotalLine(1000, cash), "Total : 1,000 " + kCash},
        {ZeroTotalLine(coins), "Total : 0 Coin"},
        {ZeroTotalLine(cash), "Total : 0 " + kCash},
        // The dearest list a request carries: 511 entries of 30000 at the top price.
        {TotalLine(int64_t(511) * 30000 * INT32_MAX, coins), "Total : 32,920,924,308,510,000 Coin"},
        {FormatThousands64(-1234), "-1,234"},
        {FormatThousands64(INT64_MIN), "-9,223,372,036,854,775,808"},
        {FormatThousands64(999), "999"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
    // The rows for message 1307 take both sides from the message table and would agree even on a
    // placeholder, so the text itself is checked here.
    EXPECT_NE(MsgStr(1307), std::string("NO MSG : 1307"));
}

TEST_F(ShopRulesTest, Resizing) {
    struct Case {
        int width, height;
        Size want;
    };
    // Widths snap down to 248, 280 or 312 and heights to 120 plus whole rows of 32, both clamped
    // at the ends. 200 high gives 120 + 2 * 32 = 184, since a third row needs 216; 151 is one
    // short of 152 and stays at 120.
    const Case cases[] = {
        {240, 200, {248, 184}}, {300, 120, {280, 120}}, {319, 336, {312, 312}},
        {100, 50, {248, 120}},  {400, 999, {312, 312}}, {280, 151, {280, 120}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SnapShopWindowSize(c.width, c.height), c.want) << c.width << " x " << c.height;
}

TEST_F(ShopRulesTest, PurchaseDrops) {
    const std::string onlyOne = MsgStr(119);
    const std::string cut = text::CheckedFormat(MsgStr(1704), {30000});
    struct Case {
        const char* name;
        PurchaseDrop drop;
        PurchaseDropResult want;
    };
    // A result holds the pieces accepted and the lines to report. Fields a drop does not name keep
    // their defaults. With 15000 held, 20000 more are cut to 15000, but the money must cover 15000
    // + 20000 = 35000; with 30000 the drop is refused and both lines come out, the cut first. The
    // same shortage reads MsgStr(55) in the coin shop and MsgStr(1254) in the point shop.
    const Case cases[] = {
        {"one-piece kind, first", {.type = 5, .amount = 1, .actualPrice = 100, .moneyAvailable = 100}, {1, {}}},
        {"one-piece kind twice", {.type = 5, .amount = 1, .actualPrice = 100, .idInList = true, .heldOfId = 1,
                                  .entries = 1, .totalSoFar = 100, .moneyAvailable = 1000}, {0, {onlyOne}}},
        {"stackable again", {.type = 0, .amount = 3, .actualPrice = 10, .idInList = true, .heldOfId = 2,
                             .entries = 1, .totalSoFar = 20, .moneyAvailable = 50}, {3, {}}},
        {"15000 held + 20000", {.type = 0, .amount = 20000, .actualPrice = 1, .idInList = true, .heldOfId = 15000,
                                .entries = 1, .totalSoFar = 15000, .moneyAvailable = 35000}, {15000, {cut}}},
        // Affordability is judged on the 20000 dropped, not on the 15000 kept.
        {"cut but unaffordable as dropped", {.type = 0, .amount = 20000, .actualPrice = 1, .idInList = true,
                                             .heldOfId = 15000, .entries = 1, .totalSoFar = 15000,
                                             .moneyAvailable = 30000}, {0, {cut, MsgStr(55)}}},
        {"30000 held", {.type = 0, .amount = 5, .actualPrice = 1, .idInList = true, .heldOfId = 30000,
                        .entries = 1, .totalSoFar = 30000, .moneyAvailable = 99999}, {0, {cut}}},
        {"point shop, 10 entries", {.type = 0, .amount = 1, .actualPrice = 1, .entries = 10, .moneyAvailable = 99,
                                    .pointShop = true}, {0, {kTooManyEntries}}},
        {"point shop, 9 entries", {.type = 0, .amount = 1, .actualPrice = 1, .entries = 9, .totalSoFar = 9,
                                   .moneyAvailable = 10, .pointShop = true}, {1, {}}},
        {"short of coins", {.type = 0, .amount = 2, .actualPrice = 60, .totalSoFar = 0, .moneyAvailable = 119},
         {0, {MsgStr(55)}}},
        {"exactly enough", {.type = 0, .amount = 2, .actualPrice = 60, .moneyAvailable = 120}, {2, {}}},
        {"short of points", {.type = 0, .amount = 2, .actualPrice = 60, .moneyAvailable = 119, .pointShop = true},
         {0, {MsgStr(1254)}}},
        // 6,000,000,000,000 coins wrap to a small number in 32 bits.
        {"30000 x 200,000,000", {.type = 0, .amount = 30000, .actualPrice = 200000000, .moneyAvailable = INT32_MAX},
         {0, {MsgStr(55)}}},
        {"a dear list so far", {.type = 0, .amount = 1, .actualPrice = 1, .entries = 500,
                                .totalSoFar = int64_t(500) * 30000 * INT32_MAX, .moneyAvailable = INT32_MAX},
         {0, {MsgStr(55)}}},
    };
    for (const Case& c : cases) EXPECT_EQ(AcceptPurchaseDrop(c.drop), c.want) << c.name;
    for (int type = 0; type < 20; ++type) {
        // 10 is the gap: the kinds on both sides of it come one per list, while 10 itself stacks.
        const bool onePiece = type == 4 || type == 5 || type == 8 || type == 9 || (type >= 11 && type <= 15);
        EXPECT_EQ(IsOnePieceType(type), onePiece) << type;
    }
}

TEST_F(ShopRulesTest, PointShopBuy) {
    struct Case {
        const char* name;
        int64_t typed;
        int32_t cash, bonus;
        int64_t total;
        PointBuy want;
    };
    // The points used are the least of typed, bonus and total, and never below 0: 5000 typed, 300
    // bonus and 200 total give 200. Cash must cover the rest, and the question names the cash part
    // before the points. With points in use a shortage gives 1254; with none typed it gives 1329,
    // even where cash and bonus together (150 + 100) would cover the 200.
    const Case cases[] = {
        {"5000 typed, bonus 300, total 200", 5000, 0, 300, 200,
         {200, 0, 0, text::CheckedFormat(MsgStr(1312), {0, 200})}},
        {"bonus below the total", 5000, 500, 100, 200, {100, 0, 0, text::CheckedFormat(MsgStr(1312), {100, 100})}},
        {"none typed, cash enough", 0, 500, 100, 200, {0, 0, 0, text::CheckedFormat(MsgStr(1253), {200})}},
        {"negative typed", -40, 500, 100, 200, {0, 0, 0, text::CheckedFormat(MsgStr(1253), {200})}},
        {"balances short", 100, 50, 100, 200, {100, 1254, 0, ""}},
        {"none typed, cash short", 0, 150, 100, 200, {0, 0, 1329, ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(PlanPointBuy(c.typed, c.cash, c.bonus, c.total), c.want) << c.name;
    // Expected texts are built with MsgStr as well, so an id without a text could match itself
    // unnoticed.
    for (int id : {119, 1253, 1254, 1312, 1329, 1704}) EXPECT_TRUE(BuiltInMessages::HasText(id)) << id;
}

} // namespace
