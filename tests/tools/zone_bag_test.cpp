// The user's one bag on the zone server: what the fights, the heals, the NPC
// shops, the trader and npcs buying give and take is the same items under
// one index space, whichever of them gave an item, and the script's own
// lines are learned from what they send.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "packets/character_packets_looks.h"
#include "packets/character_packets_params.h"
#include "packets/item_result_packets.h"
#include "packets/shop_packets.h"
#include "packets/trade_packets.h"
#include "testserver/char_script.h"
#include "testserver/char_server.h"
#include "testserver/zone_held_items.h"
#include "testserver/zone_items.h"
#include "testserver/zone_npc_buys.h"
#include "testserver/zone_player_shops.h"
#include "testserver/zone_cart.h"
#include "testserver/zone_storage.h"
#include "testserver/zone_trade.h"
#include "zone_client_fixture.h"

namespace {

using namespace zoneclient;

// These numbers, all but kUser, stand as text in kScript too, so an actor or item renumbered here
// must be renumbered there as well, or the tests ask for something the script does not hold.
constexpr uint32_t kUser = 2000001, kToad = 110001, kPedlar = 110030;
constexpr uint16_t kTart = 7001, kTonic = 501, kOil = 7011;

Bytes TradeAdd(uint16_t index, uint32_t count) { return packets::PacketWriter(0x00E8).U16(index).U32(count).Finish(); }
Bytes Drink(uint16_t index) { return packets::PacketWriter(0x0439).U16(index).U32(kUser).Finish(); }
// The amount goes into the packet before the item id, the reverse of the parameters, so the two
// U16 calls must not be swapped to match them.
Bytes Buy(uint16_t itemId, uint16_t amount) {
    packets::PacketWriter w(0x00C8);
    w.Length();
    return w.U16(amount).U16(itemId).Finish();
}
Bytes SellList(uint16_t index, uint16_t count) {
    packets::PacketWriter w(0x00C9);
    w.Length();
    return w.U16(index).U16(count).Finish();
}
// 0 asks the pedlar for what it sells and 1 for what it buys; the tests send this before Buy or
// SellList.
Bytes Choice(uint32_t npc, uint8_t sell) { return packets::PacketWriter(0x00C5).U32(npc).U8(sell).Finish(); }

// The user with tarts at index 2 and a card at 3, gear worn at 4; a toad
// that falls to a hit or two and drops tonics; a pedlar selling tonics
// (onto index 100) and buying them; a trader beside the user.
constexpr const char* kScript =
    "cell 10 10 4\n"
    "at 0 inventory item 7001 0 5 item 7401 6 1 worn 7102 5 2\n"
    "at 0 param 20 500\n"
    "appear stand 110001 1002 12 10\n"
    "fight 110001 damage 30 30 hp 30 drop 501 2\n"
    "heal 501 45\n"
    "appear npc 110030 61 9 10 dir 2\n"
    "shop 110030 501 10\n"
    "buys 110030 501 4\n"
    "appear stand 2000010 0 11 11\n"
    "trader 2000010 \"Corwen Ashby\" level 24 offers 7011 1 money 40\n";

// A function that returns a value cannot use ASSERT, so a fault in kScript is reported here and an
// empty script is returned; the test then goes on without items or actors.
testserver::ZoneScript Script() {
    std::string error;
    auto script = testserver::ParseZoneScript(kScript, &error);
    EXPECT_TRUE(script) << error;
    return script.value_or(testserver::ZoneScript{});
}

// The bag the script starts with.
testserver::ZoneBag Start(const testserver::ZoneScript& script) { return testserver::HeldAtStart(script.rules); }

TEST(ZoneBag, LearnsTheItemsTheServerSends) {
    testserver::ZoneBag bag = Start(Script());
    ASSERT_NE(bag.At(2), nullptr);
    EXPECT_EQ(bag.At(2)->itemId, kTart);
    EXPECT_EQ(bag.At(2)->count, 5);
    // IndexFor gives the stack an item would join, 2 for the tarts already held, or, for an item
    // not held, the index after the highest in use. Worn gear at 4 counts, so oil would go to 5.
    EXPECT_EQ(bag.IndexFor(kTart), 2);
    EXPECT_EQ(bag.IndexFor(kOil), 5) << "after the worn gear";
    packets::GainedItem gained;
    gained.index = 9, gained.itemId = kOil, gained.count = 3;
    // The rows run in order on one bag. Oil goes 3, then 3 - 1 = 2, then 2 - 7 stops at 0. A use
    // packet carries the pieces left, so the tarts are set to 4; a failed use, a count above what
    // is held and a packet cut short each leave them there.
    const struct {
        const char* what;
        Bytes packet;
        int index, count;
    } cases[] = {
        {"gained onto a new index", packets::ItemGained(0x0990, gained), 9, 3},
        {"removed", packets::ItemsRemoved(9, 1), 9, 2},
        {"removed past none", packets::ItemsRemoved(9, 7), 9, 0},
        {"a tart eaten", packets::ActorItemUse(2, kTart, kUser, 4, 1), 2, 4},
        {"a use that failed", packets::ActorItemUse(2, kTart, kUser, 0, 0), 2, 4},
        {"a use told more than held", packets::ActorItemUse(2, kTart, kUser, 0x7fff, 1), 2, 4},
        {"too short to read", Bytes{0xAF, 0x00, 2, 0}, 2, 4},
    };
    for (const auto& c : cases) {
        bag.Observe(c.packet);
        ASSERT_NE(bag.At(c.index), nullptr) << c.what;
        EXPECT_EQ(bag.At(c.index)->count, c.count) << c.what;
    }
    // An emptied stack is not where its item goes next.
    EXPECT_EQ(bag.IndexFor(kOil), 10);
    // A stack holds at most 32767 pieces.
    bag.Add(kTart, 40000, 2);
    EXPECT_EQ(bag.At(2)->count, 32767);
    // A new list replaces the bag.
    Bytes list;
    // An empty string means the line was read without fault; the packet comes back through list.
    // Its one item starts at index 2 again, so the tonics are found there and index 9 is gone.
    ASSERT_EQ(testserver::ReadInventoryLine({"inventory", "item", "501", "0", "1"}, 0, list), "");
    bag.Observe(list);
    EXPECT_EQ(bag.At(9), nullptr);
    EXPECT_EQ(bag.IndexFor(kTonic), 2);
}

// The trader, npcs buying and the fights share one bag: the tonics the toad
// dropped can be traded and sold, and the trader's oil joins the same
// index space.
TEST(ZoneBag, PickedUpItemsCanBeTradedAndSold) {
    const testserver::ZoneScript script = Script();
    // The bag lives in the fighting, and Bag() gives a reference that trading and buying then
    // share. The starting items are assigned into that same bag. Money is shared too, which is how
    // the sale below shows up in the local variable.
    testserver::ZoneFighting fighting(script.fighters, script.heals);
    testserver::ZoneBag& bag = fighting.Bag();
    bag = Start(script);
    int32_t money = 100;
    testserver::ZoneTrading trading(script.traders, money, bag);
    testserver::ZoneNpcBuying buying(script.buyers, bag, money);

    Bytes drop;
    // The number of attacks needed is not fixed, so up to eight are made and the loop ends at the
    // first 0x009E, the packet that puts an item on the ground.
    for (int attack = 0; attack < 8 && drop.empty(); ++attack)
        for (const Bytes& answer : fighting.Answer(Attack(kToad), 1000, kUser))
            if (U16(answer, 0) == 0x009E) drop = answer;
    ASSERT_FALSE(drop.empty()) << "the toad fell";
    // The report names the drop's cell (the one the ground item packet gives)
    // until it is picked up.
    ASSERT_EQ(fighting.Drops().size(), 1u);
    EXPECT_EQ(fighting.Drops()[0].objectId, U32(drop, 2));
    EXPECT_EQ(fighting.Drops()[0].itemId, kTonic);
    EXPECT_EQ(fighting.Drops()[0].x, int16_t(U16(drop, 9)));
    EXPECT_EQ(fighting.Drops()[0].y, int16_t(U16(drop, 11)));
    const auto pickUp = fighting.Answer(Le32(0x0878, U32(drop, 2)), 2000, kUser);
    ASSERT_EQ(pickUp.size(), 2u);
    EXPECT_TRUE(fighting.Drops().empty());
    const uint16_t tonics = U16(pickUp[1], 2);
    EXPECT_EQ(tonics, 5) << "after the worn gear";

    // One tonic sold to the pedlar, the other given to the trader.
    ASSERT_EQ(buying.Answer(Choice(kPedlar, 1)).size(), 1u);
    const auto sold = buying.Answer(SellList(tonics, 1));
    ASSERT_FALSE(sold.empty());
    EXPECT_EQ(sold.front(), packets::ItemsRemoved(tonics, 1));
    EXPECT_EQ(money, 104);
    EXPECT_EQ(bag.At(tonics)->count, 1);

    ASSERT_EQ(trading.Due(10, 10, script.moves.maps, {}).size(), 1u);
    trading.Answer({0xE6, 0x00, 3});
    // Two tonics were dropped and one was sold, so adding two is refused with 2 and adding one is
    // taken with 0. The refusal does not end the trade.
    EXPECT_EQ(trading.Answer(TradeAdd(tonics, 2)), (std::vector<Bytes>{packets::TradeAddAnswer(tonics, 2)}))
        << "one tonic left";
    EXPECT_EQ(trading.Answer(TradeAdd(tonics, 1)), (std::vector<Bytes>{packets::TradeAddAnswer(tonics, 0)}));
    trading.Answer({0xEB, 0x00});
    // The deal answers with the result, then what leaves the bag, then what joins it. The tonics'
    // emptied entry at 5 still counts as an index in use, so the oil goes to 6 and the two never
    // share one.
    const auto deal = trading.Answer({0xEF, 0x00});
    ASSERT_GE(deal.size(), 3u);
    EXPECT_EQ(deal[0], (Bytes{0xF0, 0x00, 0}));
    EXPECT_EQ(deal[1], packets::ItemsRemoved(tonics, 1));
    EXPECT_EQ(U16(deal[2], 0), 0x0990);
    const uint16_t oil = U16(deal[2], 2);
    EXPECT_EQ(oil, tonics + 1) << "the next index after every one held";
    EXPECT_EQ(bag.At(tonics)->count, 0);
    EXPECT_EQ(bag.At(oil)->itemId, kOil);
    // A drink from the emptied stack fails.
    EXPECT_EQ(fighting.Answer(Drink(tonics), 3000, kUser),
              (std::vector<Bytes>{packets::ActorItemUse(tonics, kTonic, kUser, 0, 0)}));
}

// The zone server itself: a purchase joins the bag once (not once for the
// shop and once more for what it sent), a drink and a trade take from
// the same stack.
class ZoneBagServer : public ZoneClientTest {
protected:
    ZoneBagServer() : ZoneClientTest(Script()) {}
};

TEST_F(ZoneBagServer, BoughtTonicsAreDrunkAndTradedFromOneStack) {
    ASSERT_TRUE(Enter(kUser));
    Send({0x7D, 0x00});
    // The trader beside the user asks as the map is loaded.
    ASSERT_FALSE(UntilId(0x01F4).empty());

    // Three tonics bought go onto the shop's index.
    Send(Choice(kPedlar, 0));
    ASSERT_FALSE(UntilId(0x00C6).empty());
    Send(Buy(kTonic, 3));
    const Bytes bought = UntilId(0x0990);
    ASSERT_FALSE(bought.empty());
    const uint16_t tonics = U16(bought, 2);
    EXPECT_EQ(tonics, 100);
    // One drunk: two left.
    Send(Drink(tonics));
    // 3 - 1 = 2 proves the purchase was counted once: had the shop and the packet it sent both
    // added it, six would be held and the answer would say 5.
    EXPECT_EQ(UntilId(0x01C8), packets::ActorItemUse(tonics, kTonic, kUser, 2, 1));

    // The trade accepted: three tonics are more than held.
    Send({0xE6, 0x00, 3});
    ASSERT_FALSE(UntilId(0x00E7).empty());
    Send(TradeAdd(tonics, 3));
    EXPECT_EQ(UntilId(0x00EA), packets::TradeAddAnswer(tonics, 2));
    Send(TradeAdd(tonics, 2));
    EXPECT_EQ(UntilId(0x00EA), packets::TradeAddAnswer(tonics, 0));
    Send({0xEB, 0x00});
    ASSERT_FALSE(UntilId(0x00EC).empty());
    Send({0xEF, 0x00});
    EXPECT_EQ(UntilId(0x00AF), packets::ItemsRemoved(tonics, 2));
    // The trade took the last two tonics, yet the oil lands at 101: the emptied entry at 100 stays
    // the highest index in use.
    const Bytes oil = UntilId(0x0990);
    EXPECT_EQ(U16(oil, 6), kOil);
    EXPECT_EQ(U16(oil, 2), tonics + 1);
    // None left to drink.
    Send(Drink(tonics));
    EXPECT_EQ(UntilId(0x01C8), packets::ActorItemUse(tonics, kTonic, kUser, 0, 0));
}

// --- the storage keepers ---
uint16_t IdOf(const Bytes& packet) { return packet.size() < 2 ? 0 : uint16_t(packet[0] | packet[1] << 8); }
// Keeps only the packet ids, in order, so a step can check which answers come without spelling out
// their bodies. A packet shorter than two bytes counts as id 0.
std::vector<uint16_t> Ids(const std::vector<Bytes>& packets) {
    std::vector<uint16_t> ids;
    for (const Bytes& p : packets) ids.push_back(IdOf(p));
    return ids;
}

TEST(ZoneBag, TheStorageKeeperTakesAndGivesTheUsersItems) {
    std::string error;
    // The storage line names the pedlar that kScript puts on the map, so both are parsed together.
    // Its two items become entries 1 and 2 of the storage, which is why the withdrawals below ask
    // for index 2 to get oil.
    auto script = testserver::ParseZoneScript(std::string(kScript) + "storage 110030 7301 1 type 4 7011 12\n", &error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->storages.size(), 1u);
    testserver::ZoneBag bag = Start(*script);
    testserver::ZoneStorage storage(script->storages, bag);
    const auto move = [](uint16_t id, uint16_t index, uint32_t count) {
        return packets::PacketWriter(id).U16(index).U32(count).Finish();
    };
    EXPECT_TRUE(storage.Answer(move(0x07E4, 2, 1)).empty()) << "nothing moves while the storage is closed";
    // The steps share one bag and one storage, so their order matters and each row holds the
    // totals after it. The index means a different list by packet: 2 in 0x07E4 is the tarts' place
    // in the bag, 2 in 0x0952 the oil's place in the storage. The oil goes 12 - 5 = 7, so asking
    // for 8 gets no answer and moves nothing.
    const struct Step {
        const char* what;
        Bytes packet;
        std::vector<uint16_t> answers;
        int tartsHeld, tartsStored, oilStored;
    } steps[] = {
        {"talked to: the list and its fill", packets::PacketWriter(0x0090).U32(kPedlar).U8(1).Finish(),
         {0x01F0, 0x00F2}, 5, 0, 12},
        {"three tarts in", move(0x07E4, 2, 3), {0x00AF, 0x01C4, 0x00F2}, 2, 3, 12},
        {"more tarts than held", move(0x07E4, 2, 3), {}, 2, 3, 12},
        {"five oils out", move(0x0952, 2, 5), {0x00F6, 0x0990, 0x00F2}, 2, 3, 7},
        {"more oil than stored", move(0x0952, 2, 8), {}, 2, 3, 7},
        {"closed", packets::PacketWriter(0x0193).Finish(), {0x00F8}, 2, 3, 7},
        {"after the close", move(0x0952, 2, 1), {}, 2, 3, 7},
    };
    const auto stored = [&](uint16_t itemId) {
        for (const testserver::ZoneStored& item : storage.Stored())
            if (item.itemId == itemId) return item.count;
        return 0;
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(Ids(storage.Answer(step.packet)), step.answers);
        ASSERT_NE(bag.At(2), nullptr);
        EXPECT_EQ(bag.At(2)->count, step.tartsHeld);
        EXPECT_EQ(stored(kTart), step.tartsStored);
        EXPECT_EQ(stored(kOil), step.oilStored);
    }
    EXPECT_EQ(bag.At(bag.IndexFor(kOil))->count, 5) << "the oil taken out is in the bag";

    // The faults in turn: an npc that does not appear, a missing count, a count of 0, and type
    // without its number. kScript goes in front so that the pedlar exists and the last line alone
    // is at fault.
    for (const char* bad : {"storage 999 7011 1\n", "storage 110030 7011\n", "storage 110030 7011 0\n",
                            "storage 110030 7011 1 type\n"}) {
        SCOPED_TRACE(bad);
        std::string fault;
        EXPECT_FALSE(testserver::ParseZoneScript(std::string(kScript) + bad, &fault));
        EXPECT_FALSE(fault.empty());
    }
}
// --- end of the storage keepers ---

// --- the user's cart and vending shop ---
Bytes Move(uint16_t id, uint16_t index, uint32_t count) { return packets::PacketWriter(id).U16(index).U32(count).Finish(); }
// One row of a shop opening; index is the cart's entry, not the bag's, and OpenShop writes the
// fields in this order.
struct ShopRow {
    uint16_t index, count;
    uint32_t price;
};
Bytes OpenShop(const std::string& title, uint8_t open, const std::vector<ShopRow>& rows) {
    packets::PacketWriter w(0x01B2);
    w.Length().Fixed(title, 80).U8(open);
    for (const ShopRow& row : rows) w.U16(row.index).U16(row.count).U32(row.price);
    return w.Finish();
}
Bytes UseSkill(uint16_t skill) { return packets::PacketWriter(0x08A1).U16(1).U16(skill).U32(kUser).Finish(); }

TEST(ZoneBag, TheCartCarriesTheUsersItemsAndSellsFromThem) {
    constexpr uint16_t kBasket = 7602, kStall = 44;
    std::string error;
    auto script = testserver::ParseZoneScript(std::string(kScript) +
                                                  "storage 110030 7301 1 type 4 7011 12\n"
                                                  "cart from 60000 7602 2\n"
                                                  "vending-slots 3 skill 44\n",
                                              &error);
    ASSERT_TRUE(script) << error;
    testserver::ZoneBag bag = Start(*script);
    testserver::ZoneStorage storage(script->storages, bag);
    testserver::ZoneCart cart(script->cart, bag, storage);
    // The from time is inclusive: nothing at 59999, the cart at 60000.
    EXPECT_TRUE(cart.Due(59999, kUser).empty()) << "no cart before its time";
    EXPECT_TRUE(cart.Answer(UseSkill(kStall)).empty()) << "no shop without the cart";
    EXPECT_EQ(Ids(cart.Due(60000, kUser)), (std::vector<uint16_t>{0x0983, 0x01EF, 0x0121}));
    EXPECT_TRUE(cart.Due(70000, kUser).empty()) << "given once";
    const auto carried = [&](uint16_t itemId) {
        for (const testserver::ZoneCarried& item : cart.Carried())
            if (item.itemId == itemId) return item.count;
        return 0;
    };
    const auto stored = [&](uint16_t itemId) {
        for (const testserver::ZoneStored& item : storage.Stored())
            if (item.itemId == itemId) return item.count;
        return 0;
    };
    // Cart entries are numbered from 1 in the order they came: the script's baskets, then tarts at
    // 2, then oil at 3. Stored() gives nothing until the keeper opens the storage, hence oilStored
    // 0 in the first five rows and 12 in the sixth. Five oils then take the storage to 7 and the
    // cart to 5; two back make 9 and 3, so asking for 4 is refused.
    const struct Step {
        const char* what;
        Bytes packet;
        std::vector<uint16_t> answers;
        int tartsHeld, tartsCarried, oilCarried, oilStored;
    } steps[] = {
        {"two tarts in", Move(0x0126, 2, 2), {0x00AF, 0x01C5, 0x0121}, 3, 2, 0, 0},
        {"more tarts than held", Move(0x0126, 2, 4), {}, 3, 2, 0, 0},
        {"a tart back", Move(0x0127, 2, 1), {0x0125, 0x0990, 0x0121}, 4, 1, 0, 0},
        {"more than carried", Move(0x0127, 2, 2), {}, 4, 1, 0, 0},
        {"storage closed: nothing from it", Move(0x0128, 2, 1), {}, 4, 1, 0, 0},
        {"the keeper opens it", packets::PacketWriter(0x0090).U32(kPedlar).U8(1).Finish(), {0x01F0, 0x00F2}, 4, 1, 0, 12},
        {"five oils from storage", Move(0x0128, 2, 5), {0x00F6, 0x01C5, 0x00F2, 0x0121}, 4, 1, 5, 7},
        {"two oils back", Move(0x0129, 3, 2), {0x0125, 0x01C4, 0x00F2, 0x0121}, 4, 1, 3, 9},
        {"more oil than carried", Move(0x0129, 3, 4), {}, 4, 1, 3, 9},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Every packet is offered to both handlers and the answers are joined, so a request that
        // both of them took up would show as extra ids here.
        auto answers = storage.Answer(step.packet);
        for (auto& answer : cart.Answer(step.packet)) answers.push_back(answer);
        EXPECT_EQ(Ids(answers), step.answers);
        ASSERT_NE(bag.At(2), nullptr);
        EXPECT_EQ(bag.At(2)->count, step.tartsHeld);
        EXPECT_EQ(carried(kTart), step.tartsCarried);
        EXPECT_EQ(carried(kOil), step.oilCarried);
        EXPECT_EQ(stored(kOil), step.oilStored);
    }

    // The vending skill opens the set-up; another skill does not.
    EXPECT_TRUE(cart.Answer(UseSkill(40)).empty());
    EXPECT_EQ(cart.Answer(UseSkill(kStall)), (std::vector<Bytes>{packets::VendingOpen(3)}));
    // Openings the cart cannot cover are not answered: the basket is entry 1.
    const struct {
        const char* what;
        Bytes packet;
    } refused[] = {
        {"the open byte 0", OpenShop("Mill goods", 0, {{1, 2, 150}})},
        {"no rows", OpenShop("Mill goods", 1, {})},
        {"more baskets than carried", OpenShop("Mill goods", 1, {{1, 3, 150}})},
        {"an entry the cart lacks", OpenShop("Mill goods", 1, {{9, 1, 150}})},
        {"one entry twice", OpenShop("Mill goods", 1, {{1, 1, 150}, {1, 1, 150}})},
        {"a price of 0", OpenShop("Mill goods", 1, {{1, 2, 0}})},
        {"a price over 1,000,000,000", OpenShop("Mill goods", 1, {{1, 2, 1000000001}})},
        {"four rows for three slots", OpenShop("Mill goods", 1, {{1, 1, 5}, {2, 1, 5}, {3, 1, 5}, {4, 1, 5}})},
    };
    // The cart now holds two baskets, one tart and three oils. Listing the baskets twice is
    // refused though 1 + 1 is within the two carried, so a repeated entry is a fault in itself.
    // The check after the loop makes sure that no refused request left a shop open.
    for (const auto& bad : refused) EXPECT_TRUE(cart.Answer(bad.packet).empty()) << bad.what;
    EXPECT_FALSE(cart.ShopOpen());

    packets::ShopItem baskets;
    baskets.price = 150, baskets.count = 2, baskets.index = 1, baskets.itemId = kBasket;
    EXPECT_EQ(cart.Answer(OpenShop("Mill goods", 1, {{1, 2, 150}})),
              (std::vector<Bytes>{packets::MyVendingOpened({baskets}), packets::VendingTitle(kUser, "Mill goods")}));
    EXPECT_TRUE(cart.ShopOpen());
    EXPECT_TRUE(cart.Answer(UseSkill(kStall)).empty()) << "one shop at a time";
    EXPECT_TRUE(cart.Answer(Move(0x0127, 1, 1)).empty()) << "the cart keeps what is for sale";
    EXPECT_EQ(cart.Answer(packets::PacketWriter(0x012E).Finish()), (std::vector<Bytes>{packets::VendingTitleGone(kUser)}));
    EXPECT_TRUE(cart.Answer(packets::PacketWriter(0x012E).Finish()).empty()) << "closed once";
    EXPECT_EQ(carried(kBasket), 2);

    // A cart line needs an item and a count, 30001 is too many, and a second cart line is refused.
    // A vending-slots line needs a cart and a skill, and 2 slots are refused where 3 are accepted.
    for (const char* bad : {"cart\n", "cart 7602\n", "cart 7602 0\n", "cart from 7602\n", "cart 7602 30001\n",
                            "vending-slots 3 skill 44\n", "cart 7602 2\nvending-slots 2 skill 44\n",
                            "cart 7602 2\nvending-slots 3\n", "cart 7602 2\ncart 7001 1\n"}) {
        SCOPED_TRACE(bad);
        std::string fault;
        EXPECT_FALSE(testserver::ParseZoneScript(std::string(kScript) + bad, &fault));
        EXPECT_FALSE(fault.empty());
    }
}
// Buyers of the user's open shop take their pieces at their time after it
// opened, at the shop's price; a buyer the shop cannot serve buys nothing.
TEST(ZoneBag, ShopBuyersBuyAtTheirTimeAfterTheShopOpens) {
    std::string error;
    auto script = testserver::ParseZoneScript(std::string(kScript) +
                                                  "cart 7602 2\n"
                                                  "vending-slots 3 skill 44\n"
                                                  "shop-buyer 2000080 buys 7602 1 at 10000\n"
                                                  "shop-buyer 2000080 buys 7602 5 at 15000\n"
                                                  "shop-buyer 2000080 buys 7602 1 at 30000\n",
                                              &error);
    ASSERT_TRUE(script) << error;
    testserver::ZoneBag bag = Start(*script);
    testserver::ZoneStorage storage(script->storages, bag);
    testserver::ZoneCart cart(script->cart, bag, storage);
    ASSERT_FALSE(cart.Due(0, kUser).empty());
    EXPECT_TRUE(cart.Due(5000, kUser).empty()) << "no buyer before the shop opens";
    ASSERT_FALSE(cart.Answer(OpenShop("Mill goods", 1, {{1, 2, 150}})).empty());
    // Ten bytes hold the id, the cart entry, the count and the buyer's id, which the test can
    // foretell. The min matters because resize would otherwise pad a shorter packet with zeros.
    const auto sale = [&](uint32_t ms) {
        std::vector<Bytes> out = cart.Due(ms, kUser);
        for (Bytes& packet : out) packet.resize(std::min<size_t>(packet.size(), 10));  // the time is the clock's
        return out;
    };
    // With the clock started at 20000, the buyers' times of 10000, 15000 and 30000 fall at 30000,
    // 35000 and 50000.
    EXPECT_TRUE(sale(20000).empty()) << "the first step after the opening starts its clock";
    EXPECT_TRUE(sale(29999).empty());
    const std::vector<Bytes> first = sale(30000);
    ASSERT_EQ(Ids(first), (std::vector<uint16_t>{0x09E5, 0x0125, 0x0121}));
    // One piece of entry 1, then D0 84 1E 00, which is the buyer's id 2000080 with its low byte
    // first.
    EXPECT_EQ(first[0], (Bytes{0xE5, 0x09, 0x01, 0x00, 0x01, 0x00, 0xD0, 0x84, 0x1E, 0x00}));
    // The second buyer's time has come but one basket is left; the line is passed over and does
    // not hold up the third.
    EXPECT_TRUE(sale(40000).empty()) << "five baskets are more than the shop holds";
    EXPECT_EQ(Ids(sale(50000)), (std::vector<uint16_t>{0x09E5, 0x0125, 0x0121}));
    EXPECT_TRUE(sale(90000).empty()) << "each line buys once";
    // Unlike the bag, which keeps an emptied stack at count 0, the cart drops an entry when its
    // last piece is sold.
    EXPECT_TRUE(cart.Carried().empty()) << "both baskets left the cart";

    // The faults in turn: no cart to buy from, a count of 0, a word other than buys, and a buyer
    // id of 0.
    for (const char* bad : {"shop-buyer 2000080 buys 7602 1 at 10\n",
                            "cart 7602 2\nvending-slots 3 skill 44\nshop-buyer 2000080 buys 7602 0 at 10\n",
                            "cart 7602 2\nvending-slots 3 skill 44\nshop-buyer 2000080 takes 7602 1 at 10\n",
                            "cart 7602 2\nvending-slots 3 skill 44\nshop-buyer 0 buys 7602 1 at 10\n"}) {
        SCOPED_TRACE(bad);
        std::string fault;
        EXPECT_FALSE(testserver::ParseZoneScript(std::string(kScript) + bad, &fault));
        EXPECT_FALSE(fault.empty());
    }
}
// --- end of the user's cart and vending shop ---

// --- other players' shops ---
Bytes VendorPurchase(uint32_t owner, uint32_t shop, std::vector<std::pair<uint16_t, uint16_t>> entries) {
    packets::PacketWriter w(0x0801);
    w.Length();
    w.U32(owner).U32(shop);
    // Each pair is the count first and the shop's index second, so {{1, 4}} in the test asks for
    // one piece of entry 4.
    for (const auto& [count, index] : entries) w.U16(count).U16(index);
    return w.Finish();
}
Bytes StoreSale(uint32_t owner, uint32_t store, uint16_t index, uint16_t itemId, uint16_t count) {
    packets::PacketWriter w(0x0864);
    w.Length();
    return w.U32(owner).U32(store).U16(index).U16(itemId).U16(count).Finish();
}

// A purchase from a player's vending shop costs what its goods showed; a
// sale to a buying store brings its Coin; either way the user's money is
// the one the NPC shops and the trader use.
TEST(ZonePlayerShops, PurchasesCostTheShownPricesAndSalesBringTheirCoin) {
    int32_t money = 500;
    // The test reads the result of a deal in its own money variable, which this object changes.
    // Prices and stock are learned from the goods packet passed to Sent, and a purchase is checked
    // against those.
    testserver::ZonePlayerShopMoney shops(money);
    packets::ShopItem oil;
    oil.index = 0, oil.itemId = kOil, oil.type = 3, oil.count = 5, oil.price = 28;
    shops.Sent(packets::VendorGoods(2000050, 9001, {oil}));
    // The rows build on each other. Two oils cost 2 * 28 = 56, leaving 444 and three pieces, so
    // four are refused, and three more cost 84, leaving 360. Entries are added up: 3 and 3 each
    // fit the five in stock but together do not. The cut list says 14 bytes, which leaves two
    // after the owner and shop where an entry takes four.
    const struct {
        const char* what;
        Bytes request;
        int32_t moneyAfter;  // unchanged: no answer
    } cases[] = {
        {"an index the shop never showed", VendorPurchase(2000050, 9001, {{1, 4}}), 500},
        {"another shop's goods", VendorPurchase(2000020, 9001, {{1, 0}}), 500},
        {"more than the shop holds, over two entries", VendorPurchase(2000050, 9001, {{3, 0}, {3, 0}}), 500},
        {"two oils", VendorPurchase(2000050, 9001, {{2, 0}}), 444},
        {"four more: three are left", VendorPurchase(2000050, 9001, {{4, 0}}), 444},
        {"a list cut short of its first entry", Bytes{0x01, 0x08, 14, 0, 0xB2, 0x84, 0x1E, 0, 0x29, 0x23, 0, 0, 3, 0}, 444},
        {"three more", VendorPurchase(2000050, 9001, {{3, 0}}), 360},
    };
    for (const auto& c : cases) {
        const int32_t before = money;
        const auto answers = shops.Answer(c.request);
        EXPECT_EQ(money, c.moneyAfter) << c.what;
        EXPECT_EQ(answers, c.moneyAfter == before ? std::vector<Bytes>{}
                                                  : std::vector<Bytes>{packets::Param32Change(20, c.moneyAfter)})
            << c.what;
    }
    // More than the money covers moves none of it.
    money = 10;
    // The stock was sold out above, so the goods are shown again; without that the refusal could
    // come from the empty shop instead of from 10 being less than 28.
    shops.Sent(packets::VendorGoods(2000050, 9001, {oil}));
    EXPECT_TRUE(shops.Answer(VendorPurchase(2000050, 9001, {{1, 0}})).empty());
    EXPECT_EQ(money, 10);

    // Sales: the money follows once, and stops at what 32 bits hold.
    EXPECT_TRUE(shops.TakeSettled().empty());
    // Two pieces at 40 bring 80, and 10 + 80 = 90. Sent changes the money at once and keeps the
    // notice for TakeSettled, which hands it over one time.
    shops.Sent(packets::SoldToBuyingStore(2, 2, 40));
    EXPECT_EQ(shops.TakeSettled(), std::vector<Bytes>{packets::Param32Change(20, 90)});
    EXPECT_TRUE(shops.TakeSettled().empty());
    // 32767 pieces at 2147483647 is far beyond 32 bits, so the product must not wrap before the
    // total is capped.
    shops.Sent(packets::SoldToBuyingStore(2, 0x7fff, 0x7fffffff));
    EXPECT_EQ(money, 0x7fffffff);
}

// The zone server answers a visit and a deal with the script's lines, and
// the money and the bag follow.
constexpr const char* kShopsScript =
    "cell 10 10 4\n"
    "at 0 inventory item 7001 0 5\n"
    "at 0 param 20 500\n"
    "heal 7001 10\n"
    "appear 0x9dd 2000050 0 12 10 dir 4 level 11 type 0 sex 0 head 4 name \"Merrit Coll\"\n"
    "on 0x130 u32@2=2000050 vendor-goods 2000050 9001 0 7011 3 5 28\n"
    "on 0x801 u32@4=2000050 item-gain 20 7011 2 type 3\n"
    "appear 0x9dd 2000070 0 8 10 dir 2 level 14 type 0 sex 0 head 6 name \"Hesper Quill\"\n"
    "on 0x957 u32@2=2000070 buying-wants 2000070 9002 100 7001 0 3 40\n"
    "on 0x864 u32@4=2000070 u16@16=2 buying-sold 2 2 40\n";

class ZonePlayerShopServer : public ZoneClientTest {
protected:
    // Static because the base class is constructed from its result, before this object's own part
    // exists.
    static testserver::ZoneScript Parsed() {
        std::string error;
        auto script = testserver::ParseZoneScript(kShopsScript, &error);
        EXPECT_TRUE(script) << error;
        return script.value_or(testserver::ZoneScript{});
    }
    ZonePlayerShopServer() : ZoneClientTest(Parsed()) {}
};

TEST_F(ZonePlayerShopServer, AVisitAndADealMoveTheMoneyAndTheBag) {
    ASSERT_TRUE(Enter(kUser));
    Send({0x7D, 0x00});
    // The visit comes first because its answer is the goods packet from which the server learns
    // that a piece costs 28.
    Send(Le32(0x0130, 2000050));
    ASSERT_FALSE(UntilId(0x0800).empty());
    // The script's line for 0x801 hands over two oils, so the request asks for two as well, and
    // the charge is 500 - 56 = 444.
    Send(VendorPurchase(2000050, 9001, {{2, 0}}));
    EXPECT_EQ(UntilId(0x00B1), packets::Param32Change(20, 444));
    EXPECT_EQ(U16(UntilId(0x0990), 6), kOil);

    Send(Le32(0x0957, 2000070));
    const Bytes wanted = UntilId(0x0818);
    ASSERT_FALSE(wanted.empty());
    EXPECT_EQ(U32(wanted, 12), 100u) << "the limit";
    EXPECT_EQ(U16(wanted, 16 + 7), kTart);
    // The script answers only a sale whose count, the u16 at offset 16, is 2. The 2 * 40 = 80 it
    // brings takes 444 to 524.
    Send(StoreSale(2000070, 9002, 2, kTart, 2));
    EXPECT_EQ(UntilId(0x081C), packets::SoldToBuyingStore(2, 2, 40));
    EXPECT_EQ(UntilId(0x00B1), packets::Param32Change(20, 524));
    // Three tarts are left: one eaten leaves two.
    Send(Drink(2));
    EXPECT_EQ(UntilId(0x01C8), packets::ActorItemUse(2, kTart, kUser, 2, 1));
}
// --- end of other players' shops ---

} // namespace
