// The local world's pedlar buys the Ember Card: Sell in his choice box asks
// for his list, the Ember Card goes onto the counter, and selling it takes
// it from the bag and adds the Coin. The buys line's faults name what is
// wrong; a sell list the server cannot honour is refused whole.
#include <string>
#include <vector>

#include "game/mode_messages.h"
#include "local_world_bag_fixture.h"
#include "testserver/zone_npc_buys.h"
#include "testserver/zone_shops.h"

using namespace gametest;

namespace {

// Plays a whole sale between the game mode and the test server's buying code, then tries the
// server side alone with hand-made packets and configuration words. In the sale each mode message
// makes client bytes, Answer() feeds them to ZoneNpcBuying, and its replies change g_session, so
// both sides' money can be compared. A sell list is answered only after a choice packet has asked
// for it.
constexpr uint32_t kPedlar = 110030;
constexpr int32_t kEmberCardIndex = 3, kEmberCard = 7401, kAppleTartIndex = 2;

class NpcBuysLocalWorldTest : public LocalWorldBagTest {
protected:
    // g_session outlives a single test, so entries left in its shop lists by an earlier one would
    // upset the count of 1 expected after the pedlar's list.
    NpcBuysLocalWorldTest() { g_session.ClearShopLists(); }
    void Answer(testserver::ZoneNpcBuying& buying) {
        for (const packets::Bytes& answer : buying.Answer(Sent())) Receive(answer);
    }
};

TEST_F(NpcBuysLocalWorldTest, ThePedlarTakesTheEmberCard) {
    ASSERT_EQ(zone.buyers.size(), 1u);
    int32_t money = testserver::StartingMoney(zone.rules);
    testserver::ZoneBag held = testserver::HeldAtStart(zone.rules);
    testserver::ZoneNpcBuying buying(zone.buyers, held, money);
    HoldLocalWorldItems();
    // Client and server must start from the same amount, since both are expected to reach 1750
    // after the 250 sale.
    g_session.m_money = buying.Money();

    mode->SendMsg(mode_msg::kAskSell, kPedlar);
    Answer(buying);
    ASSERT_EQ(g_session.GetShopItemCount(), 1);
    EXPECT_EQ(g_session.GetShopItemAt(0).m_itemIndex, kEmberCardIndex);
    EXPECT_EQ(g_session.GetShopItemAt(0).m_price2, 250);

    ITEM_INFO card = g_session.GetShopItemAt(0);
    ASSERT_EQ(g_session.MoveShopItemToSellList(card), 1);
    mode->SendMsg(mode_msg::kSell);
    Answer(buying);
    EXPECT_EQ(g_session.FindInventoryItem(kEmberCardIndex).m_itemIndex, 0) << "sold";
    EXPECT_EQ(g_session.FindInventoryItem(kAppleTartIndex).m_num, 5);
    EXPECT_EQ(g_session.m_money, 1500 + 250);
    EXPECT_EQ(buying.Money(), 1750);
    // With start position 0, rfind can match only at the very beginning, so this is a prefix test.
    EXPECT_EQ(Chat().back().rfind("1 ", 0), 0u) << "the result line";
}

TEST_F(NpcBuysLocalWorldTest, ASellListTheServerCannotHonourIsRefusedWhole) {
    int32_t money = testserver::StartingMoney(zone.rules);
    testserver::ZoneBag held = testserver::HeldAtStart(zone.rules);
    testserver::ZoneNpcBuying buying(zone.buyers, held, money);
    const auto sellList = [](std::vector<std::pair<uint16_t, uint16_t>> entries) {
        packets::PacketWriter w(0x00C9);
        w.Length();
        for (const auto& [index, count] : entries) w.U16(index).U16(count);
        return w.Finish();
    };
    const packets::Bytes choice{0xC5, 0x00, 0xCE, 0xAD, 0x01, 0x00, 1};  // npc 110030, sell
    const packets::Bytes refused{0xCB, 0x00, 1};
    // One card is held. Listed twice with count 1, each entry alone would be fair, but together
    // they ask for 2, so the counts have to be added up per index.
    const struct {
        const char* what;
        std::vector<std::pair<uint16_t, uint16_t>> entries;
    } cases[] = {
        {"an item he does not take", {{kAppleTartIndex, 1}}},
        {"more pieces than held", {{kEmberCardIndex, 2}}},
        {"the same card twice", {{kEmberCardIndex, 1}, {kEmberCardIndex, 1}}},
        {"an index not held", {{40, 1}}},
        {"an empty list", {}},
    };
    for (const auto& c : cases) {
        // A refused list uses up the request, so the choice is sent anew for each case.
        ASSERT_EQ(buying.Answer(choice).size(), 1u) << c.what;
        EXPECT_EQ(buying.Answer(sellList(c.entries)), std::vector<packets::Bytes>{refused}) << c.what;
    }
    EXPECT_EQ(buying.Money(), 1500);
    // Even a list that could be sold gets no answer here: the last refused case already used up
    // its choice.
    EXPECT_TRUE(buying.Answer(sellList({{kEmberCardIndex, 1}})).empty()) << "no list asked for";
}

TEST(BuysLine, FaultsNameWhatIsWrong) {
    const std::string usage = "expected: buys <npc id> <item id> <price> [<item id> <price>]...";
    const struct {
        std::vector<std::string> words;
        std::string fault;
    } cases[] = {
        {{"buys", "110030", "7401", "250", "7001", "10"}, ""},
        {{"buys", "110030", "7401", "250"}, "npc 110030 buys already"},
        {{"buys", "110031", "7401"}, usage},
        {{"buys", "110031", "0", "250"}, usage},
        {{"buys", "110031", "70000", "250"}, usage},
        {{"buys", "110031", "7401", "3000000000"}, usage},
        {{"buys", "110031"}, usage},
    };
    // The cases share this vector and depend on their order: the first adds npc 110030, which the
    // second then meets as a duplicate.
    std::vector<testserver::ZoneNpcBuyer> buyers;
    for (const auto& c : cases) EXPECT_EQ(testserver::ReadBuysLine(c.words, buyers), c.fault);
    // Still one buyer, so none of the faulty lines left an entry behind.
    ASSERT_EQ(buyers.size(), 1u);
    EXPECT_EQ(buyers[0].wanted.size(), 2u);
}

} // namespace
