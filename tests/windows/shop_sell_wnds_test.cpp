// The NPC sell window and the item exchange windows: goods moving between
// the counter (shop list) and the sell list, the whole-stack flag and the
// double-click, Sell and Exchange clicked by the pointer with their
// questions, the prices and totals, and the replay restores of cut or malformed snapshot lists.
#include "game/mode_messages.h"
#include "ui/manager/window_id.h"
#include "windows/items/shops/item_exchange_wnds.h"
#include "windows/items/shops/sell_wnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "replay/tagged_record.h"
#include "session/session.h"
#include "shell/mode.h"
#include "shell/mode_mgr.h"
#include "shell/neighbour_slot.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "windows/window_harness.h"
#include "ui/pointer.h"
#include "support/scoped_session.h"

namespace {

using windows_test::WindowHarness;
using Bytes = std::vector<uint8_t>;

// Goods in these tests share this one index and item id, so a list in good order reads as a single
// "5:count" entry or as nothing.
constexpr int kIndex = 5, kItemId = 7401;

// The two prices differ so that a sum or text built from the wrong one shows up. The price test
// raises m_price2 alone.
ITEM_INFO Entry(int32_t index, int32_t count) {
    ITEM_INFO item;
    item.m_itemIndex = index;
    item.SetItemId(kItemId);
    item.m_num = count;
    item.m_price = 1;
    item.m_price2 = 2;
    return item;
}

// The game mode's drag as the windows see it: one record at a time.
struct FakeDrags final : IShopWndNeighbours {
    // The pointer stands for "a drag exists" and nothing more: it addresses a ShopDrag, so its
    // bytes must not be read as a DRAG_INFO. ReadDrag ignores it and copies the drag itself.
    const DRAG_INFO* DragRecord() override { return dragging ? reinterpret_cast<const DRAG_INFO*>(&drag) : nullptr; }
    bool ReadDrag(const DRAG_INFO*, ShopDrag* out) override {
        if (!dragging) return false;
        *out = drag;
        return true;
    }
    // Set has to run first, because it fills drag.item with a stock entry. The item really dragged
    // then replaces that entry, and its count becomes the dragged amount rather than the size of
    // the stack.
    void StartItemDrag(int kind, const ITEM_INFO& item, int count) override {
        Set(kind, count);
        drag.item = item;
        drag.item.m_num = count;
    }
    void Set(int kind, int amount) {
        dragging = true;
        drag.sourceKind = kind;
        drag.amount = amount;
        drag.item = Entry(kIndex, amount);
    }
    // Asking does nothing here, so a drop that needs an amount stops at the question. A test plays
    // the box's part by setting the whole-stack flag itself.
    void AskAmount(int) override {}
    void ChatLine(const std::string&, uint32_t) override {}
    void OkBox(const std::string&) override {}
    // This is a fixed no. The exchange test gets its OK and Cancel from AnsweringMode through
    // m_modalResult, not from here.
    bool ConfirmBox(const std::string&) override { return false; }
    // The flag lives in the window manager, so a test that sets m_shopWholeStack directly and a
    // window that asks through this interface see the same value.
    bool WholeStack() override { return g_windowMgr.m_shopWholeStack != 0; }
    void SetWholeStack(bool on) override { g_windowMgr.m_shopWholeStack = on ? 1 : 0; }
    int ServiceType() override { return 0; }
    int AccountKind() override { return 0; }
    bool dragging = false;
    ShopDrag drag;
};

// A window standing in for a partner: the messages it was sent.
struct RecordingWnd final : UIWindow {
    intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t b, intptr_t, intptr_t) override {
        // Layout messages are left out so that the expected lists hold just what the tested window
        // says to its partner. The rest are kept as "message(a,b)", for instance "36(1,0)".
        if (message == shop_wnd::kMsgLayout) return 0;  // its place on opening
        messages.push_back(std::to_string(message) + "(" + std::to_string(a) + "," + std::to_string(b) + ")");
        return 0;
    }
    // Shared by all instances, because the registered constructor makes the window and the test
    // holds no pointer to it. It outlives each window, so every round of a test has to clear it.
    static std::vector<std::string> messages;
};
std::vector<std::string> RecordingWnd::messages;

// Answers a message box with the given button on its first frame.
struct AnsweringMode final : CMode {
    // Takes the place of the current mode for as long as the object lives, and the destructor puts
    // the former one back. Keep it in the scope of the click it answers.
    explicit AnsweringMode(int answer) : m_answer(answer), m_previous(g_modeMgr.m_curMode) {
        g_modeMgr.m_curMode = this;
    }
    ~AnsweringMode() override { g_modeMgr.m_curMode = m_previous; }
    // Writing the result is what ends the question. In the exchange cases 150 is OK and 148 is
    // Cancel.
    void OnUpdate() override { g_windowMgr.m_modalResult = m_answer; }
    int m_answer;
    CMode* m_previous;
};

// Joins the entries with spaces, and an empty list gives "". Pieces that failed to merge would
// read "5:7 5:3" instead of "5:10", so the comparison checks the number of entries as well as the
// sum.
std::string Counts(const ITEM_LIST& list) {
    std::string out;
    for (const ITEM_INFO& item : list) out += (out.empty() ? "" : " ") + std::to_string(item.m_itemIndex) + ":" +
                                              std::to_string(item.m_num);
    return out;
}

struct ShopSellWndsTest : ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
    // The members are built before this body runs, so drags can be installed here. The
    // constructors must be registered before a test opens a window by id, and the lists and the
    // flag are global, so they are emptied for each test.
    ShopSellWndsTest() {
        shell::Install<IShopWndNeighbours>(&drags);
        RegisterSellWindow();
        RegisterExchangeWindows();
        g_session.ClearShopLists();
        g_session.ClearInventory();
        g_windowMgr.m_shopWholeStack = 0;
        RecordingWnd::messages.clear();
    }
    // The windows go first, while the drags they may ask are still installed. The neighbour slot
    // is emptied before the members are destroyed, so it never points at a dead FakeDrags.
    ~ShopSellWndsTest() override {
        for (int id : {22, 24, 160, 161}) g_windowMgr.CloseWindowById(id);
        g_windowMgr.PurgeDeletedWindows();
        UnregisterExchangeWindows();
        UnregisterSellWindow();
        UnregisterWindowConstructor(window_ids::kShopWnd);
        shell::Install<IShopWndNeighbours>(nullptr);
        g_windowMgr.m_shopWholeStack = 0;
    }
    // Inventory, counter and sell list as "index:count" entries.
    void Lists(int held, int onCounter, int selling) {
        // A count of 0 means no entry at all, not an entry of zero pieces. The three counts are
        // independent, so a case can offer 10 on the counter while 4 are held.
        g_session.ClearShopLists();
        g_session.ClearInventory();
        if (held) g_session.AddInventoryItem(Entry(kIndex, held));
        if (onCounter) g_session.m_shopItemList.push_back(Entry(kIndex, onCounter));
        if (selling) g_session.m_sellList.push_back(Entry(kIndex, selling));
    }
    std::vector<int> ModeMessages() const { return harness.services.modeMessages; }
    WindowHarness harness;
    FakeDrags drags;
    Pointer pointer;
};

TEST_F(ShopSellWndsTest, GoodsMoveBetweenTheCounterAndTheSellList) {
    UIItemSellWnd sell;
    sell.Create(280, 120);
    UIItemShopWnd2 handIn;
    handIn.Create(280, 120);
    // In sell mode this window takes goods back from the sell list, which is what the cases with
    // handIn as target do.
    handIn.SendMsg(nullptr, shop_wnd::kMsgSellMode, 1);
    const struct Case {
        const char* what;
        int held, onCounter, selling;
        UIWindow* target;
        int kind, amount;
        std::string counter, sold;
    } cases[] = {
        {"3 of 10 onto the sell list", 10, 10, 0, &sell, 3, 3, "5:7", "5:3"},
        {"3 back: one entry of 10", 10, 7, 3, &handIn, 5, 3, "5:10", ""},
        {"all 10: the counter entry goes", 10, 10, 0, &sell, 3, 10, "", "5:10"},
        // The inventory holds 4 and 2 are sold already: 3 more are refused
        // and the counter keeps them.
        {"more than held: nothing moves", 4, 10, 2, &sell, 3, 3, "5:10", "5:2"},
        {"back more than sold: only what was sold", 10, 8, 2, &handIn, 5, 5, "5:10", ""},
        {"a drop from elsewhere: nothing moves", 10, 10, 0, &sell, 1, 1, "5:10", ""},
    };
    // Rows are independent, as Lists rebuilds all three lists each time. In the fifth row 5 pieces
    // are asked back but 2 were sold, so the counter goes from 8 to 10 and the sell list empties.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lists(c.held, c.onCounter, c.selling);
        drags.Set(c.kind, c.amount);
        // What the amount box sends once the pieces are chosen.
        g_windowMgr.m_shopWholeStack = 1;
        // The last argument is null, so what is dropped can come only from the installed drags.
        c.target->DragAndDrop(50, 30, nullptr);
        EXPECT_EQ(Counts(g_session.m_shopItemList), c.counter);
        EXPECT_EQ(Counts(g_session.m_sellList), c.sold);
        // Messages pile up over the rows, so just the last one is compared. A refused drop must
        // end the drag too, or the goods would stay on the pointer.
        EXPECT_EQ(ModeMessages().back(), mode_msg::kCancelDrag) << "the drag ends";
    }
}

TEST_F(ShopSellWndsTest, WithoutTheWholeStackFlagTheAmountIsAskedFirst) {
    UIItemSellWnd sell;
    sell.Create(280, 120);
    Lists(10, 10, 0);
    drags.Set(shop_wnd::kFromShopList, 10);
    // Cleared after the window is made, so the comparison below covers the drop alone.
    harness.services.modeMessages.clear();
    sell.DragAndDrop(50, 30, nullptr);
    // No amount box in this build of the test: the drag ends, nothing moves.
    EXPECT_EQ(ModeMessages(), std::vector<int>{mode_msg::kCancelDrag});
    EXPECT_EQ(Counts(g_session.m_shopItemList), "5:10");
    // One piece needs no question.
    drags.Set(shop_wnd::kFromShopList, 1);
    // The flag is still off here: an amount of 1 goes straight through where 10 stopped at the
    // question.
    sell.DragAndDrop(50, 30, nullptr);
    EXPECT_EQ(Counts(g_session.m_sellList), "5:1");
}

TEST_F(ShopSellWndsTest, ADoubleClickMovesTheWholeEntryAcross) {
    // All 10 held pieces start on the sell list and the counter is empty, so each double-click has
    // to create the entry on one side and remove it on the other.
    Lists(10, 0, 10);
    UIWindow* handIn = g_windowMgr.OpenWindowById(UIItemShopWnd2::kWindowId);
    UIWindow* chosen = g_windowMgr.OpenWindowById(UIItemSellWnd2::kWindowId);
    ASSERT_TRUE(handIn && chosen);
    handIn->SendMsg(nullptr, shop_wnd::kMsgSellMode, 1);
    chosen->SendMsg(nullptr, shop_wnd::kMsgRefill);
    chosen->OnLBtnDblClk(50, 30);
    EXPECT_EQ(Counts(g_session.m_sellList), "5:10") << "without the flag nothing moves";
    g_windowMgr.m_shopWholeStack = 1;
    chosen->OnLBtnDblClk(50, 30);
    EXPECT_EQ(Counts(g_session.m_shopItemList), "5:10");
    EXPECT_EQ(Counts(g_session.m_sellList), "");
    // And the other way, onto the exchange list.
    handIn->OnLBtnDblClk(50, 30);
    EXPECT_EQ(Counts(g_session.m_sellList), "5:10");
    EXPECT_EQ(Counts(g_session.m_shopItemList), "");
}

TEST_F(ShopSellWndsTest, SellSendsOnlyAListStillHeldAndEndsTheDealEitherWay) {
    const struct {
        const char* what;
        int held, button;
        std::vector<int> modeMessages;
    } cases[] = {
        {"held", 10, shop_wnd::kSellButton, {mode_msg::kSell, mode_msg::kEndDialogue}},
        {"no longer held", 2, shop_wnd::kSellButton, {mode_msg::kEndDialogue}},
        {"cancel", 10, shop_wnd::kCancelButton, {mode_msg::kEndDialogue}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Three pieces are on the sell list in each row. With 10 held the sale goes out; with 2
        // held it is dropped, yet the dialogue still ends.
        Lists(c.held, 0, 3);
        UIWindow* sell = g_windowMgr.OpenWindowById(UIItemSellWnd::kWindowId);
        ASSERT_NE(sell, nullptr);
        // Whatever opening the window sent is thrown away, so the exact comparison below sees the
        // click's messages and their order.
        harness.services.modeMessages.clear();
        std::string why;
        EXPECT_TRUE(pointer.ClickControl(*sell, c.button, &why)) << why;
        EXPECT_EQ(ModeMessages(), c.modeMessages);
        EXPECT_EQ(g_session.GetSellItemCount(), 0);
        EXPECT_EQ(g_windowMgr.FindWindowById(UIItemSellWnd::kWindowId), nullptr) << "the deal ended";
        g_windowMgr.PurgeDeletedWindows();
    }
}

TEST_F(ShopSellWndsTest, ExchangeAsksAndHandsInOrRefusesWithItsKind) {
    const struct {
        const char* what;
        int selling, button, answer;
        std::vector<FakeWindowServices::ModeMsg> sent;
    } cases[] = {
        {"empty list: nothing", 0, shop_wnd::kSellButton, 150, {}},
        {"OK in the question", 3, shop_wnd::kSellButton, 150, {{mode_msg::kSellToBuyingStore, 1, 0}}},
        {"Cancel in the question", 3, shop_wnd::kSellButton, 148, {{mode_msg::kRefuseBuyingStore, 1, 0}}},
        {"Cancel button", 3, shop_wnd::kCancelButton, 150, {{mode_msg::kRefuseBuyingStore, 1, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Lists(10, 0, c.selling);
        UIWindow* chosen = g_windowMgr.OpenWindowById(UIItemSellWnd2::kWindowId);
        ASSERT_NE(chosen, nullptr);
        // The 1 is the exchange kind, and it comes back as the first argument of the messages
        // expected in the table.
        chosen->SendMsg(nullptr, shop_wnd::kMsgRefill, 1);
        harness.services.modeMessagesWith.clear();
        // Installed just before the click, since the question is answered while the click is still
        // being handled. The Cancel button row carries OK's 150 and still expects a refusal.
        AnsweringMode mode(c.answer);
        std::string why;
        EXPECT_TRUE(pointer.ClickControl(*chosen, c.button, &why)) << why;
        EXPECT_EQ(harness.services.modeMessagesWith, c.sent);
        // Each row ends at 0: the three that send something empty the list, and the first one
        // starts without entries.
        EXPECT_EQ(g_session.GetSellItemCount(), c.sent.empty() ? c.selling : 0);
        // The table does not check whether the click closes the window, so it is closed here and
        // the next row opens a new one.
        g_windowMgr.CloseWindowById(UIItemSellWnd2::kWindowId);
        g_windowMgr.PurgeDeletedWindows();
    }
}

TEST(ShopPrices, PricesTotalsAndSnappedSizes) {
    EXPECT_EQ(shop_wnd::PriceText(1200, 1200), " 1,200 Coin");
    EXPECT_EQ(shop_wnd::PriceText(1500, 1200), " 1500 -> 1,200 Coin");
    EXPECT_EQ(shop_wnd::TotalText(1234567), "Total : 1,234,567 Coin");
    // 511 entries of 30000 pieces at the highest price overflow 32 bits.
    std::vector<ITEM_INFO> list(511, Entry(kIndex, 30000));
    for (ITEM_INFO& entry : list) entry.m_price2 = INT32_MAX;
    // The product is about 3.3e16, far beyond 32 bits but well within 64. The cast on the first
    // factor makes the expected value itself be computed in 64 bits.
    EXPECT_EQ(shop_wnd::SellTotal(list), int64_t(511) * 30000 * INT32_MAX);
    EXPECT_EQ(shop_wnd::SellToolTip("Ember Card", 1, "pcs., each", 1, 2), "Ember Card 1 pcs., each 1 -> 2 Coin");
    const struct {
        int (*snap)(int);
        int proposed, snapped;
    } sizes[] = {
        {shop_wnd::SnapShopWidth, 240, 248}, {shop_wnd::SnapShopWidth, 300, 280}, {shop_wnd::SnapShopWidth, 319, 312},
        {shop_wnd::SnapShopHeight, 200, 184}, {shop_wnd::SnapShopHeight, 100, 120}, {shop_wnd::SnapShopHeight, 500, 312},
    };
    // The sizes lie on steps of 32 above a minimum of 248 wide or 120 high, rounded down: 300 is
    // 52 above 248, one step fits, and 280 results. Smaller requests get the minimum, and a height
    // of 500 stops at 312.
    for (const auto& s : sizes) EXPECT_EQ(s.snap(s.proposed), s.snapped) << s.proposed;
}

// --- Restores ---

Bytes Record(uint16_t tag, Bytes data) {
    // Empty data gives a record that is a header alone, which is how the open and close marks are
    // made.
    Bytes out = MakeTaggedRecord(tag, data.data(), uint32_t(data.size()));
    return out;
}

// Parts may be raw bytes as well as proper records, which lets a case put a broken header behind a
// valid one.
Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

struct RestoreCase {
    const char* what;
    Bytes list;
    bool restored;
};

// Gives the window the list in a buffer of exactly its size, so a read past
// it is caught.
void GiveBack(UIWindow& window, const Bytes& list) {
    auto copy = std::make_unique<uint8_t[]>(list.size() ? list.size() : 1);
    std::copy(list.begin(), list.end(), copy.get());
    // The buffer is freed when this function returns, so the window has to finish reading within
    // the message. The length sent is the list's own, 0 for an empty list, although one byte is
    // allocated.
    window.SendMsg(nullptr, shop_wnd::kMsgRestore, reinterpret_cast<intptr_t>(copy.get()), intptr_t(list.size()));
}

TEST_F(ShopSellWndsTest, TheSellWindowRestoresOnlyAWholeList) {
    RegisterWindowConstructor(window_ids::kShopWnd, [](int) -> UIWindow* { return new RecordingWnd; });
    const Bytes open = Record(UIItemSellWnd::kSnapOpen, {}), close = Record(UIItemSellWnd::kSnapClose, {});
    Bytes cut = open;
    // A header is six bytes, two of tag and four of length, as in {7, 0, 9, 0, 0, 0}: tag 7 with 9
    // bytes announced. Here four bytes are left.
    cut.insert(cut.end(), {0x0F, 0x51, 0, 0});  // a header cut short
    const RestoreCase cases[] = {
        {"its own snapshot", UIItemSellWnd().GetSnapshotData(), true},
        {"a record before the close", Join({open, Record(7, {1, 2, 3}), close}), true},
        {"truncated header", cut, false},
        {"length past the end", Join({open, {7, 0, 9, 0, 0, 0}, close}), false},
        {"another list", Join({close, open}), false},
        {"empty", {}, false},
    };
    for (const RestoreCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A successful restore leaves a partner window behind, so it is removed before the next
        // row and its messages are cleared with it.
        g_windowMgr.CloseWindowById(window_ids::kShopWnd);
        g_windowMgr.PurgeDeletedWindows();
        RecordingWnd::messages.clear();
        UIItemSellWnd sell;
        sell.Create(280, 120);
        GiveBack(sell, c.list);
        const std::vector<std::string> expected = {"36(1,0)", "23(0,0)"};
        // A bad list must cause no message at all, even when its first records are sound, so the
        // list has to be checked to its end before the partner is touched.
        EXPECT_EQ(RecordingWnd::messages, c.restored ? expected : std::vector<std::string>());
    }
}

TEST_F(ShopSellWndsTest, TheExchangeWindowRestoresOnlyAWholeList) {
    UnregisterWindowConstructor(window_ids::kExchangeShopWnd);
    RegisterWindowConstructor(window_ids::kExchangeShopWnd, [](int) -> UIWindow* { return new RecordingWnd; });
    using W = UIItemSellWnd2;
    const Bytes open = Record(W::kSnapOpen, {}), close = Record(W::kSnapClose, {});
    // The kind is exactly four data bytes, lowest first, so {2, 0, 0, 0} is 2, and 3 or 5 bytes
    // spoil the whole list. A missing close mark is accepted as long as the last record is
    // complete.
    const RestoreCase cases[] = {
        {"kind 2", Join({open, Record(W::kSnapKind, {2, 0, 0, 0}), close}), true},
        {"kind 2 up to the end", Join({open, Record(W::kSnapKind, {2, 0, 0, 0})}), true},
        {"kind of 3 bytes", Join({open, Record(W::kSnapKind, {2, 0, 0}), close}), false},
        {"kind of 5 bytes", Join({open, Record(W::kSnapKind, {2, 0, 0, 0, 0}), close}), false},
        {"length past the end", Join({open, {0x42, 0x51, 8, 0, 0, 0, 2, 0, 0, 0}}), false},
        {"truncated header", Join({open, Record(W::kSnapKind, {2, 0, 0, 0}), {0x41, 0x51, 0}}), false},
    };
    for (const RestoreCase& c : cases) {
        SCOPED_TRACE(c.what);
        g_windowMgr.CloseWindowById(window_ids::kExchangeShopWnd);
        g_windowMgr.PurgeDeletedWindows();
        RecordingWnd::messages.clear();
        W chosen;
        chosen.Create(280, 120);
        GiveBack(chosen, c.list);
        // The last row has a valid kind before its cut header and still expects 0: the kind must
        // not be stored until the whole list has proved readable.
        EXPECT_EQ(chosen.m_exchangeKind, c.restored ? 2 : 0);
        const std::vector<std::string> expected = {"36(1,0)", "23(0,0)"};
        EXPECT_EQ(RecordingWnd::messages, c.restored ? expected : std::vector<std::string>());
    }
    // Its own snapshot comes back whole.
    W first;
    // Not the initial 0, so a restore that did nothing would fail the check at the end.
    first.m_exchangeKind = 1;
    W second;
    second.Create(280, 120);
    GiveBack(second, first.GetSnapshotData());
    EXPECT_EQ(second.m_exchangeKind, 1);
}

} // namespace
