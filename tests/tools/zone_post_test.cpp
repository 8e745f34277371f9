// The zone script's mail box and cash shop: the lines and their faults, the
// letters listed until returned or deleted, attachments taken from the bag
// and the money, and the cash shop's goods, balances and purchases.
// The auction board, the bank and the bargain-sale tool: their lines and
// faults, the lots listed, the bank's moves and the tool's item found by name.
#include <gtest/gtest.h>

#include "testserver/char_script.h"
#include "testserver/zone_auction.h"
#include "testserver/zone_post.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Reads a little-endian value without a bounds check, so tests assert a packet's size first where
// it could be short.
uint16_t U16(const Bytes& p, size_t at) { return uint16_t(p[at] | p[at + 1] << 8); }
uint32_t U32(const Bytes& p, size_t at) { return U16(p, at) | uint32_t(U16(p, at + 2)) << 16; }
// Builds a request of a 16-bit id followed by 32-bit words, all little-endian. Requests with
// narrower fields are written out as bytes or extended by hand.
Bytes Request(uint16_t id, std::initializer_list<uint32_t> words) {
    Bytes p{uint8_t(id), uint8_t(id >> 8)};
    for (uint32_t w : words)
        for (int i = 0; i < 4; ++i) p.push_back(uint8_t(w >> (8 * i)));
    return p;
}

// Two letters, a cash shop holding 300 cash and 40 free points, and two goods in category 2: item
// 7601 for 120 and item 7011 for 25. The tests below count on these numbers.
const char* kScript = "mail-from \"Corwen Ashby\" \"Lamp oil\" \"Bring two flasks.\"\n"
                      "mail-from \"Wenna Thistlecombe\" \"Fair rota\" \"Send it back.\"\n"
                      "mail-list\nmail-send-ok\n"
                      "cash-shop 300 40\ncash-items 2 7601 120 7011 25\ncash-buy\n";

// Only whether each script reads is checked, not the wording of its fault; the message is printed
// if a row fails.
TEST(ZonePost, LinesAndTheirFaults) {
    const struct {
        const char* script;
        bool reads;
    } rows[] = {
        {kScript, true},
        {"mail-list now\n", false},
        {"cash-shop 300\n", false},
        {"cash-shop 300 -1\n", false},
        {"cash-items 10 7601 120\n", false},  // no category 10
        {"cash-items 2 7601\n", false},       // no price
        {"cash-items 2 0 120\n", false},
        {"cash-items 2 70000 120\n", false},
        {"cash-buy 1\n", false},
        {"on-contact 110050 mail-window\n", true},
        {"on-contact 110050 mail-window 1\n", false},
    };
    for (const auto& row : rows) {
        std::string error;
        EXPECT_EQ(testserver::ParseZoneScript(row.script, &error).has_value(), row.reads) << row.script << error;
    }
}

// One post office serves all the steps, so their order matters: reading, attaching, sending,
// returning and deleting each build on the state the earlier requests left.
TEST(ZonePost, LettersStayListedUntilReturnedOrDeleted) {
    const auto script = testserver::ParseZoneScript(kScript);
    ASSERT_TRUE(script);
    int32_t money = 100;
    testserver::ZoneBag bag;
    bag.Add(7001, 5, 2);
    // The post office works on the caller's money and bag rather than copies, so both must outlive
    // it, and the test sees attachments leave them at once.
    testserver::ZonePostOffice post(script->post, money, bag);
    // Asks for the mail list anew and returns the letter count, found at byte 4 of the answer.
    const auto listed = [&] {
        const auto answers = post.Answer(Request(0x023F, {}));
        EXPECT_EQ(answers.size(), 1u);
        return answers.empty() ? 0u : U32(answers[0], 4);
    };
    EXPECT_EQ(listed(), 2u);
    // No packet comes from here, yet the request still marks letter 1 as read, as the next list
    // shows.
    EXPECT_TRUE(post.Answer(Request(0x0241, {1})).empty()) << "the rules answer the reading";
    const auto list = post.Answer(Request(0x023F, {}));
    ASSERT_EQ(list.size(), 1u);
    // Letters follow an 8-byte head in records of 73 bytes, with the read mark at byte 44 of each:
    // byte 52 for the first letter, 125 for the second.
    EXPECT_EQ(list[0][8 + 44], 1) << "the first letter is read";
    EXPECT_EQ(list[0][8 + 73 + 44], 0);
    // Two tarts and 20 Coin attached, then the letter sent.
    EXPECT_EQ(post.Answer(Request(0x0247, {2, 0}))[0][4], 1) << "no count: nothing moves";
    // Bag index 2, amount 2. The answer repeats the index and ends in 0 for success, and the five
    // pieces in the bag become three.
    Bytes tarts{0x47, 0x02, 2, 0, 2, 0, 0, 0};
    EXPECT_EQ(post.Answer(tarts)[0], (Bytes{0x55, 0x02, 2, 0, 0}));
    EXPECT_EQ(bag.At(2)->count, 3);
    // Index 0 stands for money instead of a bag slot: 20 of the 100 go, leaving 80.
    Bytes coin{0x47, 0x02, 0, 0, 20, 0, 0, 0};
    EXPECT_EQ(post.Answer(coin)[0][4], 0);
    EXPECT_EQ(money, 80);
    // 200 is more than the 80 left, so the answer ends in 1 and the money stays as it was.
    Bytes tooMuch{0x47, 0x02, 0, 0, 200, 0, 0, 0};
    EXPECT_EQ(post.Answer(tooMuch)[0][4], 1);
    EXPECT_EQ(money, 80);
    EXPECT_EQ(post.Answer(Request(0x0248, {}))[0], (Bytes{0x49, 0x02, 0}));
    // Returned and deleted, the letters leave the box; a second time fails.
    EXPECT_EQ(U16(post.Answer(Request(0x0273, {2}))[0], 6), 0);
    EXPECT_EQ(listed(), 1u);
    EXPECT_EQ(U16(post.Answer(Request(0x0243, {1}))[0], 6), 0);
    // The letter went with the request before, so the same deletion now gives result 1.
    EXPECT_EQ(U16(post.Answer(Request(0x0243, {1}))[0], 6), 1);
    EXPECT_EQ(listed(), 0u);
}

// The balances live in the post office and carry over from one purchase to the next; money starts
// at 0 and plays no part in paying.
TEST(ZonePost, TheCashShopSellsForCashAndFreePoints) {
    const auto script = testserver::ParseZoneScript(kScript);
    ASSERT_TRUE(script);
    int32_t money = 0;
    testserver::ZoneBag bag;
    testserver::ZonePostOffice post(script->post, money, bag);
    auto opened = post.Answer(Request(0x0844, {}));
    ASSERT_EQ(opened.size(), 2u) << "the goods, then the balances";
    EXPECT_EQ(U16(opened[0], 0), 0x08CA);
    EXPECT_EQ(U16(opened[0], 6), 2) << "the category";
    EXPECT_EQ(U16(opened[1], 0), 0x0845);
    EXPECT_EQ(U32(opened[1], 2), 300u);
    EXPECT_EQ(U32(opened[1], 6), 40u);
    // A second opening on the same post office brings only the balances.
    EXPECT_EQ(post.Answer(Request(0x0844, {})).size(), 1u) << "the goods go once";
    // One charm (120) with 40 free points: 80 cash.
    Bytes buy{0x48, 0x08, 20, 0, 1, 0, 40, 0, 0, 0, 0xB1, 0x1D, 0, 0, 1, 0, 0, 0, 2, 0};
    // The request names item 7601 (0xB1, 0x1D), one piece, category 2, with the free points to
    // spend at byte 6. The price of 120 less 40 points takes 80 from 300, leaving 220 cash and no
    // points.
    const auto bought = post.Answer(buy);
    ASSERT_EQ(bought.size(), 2u);
    EXPECT_EQ(U16(bought[0], 0), 0x0990);
    EXPECT_EQ(U16(bought[1], 0), 0x0849);
    EXPECT_EQ(U16(bought[1], 6), 0);
    EXPECT_EQ(U32(bought[1], 8), 220u);
    EXPECT_EQ(U32(bought[1], 12), 0u);
    // No free points left: 41 more is refused and nothing changes.
    buy[6] = 41;
    // Byte 6 now asks for 41 free points while none are left. A refusal is a single packet, with
    // result 1 and the unchanged balance.
    const auto refused = post.Answer(buy);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(U16(refused[0], 6), 1);
    EXPECT_EQ(U32(refused[0], 8), 220u);
}

} // namespace

namespace {

// One npc, 110070, serves both places: menu choice 1 is the auction board and choice 2 the bank,
// which starts with 2500. The second name on lot 502 is its bidder.
const char* kAuctionScript = "auction-board 110070 1\nbank 110070 2 2500\n"
                             "auction-lot search 501 7311 1200 5000 \"Hesper Quill\"\n"
                             "auction-lot search 502 7301 300 900 \"Odo Marshfield\" \"Wren Tallow\"\n"
                             "auction-lot sales 503 7101 10000000 10000001 \"Rowan Fieldmarch\"\n"
                             "bargain 7011 25 \"Lantern Oil\"\n";

// The choice is a single byte after the npc id, so it is added by hand; Request writes only whole
// 32-bit words.
Bytes MenuChoice(uint32_t npc, uint8_t choice) {
    Bytes p = Request(0x00B8, {npc});
    p.push_back(choice);
    return p;
}

// Among the refused rows are a menu choice of 0, an unknown list name, an item id of 70000, an
// empty or overlong seller name and a sixth lot in one list.
TEST(ZoneAuction, LinesAndTheirFaults) {
    const struct {
        const char* script;
        bool reads;
    } rows[] = {
        {kAuctionScript, true},
        {"auction-board 110070\n", false},
        {"auction-board 110070 0\n", false},
        {"bank 110070 2\n", false},
        {"auction-lot shelf 501 7311 1200 5000 \"Hesper Quill\"\n", false},
        {"auction-lot search 501 70000 1200 5000 \"Hesper Quill\"\n", false},
        {"auction-lot search 501 7311 1200 5000 \"\"\n", false},
        {"auction-lot search 501 7311 1200 5000 \"A name of more than twenty-three bytes\"\n", false},
        {"auction-lot search 501 7311 1 2 \"A\"\nauction-lot search 502 7311 1 2 \"A\"\n"
         "auction-lot search 503 7311 1 2 \"A\"\nauction-lot search 504 7311 1 2 \"A\"\n"
         "auction-lot search 505 7311 1 2 \"A\"\nauction-lot search 506 7311 1 2 \"A\"\n",
         false},  // five lots a list
        {"bargain 7011 25\n", false},
        {"bargain 0 25 \"Lantern Oil\"\n", false},
    };
    for (const auto& row : rows) {
        std::string error;
        EXPECT_EQ(testserver::ParseZoneScript(row.script, &error).has_value(), row.reads) << row.script << error;
    }
}

// One house answers every request, so the bank's moves depend on the money and balance left by the
// requests before them.
TEST(ZoneAuction, TheBoardTheBankAndTheBargainToolAnswer) {
    const auto script = testserver::ParseZoneScript(kAuctionScript);
    ASSERT_TRUE(script);
    int32_t money = 300;
    testserver::ZoneAuctionHouse house(script->auction, money);
    // Sends a request that must have exactly one answer. It uses EXPECT because gtest's ASSERT
    // macros cannot be used in a function that returns a value; a failure is recorded and the
    // first answer, or an empty packet, is returned.
    const auto one = [&](const Bytes& request) {
        const auto answers = house.Answer(request);
        EXPECT_EQ(answers.size(), 1u);
        return answers.empty() ? Bytes{} : answers[0];
    };
    EXPECT_EQ(U16(one(MenuChoice(110070, 1)), 0), 0x025F) << "the board's choice opens the auction house";
    // Choice 3 belongs to neither the board nor the bank, so this npc gives no answer.
    EXPECT_TRUE(house.Answer(MenuChoice(110070, 3)).empty());
    EXPECT_TRUE(house.Answer(MenuChoice(110071, 1)).empty()) << "another npc";
    // The search page: two 83-byte lots with their prices and bidder.
    const Bytes page = one(Request(0x0251, {0}));
    // The 12-byte head and the 83-byte lots fix the offsets below: the second lot starts at byte
    // 95, and its bidder's name at 150.
    ASSERT_EQ(page.size(), 12u + 2 * 83);
    EXPECT_EQ(U32(page, 4), 1u) << "one page";
    EXPECT_EQ(U32(page, 12), 501u);
    EXPECT_EQ(U16(page, 12 + 28), 7311);
    EXPECT_EQ(U32(page, 12 + 47), 1200u);
    EXPECT_EQ(U32(page, 12 + 51), 5000u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&page[12 + 83 + 55])), "Wren Tallow");
    const Bytes sales = one(Bytes{0x5C, 0x02, 0, 0});
    ASSERT_EQ(sales.size(), 12u + 83);
    EXPECT_EQ(U32(sales, 12), 503u);
    // The 16-bit value after the id picks the list: 0 gave the sales above, 1 the bids. An empty
    // list is the head alone.
    EXPECT_EQ(one(Bytes{0x5C, 0x02, 1, 0}).size(), 12u) << "no bids listed";
    EXPECT_EQ(one(Bytes{0x4C, 0x02, 6, 0, 1, 0}), (Bytes{0x56, 0x02, 6, 0, 0})) << "the placed item is taken";
    // The bid of 400 is more than the 300 in hand, yet it is answered with 6 and takes no money:
    // the first deposit below still starts from 300.
    EXPECT_EQ(one(Request(0x024F, {502, 400})), (Bytes{0x50, 0x02, 6})) << "a bid is in";
    // The bank: a deposit within the money, a withdrawal within the balance.
    const struct {
        uint16_t id;
        uint32_t amount;
        int16_t result;
        int64_t balance;
        int32_t money;
    } moves[] = {
        {0x09A7, 100, 0, 2600, 200},
        {0x09A7, 201, 2, 2600, 200},
        {0x09A9, 100, 0, 2500, 300},
        {0x09A9, 2501, 1, 2500, 300},
    };
    EXPECT_EQ(U16(one(MenuChoice(110070, 2)), 0), 0x09A6);
    // The rows run in order on one account. Depositing 100 gives 2600 in the bank and 200 in hand,
    // so 201 more is refused with 2. Withdrawing 100 restores 2500 and 300, and 2501 is then
    // refused with 1. A refusal changes neither side.
    for (const auto& move : moves) {
        const Bytes answer = one(Request(move.id, {1, move.amount}));
        ASSERT_EQ(answer.size(), 16u);
        // Each bank answer has the id that follows its request's: 0x09A8 for a deposit, 0x09AA for
        // a withdrawal.
        EXPECT_EQ(U16(answer, 0), move.id + 1);
        EXPECT_EQ(int16_t(U16(answer, 2)), move.result);
        // The balance is 64 bits wide, low half first, from byte 4.
        EXPECT_EQ(int64_t(U32(answer, 4)) | int64_t(U32(answer, 8)) << 32, move.balance);
        EXPECT_EQ(money, move.money);
    }
    // The bargain tool finds its one item by name.
    Bytes search = Request(0x09AC, {});
    const std::string name = "Lantern Oil";
    // The length counts the whole packet: 2 bytes of id, these 6 and the 11 of the name make 19.
    // Its high byte is fixed at 0, which holds only for names shorter than 248 bytes.
    search.insert(search.end(), {uint8_t(name.size() + 8), 0, 1, 0, 0, 0});
    search.insert(search.end(), name.begin(), name.end());
    // Result 0, then item 7011 (0x63, 0x1B) and its price of 25.
    EXPECT_EQ(one(search), (Bytes{0xAD, 0x09, 0, 0, 0x63, 0x1B, 25, 0, 0, 0}));
    // Changing the last letter is enough to miss: the result becomes 1, with item and price zero.
    search.back() = 'X';
    EXPECT_EQ(one(search), (Bytes{0xAD, 0x09, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(one(Bytes{0xBC, 0x09, 1, 0, 0, 0}), (Bytes{0xBD, 0x09}));
}

} // namespace
