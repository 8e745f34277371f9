// The NPC shop and purchase windows on their own, with the game mode's
// side faked: drops on the purchase list and back, Buy and Cancel in both
// shops clicked by the pointer, resizing to whole rows, and the purchase window's restore;
// the stock shop's windows: the stock, Coin and weight checks, pieces moved
// back, Buy and Cancel, and the receipt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "replay/tagged_record.h"
#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "text/checked_format.h"
#include "text/msg_str.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_static_text.h"
#include "windows/items/shops/purchase_wnd.h"
#include "windows/items/shops/shop_wnd.h"
#include "windows/items/shops/shop_wnd_neighbours.h"
#include "windows/items/shops/stock_purchase_wnd.h"
#include "windows/items/shops/stock_receipt_wnd.h"
#include "windows/items/shops/stock_shop_wnd.h"
#include "windows/window_harness.h"
#include "ui/pointer.h"
#include "support/scoped_session.h"

namespace {

using windows_test::BuiltInMessages;
using windows_test::WindowHarness;
using ModeMsg = FakeWindowServices::ModeMsg;

// Stands in for the game mode's side of the shop windows: it hands them a drag the test has set up
// and records what they ask for, so a test can drop, answer a question and read the reports
// without a real mode.
struct FakeShopNeighbours final : IShopWndNeighbours {
    // The record pointer is ignored and the drag always comes from the field below, which is why
    // the tests can pass nullptr to DragAndDrop.
    bool ReadDrag(const DRAG_INFO*, ShopDrag* out) override {
        *out = drag;
        return true;
    }
    const DRAG_INFO* DragRecord() override { return nullptr; }
    // A drag started by a window overwrites the prepared one, so a test can look at its kind and
    // amount afterwards.
    void StartItemDrag(int kind, const ITEM_INFO& item, int32_t amount) override {
        drag = {kind, item, amount};
        started.push_back(kind);
    }
    void AskAmount(int mode) override { amountModes.push_back(mode); }
    void ChatLine(const std::string& text, uint32_t colour) override {
        lines.push_back(text);
        colours.push_back(colour);
    }
    void OkBox(const std::string& text) override { boxes.push_back(text); }
    // Questions go into the same list as plain boxes, in the order shown; the answer is whatever
    // the test has put in confirm.
    bool ConfirmBox(const std::string& text) override {
        boxes.push_back(text);
        return confirm;
    }
    bool WholeStack() override { return wholeStack; }
    void SetWholeStack(bool on) override { wholeStack = on; }
    int ServiceType() override { return 0; }
    int AccountKind() override { return 0; }

    // Kind 3 comes from the shop list, 4 from the purchase list and 5 from the sell list.
    ShopDrag drag;
    std::vector<int> started, amountModes;
    std::vector<std::string> lines, boxes;
    std::vector<uint32_t> colours;
    bool confirm = true, wholeStack = false;
};

// Shop goods with an item index of -1 and two equal prices, so no discount enters the totals.
ITEM_INFO Goods(int32_t id, int type, int32_t price) {
    ITEM_INFO item;
    item.m_itemIndex = -1;
    item.SetItemId(id);
    item.m_type = type;
    item.m_price = item.m_price2 = price;
    item.m_isIdentified = 1;
    return item;
}

class ShopWindowsTest : public ::testing::Test {
    // The tests write straight into the global g_session, so without this their money and lists
    // would reach later tests.
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    // The 1500 coins are the budget behind the sums in the tests below; a test that needs other
    // limits sets them itself.
    ShopWindowsTest() {
        g_session.ClearShopLists();
        g_session.m_money = 1500;
        g_session.m_cashBalance1 = g_session.m_cashBalance2 = 0;
        purchase.Create(280, 120);
    }

    std::vector<ModeMsg>& Sent() { return harness.services.modeMessagesWith; }
    // A drag from the shop list of `amount` pieces, dropped on the purchase window.
    void DropOnPurchase(const ITEM_INFO& goods, int32_t amount) {
        fake.drag = {3, goods, amount};
        purchase.DragAndDrop(100, 30, nullptr);
        // A stackable kind is taken in two steps: the drop asks for an amount, and the accept
        // message then adds the pieces. That message carries no count here, so the number is the
        // one in fake.drag. One-piece kinds are added by the drop itself and must not be accepted
        // a second time.
        if (!shops::IsOnePieceType(goods.m_type) && !fake.amountModes.empty()) {
            // Forgetting the question lets a later check of amountModes see just its own drop.
            fake.amountModes.clear();
            purchase.SendMsg(nullptr, UIItemPurchaseWnd::kMsgAccept);
        }
    }
    std::string Total() const { return purchase.m_totalText->GetText(); }

    BuiltInMessages messages;
    WindowHarness harness;
    FakeShopNeighbours fake;
    // Declared after the fake and before the window: members are destroyed in reverse, so the
    // window goes first, then the installation, and the fake it points to last.
    shell::ScopedInstall<IShopWndNeighbours> installed{&fake};
    UIItemPurchaseWnd purchase;
    // The purchase window on the screen, clicked by the pointer.
    OnTheScreen shown{purchase};
    Pointer pointer;
    // Clicks through the pointer, not by calling the handler, so the window has to be on the
    // screen; a failed click prints its reason.
    void Click(UIWindow& window, int button) {
        std::string why;
        EXPECT_TRUE(pointer.ClickControl(window, button, &why)) << why;
    }
};

TEST_F(ShopWindowsTest, PurchaseDropsAddWhatIsAffordableAndReportTheRest) {
    const ITEM_INFO tart = Goods(7001, 0, 12), cloak = Goods(7311, 4, 450);
    DropOnPurchase(cloak, 1);
    DropOnPurchase(cloak, 1);  // a one-piece kind, once per list
    DropOnPurchase(tart, 5);
    // One cloak and five tarts come to 450 + 60 = 510. A hundred more tarts would bring the list
    // to 1710, over the 1500 in hand, so none of them is added.
    DropOnPurchase(tart, 100);  // 1200 more than the 1440 left
    ASSERT_EQ(g_session.m_purchaseList.size(), 2u);
    EXPECT_EQ(g_session.GetPurchaseAmountById("7311"), 1);
    EXPECT_EQ(g_session.GetPurchaseAmountById("7001"), 5);
    EXPECT_EQ(fake.lines, (std::vector<std::string>{MsgStr(119), MsgStr(55)}));
    // This is red with the red part in the low byte, as in a Windows COLORREF.
    EXPECT_EQ(fake.colours, (std::vector<uint32_t>{0x0000FF, 0x0000FF}));
    EXPECT_EQ(Total(), "Total : 510 Coin");
    // Every drop ends the drag; a drag from elsewhere ends it too.
    EXPECT_EQ(harness.services.modeMessages, (std::vector<int>{18, 18, 18, 18}));
    fake.drag = {5, tart, 1};
    purchase.DragAndDrop(100, 30, nullptr);
    EXPECT_EQ(harness.services.modeMessages.back(), 18);
    EXPECT_TRUE(fake.amountModes.empty());
    fake.drag = {3, tart, 2};
    purchase.DragAndDrop(100, 30, nullptr);
    EXPECT_EQ(fake.amountModes, std::vector<int>{1});  // a stackable kind asks how many
}

TEST_F(ShopWindowsTest, PiecesOfOneItemStopAt30000) {
    // Enough for the 35000 coins the two drops cost before the cut, because the money is judged on
    // the pieces dropped. With less, the second drop would be refused instead of cut to 15000.
    g_session.m_money = 100000;
    const ITEM_INFO flask = Goods(7011, 0, 1);
    DropOnPurchase(flask, 15000);
    DropOnPurchase(flask, 20000);
    EXPECT_EQ(g_session.GetPurchaseAmountById("7011"), 30000);
    EXPECT_EQ(fake.lines, std::vector<std::string>{text::CheckedFormat(MsgStr(1704), {30000})});
}

TEST_F(ShopWindowsTest, ReturningToTheShopListTakesThePiecesOffThePurchaseList) {
    UIItemShopWnd shop;
    shop.Create(280, 120);
    const ITEM_INFO tart = Goods(7001, 0, 12);
    DropOnPurchase(tart, 5);
    // Kind 4 marks pieces that come from the purchase list. The shop asks with mode 3, where the
    // purchase window asks with mode 1.
    fake.drag = {4, tart, 2};
    shop.DragAndDrop(100, 30, nullptr);
    EXPECT_EQ(fake.amountModes, std::vector<int>{3});
    // The 0 is not the count: the two pieces come from fake.drag, which leaves 5 - 2 = 3.
    shop.SendMsg(nullptr, UIItemShopWnd::kMsgAccept, 0);
    EXPECT_EQ(g_session.GetPurchaseAmountById("7001"), 3);
    fake.drag = {5, tart, 1};  // from the sell list: not in buy mode
    // The earlier drops have sent mode messages of their own, so the list is emptied before
    // checking that this one sends none.
    harness.services.modeMessages.clear();
    shop.DragAndDrop(100, 30, nullptr);
    EXPECT_TRUE(harness.services.modeMessages.empty());
    fake.drag = {1, tart, 1};  // from anywhere else: the drag ends
    shop.DragAndDrop(100, 30, nullptr);
    EXPECT_EQ(harness.services.modeMessages, std::vector<int>{18});
}

TEST_F(ShopWindowsTest, APressDragsTheEntryUnderIt) {
    UIItemShopWnd shop;
    shop.Create(280, 120);
    g_session.m_shopItemList.push_back(Goods(7001, 0, 12));
    // 0 is buy mode and 1 is sell mode. The goods are put into the session list before this
    // message and the next, and the press then finds them in row 0.
    shop.SendMsg(nullptr, UIItemShopWnd::kMsgMode, 0, 0);
    shop.SendMsg(nullptr, 23);
    shop.OnLBtnDown(60, 30);  // row 0
    EXPECT_EQ(shop.m_selected, 0);
    EXPECT_EQ(fake.started, std::vector<int>{3});
    EXPECT_EQ(fake.drag.amount, 1);  // goods, not an inventory item
    // This replaces fake.drag without going through StartItemDrag, so started still holds the
    // shop's drag alone and the next press adds the second.
    DropOnPurchase(Goods(7001, 0, 12), 4);
    purchase.OnLBtnDown(60, 30);
    EXPECT_EQ(fake.started.back(), 4);
    EXPECT_EQ(fake.drag.amount, 4);  // the whole purchase entry
    shop.OnLBtnDown(60, 80);  // below the rows: nothing
    // A press on empty space also drops the earlier selection, so row 0 does not stay selected.
    EXPECT_EQ(shop.m_selected, -1);
    EXPECT_EQ(fake.started.size(), 2u);
}

// Buy leaves closing to the game mode, while Cancel closes windows 22 and 23 itself. Either way
// the purchase list is empty afterwards.
TEST_F(ShopWindowsTest, BuyAndCancelInTheCoinShop) {
    struct Case {
        const char* name;
        int button;
        bool withGoods;
        std::vector<ModeMsg> sent;
        std::vector<int> closed;
    };
    const Case cases[] = {
        // The game mode sends the list (none when empty) and closes the windows.
        {"Buy", UIItemPurchaseWnd::kBuy, true, {{34, 0, 0}, {40, 0, 0}}, {}},
        {"Buy, empty list", UIItemPurchaseWnd::kBuy, false, {{34, 0, 0}, {40, 0, 0}}, {}},
        {"Cancel", UIItemPurchaseWnd::kCancel, true, {{40, 0, 0}}, {22, 23}},
    };
    // The cases share one window and run in order: the empty-list case drops nothing and relies on
    // the case before it having cleared the list, which the last check in the loop confirms.
    for (const Case& c : cases) {
        if (c.withGoods) DropOnPurchase(Goods(7001, 0, 12), 2);
        // Filling the list may send messages too; what is compared must come from the click alone.
        Sent().clear();
        harness.services.closedIds.clear();
        Click(purchase, c.button);
        EXPECT_EQ(Sent(), c.sent) << c.name;
        EXPECT_EQ(harness.services.closedIds, c.closed) << c.name;
        EXPECT_TRUE(g_session.m_purchaseList.empty()) << c.name;
    }
}

TEST_F(ShopWindowsTest, PointShopBuyClampsTheBonusPointsAndAsksFirst) {
    // Mode 1 turns the window into the point shop, which changes the word in the total line and is
    // where the points field is used.
    purchase.SendMsg(nullptr, UIItemPurchaseWnd::kMsgMode, 1);
    EXPECT_EQ(purchase.m_pointEdit->m_x, 110);
    EXPECT_EQ(Total(), "Total : 0 \xc4\xb3\xbd\xc3");
    // With no cash, the bonus balance of 300 has to pay for the whole 200, so the question names 0
    // cash and 200 points.
    g_session.m_cashBalance1 = 0;
    g_session.m_cashBalance2 = 300;
    DropOnPurchase(Goods(7001, 0, 200), 1);
    purchase.m_pointEdit->SetText("5000");
    Sent().clear();
    fake.confirm = false;
    Click(purchase, UIItemPurchaseWnd::kBuy);
    // The field is rewritten before the question is asked, so the clamped 200 stays there even
    // when the answer is no. It is the least of 5000 typed, 300 bonus and 200 total.
    EXPECT_STREQ(purchase.m_pointEdit->GetText(), "200");
    EXPECT_EQ(fake.boxes, std::vector<std::string>{text::CheckedFormat(MsgStr(1312), {0, 200})});
    EXPECT_TRUE(Sent().empty());  // refused at the question
    fake.confirm = true;
    Click(purchase, UIItemPurchaseWnd::kBuy);
    // Message 250 carries the clamped points, not the 5000 first typed, and the field goes back to
    // 0 once it is sent.
    EXPECT_EQ(Sent(), (std::vector<ModeMsg>{{250, 200, 0}}));
    EXPECT_STREQ(purchase.m_pointEdit->GetText(), "0");
    // Enter keeps the typed points within the bonus balance.
    purchase.m_pointEdit->SetText("999");
    purchase.SendMsg(nullptr, UIWindow::kMsgEnter);
    EXPECT_STREQ(purchase.m_pointEdit->GetText(), "300");
    // An empty list buys nothing in the point shop.
    g_session.ClearShopLists();
    Sent().clear();
    Click(purchase, UIItemPurchaseWnd::kBuy);
    // Unlike here, the coin shop's Buy sends its messages for an empty list too.
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ShopWindowsTest, TheWholeStackFlagIsSharedAndOnlySellModeTakesIt) {
    // Set before the shop is created, because the check box takes its first state from the shared
    // flag.
    fake.wholeStack = true;
    UIItemShopWnd shop;
    shop.Create(280, 120);
    OnTheScreen shopShown{shop};
    EXPECT_EQ(shop.m_moveAllCheck->m_state, 1);
    // The item parameter window is the window manager's to open, with window
    // 23: the list opening it too made a second one that nothing closed.
    EXPECT_TRUE(harness.services.openedIds.empty());
    shop.SendMsg(nullptr, UIItemShopWnd::kMsgMode, 0, 0);
    EXPECT_EQ(shop.m_moveAllCheck->m_disabled, 1);
    shop.SendMsg(nullptr, UIItemShopWnd::kMsgMode, 1, 0);
    EXPECT_EQ(shop.m_moveAllCheck->m_disabled, 0);
    // The check starts on, so this click turns it off and the one made while recording turns it on
    // again. That is why the recorded value is 1.
    Click(shop, UIItemShopWnd::kWholeStackCheck);
    EXPECT_FALSE(fake.wholeStack);
    EXPECT_TRUE(harness.services.replayRecords.empty()) << "not recording";
    // While a recording runs, the click goes into it with the check's
    // value, which a replayed click gives the check box.
    harness.services.replayRecording = true;
    // The record names the window by this id, and a window created directly by a test has not been
    // given it by the manager.
    shop.m_id = UIItemShopWnd::kWindowId;  // as the manager opens it
    Click(shop, UIItemShopWnd::kWholeStackCheck);
    harness.services.replayRecording = false;
    EXPECT_TRUE(fake.wholeStack);
    // An assertion that stops the test, since the next line reads element 0.
    ASSERT_EQ(harness.services.replayRecords.size(), 1u);
    const std::vector<uint8_t>& record = harness.services.replayRecords[0].first;
    // The length in the third 16-bit field counts the whole record, 26 bytes. After it come the
    // window id, the control id and the check's value, each in 32 bits with the low byte first.
    // The last 8 bytes are not compared.
    ASSERT_EQ(record.size(), 26u);
    EXPECT_EQ(std::vector<uint8_t>(record.begin(), record.begin() + 18),
              (std::vector<uint8_t>{0xAE, 0x08, 0x84, 0x03, 26, 0, UIItemShopWnd::kWindowId, 0, 0, 0,
                                    UIItemShopWnd::kWholeStackCheck, 0, 0, 0, 1, 0, 0, 0}));
    // A double-click in buy mode starts nothing.
    shop.SendMsg(nullptr, UIItemShopWnd::kMsgMode, 0, 0);
    shop.OnLBtnDblClk(60, 30);
    EXPECT_TRUE(fake.started.empty());
}

TEST_F(ShopWindowsTest, Resizing) {
    UIItemShopWnd shop;
    shop.Create(280, 120);
    struct Case {
        int width, height, wantWidth, wantHeight, shopRows, purchaseRows;
    };
    const Case cases[] = {{240, 200, 248, 184, 4, 3}, {300, 120, 280, 120, 2, 1}, {319, 336, 312, 312, 8, 7}};
    for (const Case& c : cases) {
        shop.SendMsg(nullptr, UIItemBaseWnd::kMsgResize, UIItemShopWnd::kResizeMode, c.width, c.height);
        purchase.SendMsg(nullptr, UIItemBaseWnd::kMsgResize, UIItemPurchaseWnd::kResizeMode, c.width, c.height);
        EXPECT_EQ(shop.m_w, c.wantWidth) << c.width;
        EXPECT_EQ(shop.m_h, c.wantHeight) << c.height;
        EXPECT_EQ(shop.m_rows, c.shopRows) << c.height;
        EXPECT_EQ(purchase.m_w, c.wantWidth) << c.width;
        EXPECT_EQ(purchase.m_rows, c.purchaseRows) << c.height;
        EXPECT_EQ(purchase.m_totalText->m_y, c.wantHeight - 20);
    }
    // The other grip's kind changes nothing.
    shop.SendMsg(nullptr, UIItemBaseWnd::kMsgResize, UIItemPurchaseWnd::kResizeMode, 240, 200);
    EXPECT_EQ(shop.m_w, 312);
}

TEST_F(ShopWindowsTest, Restores) {
    const std::vector<uint8_t> whole = purchase.GetSnapshotData();
    // Two empty records, begin and end. Each has a 16-bit tag and a 32-bit payload length, low
    // byte first, so the smallest complete snapshot is 12 bytes.
    EXPECT_EQ(whole, (std::vector<uint8_t>{0xDC, 0x50, 0, 0, 0, 0, 0xDD, 0x50, 0, 0, 0, 0}));
    std::vector<uint8_t> pastTheEnd = MakeTaggedRecord(UIItemPurchaseWnd::kTagBegin, nullptr, 0);
    const uint8_t four[4] = {1, 2, 3, 4};
    AppendTaggedRecord(pastTheEnd, 20802, four, 4);
    // The record still announces 4 payload bytes but only 3 are left, so a reader that trusts the
    // length would run past the end.
    pastTheEnd.resize(pastTheEnd.size() - 1);
    std::vector<uint8_t> skipped = MakeTaggedRecord(UIItemPurchaseWnd::kTagBegin, nullptr, 0);
    // An unfamiliar record has to be stepped over by its length. Its payload of 3 bytes also puts
    // the end record at an odd offset.
    AppendTaggedRecord(skipped, 20802, four, 3);
    AppendTaggedRecord(skipped, UIItemPurchaseWnd::kTagEnd, nullptr, 0);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool restored;
    };
    // Cutting at 4 bytes stops inside the first header; cutting at 9 leaves the 6-byte begin
    // record and half of the next header. The last case is well formed but begins with a different
    // tag.
    const Case cases[] = {
        {"whole", whole, true},
        {"a record between", skipped, true},
        {"truncated header", std::vector<uint8_t>(whole.begin(), whole.begin() + 4), false},
        {"no end", std::vector<uint8_t>(whole.begin(), whole.begin() + 9), false},
        {"length past the end", pastTheEnd, false},
        {"another window's list", MakeTaggedRecord(0x5172, nullptr, 0), false},
    };
    for (const Case& c : cases) {
        harness.services.openedIds.clear();
        // Each case starts as the point shop, so a restore that works shows as a return to mode 0
        // and a refused one leaves the mode alone.
        purchase.SendMsg(nullptr, UIItemPurchaseWnd::kMsgMode, 1);
        // Shrinking pastTheEnd leaves the removed byte in its spare storage. A copy takes over
        // just the bytes that count, so reading too far does not find the old one still in place.
        std::vector<uint8_t> exact(c.bytes);
        purchase.SendMsg(nullptr, UIItemPurchaseWnd::kMsgRestore, reinterpret_cast<intptr_t>(exact.data()),
                         intptr_t(exact.size()));
        EXPECT_EQ(harness.services.openedIds, c.restored ? std::vector<int>{22} : std::vector<int>{}) << c.name;
        EXPECT_EQ(purchase.m_isPointShop, c.restored ? 0 : 1) << c.name;
    }
}


// --- The stock shop ---

TEST(StockShopRules, DropsAreCutToTheStockAndCheckedForCoinAndWeight) {
    struct Case {
        const char* name;
        shops::StockDrop drop;
        shops::StockDropResult want;
    };
    // A drop that passes every check when the numbers are small: price 10, 20 in stock, 1000
    // coins, weight 2 a piece and a limit of 100. The cases then change what they need to trip one
    // rule.
    auto drop = [](int type, int32_t amount, int32_t asked) {
        shops::StockDrop d;
        d.type = type;
        d.amount = amount;
        d.asked = asked;
        d.actualPrice = 10;
        d.stock = 20;
        d.money = 1000;
        d.pieceWeight = 2;
        d.maxWeight = 100;
        return d;
    };
    // For tooMany, stock, coins and weight are all moved out of the way below, so only the limit
    // per id can act: 30000 less the 1 held leaves 29999 of the 30001 asked.
    shops::StockDrop onePieceTwice = drop(4, 1, 0), tooMany = drop(0, 30000, 30001), overStock = drop(0, 25, 25);
    onePieceTwice.idInList = true;
    tooMany.heldOfId = 1;
    tooMany.stock = 40000;
    tooMany.money = 1000000;
    tooMany.pieceWeight = 0;
    shops::StockDrop poor = drop(0, 5, 5), heavy = drop(0, 5, 5), wraps = drop(0, 5, 5), cutThenPaid = overStock;
    // 960 + 5 * 10 = 1010, ten more than the 1000 coins.
    poor.totalSoFar = 960;
    // 91 + 5 * 2 = 101, one over the limit of 100.
    heavy.carriedWeight = 91;
    // In 16 bits the purchase's 65536 would read 0 and look light.
    wraps.purchaseWeight = 65536;
    // 25 asked cost 250, but only the 20 in stock are taken: 200 is enough.
    cutThenPaid.money = 200;
    // The order differs from the coin shop's: here the pieces are first cut to what can be taken
    // and the money is judged on the rest, while AcceptPurchaseDrop judges it on the pieces
    // dropped.
    const Case cases[] = {
        {"a one-piece item twice", onePieceTwice, {0, {119}}},
        {"more than 30000 of one id", tooMany, {29999, {1704}}},
        {"more than the stock", overStock, {20, {2531}}},
        {"not enough Coin", poor, {0, {55}}},
        {"too heavy", heavy, {0, {2536}}},
        {"a heavy list does not wrap", wraps, {0, {2536}}},
        {"Coin judged on what is taken", cutThenPaid, {20, {2531}}},
        {"a one-piece drop carries no number", drop(4, 1, 0), {1, {}}},
    };
    for (const Case& c : cases) EXPECT_EQ(shops::AcceptStockDrop(c.drop), c.want) << c.name;
}

class StockShopTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    StockShopTest() {
        g_session.ClearShopLists();
        g_session.m_money = 1000;
        g_session.m_weight = 100;
        g_session.m_maxWeight = 1000;
        // 20 pieces at 15 coins and weight 2. They go into the session before the windows are
        // created and the shop gets its messages, and the sums in these tests start from them.
        AddStock(7006, 15, 20, 2);
        shop.Create(280, 120);
        purchase.Create(280, 120);
        // The windows are created here and not opened by id, so they are entered by hand where the
        // faked services look windows up.
        harness.services.windowsById[UIParaItemShopWnd::kWindowId] = &shop;
        harness.services.windowsById[UIParaItemPurchaseWnd::kWindowId] = &purchase;
        shop.SendMsg(nullptr, UIItemShopWnd::kMsgMode, 0);
        shop.SendMsg(nullptr, 23);
    }
    static void AddStock(int id, int32_t price, int32_t stock, int16_t weight) {
        // A named string keeps the characters behind c_str() alive until the item has been added.
        const std::string text = std::to_string(id);
        ITEM_SUMMARY summary;
        summary.m_itemIndex = -1;
        summary.m_price = summary.m_price2 = price;
        summary.m_isIdentified = 1;
        summary.m_itemName = text.c_str();
        g_session.AddShopItemWithCount(summary, stock, weight);
    }
    // Pieces dragged from the shop and counted in the amount box.
    void Take(int32_t amount) {
        fake.drag = {3, Goods(7006, 0, 15), amount};
        purchase.DragAndDrop(100, 30, nullptr);
        // The stock shop's accept message carries the count that was asked for, which may be more
        // than the stock; the coin shop's tests send it without one.
        purchase.SendMsg(nullptr, UIItemPurchaseWnd::kMsgAccept, amount);
    }
    // Reads the list the shop window shows, not the session's. 0 also means that the entry is
    // gone.
    int32_t Stock() const {
        for (const ITEM_INFO& item : shop.m_itemList)
            if (item.m_itemName == "7006") return item.m_num;
        return 0;
    }

    BuiltInMessages messages;
    WindowHarness harness;
    FakeShopNeighbours fake;
    shell::ScopedInstall<IShopWndNeighbours> installed{&fake};
    UIParaItemShopWnd shop;
    UIParaItemPurchaseWnd purchase;
    OnTheScreen shown{purchase};
    Pointer pointer;
};

TEST_F(StockShopTest, PiecesLeaveTheStockAndComeBack) {
    Take(5);
    // The stock shop asks with modes of its own: 21 for taking pieces and 22 for giving them back.
    EXPECT_EQ(fake.amountModes, std::vector<int>{21});
    EXPECT_EQ(Stock(), 15);
    EXPECT_EQ(g_session.GetPurchaseAmountById("7006"), 5);
    EXPECT_EQ(purchase.m_totalText->GetText(), std::string("Total : 75 Coin"));
    // Back to the shop: one piece goes straight, more ask how many.
    fake.drag = {4, Goods(7006, 0, 15), 5};
    shop.DragAndDrop(100, 30, nullptr);
    EXPECT_EQ(fake.amountModes.back(), 22);
    shop.SendMsg(nullptr, UIItemShopWnd::kMsgAccept, 0);
    EXPECT_EQ(Stock(), 20);
    // The five pieces join the entry still on the list; a second entry for the same item would
    // make the size 2.
    EXPECT_EQ(shop.m_itemList.size(), 1u);
    EXPECT_TRUE(g_session.m_purchaseList.empty());
    // The whole stock taken: the entry goes, and coming back appends it.
    Take(20);
    EXPECT_TRUE(shop.m_itemList.empty());
    fake.drag = {4, Goods(7006, 0, 15), 20};
    // Sent without a drop before it: accepting needs only the drag, whose 20 pieces bring the
    // removed entry back.
    shop.SendMsg(nullptr, UIItemShopWnd::kMsgAccept, 0);
    EXPECT_EQ(Stock(), 20);
    // A drop from anywhere else only ends the drag.
    harness.services.modeMessages.clear();
    fake.drag = {3, Goods(7006, 0, 15), 1};
    shop.DragAndDrop(100, 30, nullptr);
    EXPECT_EQ(harness.services.modeMessages, std::vector<int>{18});
}

TEST_F(StockShopTest, RefusedDropsTellWhyInRed) {
    Take(25);  // 20 in stock
    g_session.m_money = 300;  // 20 taken cost 300 already
    AddStock(7011, 30, 5, 500);
    // One piece brings the cost to 300 + 30 = 330, over the 300 coins. Its weight of 500 would
    // still fit, so the refusal is about coins alone.
    fake.drag = {3, Goods(7011, 0, 30), 1};
    purchase.SendMsg(nullptr, UIItemPurchaseWnd::kMsgAccept, 1);
    // With 1000 coins the 360 in total is affordable, which leaves weight as the only reason to
    // refuse the next drop.
    g_session.m_money = 1000;
    fake.drag = {3, Goods(7011, 0, 30), 2};
    purchase.SendMsg(nullptr, UIItemPurchaseWnd::kMsgAccept, 2);  // 100 + 40 + 1000 > 1000
    EXPECT_EQ(fake.lines, (std::vector<std::string>{MsgStr(2531), MsgStr(55), MsgStr(2536)}));
    EXPECT_EQ(fake.colours, (std::vector<uint32_t>{0x0000FF, 0x0000FF, 0x0000FF}));
    // Refused drops leave the earlier entry as it was, at the 20 pieces it was cut to.
    EXPECT_EQ(g_session.GetPurchaseAmountById("7006"), 20);
    EXPECT_EQ(g_session.GetPurchaseAmountById("7011"), 0);
}

TEST_F(StockShopTest, BuyAndCancelEndTheListsByThePointer) {
    struct Case {
        const char* name;
        int button;
        std::vector<int> sent;
    };
    // Buy sends one message and hides the window. Cancel sends two and leaves the window showing.
    const Case cases[] = {
        {"Buy", UIItemPurchaseWnd::kBuy, {263}},
        {"Cancel", UIItemPurchaseWnd::kCancel, {289, 40}},
    };
    for (const Case& c : cases) {
        Take(2);
        harness.services.modeMessages.clear();
        std::string why;
        EXPECT_TRUE(pointer.ClickControl(purchase, c.button, &why)) << why;
        EXPECT_EQ(harness.services.modeMessages, c.sent) << c.name;
        EXPECT_EQ(purchase.IsShow(), c.button != UIItemPurchaseWnd::kBuy) << c.name;
        // Buy has hidden the window, and the next case can click only a window that is shown.
        purchase.SetShow(true);
        EXPECT_TRUE(g_session.m_purchaseList.empty()) << c.name;
        EXPECT_TRUE(g_session.m_shopItemList.empty()) << c.name;
        // Both buttons empty the shop list as well, so the goods are put back for the next case.
        AddStock(7006, 15, 20, 2);
    }
}

TEST_F(StockShopTest, TheReceiptListsWhatWasSoldSizedAndCentred) {
    struct Case {
        int entries, height;
    };
    // Two entries fit the smallest height of 120, and each one beyond adds a row of 32: five give
    // 120 + 3 * 32 = 216.
    for (const Case c : {Case{1, 120}, Case{2, 120}, Case{5, 216}}) {
        UIParaResultWnd receipt;
        receipt.Create(280, 120);
        OnTheScreen onScreen{receipt};
        for (int i = 0; i < c.entries; ++i) {
            ITEM_SUMMARY sold;
            sold.m_itemIndex = -1;
            sold.m_price = sold.m_price2 = 1500;
            sold.m_itemName = "7006";
            // The address travels as a number and sold ends with this pass of the loop, so the
            // receipt has to take what it needs during the call. The 2 is the count: 2 * 1500 =
            // 3000 coins an entry.
            receipt.SendMsg(nullptr, UIParaResultWnd::kMsgAddResult, reinterpret_cast<intptr_t>(&sold), 2);
        }
        // The sender works out the height; the receipt applies it and has to be centred for the
        // new size, not for the 120 it was created with.
        receipt.SendMsg(nullptr, UIParaResultWnd::kMsgHeight, c.entries > 2 ? 120 + 32 * (c.entries - 2) : 120);
        receipt.SendMsg(nullptr, 23);
        EXPECT_EQ(receipt.m_h, c.height) << c.entries;
        EXPECT_EQ(receipt.m_x, harness.services.GetScreenWidth() / 2 - receipt.m_w / 2);
        EXPECT_EQ(receipt.m_y, harness.services.GetScreenHeight() / 2 - receipt.m_h / 2);
        EXPECT_EQ(receipt.m_totalText->GetText(), "Total : " + shops::FormatThousands64(3000 * c.entries) + " Coin");
        harness.services.modeMessages.clear();
        std::string why;
        EXPECT_TRUE(pointer.ClickControl(receipt, UIParaResultWnd::kOk, &why)) << why;
        // OK on the receipt ends the visit with the same two messages as Cancel in the purchase
        // window.
        EXPECT_EQ(harness.services.modeMessages, (std::vector<int>{289, 40}));
    }
}

TEST_F(StockShopTest, TheRestoreReopensTheStockShop) {
    std::vector<uint8_t> whole = purchase.GetSnapshotData();
    // A snapshot one byte short must open nothing. It is tried first, so the whole one also shows
    // that a refused restore does not block a later one.
    std::vector<uint8_t> cut(whole.begin(), whole.end() - 1);
    for (auto* bytes : {&cut, &whole}) {
        harness.services.openedIds.clear();
        purchase.SendMsg(nullptr, UIItemPurchaseWnd::kMsgRestore, reinterpret_cast<intptr_t>(bytes->data()),
                         intptr_t(bytes->size()));
        // The stock shop comes back through window 271, where the coin shop's purchase window
        // reopens 22.
        EXPECT_EQ(harness.services.openedIds, bytes == &whole ? std::vector<int>{271} : std::vector<int>{});
    }
}

} // namespace
