// The local world's Corwen Ashby asks the user to trade once the user is
// near him: "/notrade" refuses at once, otherwise the request window opens,
// and an accepted trade runs against his answers until the user's bag and
// money show the deal. Adds the user cannot back are refused, and a cancel
// or a commit before the lock gives the money offered back. The trader
// line's faults name what is wrong.
#include <string>
#include <vector>

#include "game/mode_messages.h"
#include "local_world_bag_fixture.h"
#include "testserver/zone_trade.h"

using namespace gametest;

namespace {

constexpr uint32_t kCorwen = 2000010;
constexpr int kLanternOil = 7011, kAppleTartIndex = 2, kEmberCardIndex = 3;
constexpr int32_t kStartingMoney = 1500;

packets::Bytes Add(uint16_t index, uint32_t count) { return packets::PacketWriter(0x00E8).U16(index).U32(count).Finish(); }
packets::Bytes Request(uint16_t id) { return packets::PacketWriter(id).Finish(); }

class TradeLocalWorldTest : public LocalWorldBagTest {
protected:
    TradeLocalWorldTest() {
        g_session.m_isNoTrade = 0;
        g_session.ClearMyExchangeOffer();
        g_session.ClearOtherExchangeOffer();
        money = testserver::StartingMoney(zone.rules);
        held = testserver::HeldAtStart(zone.rules);
    }
    // An open trade with Corwen, the request accepted.
    void Accepted(testserver::ZoneTrading& trading) {
        trading.Due(zone.traders[0].x, zone.traders[0].y, zone.moves.maps, {});
        trading.Answer({0xE6, 0x00, 3});
    }
    // The requests of the traders with the user on (x, y) of the first map.
    std::vector<packets::Bytes> Near(testserver::ZoneTrading& trading, int x, int y) {
        return trading.Due(x, y, zone.moves.maps, {});
    }
    // The client's last requests answered by the trader, the answers received.
    void Answer(testserver::ZoneTrading& trading) {
        for (const packets::Bytes& answer : trading.Answer(Sent())) Receive(answer);
    }
    int32_t money = 0;
    testserver::ZoneBag held;
};

TEST_F(TradeLocalWorldTest, CorwenAsksOnceTheUserIsNear) {
    ASSERT_EQ(zone.traders.size(), 1u);
    const testserver::ZoneTrader& corwen = zone.traders[0];
    EXPECT_EQ(corwen.id, kCorwen);
    EXPECT_EQ(corwen.charId, 150010u);
    testserver::ZoneTrading trading(zone.traders, money, held);
    // From the user's starting cell the mill is too far.
    EXPECT_TRUE(Near(trading, zone.x, zone.y).empty());
    const auto asked = Near(trading, corwen.x + 4, corwen.y - 4);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(Near(trading, corwen.x, corwen.y).empty());  // once

    g_session.m_isNoTrade = 1;
    Receive(asked[0]);
    EXPECT_TRUE(windows.opened.empty());
    const packets::Bytes refusal = Sent();
    EXPECT_EQ(refusal, (packets::Bytes{0xE6, 0x00, 4}));
    EXPECT_TRUE(trading.Answer(refusal).empty());
}

TEST_F(TradeLocalWorldTest, AnAcceptedTradeRunsAgainstCorwensAnswers) {
    testserver::ZoneTrading trading(zone.traders, money, held);
    HoldLocalWorldItems();
    g_session.m_money = money;
    ASSERT_EQ(g_session.FindInventoryItem(kAppleTartIndex).m_num, 5);
    const auto asked = Near(trading, zone.traders[0].x, zone.traders[0].y);
    ASSERT_EQ(asked.size(), 1u);
    Receive(asked[0]);
    EXPECT_EQ(windows.opened, std::vector<int>{32});
    EXPECT_EQ(mode->m_exchangePartnerName, "Corwen Ashby");
    // The prompt shows his name and level.
    ASSERT_FALSE(windows.windowMsgArgs.empty());
    EXPECT_EQ(windows.windowMsgArgs.back()[3], 150010);  // his character's number
    EXPECT_EQ(windows.windowMsgArgs.back()[4], 24);

    windows.open = {31};
    mode->SendMsg(mode_msg::kTradeAnswer, 3);
    Answer(trading);
    EXPECT_EQ(mode->m_exchangeActive, 1);
    EXPECT_EQ(g_session.GetExchangePartnerItem(0).GetItemId(), kLanternOil);
    EXPECT_EQ(g_session.GetExchangePartnerItem(0).m_num, 1);
    EXPECT_EQ(g_session.m_otherExchangeMoney, 40);

    // Two tarts and 100 Coin go onto the table.
    mode->SendMsg(mode_msg::kAddToTrade, kAppleTartIndex, 2);
    Answer(trading);
    EXPECT_EQ(g_session.GetExchangeOfferItem(0).m_num, 2);
    mode->SendMsg(mode_msg::kAddToTrade, 0, 100);
    Answer(trading);
    EXPECT_EQ(g_session.m_myExchangeMoney, 100);
    EXPECT_EQ(g_session.m_money, kStartingMoney - 100);
    mode->SendMsg(mode_msg::kLockTrade);
    Answer(trading);
    EXPECT_EQ(WindowMsgs(), (std::vector<std::string>{"31:52"}));  // the last of both locks

    // Both confirm: the trade's end, then the bag and the money after it.
    mode->SendMsg(mode_msg::kConfirmTrade);
    const auto deal = trading.Answer(Sent());
    ASSERT_FALSE(deal.empty());
    EXPECT_EQ(deal[0], (packets::Bytes{0xF0, 0x00, 0}));
    for (const packets::Bytes& answer : deal) Receive(answer);
    EXPECT_EQ(g_session.FindInventoryItem(kAppleTartIndex).m_num, 3);
    // His oil went to the index the server's bag keeps it under.
    const uint16_t oilIndex = held.IndexFor(kLanternOil);
    ASSERT_NE(held.At(oilIndex), nullptr);
    EXPECT_EQ(held.At(oilIndex)->itemId, kLanternOil);
    const ITEM_INFO oil = g_session.FindInventoryItem(oilIndex);
    EXPECT_EQ(oil.GetItemId(), kLanternOil);
    EXPECT_EQ(oil.m_num, 1);
    EXPECT_EQ(g_session.m_money, kStartingMoney - 100 + 40);
    EXPECT_EQ(money, kStartingMoney - 100 + 40) << "the money the shops share";
    EXPECT_EQ(held.At(kAppleTartIndex)->count, 3);
    EXPECT_EQ(mode->m_exchangeActive, 0);
    // The trade is over: no more answers.
    mode->SendMsg(mode_msg::kLockTrade);
    EXPECT_TRUE(trading.Answer(Sent()).empty());
}

// What the trader answers the user's side of an open trade with.
TEST_F(TradeLocalWorldTest, CorwenTakesOnlyWhatTheUserCanGive) {
    const packets::Bytes moneyBack = packets::PacketWriter(0x00B1).U16(20).U32(kStartingMoney).Finish();
    const packets::Bytes cancelled = Request(0x00EE), failed{0xF0, 0x00, 1};
    const auto taken = [](uint16_t index) { return packets::Bytes{0xEA, 0x00, uint8_t(index), uint8_t(index >> 8), 0}; };
    const auto refused = [](uint16_t index) { return packets::Bytes{0xEA, 0x00, uint8_t(index), uint8_t(index >> 8), 2}; };
    const struct {
        const char* what;
        std::vector<packets::Bytes> requests;
        std::vector<packets::Bytes> lastAnswer;
    } cases[] = {
        {"all five tarts", {Add(kAppleTartIndex, 5)}, {taken(kAppleTartIndex)}},
        {"a sixth tart", {Add(kAppleTartIndex, 3), Add(kAppleTartIndex, 3)}, {refused(kAppleTartIndex)}},
        {"an index not held", {Add(9, 1)}, {refused(9)}},
        {"no pieces", {Add(kEmberCardIndex, 0)}, {refused(kEmberCardIndex)}},
        {"all the money", {Add(0, kStartingMoney)}, {taken(0)}},
        {"more money than held", {Add(0, 1000), Add(0, 501)}, {refused(0)}},
        {"an add after the lock", {Request(0x00EB), Add(kEmberCardIndex, 1)}, {refused(kEmberCardIndex)}},
        {"a cancel", {Add(0, 300), Request(0x00ED)}, {cancelled, moneyBack}},
        {"a commit before the lock", {Add(0, 300), Request(0x00EF)}, {failed, moneyBack}},
    };
    for (const auto& c : cases) {
        money = kStartingMoney;
        held = testserver::HeldAtStart(zone.rules);
        testserver::ZoneTrading trading(zone.traders, money, held);
        Accepted(trading);
        std::vector<packets::Bytes> last;
        for (const packets::Bytes& request : c.requests) last = trading.Answer(request);
        EXPECT_EQ(last, c.lastAnswer) << c.what;
        EXPECT_EQ(money, kStartingMoney) << c.what;
        EXPECT_EQ(held.At(kAppleTartIndex)->count, 5) << c.what;
    }
    // The pedlar bought the Ember Card while it lay on the table: the
    // commit fails and nothing changes hands.
    money = kStartingMoney;
    held = testserver::HeldAtStart(zone.rules);
    testserver::ZoneTrading trading(zone.traders, money, held);
    Accepted(trading);
    trading.Answer(Add(kEmberCardIndex, 1));
    trading.Answer(Request(0x00EB));
    held.At(kEmberCardIndex)->count = 0;
    EXPECT_EQ(trading.Answer(Request(0x00EF)), (std::vector<packets::Bytes>{failed, moneyBack}));
    EXPECT_EQ(money, kStartingMoney);
    EXPECT_EQ(held.At(kEmberCardIndex)->count, 0);
}

TEST(TraderLine, FaultsNameWhatIsWrong) {
    std::vector<testserver::ZoneAppear> appears(1);
    appears[0].args.id = kCorwen;
    const struct {
        std::vector<std::string> words;
        std::string fault;
    } cases[] = {
        {{"trader", "2000010", "Corwen Ashby", "level", "24", "offers", "7011", "1", "money", "40"}, ""},
        {{"trader", "2000010", "Corwen Ashby", "level", "24", "offers", "7001", "2", "money", "300"},
         "actor 2000010 trades already"},
        {{"trader", "5", "Corwen Ashby", "level", "24", "offers", "7001", "2", "money", "300"},
         "no appear line before this one names actor 5"},
        {{"trader", "2000010", std::string(24, 'n'), "level", "24", "offers", "7001", "2", "money", "300"},
         "expected: trader <id> \"<name>\" level <n> offers <item> <count> money <n>"},
        {{"trader", "2000010", "Corwen Ashby", "level", "24", "offers", "7001", "0", "money", "300"},
         "expected: trader <id> \"<name>\" level <n> offers <item> <count> money <n>"},
        {{"trader", "2000010", "Corwen Ashby", "level", "24", "offers", "7001", "2"},
         "expected: trader <id> \"<name>\" level <n> offers <item> <count> money <n>"},
    };
    std::vector<testserver::ZoneTrader> traders;
    for (const auto& c : cases) EXPECT_EQ(testserver::ReadTraderLine(c.words, appears, traders), c.fault);
    EXPECT_EQ(traders.size(), 1u);
}

} // namespace
