// The item lists through the packet pump: inventory and equipment lists,
// another character's equipment, storage and cart lists with their single
// additions and removals, the pick-up result and the cash shop's notices and
// purchase results.
#include <algorithm>
#include <type_traits>

#include "data/data_test_env.h"
#include "data/items/item_info.h"
#include "data/items/item_info_mgr.h"
#include "data/items/item_tables.h"
#include "game/packets/item_list_packets.h"
#include "game_services_fixture.h"
#include "packet_group_fixture.h"
#include "held_item.h"
#include "packets/item_packets.h"

using namespace gametest;
using packets::ItemFormat;
using packets::WireItem;

namespace {

// Feeds built server packets to the client code and checks what they leave in g_session, in the
// chat and in the window calls. Records come from Tart and Sword, go through the fixture's
// Receive, and are read back with Entries and Lines. One fixture template serves two routes: the
// whole game mode with its packet pump, or the item-list packet group alone. g_session is global
// and outlives a test, so ResetLists runs before and after each one, and inside a test wherever a
// packet needs empty lists.
constexpr uint32_t kRed = 0x0000FF, kYellow = 0xFFFF00, kCyan = 0x00FFFF;

// A normal-item record of type 0. Tests change single fields of the result where they need another
// kind, as with the card of type 6 or the arrows of type 10.
WireItem Tart(int16_t index, int16_t count) {
    WireItem item;
    item.index = index;
    item.id = 7001;
    item.type = 0;
    item.count = count;
    return item;
}

// An equipment record that fits the place 0x0002. wornAt decides where it ends up: 0 leaves the
// sword in the bag, a mask puts it in the slot for that mask. The refine level of 4 is there so
// that a test can see it arrive.
WireItem Sword(int16_t index, uint32_t wornAt) {
    WireItem item;
    item.index = index;
    item.id = 7101;
    item.type = 5;
    item.location = 0x0002;
    item.wornAt = wornAt;
    item.refine = 4;
    return item;
}

ITEM_INFO Held(int32_t index, int32_t id, int32_t count, int32_t type) { return HeldItem(index, id, count, type); }

// The item tables and the lists every item-list test starts from, over
// either the whole game mode or one packet group.
template <class Base>
class ItemListFixture : public Base {
protected:
    // The names are set before LoadItemTables runs, and the text member is already built by then,
    // because members are constructed before this body. The table loading needs that service, so
    // text must stay a member and not become a local of some test.
    ItemListFixture() {
        CItemInfoMgr::CreateInstance();
        CItemInfoMgr* items = CItemInfoMgr::GetInstance();
        items->SetIdentifiedNames(7001, "Apple Tart", "apple_tart");
        items->SetIdentifiedNames(7101, "Iron Sword", "iron_sword");
        items->SetIdentifiedNames(7401, "Ember Card", "ember_card");
        LoadItemTables();
        ResetLists();
    }
    // The manager goes first and the tables are loaded again after it, so the reload does not meet
    // the three names set above. The text member is still alive here, since members are destroyed
    // after this body.
    ~ItemListFixture() override {
        ResetLists();
        CItemInfoMgr::DestroyInstance();
        LoadItemTables();
    }
    // Touches g_session alone, which is why it can be static and be called in the middle of a
    // loop. The game mode's own fields, the chat and the windows keep their state; a test that
    // depends on those sets them itself.
    static void ResetLists() {
        g_session.m_inventoryList.clear();
        g_session.m_storageList.clear();
        g_session.m_cartList.clear();
        for (ITEM_INFO& item : g_session.m_equipment) item.Clear();
        for (ITEM_INFO& item : g_session.m_costumeEquipment) item.Clear();
        for (ITEM_INFO& item : g_session.m_viewedEquipment) item.Clear();
        for (ITEM_INFO& item : g_session.m_viewedCostumeEquipment) item.Clear();
        for (ITEM_LIST& list : g_session.m_cashShopLists) list.clear();
        g_session.m_petEggIndex = 0;
        g_session.m_viewedChar = {};
        g_session.m_cashBalance1 = g_session.m_cashBalance2 = 0;
    }
    // Forgets the recorded calls first, so that what a test reads afterwards comes from this one
    // packet. Two things are kept: windows.open, which is the state the test pretends, and
    // windows.windowTexts, which a test must clear by hand before it compares them.
    void Receive(const packets::Bytes& packet) {
        this->chat.ui.clear();
        this->windows.opened.clear();
        this->windows.closed.clear();
        this->windows.windowMsgs.clear();
        this->windows.windowMsgArgs.clear();
        // The condition depends on the template parameter, so the branch not chosen is never
        // instantiated: the packet group's base needs no Deliver or mode. On the game mode's route
        // delivering is not enough, the pump has to run before anything can be checked.
        if constexpr (std::is_base_of_v<GameServicesTest, Base>) {
            this->Deliver(packet);
            this->mode->PumpPackets();
        } else {
            // The Base:: is needed. A plain Receive would find this method again and call itself
            // without end.
            Base::Receive(packet);
        }
    }
    // Leaves out the other UI messages, such as the empty message 3 that comes ahead of a refusal.
    // Tests that care about that message compare chat.ui directly.
    std::vector<ChatUi> Lines() const {
        std::vector<ChatUi> lines;
        for (const ChatUi& ui : this->chat.ui)
            if (ui.message == 1) lines.push_back(ui);
        return lines;
    }
    // Gives index and count in list order, so a comparison with Pairs also checks the order of the
    // entries. {{2, 5}, {7, 1}} means five of index 2, followed by one of index 7.
    static std::vector<std::pair<int32_t, int32_t>> Entries(const ITEM_LIST& list) {
        std::vector<std::pair<int32_t, int32_t>> out;
        for (const ITEM_INFO& item : list) out.push_back({item.m_itemIndex, item.m_num});
        return out;
    }
    using Pairs = std::vector<std::pair<int32_t, int32_t>>;
    datatest::FakeText text;  // the item tables' service and code page
};

// Storage, cart, pick-up and cash-shop packets through the game mode.
using ItemListPacketTest = ItemListFixture<GameServicesTest>;
// The inventory and viewed-equipment lists through their group alone.
using InventoryListPacketTest = ItemListFixture<PacketGroupTest<game::ItemListPackets>>;

// Each list owns a part of the inventory and clears it even without records. The normal list
// 0x00A3 removes the tart of type 0 and leaves the sword of type 5. The equipment list 0x0992 does
// the reverse, and empties the worn and costume slots as well.
TEST_F(InventoryListPacketTest, EmptyListsStillClearTheirPart) {
    g_session.m_inventoryList = {Held(2, 7001, 5, 0), Held(3, 7101, 1, 5)};
    Receive(packets::ItemList(0x00A3, ItemFormat::N10, {}));
    EXPECT_EQ(Entries(g_session.m_inventoryList), (Pairs{{3, 1}}));

    g_session.m_inventoryList.push_back(Held(2, 7001, 5, 0));
    g_session.m_equipment[1] = Held(4, 7101, 1, 5);
    g_session.m_costumeEquipment[8] = Held(6, 7101, 1, 5);
    Receive(packets::ItemList(0x0992, ItemFormat::E31, {}));
    EXPECT_EQ(Entries(g_session.m_inventoryList), (Pairs{{2, 5}}));
    // A count of 0 is how an empty slot is told here; the slot itself stays in its array.
    EXPECT_EQ(g_session.m_equipment[1].m_num, 0);
    EXPECT_EQ(g_session.m_costumeEquipment[8].m_num, 0);
}

TEST_F(InventoryListPacketTest, NormalListsFillTheInventoryInEveryFormat) {
    const std::pair<uint16_t, ItemFormat> lists[] = {{0x00A3, ItemFormat::N10}, {0x01EE, ItemFormat::N18},
                                                     {0x02E8, ItemFormat::N22}, {0x0900, ItemFormat::F22},
                                                     {0x0991, ItemFormat::F24}};
    for (const auto& [id, format] : lists) {
        ResetLists();
        // A card of type 6 travels in the normal lists beside the tart of type 0, so those lists
        // carry more than one type. Its item name is the id written as text, "7401".
        WireItem card = Tart(7, 1);
        card.id = 7401;
        card.type = 6;
        Receive(packets::ItemList(id, format, {Tart(2, 5), card}));
        EXPECT_EQ(Entries(g_session.m_inventoryList), (Pairs{{2, 5}, {7, 1}})) << id;
        EXPECT_EQ(g_session.m_inventoryList.back().m_itemName, "7401") << id;
    }
    // Two records and three bytes: the three are ignored.
    ResetLists();
    packets::Bytes list = packets::ItemList(0x00A3, ItemFormat::N10, {Tart(2, 5), Tart(3, 6)});
    list.insert(list.end(), {0xFF, 0xFF, 0xFF});
    // The length word counts the whole packet: 4 bytes of header, 2 * 10 of records and 3 over
    // make 27, and (27 - 4) / 10 gives 2 records. Writing the low byte is enough because the
    // packet is shorter than 256 bytes.
    list[2] = uint8_t(list.size());
    Receive(list);
    EXPECT_EQ(Entries(g_session.m_inventoryList), (Pairs{{2, 5}, {3, 6}}));
}

TEST_F(InventoryListPacketTest, EquipmentListsWearOrHoldEachRecord) {
    const std::pair<uint16_t, ItemFormat> lists[] = {{0x00A4, ItemFormat::E20}, {0x0295, ItemFormat::E24},
                                                     {0x02D0, ItemFormat::E28}, {0x0901, ItemFormat::E27},
                                                     {0x0992, ItemFormat::E31}};
    for (const auto& [id, format] : lists) {
        ResetLists();
        // Both swords fit the same place and differ in wornAt. Index 3 has 0 and goes to the bag,
        // index 4 has 0x0002 and goes to slot 1.
        Receive(packets::ItemList(id, format, {Sword(3, 0), Sword(4, 0x0002)}));
        // The unworn sword is held with count 1; the worn one fills its slot only.
        EXPECT_EQ(Entries(g_session.m_inventoryList), (Pairs{{3, 1}})) << id;
        EXPECT_EQ(g_session.m_equipment[1].m_itemIndex, 4) << id;
        EXPECT_EQ(g_session.m_equipment[1].m_refiningLevel, 4) << id;
    }
}

TEST_F(InventoryListPacketTest, CostumeMasksGoToTheirSlotsOnlyInTheNewerLists) {
    WireItem hat = Sword(5, 0x0400);
    hat.location = 0x0400;
    Receive(packets::ItemList(0x00A4, ItemFormat::E20, {hat}));
    EXPECT_EQ(g_session.m_equipment[8].m_itemIndex, 5);  // folded onto the base slot
    EXPECT_EQ(g_session.m_costumeEquipment[8].m_num, 0);

    // There is no reset between the two packets. The hat still lies in base slot 8 from the first
    // list, so the check below also shows that the second list clears the base slots before it
    // fills the costume ones.
    Receive(packets::ItemList(0x0992, ItemFormat::E31, {hat}));
    EXPECT_EQ(g_session.m_costumeEquipment[8].m_itemIndex, 5);
    EXPECT_EQ(g_session.m_equipment[8].m_num, 0);
}

TEST_F(InventoryListPacketTest, AnEggWhosePetIsOutBecomesThePetEgg) {
    WireItem egg = Sword(9, 0);
    egg.id = 9005;
    egg.type = 7;
    // The record bit that means damaged on other equipment tells, on an egg of type 7, that its
    // pet is out.
    egg.damaged = true;
    WireItem quiet = egg;
    quiet.index = 10;
    quiet.damaged = false;
    // Starts from an index that neither egg has. A list with only the quiet egg must leave the 2
    // alone, and the next list must replace it with 9, the index of the flagged egg, although the
    // quiet one comes first.
    g_session.m_petEggIndex = 2;
    Receive(packets::ItemList(0x0992, ItemFormat::E31, {quiet}));
    EXPECT_EQ(g_session.m_petEggIndex, 2);
    Receive(packets::ItemList(0x0992, ItemFormat::E31, {quiet, egg}));
    EXPECT_EQ(g_session.m_petEggIndex, 9);
}

TEST_F(InventoryListPacketTest, ViewedEquipmentFillsTheViewedSlotsAndTogglesTheWindow) {
    packets::ViewedCharacter who{"Brisk Wren", 4, 12, 3, 2, 1};
    WireItem hat = Sword(5, 0x0400);
    const std::pair<uint16_t, ItemFormat> lists[] = {{0x0997, ItemFormat::E31}, {0x0906, ItemFormat::E27},
                                                     {0x0859, ItemFormat::E28}, {0x02D7, ItemFormat::E28}};
    for (const auto& [id, format] : lists) {
        ResetLists();
        // The hat worn at 0x0400 goes to costume slot 8 under all four ids, unlike the user's own
        // 0x00A4 list, which folds it onto the base slot. The five numbers in who arrive in
        // m_words in the order they are written.
        Receive(packets::ViewedEquipment(id, format, who, {Sword(3, 0), Sword(4, 0x0002), hat}));
        EXPECT_EQ(g_session.m_viewedEquipment[1].m_itemIndex, 4) << id;
        EXPECT_EQ(g_session.m_viewedCostumeEquipment[8].m_itemIndex, 5) << id;
        EXPECT_TRUE(g_session.m_inventoryList.empty()) << id;  // the unworn sword goes nowhere
        EXPECT_STREQ(g_session.m_viewedChar.m_name, "Brisk Wren");
        EXPECT_EQ(g_session.m_viewedChar.m_words[0], 4);
        EXPECT_EQ(g_session.m_viewedChar.m_words[1], 12);
        EXPECT_EQ(g_session.m_viewedChar.m_words[2], 3);
        EXPECT_EQ(g_session.m_viewedChar.m_words[3], 2);
        EXPECT_EQ(g_session.m_viewedChar.m_words[4], 1);
        EXPECT_EQ(windows.opened, std::vector<int>{139});
    }
    // A look while the window is open closes it.
    windows.open = {139};
    // A packet without records toggles the window just the same; what decides is whether window
    // 139 is open when it arrives.
    Receive(packets::ViewedEquipment(0x0997, ItemFormat::E31, who, {}));
    EXPECT_EQ(windows.closed, std::vector<int>{139});
    EXPECT_TRUE(windows.opened.empty());
    windows.open.clear();

    // A full 24-byte name is cut to the field, terminated.
    who.name = std::string(24, 'k');
    Receive(packets::ViewedEquipment(0x0997, ItemFormat::E31, who, {}));
    EXPECT_EQ(std::string(g_session.m_viewedChar.m_name), std::string(23, 'k'));

    // The 43-byte form of 0x02D7 has no records.
    packets::Bytes shortForm = packets::ViewedEquipment(0x02D7, ItemFormat::E28, who, {Sword(4, 0x0002)});
    // Only the length word is shortened. The sword's bytes are still in the buffer behind it, so
    // an empty slot 1 shows that the handler goes by the length and not by what follows.
    shortForm[2] = 43;
    ResetLists();
    Receive(shortForm);
    EXPECT_EQ(g_session.m_viewedEquipment[1].m_num, 0);
}

TEST_F(ItemListPacketTest, StorageListsAddCountsAndOpenTheStorage) {
    const packets::Bytes list = packets::ItemList(0x00A5, ItemFormat::N10, {Tart(2, 5), Tart(3, 1)});
    Receive(list);
    EXPECT_EQ(windows.opened, std::vector<int>{33});
    // A storage list adds to what is held and does not clear first. The same packet twice gives 5
    // + 5 = 10 and 1 + 1 = 2, so a test that wants plain counts has to reset the lists before it.
    Receive(list);
    EXPECT_EQ(Entries(g_session.m_storageList), (Pairs{{2, 10}, {3, 2}}));

    ResetLists();
    Receive(packets::ItemList(0x0905, ItemFormat::E27, {}));
    EXPECT_EQ(windows.opened, std::vector<int>{33});
    EXPECT_TRUE(g_session.m_storageList.empty());

    // The named list: two entries, five bytes over, the name kept.
    WireItem tabbed = Tart(4, 2);
    tabbed.separateTab = true;
    packets::Bytes named = packets::NamedStorageList(0x0995, ItemFormat::F24, "Guild Vault", {Tart(2, 5), tabbed});
    named.insert(named.end(), 5, 0xEE);
    // The five extra bytes are counted in the length, yet they are too few for another 24-byte
    // record and must be ignored. The single byte written here holds only while the packet stays
    // below 256 bytes.
    named[2] = uint8_t(named.size());
    Receive(named);
    EXPECT_EQ(windows.opened, std::vector<int>{33});
    EXPECT_EQ(Entries(g_session.m_storageList), (Pairs{{2, 5}, {4, 2}}));
    EXPECT_EQ(g_session.m_storageList.back().m_flagA, 1);
    EXPECT_EQ(g_session.m_storageList.back().m_isIdentified, 1);
    EXPECT_EQ(mode->m_storageName, "Guild Vault");
}

TEST_F(ItemListPacketTest, CartListsAndSingleAdditions) {
    // The equipment list and the normal list both add to the cart without clearing the other's
    // entries, and neither opens a window, unlike the storage lists.
    Receive(packets::ItemList(0x0994, ItemFormat::E31, {Sword(3, 0)}));
    Receive(packets::ItemList(0x0123, ItemFormat::N10, {Tart(2, 5)}));
    EXPECT_TRUE(windows.opened.empty());
    EXPECT_EQ(Entries(g_session.m_cartList), (Pairs{{3, 1}, {2, 5}}));

    WireItem sword = Sword(6, 0);
    Receive(packets::CartItemAdded(sword, 1));
    Receive(packets::CartItemAddedOld(Sword(7, 0), 1));
    // The same record with index 6 goes to storage with a count of 2. Storage and cart number
    // their entries apart, so the cart's entry 6 must keep its count of 1.
    Receive(packets::StorageItemAdded(sword, 2));
    EXPECT_EQ(Entries(g_session.m_cartList), (Pairs{{3, 1}, {2, 5}, {6, 1}, {7, 1}}));
    EXPECT_EQ(g_session.FindCartItem(6).m_type, 5);
    EXPECT_EQ(g_session.FindCartItem(6).m_refiningLevel, 4);
    EXPECT_EQ(g_session.FindCartItem(7).m_type, 0);  // the older form has no type
    EXPECT_EQ(g_session.FindCartItem(7).m_itemName, "7101");
    EXPECT_EQ(Entries(g_session.m_storageList), (Pairs{{6, 2}}));
}

TEST_F(ItemListPacketTest, RemovalsLowerOrRemoveAndAllowTheNextMove) {
    g_session.m_storageList = {Held(2, 7001, 5, 0), Held(3, 7001, 5, 0)};
    g_session.m_cartList = {Held(4, 7001, 5, 0)};
    // The rows run in order on the same lists, so each expects what the one before it left. Of 5
    // held, taking 3 leaves 2; taking 9 removes the entry and does not go below zero; an index
    // that is not held changes nothing.
    const struct {
        packets::Bytes packet;
        Pairs storage, cart;
    } rows[] = {
        {packets::StorageItemRemoved(2, 3), {{2, 2}, {3, 5}}, {{4, 5}}},
        {packets::StorageItemRemoved(3, 9), {{2, 2}}, {{4, 5}}},  // more than held
        {packets::StorageItemRemoved(8, 1), {{2, 2}}, {{4, 5}}},  // not held
        {packets::CartItemRemoved(4, 5), {{2, 2}}, {}},
    };
    for (const auto& row : rows) {
        // Cleared before each packet, so that the 1 below was set by this row. It is set even for
        // the index that is not held; otherwise the next move would stay blocked.
        mode->m_itemMoveReady = 0;
        Receive(row.packet);
        EXPECT_EQ(Entries(g_session.m_storageList), row.storage);
        EXPECT_EQ(Entries(g_session.m_cartList), row.cart);
        EXPECT_EQ(mode->m_itemMoveReady, 1);
    }
}

TEST_F(ItemListPacketTest, APickedUpItemJoinsTheInventory) {
    // Two requests are waiting and one result empties the whole list. The same happens for
    // refusals, with or without a text.
    mode->m_pickupRequested = {40, 41};
    WireItem arrows = Tart(5, 0);
    arrows.type = 10;
    arrows.location = 0x0002;
    Receive(packets::PickupResult(arrows, 30, 0));
    EXPECT_TRUE(mode->m_pickupRequested.empty());
    ASSERT_EQ(g_session.m_inventoryList.size(), 1u);
    // The record says 0x0002, but an item of type 10 is stored with 0x8000 in its place.
    EXPECT_EQ(g_session.m_inventoryList.front().m_location, 0x8000);
    EXPECT_EQ(g_session.m_inventoryList.front().m_num, 30);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].colour, kYellow);
    EXPECT_EQ(Lines()[0].displayType, 5);
    EXPECT_EQ(windows.opened, std::vector<int>{58});

    // Merged into 20 held: the line and the notice say 5; the entry becomes 25.
    g_session.m_inventoryList = {Held(5, 7001, 20, 0)};
    windows.open = {58};
    windows.thirdTextMsgs = {{58, 36}};
    windows.windowTexts.clear();
    mode->m_exchangeActive = 1;
    WireItem tart = Tart(5, 0);
    tart.location = 0x0002;
    // The 25 is the new total and not the amount picked up: 25 - 20 held gives the 5 that is
    // shown. Result 3 is accepted here just as 0 is above.
    Receive(packets::PickupResult(tart, 25, 3));
    EXPECT_EQ(Entries(g_session.m_inventoryList), (Pairs{{5, 25}}));
    EXPECT_EQ(g_session.m_inventoryList.front().m_wearableLocation, 0);  // not equipment
    EXPECT_EQ(mode->m_exchangeActive, 0);
    ASSERT_EQ(windows.windowMsgArgs.size(), 3u);
    EXPECT_EQ(windows.windowMsgArgs[1][1], 36);
    EXPECT_EQ(windows.windowMsgArgs[1][3], 5);
    // The notice names the item and finds its picture by its id text.
    EXPECT_EQ(windows.windowTexts, std::vector<std::string>{"7001"});
    windows.open.clear();
    windows.thirdTextMsgs.clear();
}

TEST_F(ItemListPacketTest, RefusedPickUpsShowTheirTextInRed) {
    g_session.m_inventoryList = {Held(5, 7001, 20, 0)};
    // Results 1 and 6 share one text. All of these leave the 20 held tarts as they are, which is
    // checked once after the loop.
    const std::pair<uint8_t, const char*> rows[] = {{1, "text 53"}, {2, "text 52"}, {4, "text 220"},
                                                    {5, "text 279"}, {6, "text 53"}};
    for (const auto& [result, text] : rows) {
        mode->m_pickupRequested = {40};
        Receive(packets::PickupResult(Tart(5, 0), 3, result));
        EXPECT_EQ(chat.ui, (std::vector<ChatUi>{{3, "", 0, 0}, {1, text, kRed, 0}})) << int(result);
        EXPECT_TRUE(mode->m_pickupRequested.empty());
    }
    mode->m_pickupRequested = {40};
    // Result 7 has no text, so the chat gets nothing at all, not even the empty message 3. The
    // waiting request is still dropped.
    Receive(packets::PickupResult(Tart(5, 0), 3, 7));
    EXPECT_TRUE(chat.ui.empty());
    EXPECT_TRUE(mode->m_pickupRequested.empty());
    EXPECT_EQ(Entries(g_session.m_inventoryList), (Pairs{{5, 20}}));
}

TEST_F(ItemListPacketTest, CashSaleNotices) {
    ITEM_INFO offer = Held(0, 7001, 1, 0);
    g_session.m_cashShopLists[8].push_back(offer);
    // Puts the clock 256 ms before the 32-bit wrap. The unsigned subtraction gives the right
    // distance from whatever time the clock starts at.
    clock.Advance(0xFFFFFF00u - clock.NowMs());
    Receive(packets::CashSaleStarts(7001, 86400 * 30));
    // This refers to the entry inside the list and is read again after the later packets, so the
    // handlers must change the entry in place and not replace it.
    const ITEM_INFO& item = g_session.m_cashShopLists[8].front();
    EXPECT_EQ(item.m_wearState, 8);
    EXPECT_EQ(item.m_num, -1);
    // 30 days are 2592000000 ms, and added to 4294967040 they give 6886967040, which needs more
    // than 32 bits. The low half, 2591999744, is kept in m_extraValue and the high half, 1, in
    // m_extraValue2. The cast comes before the products so that they do not overflow an int.
    const int64_t end = int64_t(0xFFFFFF00u) + int64_t(86400) * 30 * 1000;
    EXPECT_EQ(uint32_t(item.m_extraValue), uint32_t(end));
    EXPECT_EQ(item.m_extraValue2, int32_t(end >> 32));
    EXPECT_EQ(Lines(), (std::vector<ChatUi>{{1, "text 2525", kCyan, 0}}));
    // No cash shop open: the next one opens on the sale category.
    EXPECT_EQ(client.settings["TalCash|CASH_CATEGORY"], 8u);

    client.settings.clear();
    // With window 184 open it is told directly, and no category is stored for a later opening.
    windows.open = {184};
    Receive(packets::CashSaleStarts(7101, 60));  // not on sale: only the reload
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(windows.windowMsgs, (std::vector<std::pair<int, int>>{{184, 60}}));
    EXPECT_TRUE(client.settings.empty());

    Receive(packets::CashSaleEnds(7001));
    EXPECT_EQ(item.m_wearState, 0xFFFF);
    EXPECT_EQ(Lines(), (std::vector<ChatUi>{{1, "text 2526", kCyan, 0}}));
    windows.open.clear();
}

TEST_F(ItemListPacketTest, CashPurchaseResults) {
    // Storing the balances does not go with success alone: result 8 is shown in red and still
    // stores 500 and 70. The other refusals must leave both at the 0 set at the top of the loop.
    const struct {
        uint16_t result;
        const char* text;
        uint32_t colour;
        bool stores;
    } rows[] = {
        {0, "text 54", kYellow, true}, {1, "text 1227", kRed, false}, {3, "text 56", kRed, false},
        {7, "text 1813", kRed, false}, {8, "text 1814", kRed, true},  {9, "text 1572", kRed, false},
    };
    for (const auto& row : rows) {
        g_session.m_cashBalance1 = g_session.m_cashBalance2 = 0;
        Receive(packets::CashPurchaseResult(500, 70, row.result));
        EXPECT_EQ(chat.ui, (std::vector<ChatUi>{{3, "", 0, 0}, {1, row.text, row.colour, 0}})) << row.result;
        EXPECT_EQ(g_session.m_cashBalance1, row.stores ? 500 : 0) << row.result;
        EXPECT_EQ(g_session.m_cashBalance2, row.stores ? 70 : 0) << row.result;
    }
    Receive(packets::CashPurchaseResult(500, 70, 10));
    EXPECT_TRUE(chat.ui.empty());

    // The second form has its own numbering and a signed result. 1 and -2 have no text of their
    // own here and both give text 57.
    const std::pair<int16_t, const char*> rows2[] = {{8, "text 1814"}, {9, "text 1944"}, {12, "text 1947"},
                                                     {1, "text 57"},   {-2, "text 57"}};
    windows.open = {184};
    for (const auto& [result, text] : rows2) {
        Receive(packets::CashPurchaseResult2(result, 900, 40));
        EXPECT_EQ(chat.ui, (std::vector<ChatUi>{{3, "", 0, 0}, {1, text, kRed, 0}})) << result;
    }
    // Success says nothing in the chat. The open window gets message 122 with the two amounts, 900
    // and 40, and it is the only message counted because Receive forgot the earlier ones.
    Receive(packets::CashPurchaseResult2(0, 900, 40));
    EXPECT_TRUE(chat.ui.empty());
    ASSERT_EQ(windows.windowMsgArgs.size(), 1u);
    EXPECT_EQ(windows.windowMsgArgs[0][1], 122);
    EXPECT_EQ(windows.windowMsgArgs[0][2], 900);
    EXPECT_EQ(windows.windowMsgArgs[0][3], 40);
    windows.open.clear();
}

} // namespace
