// The zone server's single inventory changes and the item dialogues'
// answers: each case starts from a small inventory, receives packets and
// checks the inventory, the equipment, the chat lines and the window
// messages.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "../data/data_test_env.h"
#include "../session/recording_session_windows.h"
#include "actors/player.h"
#include "data/items/item_info_mgr.h"
#include "data/items/item_tables.h"
#include "game/packets/item_result_packets.h"
#include "held_item.h"
#include "packet_group_fixture.h"
#include "packets/item_result_packets.h"
#include "shell/pending_routes.h"
#include "ui/manager/window_id.h"

using namespace gametest;

namespace {

// The constructor makes kOwn the session's account id, so packets naming it count as the user's
// own; kOther stands for an actor that is not the user.
constexpr int32_t kOwn = 2000001, kOther = 2000002;
// Chat() and Line() both print colours in decimal, so a failing comparison shows 255 for kRed and
// 16776960 for kYellow.
constexpr uint32_t kRed = 0x0000FF, kYellow = 0xFFFF00;
constexpr int kTart = 7001, kSword = 7101, kCard = 7401;

// The item result group alone over the packet fakes, the mode's lines
// reaching the chat; the world holds the user's character.
class ItemResultTest : public ChatPacketGroupTest<game::ItemResultPackets> {
protected:
    // g_session is global and outlives each test, so the inventory and equipment are emptied here.
    // The item manager has to exist before the names are set on it.
    ItemResultTest() {
        g_session.m_aid = kOwn;
        EXPECT_TRUE(CItemInfoMgr::CreateInstance());
        CItemInfoMgr* items = CItemInfoMgr::GetInstance();
        items->SetIdentifiedNames(kTart, "Apple Tart", "apple_tart");
        items->SetIdentifiedNames(kSword, "Iron Sword", "iron_sword");
        items->SetIdentifiedNames(kCard, "Ember Card", "ember_card");
        LoadItemTables();
        shell::Install<ISessionWindows>(&sessionWindows);
        g_session.ClearItemsAndEquipment();
        // The formats a test reads back in full. Numbers that are not listed appear as "text N" in
        // the expectations, such as "text 220".
        client.texts = {{153, "%s %d obtained."}, {1609, "%s %d lost."}, {1328, "Mind the %s."},
                        {912, "Upgraded: %s"}, {591, "Fed %s."}};
        // The callback captures this, so the destructor has to take it back before the log vector
        // goes away.
        SetPendingLog([this](const std::string& line) { log.push_back(line); });
    }
    // Undoes the global installs while the members still exist: the body of a destructor runs
    // before sessionWindows and log are destroyed.
    ~ItemResultTest() override {
        SetPendingLog(nullptr);
        shell::Install<ISessionWindows>(nullptr);
        CItemInfoMgr::DestroyInstance();
        LoadItemTables();
    }
    // The type stays 0 unless given. The tests pass 5 for the sword and 6 for the card.
    static ITEM_INFO Item(int32_t index, int32_t id, int32_t count, int32_t type = 0) {
        return HeldItem(index, id, count, type);
    }
    // "index:count" of every inventory entry, in order.
    static std::string Inventory() {
        // Entries are joined by one space, as in "6:1 7:1"; an empty inventory gives an empty
        // string.
        std::string out;
        for (const ITEM_INFO& item : g_session.m_inventoryList)
            out += (out.empty() ? "" : " ") + std::to_string(item.m_itemIndex) + ":" + std::to_string(item.m_num);
        return out;
    }
    // The chat's UI messages as "message text colour type".
    std::vector<std::string> Chat() const {
        // Message 3 becomes the bare word "shown", without text or colour. The tests expect only
        // the lines of the latest packet here, so they rely on the recording starting empty at
        // each Receive.
        std::vector<std::string> out;
        for (const ChatUi& ui : chat.ui)
            out.push_back(ui.message == 3 ? "shown"
                                          : std::to_string(ui.message) + " " + ui.text + " " +
                                                std::to_string(ui.colour) + " " + std::to_string(ui.displayType));
        return out;
    }
    // The window messages one window got, as (message, a, b).
    std::vector<std::array<intptr_t, 3>> WindowMsgs(int id) const {
        // The recorded rows start with the window id, which is dropped here: element 0 of a result
        // is the message number and elements 1 and 2 are its two values.
        std::vector<std::array<intptr_t, 3>> out;
        for (const auto& m : windows.windowMsgArgs)
            if (m[0] == id) out.push_back({m[1], m[2], m[3]});
        return out;
    }
    // Must build the same format as Chat(), field by field. Line(1, "text 220", kRed, 0) gives "1
    // text 220 255 0".
    static std::string Line(int message, const std::string& text, uint32_t colour, int type) {
        return std::to_string(message) + " " + text + " " + std::to_string(colour) + " " + std::to_string(type);
    }

    datatest::FakeText dataText;  // the item names' message texts
    RecordingSessionWindows sessionWindows;
    std::vector<std::string> log;
    PacketWorldPlayer player{mode};
};

// Refine level, cards, bind and rental end keep the defaults of GainedItem; a test that needs them
// sets them on the returned record.
packets::GainedItem Gain(uint16_t index, uint16_t id, uint16_t count, uint8_t type, uint8_t result,
                         uint32_t location = 0) {
    packets::GainedItem item;
    item.index = index;
    item.itemId = id;
    item.count = count;
    item.type = type;
    item.result = result;
    item.location = location;
    return item;
}

TEST_F(ItemResultTest, ItemsObtainedAddOrSetTheEntryAndShowTheShownCount) {
    struct Case {
        const char* name;
        std::vector<ITEM_INFO> held;
        uint16_t id;
        packets::GainedItem gain;
        std::string inventory;
        int shownCount;  // -1: no notice, no chat line
    };
    // Result 0 adds the count, so 10 + 30 = 40 and the notice shows 30. Result 3 carries the new
    // total, so the entry becomes 12 and the notice shows the difference, 12 - 10 = 2; with no
    // entry the difference is the whole 4. Results 4 and 9 leave the entry at 10.
    const Case cases[] = {
        {"ammunition appended", {}, 0x029A, Gain(5, kTart, 30, 10, 0), "5:30", 30},
        {"added to the entry", {Item(5, kTart, 10)}, 0x029A, Gain(5, kTart, 30, 10, 0), "5:40", 30},
        {"new total", {Item(5, kTart, 10)}, 0x0990, Gain(5, kTart, 12, 0, 3), "5:12", 2},
        {"new total without an entry", {}, 0x02D4, Gain(7, kTart, 4, 0, 3), "7:4", 4},
        {"refused: full", {Item(5, kTart, 10)}, 0x0990, Gain(5, kTart, 12, 0, 4), "5:10", -1},
        {"result 9: nothing", {Item(5, kTart, 10)}, 0x0990, Gain(5, kTart, 12, 0, 9), "5:10", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_session.ClearInventory();
        for (const ITEM_INFO& item : c.held) g_session.AddInventoryItem(item);
        // Filled beforehand so that finding it empty proves the packet cleared it. This is
        // expected of refused results too, not only of obtained items.
        state.m_pickupRequested = {41, 42};
        Receive(packets::ItemGained(c.id, c.gain));
        EXPECT_EQ(Inventory(), c.inventory);
        EXPECT_TRUE(state.m_pickupRequested.empty());
        if (c.shownCount < 0) {
            EXPECT_TRUE(WindowMsgs(window_ids::kItemObtainedWnd).empty());
            continue;
        }
        EXPECT_EQ(Chat(), (std::vector<std::string>{
                              Line(1, "Apple Tart " + std::to_string(c.shownCount) + " obtained.", kYellow, 5)}));
        EXPECT_EQ(windows.opened, std::vector<int>{window_ids::kItemObtainedWnd});
        const auto msgs = WindowMsgs(window_ids::kItemObtainedWnd);
        // An assertion that ends the test, because the lines below index three messages.
        ASSERT_EQ(msgs.size(), 3u);
        EXPECT_EQ(msgs[0][0], 76);
        EXPECT_EQ(msgs[1][0], 36);
        // Message 36 carries the shown count as its second value: the difference for a new total,
        // not the total itself.
        EXPECT_EQ(msgs[1][2], c.shownCount);
        EXPECT_EQ(msgs[2][0], 34);
    }
}

TEST_F(ItemResultTest, ObtainedRecordFieldsAmmunitionNewMarkAndLocation) {
    // With type 10 the location goes to m_location. The type 5 sword below has its location in
    // m_wearableLocation instead.
    Receive(packets::ItemGained(0x029A, Gain(5, kTart, 30, 10, 0, 0x8000)));
    EXPECT_EQ(g_session.FindInventoryItem(5).m_location, 0x8000);  // worn as ammunition
    packets::GainedItem sword = Gain(6, kSword, 1, 5, 0, 0x0002);
    sword.refine = 4;
    sword.cards = {kCard, 0, 0, 0};
    sword.bind = 1;
    // Close to the top of a signed 32-bit value (2147483647), so it still fits and compares equal
    // in m_packetValue.
    sword.rentalEnd = 1900000000;
    Receive(packets::ItemGained(0x0990, sword));
    const ITEM_INFO got = g_session.FindInventoryItem(6);
    EXPECT_EQ(got.m_wearableLocation, 0x0002);
    EXPECT_EQ(got.m_refiningLevel, 4);
    EXPECT_EQ(got.m_slot[0], kCard);
    EXPECT_EQ(got.m_wearState, 1);  // bind word
    EXPECT_EQ(got.m_packetValue, 1900000000);
    EXPECT_EQ(got.m_flagB, 1);  // new mark
    // A new total keeps the location of equipment types only.
    Receive(packets::ItemGained(0x0990, Gain(6, kSword, 1, 5, 3, 0x0002)));
    EXPECT_EQ(g_session.FindInventoryItem(6).m_wearableLocation, 0x0002);
    // Index 8 is not held yet, so result 3 creates the entry. Its type 6 is not equipment, and the
    // 0x0002 of the packet is dropped.
    Receive(packets::ItemGained(0x0990, Gain(8, kTart, 1, 6, 3, 0x0002)));
    EXPECT_EQ(g_session.FindInventoryItem(8).m_wearableLocation, 0);
}

TEST_F(ItemResultTest, RefusedObtainsShowTheirTextAndOlderPacketsStopAtSix) {
    // A refusal first sends message 3 to the chat and then the red text, so the order of the two
    // entries matters.
    Receive(packets::ItemGained(0x0990, Gain(5, kTart, 1, 0, 4)));
    EXPECT_EQ(Chat(), (std::vector<std::string>{"shown", Line(1, "text 220", kRed, 0)}));
    Receive(packets::ItemGained(0x02D4, Gain(5, kTart, 1, 0, 7)));
    EXPECT_EQ(Chat(), (std::vector<std::string>{"shown", Line(1, "text 1418", kRed, 0)}));
    // The same result 7 printed text 1418 through 0x02D4; through 0x029A it must stay silent.
    Receive(packets::ItemGained(0x029A, Gain(5, kTart, 1, 0, 7)));
    EXPECT_TRUE(Chat().empty());
}

TEST_F(ItemResultTest, UseAnswersRemoveTheUsedCountOnly) {
    struct Case {
        const char* name;
        packets::Bytes packet;
        std::string inventory;
        std::vector<int32_t> useEffects;  // the items whose use effect was asked for
    };
    // The second argument of ItemUseResult is the count left, not the count used: 5 held and 2
    // left means 3 are removed. A count left equal to or above the held one removes nothing, so 9
    // does not raise the entry to 9. ActorItemUse with result 0 removes nothing even though it
    // says 0 are left.
    const Case cases[] = {
        {"failed", packets::ItemUseResult(5, 2, 0), "5:5", {}},
        {"three used", packets::ItemUseResult(5, 2, 1), "5:2", {}},
        {"more left than held", packets::ItemUseResult(5, 9, 1), "5:5", {}},
        {"as many left", packets::ItemUseResult(5, 5, 1), "5:5", {}},
        {"own actor", packets::ActorItemUse(5, kTart, kOwn, 4, 1), "5:4", {kTart}},
        {"own actor failed", packets::ActorItemUse(5, kTart, kOwn, 0, 0), "5:5", {}},
        {"another actor", packets::ActorItemUse(5, kTart, kOther, 0, 1), "5:5", {kTart}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_session.ClearInventory();
        g_session.AddInventoryItem(Item(5, kTart, 5));
        // Set before each packet so that a 0 afterwards comes from the answer, failed ones
        // included.
        state.m_itemUsePending = 1;
        mode.itemUseEffects.clear();
        Receive(c.packet);
        EXPECT_EQ(Inventory(), c.inventory);
        // Only another actor's use leaves the user's own request pending. The case is picked out
        // by its name, so renaming it in the table changes what is expected here.
        EXPECT_EQ(state.m_itemUsePending, std::string(c.name) == "another actor" ? 1 : 0);
        EXPECT_EQ(mode.itemUseEffects, c.useEffects);
    }
    // The use effect is asked of the mode (above): nothing says it is missing.
    EXPECT_EQ(std::count(log.begin(), log.end(), "not built yet: item use effect"), 0);
}

TEST_F(ItemResultTest, WearResultsEquipOrPrintAndFreeTheNextRequest) {
    struct Case {
        packets::Bytes packet;
        bool worn;
        std::vector<std::string> chat;
    };
    // The result code depends on the packet: 0x00AA succeeds with 1, while 0x08D0 and 0x0999
    // succeed with 0. The same code 0 therefore wears the sword in one and prints text 372 in the
    // other.
    const Case cases[] = {
        {packets::WearResult(0x00AA, 6, 0x0002, 12, 1), true, {}},
        {packets::WearResult(0x00AA, 6, 0x0002, 12, 0), false, {Line(1, "text 372", kRed, 6)}},
        {packets::WearResult(0x00AA, 6, 0x0002, 12, 3), false, {}},
        {packets::WearResult(0x08D0, 6, 0x0002, 12, 0), true, {}},
        {packets::WearResult(0x08D0, 6, 0x0002, 12, 1), false, {Line(1, "text 1953", kRed, 6)}},
        {packets::WearResult(0x0999, 6, 0x0002, 12, 0), true, {}},
        {packets::WearResult(0x0999, 6, 0x0002, 12, 2), false, {Line(1, "text 372", kRed, 6)}},
    };
    for (const Case& c : cases) {
        // Clears the equipment as well, since a sword worn in an earlier case would otherwise
        // still fill the slot.
        g_session.ClearItemsAndEquipment();
        g_session.AddInventoryItem(Item(6, kSword, 1, 5));
        state.m_itemReqTime = clock.NowMs();
        Receive(c.packet);
        // The answer moves the request time 2000 ms into the past, whether the item was worn or
        // refused, so the user need not wait before the next request.
        EXPECT_EQ(state.m_itemReqTime, clock.NowMs() - 2000);
        EXPECT_EQ(Chat(), c.chat);
        // Wearing moves the item: it leaves the inventory list and is found in the equipment slot
        // alone.
        EXPECT_EQ(Inventory(), c.worn ? "" : "6:1");
        // One location can map to several slots; only the first is looked at. An empty slot reads
        // as item index 0.
        int slots[3] = {};
        CSession::GetEquipSlotsByLocation(0x0002, slots);
        const ITEM_INFO worn = g_session.GetEquipSlotItem(slots[0]);
        EXPECT_EQ(worn.m_itemIndex, c.worn ? 6 : 0);
        if (c.worn) {
            EXPECT_EQ(worn.m_equipValue, 12);
        }
    }
}

TEST_F(ItemResultTest, RemovalsNoticesAndTheFourthTab) {
    g_session.AddInventoryItem(Item(5, kTart, 5));
    state.m_itemDropPending = 1;
    // A removal of 0 changes no count and prints nothing, yet it still ends the pending drop.
    Receive(packets::ItemsRemoved(5, 0));
    EXPECT_TRUE(Chat().empty());
    EXPECT_EQ(Inventory(), "5:5");
    EXPECT_EQ(state.m_itemDropPending, 0);
    Receive(packets::ItemsRemoved(5, 2));
    EXPECT_EQ(Chat(), (std::vector<std::string>{Line(1, "Apple Tart 2 lost.", kYellow, 5)}));
    EXPECT_EQ(Inventory(), "5:3");
    // Taking 9 from the 3 left removes the whole entry and leaves no negative count.
    Receive(packets::ItemsRemoved(5, 9));
    EXPECT_EQ(Inventory(), "");

    g_session.AddInventoryItem(Item(5, kTart, 5));
    Receive(packets::InventoryItemNotice(5));
    EXPECT_EQ(Chat(), (std::vector<std::string>{Line(1, "Mind the Apple Tart.", 0x6EFFFF, 0)}));
    // Index 9 is not held, so there is no item name to print and the notice is dropped.
    Receive(packets::InventoryItemNotice(9));
    EXPECT_TRUE(Chat().empty());
    // The flag runs opposite to the packet's value: 0 sets m_flagA and 1 clears it.
    Receive(packets::FourthTabMove(5, 0));
    EXPECT_EQ(g_session.FindInventoryItem(5).m_flagA, 1);
    Receive(packets::FourthTabMove(5, 1));
    EXPECT_EQ(g_session.FindInventoryItem(5).m_flagA, 0);
}

TEST_F(ItemResultTest, ChoiceListsListOnlyHeldIndexes) {
    g_session.AddInventoryItem(Item(6, kSword, 1, 5));
    // Index 9 is remembered here and has to come back in message 77 when the card list opens
    // window 74.
    state.m_cardSourceIndex = 9;
    // Neither 3 nor 4 is held, so the window still opens and gets messages 75 and 60, but no entry
    // in between.
    Receive(packets::ItemChoiceList(0x0177, {3, 4}));
    EXPECT_EQ(windows.opened, std::vector<int>{73});
    EXPECT_EQ(WindowMsgs(73), (std::vector<std::array<intptr_t, 3>>{{75, 0, 0}, {60, 0, 0}}));
    // Only 6 of the two indexes is held, so exactly one message 31 is sent, with the index as its
    // second value. It comes after 77 and before the closing 60.
    Receive(packets::ItemChoiceList(0x017B, {3, 6}));
    const auto msgs = WindowMsgs(74);
    ASSERT_EQ(msgs.size(), 4u);
    EXPECT_EQ(msgs[0][0], 75);
    EXPECT_EQ(msgs[1], (std::array<intptr_t, 3>{77, 9, 0}));
    EXPECT_EQ(msgs[2][0], 31);
    EXPECT_EQ(msgs[2][2], 6);
    EXPECT_EQ(msgs[3][0], 60);
    Receive(packets::ItemChoiceList(0x01A6, {}));
    EXPECT_EQ(WindowMsgs(90), (std::vector<std::array<intptr_t, 3>>{{75, 0, 0}, {60, 0, 0}}));
}

TEST_F(ItemResultTest, IdentifyAndCardResults) {
    ITEM_INFO sword = Item(6, kSword, 1, 5);
    // Starts unidentified, so that the 1 read below must come from the result.
    sword.m_isIdentified = 0;
    g_session.AddInventoryItem(sword);
    Receive(packets::IdentifyResult(6, 0));
    EXPECT_EQ(Chat(), (std::vector<std::string>{Line(1, "text 491", kYellow, 0)}));
    EXPECT_EQ(g_session.FindInventoryItem(6).m_isIdentified, 1);
    Receive(packets::IdentifyResult(6, 1));
    EXPECT_EQ(Chat(), (std::vector<std::string>{Line(1, "text 492", kRed, 0)}));

    struct Case {
        const char* name;
        std::array<int32_t, 4> slots;
        bool cardHeld;
        std::array<int32_t, 4> after;
        std::string inventory;
    };
    // The card goes into the first slot holding 0. One card is spent even when the four slots are
    // full, taking 7:2 to 7:1; without a held card the slots stay as they were. The success text
    // is expected in all three cases.
    const Case cases[] = {
        {"first free slot", {4001, 0, 0, 0}, true, {4001, kCard, 0, 0}, "6:1 7:1"},
        {"four full slots", {4001, 4001, 4001, 4001}, true, {4001, 4001, 4001, 4001}, "6:1 7:1"},
        {"card not held", {0, 0, 0, 0}, false, {0, 0, 0, 0}, "6:1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_session.ClearInventory();
        ITEM_INFO equipment = Item(6, kSword, 1, 5);
        std::copy(c.slots.begin(), c.slots.end(), equipment.m_slot);
        g_session.AddInventoryItem(equipment);
        // Two cards are held so that spending one leaves an entry whose count can be checked.
        if (c.cardHeld) g_session.AddInventoryItem(Item(7, kCard, 2, 6));
        Receive(packets::CardInsertResult(6, 7, 0));
        EXPECT_EQ(Chat(), (std::vector<std::string>{Line(1, "text 493", kYellow, 0)}));
        const ITEM_INFO after = g_session.FindInventoryItem(6);
        EXPECT_TRUE(std::equal(c.after.begin(), c.after.end(), after.m_slot));
        EXPECT_EQ(Inventory(), c.inventory);
    }
    Receive(packets::CardInsertResult(6, 7, 1));
    EXPECT_EQ(Chat(), (std::vector<std::string>{Line(1, "text 494", kRed, 0)}));
}

TEST_F(ItemResultTest, RefineUpgradeAndFeedingResults) {
    g_session.AddInventoryItem(Item(6, kSword, 1, 5));
    Receive(packets::RefineResult(0, 6, 5));
    EXPECT_EQ(Chat(), (std::vector<std::string>{Line(1, "text 498", kYellow, 0)}));
    EXPECT_EQ(g_session.FindInventoryItem(6).m_refiningLevel, 5);
    // Result 4 prints nothing but still writes the level from the packet, here lowering it from 5
    // to 2.
    Receive(packets::RefineResult(4, 6, 2));
    EXPECT_TRUE(Chat().empty());
    EXPECT_EQ(g_session.FindInventoryItem(6).m_refiningLevel, 2);

    Receive(packets::ItemUpgradeNotice(1, kSword));
    EXPECT_EQ(Chat(), (std::vector<std::string>{Line(1, "Upgraded: Iron Sword", 0xCDCD00, 0)}));
    // The notice prints for result 1 and stays silent for result 4, although the item is the same.
    Receive(packets::ItemUpgradeNotice(4, kSword));
    EXPECT_TRUE(Chat().empty());

    // Reset first so that the 29 below can only come from the feed result.
    g_session.m_homunState = 0;
    Receive(packets::HomunFeedResult(1, kTart));
    EXPECT_EQ(g_session.m_homunState, 29);
    EXPECT_TRUE(Chat().empty());
    Receive(packets::HomunFeedResult(0, kTart));
    // Result 0 sends the same text twice, once as chat message 1 and once as message 19.
    EXPECT_EQ(Chat(), (std::vector<std::string>{Line(1, "Fed Apple Tart.", 0x1E1EF5, 0),
                                                Line(19, "Fed Apple Tart.", 0x1E1EF5, 0)}));
}

} // namespace
