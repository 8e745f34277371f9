// The shop packets: NPC shop, stock shop and cash shop goods, the sell
// lists, the player-run shops' lists, their results and sale notices. Each
// case starts from a small inventory and shop lists, receives packets and
// checks the session's lists, the chat lines, the window calls and the mode
// messages.
#include <algorithm>
#include <climits>
#include <ctime>
#include <string>
#include <vector>

#include "../data/data_test_env.h"
#include "data/items/item_info_mgr.h"
#include "data/items/item_tables.h"
#include "game/packets/shop_packets.h"
#include "game/packets/vending_packets.h"
#include "held_item.h"
#include "packet_group_fixture.h"
#include "packets/shop_packets.h"
#include "replay/memory_replay.h"
#include "shell/neighbour_slot.h"
#include "shell/pending_routes.h"

using namespace gametest;
using packets::Bytes;

namespace {

// Line prints these in decimal, so a red line ends in "255 0" and a kSale line in "16777060 0".
constexpr uint32_t kRed = 0x0000FF, kYellow = 0xFFFF00, kSale = 0xFFFF64, kPurchase = 0x6464FF, kGreen = 0x00FF00;
// The constructor names the first three. kStone gets no name, which does no harm because the lists
// are compared by id.
constexpr int kTart = 7001, kSword = 7101, kArrow = 995, kStone = 991;

// The shop group alone over the packet fakes, the mode's lines reaching the
// chat, with the player-run shops' group beside it; no replay plays.
class ShopPacketTest : public ChatPacketGroupTest<game::ShopPackets> {
protected:
    // Members are initialised before this body runs, so dataText and the replay recorder are
    // already in place when the item tables load. The session is global, so its lists are emptied
    // here and again in the destructor.
    ShopPacketTest() {
        game::VendingPackets(context).Register(pump);
        MemoryReplay::Instance().Clear();
        SetPendingLog([this](const std::string& line) { log.push_back(line); });
        // Has to succeed, because the destructor destroys the instance without asking who made it.
        EXPECT_TRUE(CItemInfoMgr::CreateInstance());
        CItemInfoMgr* items = CItemInfoMgr::GetInstance();
        items->SetIdentifiedNames(kTart, "Apple Tart", "apple_tart");
        items->SetIdentifiedNames(kSword, "Iron Sword", "iron_sword");
        items->SetIdentifiedNames(kArrow, "Ash Arrow", "ash_arrow");
        LoadItemTables();
        ResetLists();
        // Only these ids have a format of their own. Any other id shows up in the expectations as
        // "text N", for example "text 54".
        client.texts = {{229, "%s: %s"}, {231, "%s %d sold."}, {240, "%s %d bought."}, {1708, "%s cannot trade."},
                        {1742, "%d over."}, {1746, "%s %d for %d."}, {1747, "No %s."}};
    }
    ~ShopPacketTest() override {
        // The log callback captures this, so it must be gone before the fixture is.
        SetPendingLog(nullptr);
        ResetLists();
        CItemInfoMgr::DestroyInstance();
        LoadItemTables();
    }
    // Static and free of packets, so the cases inside one test can use it too; without it, entries
    // would leak from one case into the next.
    static void ResetLists() {
        g_session.ClearItemsAndEquipment();
        g_session.ClearShopLists();
        g_session.ClearMyShopItems();
        g_session.ClearVendorLists();
        g_session.ClearCashShopLists();
        g_session.m_ammoItemIndex = 0;
        g_session.m_portalUser = 0;
    }
    // "index:id:price:price2" of each entry.
    template <class At> static std::string List(int count, At at) {
        std::string out;
        for (int i = 0; i < count; ++i) {
            const ITEM_INFO item = at(i);
            // The item's name field carries its id as text. Goods offered by a shop have index -1,
            // so a tart at 100, reduced to 90, reads "-1:7001:100:90".
            out += (out.empty() ? "" : " ") + std::to_string(item.m_itemIndex) + ":" + item.m_itemName + ":" +
                   std::to_string(item.m_price) + ":" + std::to_string(item.m_price2);
        }
        return out;
    }
    static std::string ShopList() {
        return List(g_session.GetShopItemCount(), [](int i) { return g_session.GetShopItemAt(i); });
    }
    // Writes "index x count" for each entry, so four pieces at index 2 read "2x4".
    static std::string MyShop() {
        std::string out;
        for (int i = 0; i < g_session.GetMyShopItemCount(); ++i) {
            const ITEM_INFO item = g_session.GetMyShopItemAt(i);
            out += (out.empty() ? "" : " ") + std::to_string(item.m_itemIndex) + "x" + std::to_string(item.m_num);
        }
        return out;
    }
    // The form in which the chat fake records a line: the text and its colour between two fixed
    // numbers.
    static std::string Line(const std::string& text, uint32_t colour) {
        return "1 " + text + " " + std::to_string(colour) + " 0";
    }
    // The window messages with their first two arguments, "window:message(a,b)".
    std::vector<std::string> MsgsWithArgs() const {
        std::vector<std::string> out;
        for (const auto& m : windows.windowMsgArgs)
            out.push_back(std::to_string(m[0]) + ":" + std::to_string(m[1]) + "(" + std::to_string(m[2]) + "," +
                          std::to_string(m[3]) + ")");
        return out;
    }
    // Keeps the message numbers and drops their arguments.
    std::vector<int> Posted() const {
        std::vector<int> out;
        for (const auto& [msg, a] : mode.posted) out.push_back(msg);
        return out;
    }
    void Hold(std::initializer_list<ITEM_INFO> items) {
        for (const ITEM_INFO& item : items) g_session.AddInventoryItem(item);
    }

    datatest::FakeText dataText;
    std::vector<std::string> log;
    // Takes the recorder out again when the fixture is destroyed.
    shell::ScopedInstall<IReplayRecorder> replayInstalled{&MemoryReplay::Instance()};
};

// The regular price comes first, then the discounted one; the third field is left at 0.
packets::Goods Good(int32_t price, int32_t discount, uint16_t id) { return {price, discount, 0, id}; }

// Each case puts an old entry into the shop list and then receives one packet. An accepted packet
// must replace that entry even when it brings no goods, and an ignored one must leave it alone.
TEST_F(ShopPacketTest, GoodsAndSellListsFillTheShopList) {
    struct Case {
        const char* name;
        std::vector<ITEM_INFO> held;
        int32_t ammo, portalUser;
        std::vector<int> openWindows;
        Bytes packet;
        // Either the expected list in ShopList's form, or "keep" when the old entry has to
        // survive.
        std::string list;
        std::vector<std::string> windowMsgs;
        std::vector<std::string> chat;
    };
    // Two arrows at different indices let the first filter case show that just the one in use as
    // ammunition, index 3, is left out.
    const ITEM_INFO arrow = HeldItem(3, kArrow, 50, 10), arrow2 = HeldItem(4, 996, 20, 10),
                    stone = HeldItem(5, kStone, 1), tart = HeldItem(6, kTart, 2);
    const std::vector<std::string> refreshed{"22:36(0,0)", "22:23(0,0)", "23:36(0,0)", "23:23(0,0)"};
    Bytes oneShort = packets::ShopGoods({Good(100, 90, kTart), Good(200, 180, kSword)});
    oneShort.pop_back();  // the second record lacks its last byte
    // The length in the packet's header is lowered along with the data. Otherwise the pump would
    // see an unfinished packet and wait, and the handler's own record check would not be reached.
    oneShort[2] = uint8_t(oneShort.size());
    // In the stock case the tart has amount 3 and price 40, so 40 appears as both prices, while
    // the sword has amount 0 and is dropped. In the sell case the packet names indices 6 and 9 but
    // only 6 is held, so one entry remains. The filtered lists carry no prices of their own and
    // show 1 and 2.
    const Case cases[] = {
        {"NPC goods", {}, 0, 0, {}, packets::ShopGoods({Good(100, 90, kTart), Good(200, 180, kSword)}),
         "-1:7001:100:90 -1:7101:200:180", refreshed, {}},
        {"NPC goods, none: emptied and refreshed", {tart}, 0, 0, {}, packets::ShopGoods({}), "", refreshed, {}},
        {"a record one byte short is not read", {}, 0, 0, {}, oneShort, "-1:7001:100:90", refreshed, {}},
        {"stock goods without amount are left out", {}, 0, 0, {},
         packets::StockShopGoods({{kTart, 0, 40, 3, 25}, {kSword, 5, 900, 0, 100}}), "-1:7001:40:40",
         {"271:36(0,0)", "271:23(0,0)", "272:36(0,0)", "272:23(0,0)"}, {}},
        {"cash goods", {}, 0, 0, {}, packets::CashShopGoods(70, 30, {Good(5, 4, kTart)}), "-1:7001:5:4",
         {"22:36(0,1)", "22:23(0,0)", "23:36(1,0)", "23:23(0,0)"}, {}},
        {"cash goods refused to a portal user", {}, 0, 1, {}, packets::CashShopGoods(70, 30, {Good(5, 4, kTart)}), "",
         {}, {"shown", Line("Mirelo 유저는 12월 3일부로 유료아이템 구매가 불가능합니다.", kRed)}},
        {"cash goods while the cash window is open change nothing", {tart}, 0, 0, {184},
         packets::CashShopGoods(70, 30, {Good(5, 4, kTart)}), "keep", {}, {}},
        {"NPC buys only what is held", {stone, tart}, 0, 0, {}, packets::SellList({{6, 12, 10}, {9, 50, 40}}),
         "6:7001:12:10", {"22:36(1,0)", "22:23(0,0)", "24:23(0,0)"}, {}},
        {"filter 1: arrows, never the ammunition, prices 1 and 2", {arrow, arrow2, stone, tart}, 3, 0, {},
         packets::FilteredSellList(1), "4:996:1:2", {"160:36(1,0)", "160:23(0,0)", "161:23(1,0)"}, {}},
        {"filter 2: stones", {arrow, stone, tart}, 0, 0, {}, packets::FilteredSellList(2), "5:991:1:2",
         {"160:36(1,0)", "160:23(0,0)", "161:23(2,0)"}, {}},
        {"filter 0: everything held", {arrow, stone, tart}, 0, 0, {}, packets::FilteredSellList(0),
         "3:995:1:2 5:991:1:2 6:7001:1:2", {"160:36(1,0)", "160:23(0,0)", "161:23(0,0)"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before the held items, the ammunition index and the portal flag are set,
        // because it clears all of them.
        ResetLists();
        for (const ITEM_INFO& item : c.held) g_session.AddInventoryItem(item);
        g_session.m_ammoItemIndex = c.ammo;
        g_session.m_portalUser = c.portalUser;
        windows.open = c.openWindows;
        // A list from before the packet: kept only when the packet is ignored.
        ITEM_SUMMARY before;
        before.m_itemIndex = -1;
        // The name "1" matches no item used here, so a surviving entry is easy to tell apart as
        // "-1:1:0:0".
        before.m_itemName = "1";
        g_session.AddShopItem(before, false);
        Receive(c.packet);
        EXPECT_EQ(ShopList(), std::string(c.list) == "keep" ? "-1:1:0:0" : c.list);
        EXPECT_EQ(MsgsWithArgs(), c.windowMsgs);
        EXPECT_EQ(Chat(), c.chat);
        // The message after << is evaluated only when the check fails, so front() is not called on
        // an empty log.
        EXPECT_TRUE(log.empty()) << log.front();
    }
    windows.open.clear();
    // The balances came with the cash goods packets and must still stand after the later cases,
    // although ResetLists ran before each of those.
    EXPECT_EQ(g_session.m_cashBalance1, 70);
    EXPECT_EQ(g_session.m_cashBalance2, 30);
}

// The inventory, weights, partner and purchase list are set once and shared by all cases, so the
// cases must not depend on changes made by earlier ones.
TEST_F(ShopPacketTest, ResultsPrintTheirLinesAndCloseTheirWindows) {
    struct Case {
        const char* name;
        Bytes packet;
        std::vector<std::string> chat;
        // The windows that the handler itself closes, in order. Those closed through mode message
        // 40 come before them and are not listed.
        std::vector<int> closed;
        std::vector<int> posted;
        std::vector<std::string> boxes;
    };
    const auto line = [](const std::string& text, uint32_t colour) { return Line(text, colour); };
    // A result code without a text of its own still closes its windows, as buy result 5 and sell
    // result 3 show. Purchase results look up the index in the purchase list: 4 finds the tart and
    // prints a line, 9 finds nothing and only brings up the chat. Result 6 prints its line even
    // for index 9, since that text names no item.
    const Case cases[] = {
        {"bought", packets::ShopResult(0x00CA, 0), {"shown", line("text 54", kYellow)}, {22, 23}, {}, {}},
        {"buy result 9", packets::ShopResult(0x00CA, 9), {"shown", line("text 1940", kRed)}, {22, 23}, {}, {}},
        {"buy result 5: no line, windows close", packets::ShopResult(0x00CA, 5), {}, {22, 23}, {}, {}},
        {"sell failed", packets::ShopResult(0x00CB, 1), {"shown", line("text 57", kRed)}, {22, 24}, {}, {}},
        {"sell result 3: no line", packets::ShopResult(0x00CB, 3), {}, {22, 24}, {}, {}},
        {"cart refuses for weight", packets::ShopResult(0x012C, 1), {"shown", line("text 221", kRed)}, {}, {}, {}},
        {"cart removed", packets::NoFields(0x012B), {}, {40}, {}, {}},
        {"buying store full", packets::BuyingStoreFailure(1, 0), {"shown", line("text 1741", kRed)}, {174, 175}, {}, {}},
        // (5000 / 10 + 800) - 1000 * 0.9 = 400
        {"buying store too heavy", packets::BuyingStoreFailure(2, 5000), {}, {}, {}, {"400 over."}},
        {"buying store refused", packets::BuyingStoreFailure(8, 0), {"shown", line("text 1797", kRed)}, {}, {}, {}},
        {"buying store closed for Coin", packets::Word(0x081A, 3), {"shown", line("text 1743", kRed)}, {176}, {40}, {}},
        {"buying store result 0", packets::Word(0x081A, 0), {}, {176}, {40}, {}},
        {"store does not buy the item", packets::BuyingStoreRefused(6, kTart), {"shown", line("No Apple Tart.", kRed)},
         {177, 178, 179}, {}, {}},
        {"store failure 9", packets::BuyingStoreRefused(9, kTart), {}, {177, 178, 179}, {}, {}},
        {"trade refused for the partner", packets::TradeAnswer(5, 1, 2), {"shown", line("Brannoc cannot trade.", kRed)},
         {}, {}, {}},
        {"trade too far", packets::TradeAnswer(0, 1, 2), {"shown", line("text 70", kRed)}, {}, {}, {}},
        {"trade result 6: nothing", packets::TradeAnswer(6, 1, 2), {}, {}, {}, {}},
        {"purchase result 3: the chat only comes up", packets::VendingPurchaseResult(4, 2, 3), {"shown"}, {}, {}, {}},
        {"purchase short of Coin", packets::VendingPurchaseResult(4, 2, 1),
         {"shown", line("Apple Tart: text 55", kPurchase)}, {}, {}, {}},
        {"purchase bought", packets::VendingPurchaseResult(4, 2, 4), {"shown", line("Apple Tart 2 bought.", kPurchase)},
         {}, {}, {}},
        {"purchase of an index not asked for", packets::VendingPurchaseResult(9, 2, 4), {"shown"}, {}, {}, {}},
        {"purchase: prices changed", packets::VendingPurchaseResult(9, 2, 6), {"shown", line("text 1695", kPurchase)},
         {}, {}, {}},
    };
    Hold({HeldItem(2, kTart, 5)});
    // These two weights go into the sum for the too-heavy case above.
    g_session.m_weight = 800;
    g_session.m_maxWeight = 1000;
    state.m_exchangePartnerName = "Brannoc";
    g_session.AddVendorPurchaseItem(HeldItem(4, kTart, 2));
    // The snapshot has to follow the add, or it would lack the tart that the purchase results ask
    // for.
    g_session.SnapshotVendorPurchaseList();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied by hand so that each case sees only its own messages.
        mode.posted.clear();
        Receive(c.packet);
        EXPECT_EQ(Chat(), c.chat);
        EXPECT_EQ(Posted(), c.posted);
        // Mode message 40 closes the dialogue and shop windows first.
        const std::vector<int> ownCloses(windows.closed.end() - long(std::min(windows.closed.size(), c.closed.size())),
                                         windows.closed.end());
        // Compares just the tail of the closed windows. The min above keeps its start inside the
        // list when too few were closed, so that case fails here instead of reading before the
        // beginning.
        EXPECT_EQ(ownCloses, c.closed);
        // With no message posted nothing else can have closed a window, so the count must match
        // exactly.
        if (c.posted.empty()) EXPECT_EQ(windows.closed.size(), c.closed.size());
        EXPECT_EQ(windows.boxes, c.boxes);
    }
}

TEST_F(ShopPacketTest, SetUpPacketsStoreClampedCountsAndOpenTheirWindows) {
    struct Case {
        const char* name;
        std::vector<int> openWindows;
        Bytes packet;
        int32_t vendingSlots, buyingSlots;
        std::vector<int> opened;
        std::vector<int> posted;
        size_t boxes;
    };
    // Slot counts are pulled into a range: for vending 20 becomes 13, 1 becomes 3 and 5 stays; for
    // buying 9 becomes 5 and 0 becomes 2. When another window is in the way the count is stored
    // all the same, but a box and a mode message take the place of the set-up window.
    const Case cases[] = {
        {"20 vending slots", {}, packets::VendingOpen(20), 13, 0, {41}, {}, 0},
        {"1 vending slot", {}, packets::VendingOpen(1), 3, 0, {41}, {}, 0},
        {"vending from a chat room", {28}, packets::VendingOpen(5), 5, 0, {}, {81}, 1},
        {"9 buying slots", {}, packets::BuyingStoreOpen(9), 0, 5, {174}, {}, 0},
        {"0 buying slots", {}, packets::BuyingStoreOpen(0), 0, 2, {174}, {}, 0},
        {"buying store over a vending set-up", {41}, packets::BuyingStoreOpen(4), 0, 4, {}, {267}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        windows.open = c.openWindows;
        mode.posted.clear();
        // Both start at 0, so a packet that writes the other shop's count is noticed.
        g_session.m_shopMakeSlotCount = g_session.m_buyingStoreSlotCount = 0;
        // Left over from an earlier set-up; the packet has to empty this list even when it opens
        // no window.
        g_session.m_shopMakeList.push_back(HeldItem(2, kTart, 1));
        Receive(c.packet);
        EXPECT_EQ(g_session.m_shopMakeSlotCount, c.vendingSlots);
        EXPECT_EQ(g_session.m_buyingStoreSlotCount, c.buyingSlots);
        EXPECT_EQ(g_session.GetShopMakeItemCount(), 0);
        EXPECT_EQ(windows.opened, c.opened);
        EXPECT_EQ(Posted(), c.posted);
        EXPECT_EQ(windows.boxes.size(), c.boxes);
    }
    // The cart window is open, so the new counts must also reach it as a refresh.
    windows.open = {40};
    Receive(packets::CartCounts(7, 100, 12345, 80000));
    EXPECT_EQ(g_session.m_cartItemCount, 7);
    EXPECT_EQ(g_session.m_cartMaxCount, 100);
    // Weights arrive in tenths and are divided as whole numbers: 12345 becomes 1234 with the rest
    // dropped, and 80000 becomes 8000.
    EXPECT_EQ(g_session.m_cartWeight, 1234);
    EXPECT_EQ(g_session.m_cartMaxWeight, 8000);
    EXPECT_EQ(MsgsWithArgs(), std::vector<std::string>{"40:55(0,0)"});
    Receive(packets::StoreSearchOpened(4, 1));
    EXPECT_EQ(g_session.m_storeSearchKind, 1);
    EXPECT_EQ(g_session.m_storeSearchCount, 4);
    EXPECT_EQ(windows.opened, std::vector<int>{181});
}

TEST_F(ShopPacketTest, StockPurchaseResultsSizeTheirWindow) {
    struct Case {
        int records;
        uint8_t result;
        intptr_t height;
        bool line;
    };
    // The heights follow 56 + 32 per record with a floor of 120: 3 records give 152, 5 give 216,
    // and both 0 and 2 give 120. The chat line appears for result 0 only.
    for (const Case& c : {Case{2, 0, 120, true}, Case{3, 1, 152, false}, Case{5, 0, 216, true}, Case{0, 1, 120, false}}) {
        SCOPED_TRACE(c.records);
        Receive(packets::StockPurchaseResults(c.result, std::vector<packets::StockResult>(size_t(c.records), {kTart, 1, 2})));
        EXPECT_EQ(windows.opened, std::vector<int>{273});
        // One sold entry after another (its record, then its count), then the height.
        std::vector<std::string> want;
        for (int i = 0; i < c.records; ++i) want.push_back("273:39(record,1)");
        // The height is sent after the entries and the refresh after the height, so this order is
        // part of the check.
        want.push_back("273:36(" + std::to_string(c.height) + ",0)");
        want.push_back("273:23(0,0)");
        std::vector<std::string> got = MsgsWithArgs();
        // The first argument of message 39 is an address that changes from run to run, so one that
        // isn't null is rewritten as "record". A null one stays 0 and makes the comparison fail.
        for (size_t i = 0; i < got.size() && i < windows.windowMsgArgs.size(); ++i)
            if (windows.windowMsgArgs[i][1] == 39 && windows.windowMsgArgs[i][2] != 0)
                got[i] = "273:39(record," + std::to_string(windows.windowMsgArgs[i][3]) + ")";
        EXPECT_EQ(got, want);
        const std::vector<std::string> chatLines =
            c.line ? std::vector<std::string>{"shown", Line("text 2534", kRed)} : std::vector<std::string>{};
        EXPECT_EQ(Chat(), chatLines);
    }
}

// The same packet opens a window when it is closed and closes it when it is open; this holds for
// the cash shop, 184, and for the bargain sale tool, 269.
TEST_F(ShopPacketTest, CashShopWindowAndBargainSaleTool) {
    Receive(packets::CashPoints(0x0845, 70, 30));
    EXPECT_EQ(windows.opened, std::vector<int>{184});
    EXPECT_EQ(MsgsWithArgs(), std::vector<std::string>{"184:120(70,30)"});
    windows.open = {184};
    Receive(packets::CashPoints(0x0845, 70, 30));
    EXPECT_EQ(windows.closed, std::vector<int>{184});
    EXPECT_TRUE(windows.opened.empty());
    // This packet only updates the balances of the open window, through message 122 instead of
    // 120.
    Receive(packets::CashPoints(0x08D3, 60, 20));
    EXPECT_EQ(MsgsWithArgs(), std::vector<std::string>{"184:122(60,20)"});
    ITEM_INFO cashItem = HeldItem(0, kTart, 1);
    // The packet names only the item and its new count, so the handler must find the entry in list
    // 8 by itself.
    g_session.m_cashShopLists[8].push_back(cashItem);
    Receive(packets::CashItemChanged(kTart, 9));
    EXPECT_EQ(g_session.GetCashItemAt(8, 0).m_num, 9);
    EXPECT_EQ(MsgsWithArgs(), std::vector<std::string>{"184:60(0,0)"});

    windows.open = {};
    Receive(packets::NoFields(0x09B5));
    EXPECT_EQ(windows.opened, std::vector<int>{269});
    Receive(packets::BargainSaleSearch(2, kTart, 500));
    EXPECT_TRUE(windows.windowMsgArgs.empty());  // the tool is not open
    windows.open = {269};
    Receive(packets::NoFields(0x09B5));
    EXPECT_EQ(windows.closed, std::vector<int>{269});
    Receive(packets::BargainSaleSearch(1, kTart, 500));  // kind 1: no item
    Receive(packets::BargainSaleSearch(2, kTart, 500));
    // What the three packets before the last one send is already cleared when the check comes.
    // They only have to pass through; the single message left belongs to 0x09B1.
    Receive(packets::Word(0x09AF, 4));
    Receive(packets::Word(0x09B1, 5));
    ASSERT_EQ(windows.windowMsgArgs.size(), 1u);  // each Receive clears the record
    EXPECT_EQ(MsgsWithArgs(), std::vector<std::string>{"269:64(2,5)"});
}

TEST_F(ShopPacketTest, PlayerShopListsOpenTheirWindows) {
    // The fields are price, count, index, type and id, so these are four tarts at index 2 and one
    // sword at index 3.
    const packets::ShopItem tarts{120, 4, 2, 0, kTart}, sword{900, 1, 3, 5, kSword};
    Receive(packets::VendorGoods(2000005, 77, {tarts, sword}));
    // Player shops give no discount, so the one price fills both price fields.
    EXPECT_EQ(List(g_session.GetVendorItemCount(), [](int i) { return g_session.GetVendorItemAt(i); }),
              "2:7001:120:120 3:7101:900:900");
    EXPECT_EQ(MsgsWithArgs(), (std::vector<std::string>{"43:23(0,0)", "43:28(2000005,0)", "44:23(0,0)",
                                                         "44:28(2000005,77)"}));
    EXPECT_EQ(state.m_actionLocked, 1);

    // The owner's list keeps the index before the count.
    Receive(packets::MyVendingOpened({{120, 4, 2, 0, kTart}, {900, 1, 3, 5, kSword}}));
    // The index and count must not be swapped: "4x2 1x3" here would mean that the owner's records
    // were read in the buyer's order.
    EXPECT_EQ(MyShop(), "2x4 3x1");
    EXPECT_EQ(windows.closed, std::vector<int>{41});
    EXPECT_EQ(windows.opened, std::vector<int>{45});
    mode.posted.clear();
    Receive(packets::MyVendingOpened({}));  // no records: the vending display ends
    EXPECT_EQ(MyShop(), "");
    EXPECT_EQ(Posted(), std::vector<int>{40});
    // Message 40 closes further windows between 41 and the last pair, so only the front and the
    // last two are compared. This check makes sure that both can be read.
    ASSERT_GE(windows.closed.size(), 3u);
    EXPECT_EQ(windows.closed.front(), 41);
    EXPECT_EQ(std::vector<int>(windows.closed.end() - 2, windows.closed.end()), (std::vector<int>{43, 44}));
    EXPECT_TRUE(windows.opened.empty());
    // The goods of the shop visited earlier in this test go away together with the display.
    EXPECT_EQ(g_session.GetVendorItemCount(), 0);

    windows.open.push_back(174);  // the set-up, which writes its buy list before it closes
    Receive(packets::MyBuyingStoreOpened(5000, {{30, 10, 0, kTart}, {40, 2, 0, kSword}}));
    // Buying store records have no index of their own, so the entries are numbered from 1 in the
    // order they arrive.
    EXPECT_EQ(MyShop(), "1x10 2x2");
    // Message 96 to the set-up window comes before everything sent to window 176, and 5000 is the
    // money set aside for buying.
    EXPECT_EQ(MsgsWithArgs(),
              (std::vector<std::string>{"174:96(0,0)", "176:23(0,0)", "176:36(0,0)", "176:119(5000,0)"}));
    Receive(packets::BuyingStoreWanted(2000006, 88, 7000, {{30, 10, 0, kTart}}));
    EXPECT_EQ(List(g_session.GetVendorItemCount(), [](int i) { return g_session.GetVendorItemAt(i); }),
              "1:7001:30:30");
    EXPECT_EQ(windows.opened, (std::vector<int>{177, 178, 179}));
}

TEST_F(ShopPacketTest, SalesLowerTheOwnersListAndTheLastOneClosesTheShop) {
    windows.open = {45, 40};
    Receive(packets::MyVendingOpened({{120, 4, 2, 0, kTart}, {900, 1, 3, 5, kSword}}));
    Receive(packets::VendingSoldTo(2, 3, 2000007, 1700000000, 360));
    // Three of the four tarts at index 2 were sold, so one is left; the sword is untouched.
    EXPECT_EQ(MyShop(), "2x1 3x1");
    ASSERT_FALSE(windows.windowMsgArgs.empty());
    // Copied, so the row stays the same whatever happens to the record later.
    const auto logRow = windows.windowMsgArgs.front();
    EXPECT_EQ(logRow[0], 274);
    EXPECT_EQ(logRow[3], 2000007);
    EXPECT_EQ(logRow[4], 1700000000);
    EXPECT_EQ(Chat(), (std::vector<std::string>{"shown", Line("Apple Tart 3 sold.", kSale)}));
    EXPECT_EQ(WindowMsgs(), (std::vector<std::string>{"274:23", "40:23", "45:23"}));

    // This sale notice brings no time with it. The second may change while the packet is handled,
    // so the time is checked against a range instead of one value.
    const auto before = uint32_t(std::time(nullptr));
    Receive(packets::VendingSold(2, 1));
    const auto after = uint32_t(std::time(nullptr));
    EXPECT_GE(uint32_t(windows.windowMsgArgs.front()[4]), before);  // the client's own time
    EXPECT_LE(uint32_t(windows.windowMsgArgs.front()[4]), after);
    // The tart at index 2 ran out with the sale before, so selling the one sword empties the shop.
    // This adds the closing line and message 6 to window 45.
    Receive(packets::VendingSold(3, 1));  // the last item
    EXPECT_EQ(MyShop(), "");
    EXPECT_EQ(Chat(), (std::vector<std::string>{"shown", Line("Iron Sword 1 sold.", kSale), Line("text 311", kGreen)}));
    EXPECT_EQ(WindowMsgs(), (std::vector<std::string>{"274:23", "40:23", "45:23", "45:6"}));
    EXPECT_EQ(windows.windowMsgArgs.back()[2], 164);

    // The buying store: the money left, and the close button after the last.
    windows.open = {176};
    Receive(packets::MyBuyingStoreOpened(5000, {{30, 10, 0, kTart}}));
    // Four tarts at 30 cost 120, which leaves 4880 of the 5000, and the wanted count drops from 10
    // to 6.
    Receive(packets::BuyingStoreBoughtFrom(kTart, 4, 30, 4880, 2000008, 1700000100));
    EXPECT_EQ(MyShop(), "1x6");
    // The first argument of 275:23 is taken from the record itself, because it isn't a fixed
    // value; only the seller's id beside it is really checked.
    EXPECT_EQ(MsgsWithArgs(), (std::vector<std::string>{"275:23(" + std::to_string(windows.windowMsgArgs[0][2]) +
                                                             ",2000008)",
                                                         "176:119(4880,0)", "176:23(0,0)"}));
    // The remaining six are bought, so the list is empty and message 6 follows the usual
    // refreshes.
    Receive(packets::BuyingStoreBought(kTart, 6, 30));
    EXPECT_EQ(MyShop(), "");
    EXPECT_EQ(WindowMsgs(), (std::vector<std::string>{"275:23", "176:119", "176:23", "176:6"}));
}

TEST_F(ShopPacketTest, SellingToABuyingStoreShowsTheTotalInCoin) {
    struct Case {
        const char* name;
        int16_t count;
        uint32_t price;
        std::string line;
        int left;
    };
    // 2 times 4294967295 is 8589934590, which doesn't fit the signed number in the line, so
    // INT_MAX is printed. The clamp touches only the text: two tarts still leave the inventory,
    // and 8 remain.
    const Case cases[] = {
        {"3 for 100 each", 3, 100, "Apple Tart 3 for 300.", 7},
        {"a total over 32 bits is clamped", 2, 0xFFFFFFFFu, "Apple Tart 2 for " + std::to_string(INT_MAX) + ".", 8},
        {"all of them", 10, 5, "Apple Tart 10 for 50.", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case again from ten tarts; otherwise the sales would add up over the cases.
        g_session.ClearInventory();
        Hold({HeldItem(2, kTart, 10)});
        Receive(packets::SoldToBuyingStore(2, c.count, c.price));
        EXPECT_EQ(Chat(), (std::vector<std::string>{"shown", Line(c.line, kSale)}));
        // After all ten are sold, looking up the index must still give a count of 0.
        EXPECT_EQ(g_session.FindInventoryItem(2).m_num, c.left);
    }
}

TEST_F(ShopPacketTest, AnAcceptedTradeOpensTheTradeWindow) {
    state.m_exchangePartnerName = "Brannoc";
    // An offer left from an earlier trade; accepting a new one has to empty it, or the old item
    // would appear in the new window.
    g_session.AddToExchangeOffer(HeldItem(2, kTart, 1));
    mode.posted.clear();
    Receive(packets::TradeAnswer(3, 150001, 42));
    EXPECT_EQ(state.m_exchangeActive, 1);
    EXPECT_EQ(g_session.GetMyExchangeItemCount(), 0);
    EXPECT_EQ(Posted(), std::vector<int>{40});
    // Window 31 is closed last, after those that message 40 closes, and is then opened afresh.
    EXPECT_EQ(windows.closed.back(), 31);
    EXPECT_EQ(windows.opened, std::vector<int>{31});
    ASSERT_EQ(windows.windowMsgArgs.size(), 1u);
    // EXPECT_EQ on character pointers compares addresses, so this checks that the window is given
    // the state's own string and not a copy. The name must therefore not change while the window
    // reads it.
    EXPECT_EQ(reinterpret_cast<const char*>(windows.windowMsgArgs[0][2]), state.m_exchangePartnerName.c_str());
    EXPECT_EQ(windows.windowMsgArgs[0][3], 150001);
    EXPECT_EQ(windows.windowMsgArgs[0][4], 42);
}

} // namespace
