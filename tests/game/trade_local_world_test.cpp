// The local world's Corwen Ashby asks the user to trade once the user is
// near him: "/notrade" refuses at once, otherwise the request window opens,
// and an accepted trade runs against his answers. The trader line's faults
// name what is wrong.
#include <string>
#include <vector>

#include "local_world_zone.h"
#include "npc_packet_fixture.h"
#include "testserver/zone_trade.h"

using namespace gametest;

namespace {

constexpr uint32_t kCorwen = 2000010;
constexpr int kAppleTart = 7001;

class TradeLocalWorldTest : public NpcPacketTest {
protected:
    TradeLocalWorldTest() {
        std::string error;
        auto script = LoadLocalWorldZone(&error);
        EXPECT_TRUE(script) << error;
        if (script) zone = *script;
        g_session.m_isNoTrade = 0;
        g_session.ClearMyExchangeOffer();
        g_session.ClearOtherExchangeOffer();
    }
    ~TradeLocalWorldTest() override {
        g_session.m_isNoTrade = 0;
        g_session.ClearMyExchangeOffer();
        g_session.ClearOtherExchangeOffer();
    }
    // The requests of the traders with the user on (x, y) of the first map.
    std::vector<packets::Bytes> Near(testserver::ZoneTrading& trading, int x, int y) {
        return trading.Due(x, y, zone.moves.maps, {});
    }
    // The client's last requests answered by the trader, the answers received.
    void Answer(testserver::ZoneTrading& trading) {
        for (const packets::Bytes& answer : trading.Answer(Sent())) Receive(answer);
    }
    testserver::ZoneScript zone;
};

TEST_F(TradeLocalWorldTest, CorwenAsksOnceTheUserIsNear) {
    ASSERT_EQ(zone.traders.size(), 1u);
    const testserver::ZoneTrader& corwen = zone.traders[0];
    EXPECT_EQ(corwen.id, kCorwen);
    EXPECT_EQ(corwen.charId, 150010u);
    testserver::ZoneTrading trading(zone.traders);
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
    testserver::ZoneTrading trading(zone.traders);
    const auto asked = Near(trading, zone.traders[0].x, zone.traders[0].y);
    ASSERT_EQ(asked.size(), 1u);
    Receive(asked[0]);
    EXPECT_EQ(windows.opened, std::vector<int>{32});
    EXPECT_EQ(mode->m_exchangePartnerName, "Corwen Ashby");

    windows.open = {31};
    mode->SendMsg(50, 3);
    Answer(trading);
    EXPECT_EQ(mode->m_exchangeActive, 1);
    EXPECT_EQ(g_session.GetExchangePartnerItem(0).GetItemId(), kAppleTart);
    EXPECT_EQ(g_session.GetExchangePartnerItem(0).m_num, 2);
    EXPECT_EQ(g_session.m_otherExchangeMoney, 300);

    g_session.m_money = 1000;
    mode->SendMsg(51, 0, 150);
    Answer(trading);
    EXPECT_EQ(g_session.m_myExchangeMoney, 150);
    EXPECT_EQ(g_session.m_money, 850);
    mode->SendMsg(52);
    Answer(trading);
    EXPECT_EQ(WindowMsgs(), (std::vector<std::string>{"31:52"}));  // the last of both locks
    mode->SendMsg(54);
    Answer(trading);
    EXPECT_EQ(Chat(), (std::vector<std::string>{"shown", "1 text 75 16776960 0"}));
    // The trade is over: no more answers.
    mode->SendMsg(52);
    EXPECT_TRUE(trading.Answer(Sent()).empty());
    g_session.m_money = 0;
}

TEST(TraderLine, FaultsNameWhatIsWrong) {
    std::vector<testserver::ZoneAppear> appears(1);
    appears[0].args.id = kCorwen;
    const struct {
        std::vector<std::string> words;
        std::string fault;
    } cases[] = {
        {{"trader", "2000010", "Corwen Ashby", "level", "24", "offers", "7001", "2", "money", "300"}, ""},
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
