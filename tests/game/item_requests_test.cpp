// The item windows' requests: each row sets a state, posts its mode
// messages (with the clock moved on where a row says), and the capture
// connection holds exactly the bytes the client sent, or nothing for a
// refusal, with the chat lines a refusal shows.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "actors/player.h"
#include "data/items/item_info.h"
#include "game/item_requests.h"
#include "game/mode_messages.h"
#include "game/pending_mode_messages.h"
#include "game_services_fixture.h"
#include "packets/packet_writer.h"

using namespace gametest;

namespace {

// Posts mode messages to the game mode and compares the captured bytes, the chat lines and the
// state left behind. The rows of ItemRequestTest cover which requests leave and in what form;
// ItemRequestStateTest covers return values and fields of the mode; DragReleaseTest covers a drag
// let go over the world. Many outcomes depend on time, because item requests have to be 2000 ms
// apart, so tests move the fake clock and never wait. Session and guild storage flag are globals
// that the fixtures set before each test.
constexpr int32_t kUser = 2000001, kOther = 2000002, kNpc = 110002;

// One mode message with its two arguments. The wait is the fourth value, so a call with one
// argument still has to write the second: {27, 5, 0, 9000} posts message 27 for index 5 after 9000
// ms.
struct Call {
    int msg;
    intptr_t a1 = 0, a2 = 0;
    uint32_t advanceMs = 0;  // the clock moves on first
};

// Declared ahead because the two types need each other: a Row's setup takes the fixture, and the
// fixture takes Row as its parameter type.
class ItemRequestTest;

// setup may be null when the fixture's starting state is enough. sent holds the bytes of all the
// row's calls joined together, so a row with one accepted and one refused call lists just the
// accepted packet.
struct Row {
    const char* what;
    std::function<void(ItemRequestTest&)> setup;
    std::vector<Call> calls;
    packets::Bytes sent;                  // empty: refused
    std::vector<std::string> lines = {};  // chat lines shown
};

// Mode messages carry pointers as plain numbers, so what p points to must live until SendMsg
// returns.
intptr_t Ptr(const void* p) { return reinterpret_cast<intptr_t>(p); }
packets::Bytes Join(std::initializer_list<packets::Bytes> parts) { return packets::Join(parts); }

ITEM_INFO Item(int32_t index, int32_t id, int32_t count) {
    ITEM_INFO item;
    item.m_itemIndex = index;
    item.SetItemId(id);
    item.m_num = count;
    item.m_isIdentified = 1;
    return item;
}

// The chat lines shown (UI message 1).
std::vector<std::string> ChatLines(const FakeGameChat& chat) {
    std::vector<std::string> lines;
    for (const auto& ui : chat.ui)
        if (ui.message == 1) lines.push_back(ui.text);
    return lines;
}

// The three material records of a making request.
const ITEM_INFO kMaterials[3] = {Item(1, 7001, 1), Item(2, 7101, 1), Item(3, 7401, 1)};

// An NPC shop purchase list of n entries, 3 Apple Tarts each.
packets::Bytes PurchaseList(int n) {
    // Each entry is 4 bytes, the count ahead of the id, after 4 bytes of id and length. 511
    // entries make 4 + 4 * 511 = 2048 bytes and are sent; 512 would make 2052 and are refused. A
    // changed entry size would move that limit.
    packets::PacketWriter w(0x00C8);
    w.Length();
    for (int i = 0; i < n; ++i) w.U16(3).U16(7001);
    return w.Finish();
}

// Starts each row with ten Apple Tarts at index 5, the item most rows act on. clock, mode and
// windows are made public again because the setups are free functions and lambdas, which cannot
// reach protected members.
class ItemRequestTest : public GameServicesTest, public ::testing::WithParamInterface<Row> {
protected:
    ItemRequestTest() {
        g_session.m_aid = kUser;
        mode->World()->CreatePlayer();
        g_session.ClearItemsAndEquipment();
        g_session.ClearShopLists();
        g_session.AddInventoryItem(Item(5, 7001, 10));
        // A global outside the session, so clearing the session does not reset it. It is zeroed
        // here and again in the destructor; otherwise a guild storage row would change the ids the
        // next rows send.
        g_guildStorageOpen = 0;
        windows.opened.clear();
        windows.closed.clear();
    }
    ~ItemRequestTest() override {
        g_guildStorageOpen = 0;
    }

public:
    using GameModeTest::clock;
    using GameModeTest::mode;
    using GameModeTest::windows;
    std::vector<std::string> Lines() const { return ChatLines(chat); }
};

// Sent and Lines are read once, after the last call, so the order of the packets within a row is
// checked too.
TEST_P(ItemRequestTest, SendsTheBytesOrRefuses) {
    const Row& row = GetParam();
    if (row.setup) row.setup(*this);
    for (const Call& call : row.calls) {
        // The clock moves before the message is posted, so advanceMs is the gap since the call
        // before it: 1999 is still refused and 2000 goes through.
        clock.Advance(call.advanceMs);
        mode->SendMsg(call.msg, call.a1, call.a2);
    }
    EXPECT_EQ(Sent(), row.sent);
    EXPECT_EQ(Lines(), row.lines);
}

// An open window 31 is what makes the mode treat the user as trading; no other state is needed.
void Trading(ItemRequestTest& t) { t.windows.open = {31}; }
void GuildStorage(ItemRequestTest&) { g_guildStorageOpen = 1; }
void Dead(ItemRequestTest& t) { t.mode->m_isPlayerDead = 1; }
// Puts the same 3 tarts in each entry that PurchaseList writes, so both can be given the same n
// and match.
void Buying(int n) {
    for (int i = 0; i < n; ++i) g_session.m_purchaseList.push_back(Item(0, 7001, 3));
}

// Each pair is a width in bytes and a value. The storage and cart moves send a 4-byte count, while
// a drop sends 2 bytes, so drops cannot use this helper.
packets::Bytes IndexAndCount(uint16_t id, uint16_t index, uint32_t count) {
    return Packet(id, {{2, index}, {4, count}});
}

// A waiting use or drop is held back by the missing answer and not by time: 9000 ms later the next
// use is still refused. Message 87 equips without the trade check that 19 makes, but a dead player
// is refused all the same. Inserting a card swaps its arguments, so {124, 6, 7} sends 7 and then
// 6. With the guild storage open, 78 sends 0x09E4 and 79 sends 0x09E3, so the ids do not rise with
// the messages.
const Row kRows[] = {
    // Drops: one at a time, 2000 ms after the last item request.
    {"drop", nullptr, {{16, 5, 2}}, Packet(0x0963, {{2, 5}, {2, 2}})},
    {"two drops within 2000 ms", nullptr, {{16, 5, 2}, {16, 5, 1, 500}}, Packet(0x0963, {{2, 5}, {2, 2}})},
    {"a drop of index 0", nullptr, {{16, 0, 2}}, {}},
    {"a drop while dead", Dead, {{16, 5, 2}}, {}},
    {"a drop from the count window", [](ItemRequestTest& t) { t.mode->m_dragInfo.itemIndex = 5; }, {{21, 4}},
     Packet(0x0963, {{2, 5}, {2, 4}})},
    // Uses: one unanswered at a time.
    {"use", nullptr, {{27, 5}}, Packet(0x0439, {{2, 5}, {4, kUser}})},
    {"a use while one is pending", nullptr, {{27, 5}, {27, 5, 0, 9000}}, Packet(0x0439, {{2, 5}, {4, kUser}})},
    {"a use while a drop is pending", nullptr, {{16, 5, 1}, {27, 5, 0, 9000}}, Packet(0x0963, {{2, 5}, {2, 1}})},
    {"a use while trading", Trading, {{27, 5}}, {}, {"text 1699"}},
    // Equipping: refused while trading, 2000 ms apart.
    {"equip", nullptr, {{19, 6, 2}}, Packet(0x0998, {{2, 6}, {4, 2}})},
    {"equip while trading", Trading, {{19, 6, 2}}, {}, {"text 1699"}},
    {"equip twice within 2000 ms", nullptr, {{19, 6, 2}, {19, 7, 2, 1999}}, Packet(0x0998, {{2, 6}, {4, 2}})},
    {"equip twice 2000 ms apart", nullptr, {{19, 6, 2}, {19, 7, 2, 2000}},
     Join({Packet(0x0998, {{2, 6}, {4, 2}}), Packet(0x0998, {{2, 7}, {4, 2}})})},
    {"equip without the window's checks while trading", Trading, {{87, 6, 2}}, Packet(0x0998, {{2, 6}, {4, 2}})},
    {"equip while dead", Dead, {{87, 6, 2}}, {}},
    // NPC shops.
    {"buy at an NPC", nullptr, {{37, kNpc}}, Packet(0x00C5, {{4, kNpc}, {1, 1}})},
    {"sell at an NPC", nullptr, {{38, kNpc}}, Packet(0x00C5, {{4, kNpc}, {1, 0}})},
    {"buy at an NPC while dead", Dead, {{37, kNpc}}, {}},
    {"an empty purchase list", nullptr, {{34}}, {}},
    {"a purchase list of 511 entries", [](ItemRequestTest&) { Buying(511); }, {{34}}, PurchaseList(511)},
    {"a purchase list of 512 entries", [](ItemRequestTest&) { Buying(512); }, {{34}}, {},
     {"The list is too long to send: nothing was bought or sold."}},
    {"a sell list", [](ItemRequestTest&) { g_session.m_sellList.push_back(Item(5, 7001, 4)); }, {{35}},
     Packet(0x00C9, {{2, 8}, {2, 5}, {2, 4}})},
    // Trading.
    {"a trade request", [](ItemRequestTest& t) { t.mode->m_actorNameCache[kOther] = "Brisk"; }, {{49, kOther}},
     Packet(0x00E4, {{4, kOther}})},
    {"a trade request to an unnamed actor", nullptr, {{49, kOther}}, {}},
    {"a trade answer", nullptr, {{50, 3}}, Packet(0x00E6, {{1, 3}})},
    {"a trade add, twice unanswered", nullptr, {{51, 5, 3}, {51, 5, 1}}, Packet(0x00E8, {{2, 5}, {4, 3}})},
    {"a worn item offered", [](ItemRequestTest&) {
         // The sword goes straight into its slot and is not in the bag. Offering index 6 must
         // therefore find it among the worn items to refuse it with text 51.
         ITEM_INFO sword = Item(6, 7101, 1);
         sword.m_location = 2;
         g_session.SetEquipItem(sword);
     }, {{51, 6, 1}}, {}, {"text 51"}},
    {"ready, cancel, commit", nullptr, {{52}, {53}, {54}},
     Join({Packet(0x00EB), Packet(0x00ED), Packet(0x00EF)})},
    // Storage and cart moves, and the guild storage's ids.
    {"inventory to storage", nullptr, {{55, 5, 2}}, IndexAndCount(0x07E4, 5, 2)},
    {"inventory to guild storage", GuildStorage, {{55, 5, 2}}, IndexAndCount(0x09E1, 5, 2)},
    {"storage to inventory", nullptr, {{56, 5, 2}}, IndexAndCount(0x0952, 5, 2)},
    {"guild storage to inventory", GuildStorage, {{56, 5, 2}}, IndexAndCount(0x09E2, 5, 2)},
    {"close the storage", nullptr, {{57}}, Packet(0x0193)},
    {"close the guild storage", GuildStorage, {{57}}, Packet(0x09BE)},
    {"cart moves", nullptr, {{76, 5, 1}, {77, 5, 1}, {78, 5, 1}, {79, 5, 1}},
     Join({IndexAndCount(0x0126, 5, 1), IndexAndCount(0x0127, 5, 1), IndexAndCount(0x0128, 5, 1),
           IndexAndCount(0x0129, 5, 1)})},
    {"guild storage and cart", GuildStorage, {{78, 5, 1}, {79, 5, 1}},
     Join({IndexAndCount(0x09E4, 5, 1), IndexAndCount(0x09E3, 5, 1)})},
    {"the cart's own requests", nullptr, {{80}, {132}, {133}},
     Join({Packet(0x012A), Packet(0x012A), Packet(0x012A)})},
    // Crafting, identify, cards, repair and refine.
    {"identify, card use, card insert", nullptr, {{121, 5}, {123, 7}, {124, 6, 7}},
     Join({Packet(0x0178, {{2, 5}}), Packet(0x017A, {{2, 7}}), Packet(0x017C, {{2, 7}, {2, 6}})})},
    {"make item 0", nullptr, {{130, 0, Ptr(kMaterials)}}, Packet(0x018E, {{2, 0}, {2, 0}, {2, 0}, {2, 0}})},
    {"make an item", nullptr, {{130, 1750, Ptr(kMaterials)}},
     Packet(0x018E, {{2, 1750}, {2, 7001}, {2, 7101}, {2, 7401}})},
    {"arrows and cart choice", nullptr, {{153, 7001}, {154, 2}},
     Join({Packet(0x01AE, {{2, 7001}}), Packet(0x01AF, {{2, 2}})})},
    {"repair nothing", nullptr, {{175, -1}}, Packet(0x01FD, {{2, 0xFFFF}, {4, 0}, {4, 0}, {3, 0}})},
    {"refine", nullptr, {{183, 6}}, Packet(0x0222, {{4, 6}})},
    {"pick up a ground item", nullptr, {{136, 130001}}, Packet(0x0878, {{4, 130001}})},
};

// Test names may hold only letters, digits and underscores, which the texts in what do not keep
// to, so the row's position is used. A row put in the middle renames those after it.
INSTANTIATE_TEST_SUITE_P(Rows, ItemRequestTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return "row" + std::to_string(info.index); });

// Starts with an empty bag and no worn items, so each test adds the item it needs.
class ItemRequestStateTest : public GameServicesTest {
protected:
    ItemRequestStateTest() {
        g_session.m_aid = kUser;
        g_session.ClearItemsAndEquipment();
    }
};

TEST_F(ItemRequestStateTest, DropsCancelTheDragWhetherSentOrNot) {
    // The same index twice on purpose: the first drop is sent and the second is refused, since no
    // time passes and the first is unanswered. The drag must end in both cases.
    for (int32_t index : {5, 5}) {
        mode->m_dragInfo.sourceKind = 1;
        mode->m_dragInfo.itemIndex = index;
        mode->m_dragInfo.count = 3;
        mode->SendMsg(mode_msg::kDropItem, index, 3);
        EXPECT_EQ(mode->m_dragInfo.sourceKind, 0);
        EXPECT_EQ(mode->m_dragInfo.itemIndex, 0);
    }
    EXPECT_EQ(mode->m_itemDropPending, 1);
}

TEST_F(ItemRequestStateTest, UnequipAnswersWhetherItWasSent) {
    ITEM_INFO sword = Item(6, 7101, 1);
    sword.m_location = 2;
    g_session.SetEquipItem(sword);
    int slots[3] = {};
    // Turns the place mask 2 into slot numbers, because the message takes a slot. The packet then
    // carries the item's index, 6, and not the slot.
    CSession::GetEquipSlotsByLocation(2, slots);
    EXPECT_EQ(mode->SendMsg(mode_msg::kUnequipItem, slots[0], 0), 1);
    EXPECT_EQ(Sent(), Packet(0x00AB, {{2, 6}}));
    EXPECT_EQ(mode->SendMsg(mode_msg::kUnequipItem, slots[0], 0), 0) << "within 2000 ms";
    // Lets the 2000 ms pass, so that the next refusal can only come from the empty costume slot,
    // which the last argument of 1 selects.
    clock.Advance(2000);
    EXPECT_EQ(mode->SendMsg(mode_msg::kUnequipItem, slots[0], 1), 0) << "no costume there";
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ItemRequestStateTest, MovesMarkTheSourceAndCardUseKeepsItsIndex) {
    g_session.AddInventoryItem(Item(5, 7001, 10));
    mode->SendMsg(mode_msg::kInventoryToStorage, 5, 2);
    // The entry is marked as soon as the move is requested, before any answer has come.
    EXPECT_NE(g_session.FindInventoryItem(5).m_stackFlag, 0);
    mode->SendMsg(mode_msg::kUseCard, 9);
    EXPECT_EQ(mode->m_cardSourceIndex, 9);
    // Message 134 takes the item's id as text and starts a drag of kind 14 that carries the item
    // by that name.
    mode->SendMsg(134, Ptr("7001"));
    EXPECT_EQ(mode->m_dragInfo.sourceKind, 14);
    EXPECT_EQ(mode->m_dragInfo.itemName, "7001");
}

} // namespace

namespace {

// A drag released over the world: a window there takes it first; an
// inventory stack asks how many to drop, a single item drops at once, and
// every refusal ends the drag with its reason.
class DragReleaseTest : public GameServicesTest {
protected:
    DragReleaseTest() {
        g_session.m_aid = kUser;
        mode->World()->CreatePlayer();
        g_session.ClearItemsAndEquipment();
        g_session.AddInventoryItem(Item(5, 7001, 10));
        // The drop lock is kept in the session and is not part of the items cleared above, so it
        // is set back on its own.
        g_session.m_bLockItemDropFromItemWnd = 0;
    }
    std::vector<std::string> Lines() const { return ChatLines(chat); }
};

TEST_F(DragReleaseTest, TheWorldTakesWhatNoWindowTakes) {
    // The amount box is asked for by one message: window 15 gets message 13 with its other
    // arguments 0.
    const std::vector<std::array<intptr_t, 6>> askCount = {{15, 13, 0, 0, 0, 0}};
    struct Case {
        const char* what;
        int kind;
        int32_t index, count;
        std::vector<int> open;     // windows open
        bool windowTakes = false;  // a window under the point takes the drop
        uint8_t byName = 0, locked = 0;
        // The default is the first moment at which a request is allowed again; one row uses 1999
        // to stay just under it.
        uint32_t sinceRequestMs = 2000;
        // What follows: the amount box shown and asked for mode 0, the bytes
        // sent, the chat lines, and the drag kind left.
        bool asksCount = false;
        packets::Bytes sent = {};
        std::vector<std::string> lines = {};
        int kindAfter = 0;
    };
    // A count above 1 asks for the amount and keeps the drag alive, since the answer still needs
    // it; a count of 1 is sent at once and ends the drag. A drop on the world needs window 8 open
    // and windows 10 and 31 closed. Several refusals say nothing in the chat, and for those the
    // ended drag is the visible result.
    const Case cases[] = {
        {"a stack of 10 tarts", 1, 5, 10, {8}, false, 0, 0, 2000, true, {}, {}, 1},
        {"one tart", 1, 5, 1, {8}, false, 0, 0, 2000, false, Packet(0x0963, {{2, 5}, {2, 1}})},
        {"onto a window", 1, 5, 10, {8}, true, 0, 0, 2000, false, {}, {}, 1},
        {"the inventory closed", 1, 5, 10, {}, false, 0, 0, 2000, false, {}, {"text 690"}},
        {"the equipment open", 1, 5, 10, {8, 10}, false, 0, 0, 2000, false, {},
         {"text 189"}},
        {"trading", 1, 5, 10, {8, 31}, false, 0, 0, 2000, false, {}, {}},
        {"drops locked in the inventory", 1, 5, 10, {8}, false, 0, 1, 2000, false, {}, {}},
        {"an item no longer held", 1, 9, 10, {8}, false, 0, 0, 2000, false, {}, {}},
        {"right after another item request", 1, 5, 10, {8}, false, 0, 0, 1999, false, {}, {}},
        {"from storage", 6, 5, 10, {8}, false, 0, 0, 2000, false, {}, {}},
        {"a shortcut of a held item", 7, 5, 1, {8}, false, 0, 0, 2000, false, {}, {"text 1696"}},
        {"a shortcut by name", 7, 5, 1, {8}, false, 1, 0, 2000, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read and thrown away, so that bytes from the case before do not count for this one.
        Sent();
        chat.ui.clear();
        windows.open = c.open;
        windows.dropTaken = c.windowTakes;
        windows.drops.clear();
        windows.windowMsgArgs.clear();
        names.itemCountShows = 0;
        g_session.m_bLockItemDropFromItemWnd = c.locked;
        mode->m_itemDropPending = 0;
        // The last request is set to now and the clock moved after it, which makes the elapsed
        // time exactly sinceRequestMs whatever the earlier cases added.
        mode->m_itemReqTime = clock.NowMs();
        clock.Advance(c.sinceRequestMs);
        mode->ResetDrag();
        mode->m_dragInfo.sourceKind = c.kind;
        mode->m_dragInfo.itemIndex = c.index;
        mode->m_dragInfo.count = c.count;
        mode->m_dragInfo.byName = c.byName;

        mode->SendMsg(mode_msg::kEndDragOverWorld, 300, 200);

        using Points = std::vector<std::pair<int, int>>;
        // Shows the order of the checks. The waiting time and whether index 5 is still held come
        // before the windows are offered the drop; open windows, the lock and the kind of drag
        // come after. So the case at 1999 ms and the one with index 9 record no drop, while the
        // drag from storage does.
        const bool reachesWindows = c.sinceRequestMs >= 2000 && c.index == 5;
        EXPECT_EQ(windows.drops, reachesWindows ? Points({{300, 200}}) : Points());
        EXPECT_EQ(names.itemCountShows, c.asksCount ? 1 : 0);
        EXPECT_EQ(windows.windowMsgArgs, c.asksCount ? askCount : decltype(askCount){});
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_EQ(Lines(), c.lines);
        EXPECT_EQ(mode->m_dragInfo.sourceKind, c.kindAfter);
    }
}

TEST_F(DragReleaseTest, AByNameDragGoesBackToTheWindowItBelongsTo) {
    // A skill dragged off the shortcut bar or the quick slots and released
    // over the world: the window it came from takes the drop (and empties
    // its slot); nothing is dropped on the ground.
    for (const auto& [kind, window] : {std::pair{7, 36}, std::pair{16, 159}}) {
        SCOPED_TRACE(kind);
        Sent();
        windows.dropsById.clear();
        mode->ResetDrag();
        mode->m_dragInfo.sourceKind = kind;
        // No index or count is set, so the kind and this flag are all the mode has to go by. The
        // inventory window is not opened either, and the drop must still reach its own window.
        mode->m_dragInfo.byName = 1;
        mode->SendMsg(mode_msg::kEndDragOverWorld, 300, 200);
        EXPECT_EQ(windows.dropsById, (std::vector<std::array<int, 3>>{{window, 300, 200}}));
        EXPECT_TRUE(Sent().empty());
        EXPECT_EQ(mode->m_dragInfo.sourceKind, 0);
    }
}

} // namespace
