// The storage window with the game mode's side faked: its place and size
// from the layout record and from resize requests, the category strip,
// sorting by name and back, the category boxes, the moves it posts for
// drops, presses and Alt + right-clicks, and its replay restore.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/items/item_info_mgr.h"
#include "data/items/item_tables.h"
#include "game/mode_messages.h"
#include "replay/tagged_record.h"
#include "session/session.h"
#include "shell/mode_mgr.h"
#include "shell/neighbour_slot.h"
#include "text/checked_format.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_static_text.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_layout.h"
#include "windows/items/item_wnd.h"
#include "windows/items/shops/shop_wnd_neighbours.h"
#include "windows/items/storage/item_store_wnd.h"
#include "windows/items/vending/cart_wnd.h"
#include "windows/items/vending/mirror_wnd.h"
#include "windows/items/vending/shop_make_wnd.h"
#include "windows/window_harness.h"
#include "ui/pointer.h"
#include "support/scoped_session.h"

namespace {

using windows_test::BuiltInMessages;
using windows_test::WindowHarness;
using ModeMsg = FakeWindowServices::ModeMsg;

// Item ids, given their names in the fixture's constructor. The kind passed to Stored is
// independent of the id: the same oil is kind 0 in the storage and kind 3 in the drags.
constexpr int kRing = 7301, kOil = 7501, kTart = 7001, kBasket = 7601;

// The kind in `type` decides which category lists the entry, while `index` is how drags and posted
// moves refer to it. Two entries may share an id and still be told apart by index.
ITEM_INFO Stored(int32_t index, int32_t id, int32_t count, int type) {
    ITEM_INFO item;
    item.m_itemIndex = index;
    item.SetItemId(id);
    item.m_num = count;
    item.m_type = type;
    item.m_isIdentified = 1;
    return item;
}

// Holds one drag record for both directions: a test puts a drop there with Set, and a press on a
// window writes to it through StartItemDrag. The remaining calls are logged in vectors, which grow
// until a test clears them.
struct FakeDrags final : IShopWndNeighbours {
    // The DRAG_INFO pointer is ignored, which is why the tests can call DragAndDrop with nullptr.
    // Reading does not end the drag, so the same record can be read again when the amount comes
    // back, and without a drag `out` is left untouched.
    bool ReadDrag(const DRAG_INFO*, ShopDrag* out) override {
        if (!dragging) return false;
        *out = drag;
        return true;
    }
    const DRAG_INFO* DragRecord() override { return nullptr; }
    void StartItemDrag(int kind, const ITEM_INFO& item, int32_t amount) override {
        dragging = true;
        drag = {kind, item, amount};
        started.push_back(kind);
    }
    // The question is logged but no answer follows. A test that wants the drop finished has to
    // send the window's accept or finish message itself.
    void AskAmount(int mode) override { amountModes.push_back(mode); }
    void ChatLine(const std::string& text, uint32_t colour) override {
        lines.push_back(text);
        colours.push_back(colour);
    }
    void OkBox(const std::string& text) override { boxes.push_back(text); }
    // Answers yes at once and logs into the same list as OkBox, so an empty `boxes` means that
    // neither a notice nor a question came up.
    bool ConfirmBox(const std::string& text) override {
        boxes.push_back(text);
        return true;
    }
    bool WholeStack() override { return false; }
    void SetWholeStack(bool) override {}
    int ServiceType() override { return 0; }
    int AccountKind() override { return 0; }
    // The item is an oil whatever the index says, and its count equals the dragged amount. Tests
    // therefore identify the source entry by index, and can drag more pieces than that source
    // holds.
    void Set(int kind, int32_t index, int32_t amount) {
        dragging = true;
        drag = {kind, Stored(index, kOil, amount, 3), amount};
    }

    bool dragging = false;
    ShopDrag drag;
    std::vector<int> started, amountModes;
    std::vector<std::string> lines, boxes;
    std::vector<uint32_t> colours;
};

// The three flags steer the inventory side: `refuse` turns a drag away, `alt` holds the key down,
// and `ready` allows one item move.
struct FakeMoves final : IItemWndNeighbours {
    bool ReadDrag(const DRAG_INFO*, InventoryDrag*) override { return false; }
    void StartItemDrag(const ITEM_INFO&, int) override {}
    bool RefuseDrag() override { return refuse; }
    // Works as a token: the first call takes it and later calls get false until the test sets
    // `ready` again, which plays the server's answer to the previous move.
    bool TakeItemMoveReady() override {
        const bool was = ready;
        ready = false;
        return was;
    }
    bool IsAltHeld() override { return alt; }
    int Ask(const char*) override { return 0; }
    void SendPacket(const uint8_t*, int) override {}
    bool refuse = false, ready = true, alt = false;
};

// A window standing in for one the storage looks for (the inventory, the
// cart, the trade window).
struct StandInWnd final : UIWindow {};

// Opens the storage through the window manager over a small global session. The fakes are members,
// so they are installed before the constructor body opens the window and are still there while the
// destructor body closes it.
class StorageWndTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    StorageWndTest() {
        CItemInfoMgr::CreateInstance();
        CItemInfoMgr* items = CItemInfoMgr::GetInstance();
        items->SetIdentifiedNames(kRing, "Iron Ring", "iron_ring");
        items->SetIdentifiedNames(kOil, "Lantern Oil", "lantern_oil");
        items->SetIdentifiedNames(kTart, "Apple Tart", "apple_tart");
        items->SetIdentifiedNames(kBasket, "Reed Basket", "reed_basket");
        LoadItemTables();
        // The expected numbers rest on this screen size: the default place (360, 200) and the
        // height limit of 537 pixels, 7/10 of 768.
        g_windowMgr.m_screenWidth = 1024;
        g_windowMgr.m_screenHeight = 768;
        g_windowMgr.m_layout.itemStore.SetDefault(1024, 768);
        g_session.m_storageList.clear();
        g_session.m_cartList.clear();
        g_session.ClearInventory();
        // With these three at zero the drop tests start with an ordinary storage; the second
        // storage's test switches them on itself.
        g_session.m_isSecondStorage = g_session.m_secondStorageValue = g_session.m_storageReadOnly = 0;
        // The keeper's storage: a ring, twelve oils and tarts, in the server's order.
        g_session.m_storageList.push_back(Stored(1, kOil, 12, 0));
        // Kind 4 belongs to category 2, so the first category opens with two rows, oil and tart.
        // The row number thus differs from the position in the session's list, which the click
        // test relies on.
        g_session.m_storageList.push_back(Stored(2, kRing, 1, 4));
        g_session.m_storageList.push_back(Stored(3, kTart, 5, 0));
        // Registration comes before the OpenWindowById below, which finds the window by its id.
        // The cart, mirror and set-up kinds are there for the derived fixtures too.
        RegisterItemStoreWnd();
        RegisterCartWnd();
        RegisterMirrorWnds();
        RegisterShopMakeWnds();
        // The manager holds the window, this pointer only borrows it. It is null if nothing opened
        // or the type differs, hence the assertion that starts the storage tests.
        wnd = dynamic_cast<UIItemStoreWnd*>(g_windowMgr.OpenWindowById(UIItemStoreWnd::kWindowId));
    }
    ~StorageWndTest() override {
        for (int id : standIns) g_windowMgr.m_windowMap.erase(id);
        for (int id : {33, 40, 41, 42, 174, 175}) g_windowMgr.CloseWindowById(id);
        // Closed windows are purged while the fakes are still installed and the kinds still
        // registered.
        g_windowMgr.PurgeDeletedWindows();
        UnregisterItemStoreWnd();
        UnregisterCartWnd();
        UnregisterMirrorWnds();
        UnregisterShopMakeWnds();
        SetShopMakeConfirmPrices(false);
        CItemInfoMgr::DestroyInstance();
        LoadItemTables();
    }
    // Another window open beside the storage.
    void StandIn(int id) {
        // Replaces whatever the map holds under the id, so use it just for ids with no real window
        // open. All ids share the one `other` object, which is enough where a window is merely
        // looked up.
        g_windowMgr.m_windowMap[id] = &other;
        standIns.push_back(id);
    }
    // Reads the window's own list, after category filter and sorting, not the session's. An empty
    // list gives an empty string.
    std::string Names() const {
        std::string out;
        for (const ITEM_INFO& item : wnd->m_itemList) out += (out.empty() ? "" : ", ") + item.GetIdentifiedName();
        return out;
    }
    // A reference to the live log of posted messages: clearing it here resets what the next
    // expectation compares.
    std::vector<ModeMsg>& Sent() { return harness.services.modeMessagesWith; }
    // Reports the reason at the failing control and also returns the result, so that callers can
    // stop with ASSERT_TRUE before checking effects of a click that never landed.
    bool Click(int control) {
        std::string why;
        const bool reached = pointer.ClickControl(*wnd, control, &why);
        EXPECT_TRUE(reached) << why;
        return reached;
    }
    // A window point on the screen.
    Pointer::Point At(int x, int y) const { return {wnd->m_x + x, wnd->m_y + y}; }

    BuiltInMessages messages;
    WindowHarness harness;
    windows_test::ItemNameTexts texts;
    // Declared after the object it installs: members are destroyed in reverse, so the pointer is
    // withdrawn before the object behind it goes. The two installs below keep the same order.
    shell::ScopedInstall<IDataText> installTexts{&texts};
    FakeDrags drags;
    shell::ScopedInstall<IShopWndNeighbours> installDrags{&drags};
    FakeMoves moves;
    shell::ScopedInstall<IItemWndNeighbours> installMoves{&moves};
    Pointer pointer;
    StandInWnd other;
    std::vector<int> standIns;
    UIItemStoreWnd* wnd = nullptr;
};

TEST_F(StorageWndTest, OpensFromTheLayoutRecordAndResizesInWholeRows) {
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->m_x, 360);
    EXPECT_EQ(wnd->m_y, 200);
    EXPECT_EQ(wnd->m_w, 280);
    EXPECT_EQ(wnd->m_h, 330);
    EXPECT_EQ(wnd->m_rows, 8);
    EXPECT_EQ(Names(), "Lantern Oil, Apple Tart") << "the first category, in the session's order";
    // Heights are 74 + 32 per row and widths go in steps of 32 from 248 to 312. A request of 1000
    // is first cut to 537, then (537 - 74) / 32 gives 14 rows and 74 + 14 * 32 = 522. A height of
    // 100 is raised to the 8 row minimum, 330.
    const struct Case {
        int w, h;
        int wantW, wantH, rows;
    } cases[] = {
        {400, 1000, 312, 522, 14},  // the height stops at 7/10 of 768 = 537, in whole rows
        {250, 340, 280, 330, 8},  // widths below 280 snap up until they pass 248
        {100, 100, 248, 330, 8},
        {290, 400, 280, 394, 10},
        {312, 362, 312, 362, 9},
    };
    // The same window goes through all cases, so each request starts from the size the previous
    // one left. The last case, 312 x 362, is also what the save below has to record.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        wnd->SendMsg(nullptr, item_store::kMsgResize, item_store::kResizeKind, c.w, c.h);
        EXPECT_EQ(wnd->m_w, c.wantW);
        EXPECT_EQ(wnd->m_h, c.wantH);
        EXPECT_EQ(wnd->m_rows, c.rows);
        // The bottom controls follow the corner.
        const UIWindow* close = Pointer::Control(*wnd, item_store::kCloseButton);
        ASSERT_NE(close, nullptr);
        // Positions are distances from the right and bottom edges: at 312 x 522 the button sits at
        // (251, 498). A resize that only changed the window's size would leave the controls at
        // their old place.
        EXPECT_EQ(close->m_x, c.wantW - 61);
        EXPECT_EQ(close->m_y, c.wantH - 24);
        EXPECT_EQ(wnd->m_categoryChecks[3]->m_y, c.wantH - 55);
        EXPECT_EQ(wnd->m_searchEdit->m_x, c.wantW - 225);
    }
    // The record takes the size when the layout is saved.
    wnd->SaveLayout();
    EXPECT_EQ(g_windowMgr.m_layout.itemStore.w, 312);
    // A record narrower than the window's least width starts from the default.
    ITEMSTOREWNDINFO narrow;
    // A width of 200 is under the least width of 248, and the whole record is replaced, not just
    // its width: x goes from 10 to 360 and the height from 400 to 330. The window writes the
    // default back into the record it was given.
    narrow.Set(10, 10, 200, 400);
    wnd->SendMsg(nullptr, item_store::kMsgLayout, reinterpret_cast<intptr_t>(&narrow));
    EXPECT_EQ(narrow.x, 360);
    EXPECT_EQ(wnd->m_w, 280);
    EXPECT_EQ(wnd->m_h, 330);
    // Hands the window the manager's record again before `narrow`, a local, goes out of scope.
    wnd->SendMsg(nullptr, item_store::kMsgLayout, reinterpret_cast<intptr_t>(&g_windowMgr.m_layout.itemStore));
}

TEST_F(StorageWndTest, SortKeepsThroughRefreshesAndBackRestoresTheSessionsOrder) {
    ASSERT_NE(wnd, nullptr);
    ASSERT_TRUE(Click(item_store::kSortButton));
    EXPECT_EQ(Names(), "Apple Tart, Lantern Oil");
    EXPECT_TRUE(wnd->m_sorted);
    EXPECT_FALSE(wnd->m_buttons[1]->IsShow()) << "the sort button gives way";
    EXPECT_TRUE(wnd->m_buttons[3]->IsShow()) << "to the back button, in its place";
    // The back button takes over the sort button's spot, 280 - 105 = 175 from the left edge at
    // this width.
    EXPECT_EQ(wnd->m_buttons[3]->m_x, wnd->m_w - 105);
    // A new item arrives: the list stays sorted.
    g_session.AddStorageItem(Stored(4, kBasket, 2, 2));
    // Kinds 2 and 0 both show in the first category, so both new entries appear. The older ring of
    // kind 4 stays hidden, which is why only one Iron Ring is listed below.
    g_session.AddStorageItem(Stored(5, kRing, 1, 0));
    wnd->SendMsg(nullptr, item_store::kMsgRefill);  // as the session tells the window
    EXPECT_EQ(Names(), "Apple Tart, Iron Ring, Lantern Oil, Reed Basket");
    ASSERT_TRUE(Click(item_store::kBackButton));
    // The order comes from the session's list, not from a copy made before sorting: the two items
    // added while the list was sorted stand at the end, in the order they arrived.
    EXPECT_EQ(Names(), "Lantern Oil, Apple Tart, Reed Basket, Iron Ring");
    EXPECT_TRUE(wnd->m_buttons[1]->IsShow());
    EXPECT_FALSE(wnd->m_buttons[3]->IsShow());
}

TEST_F(StorageWndTest, TheCategoryStripFiltersByKind) {
    ASSERT_NE(wnd, nullptr);
    // Both additions are baskets on purpose: if kind 20 slipped into category 6, the list would
    // read "Reed Basket, Reed Basket".
    g_session.AddStorageItem(Stored(5, kBasket, 1, 20));  // a kind no category shows
    g_session.AddStorageItem(Stored(6, kBasket, 1, 7));
    wnd->SendMsg(nullptr, item_store::kMsgRefill);
    const struct Case {
        int category;
        const char* names;
    } cases[] = {
        {0, "Lantern Oil, Apple Tart"}, {2, "Iron Ring"}, {6, "Reed Basket"}, {5, ""}, {9, "Reed Basket"},  // clamped to 6
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        wnd->SendMsg(nullptr, item_store::kMsgCategory, c.category);
        EXPECT_EQ(Names(), c.names);
    }
    // The sub-filters narrow a category until the layout sets them.
    const int fresh[4] = {0, 0, 0, 0};
    // Arguments are the category, the item's kind and the four sub-filters. The open window does
    // list kind 4 in category 2, as the table above shows, so it does not run with these four
    // zeros.
    EXPECT_TRUE(item_store::CategoryShows(0, 0, fresh));
    EXPECT_FALSE(item_store::CategoryShows(0, 2, fresh));
    EXPECT_FALSE(item_store::CategoryShows(2, 4, fresh));
    EXPECT_FALSE(item_store::CategoryShows(3, 15, fresh));
    EXPECT_TRUE(item_store::CategoryShows(3, 5, fresh));
}

TEST_F(StorageWndTest, ACategoryBoxOpensItsWindowAndMarksTheRecord) {
    ASSERT_NE(wnd, nullptr);
    // A reference to the manager's record, so the window's changes can be read after each click
    // without saving the layout.
    ITEMSTOREWNDINFO& record = g_windowMgr.m_layout.itemStore;
    ASSERT_TRUE(Click(item_store::kFirstCategoryBox + 3));
    EXPECT_EQ(wnd->m_categoryChecks[3]->m_state, 1);
    // Box 3 is bit 3, so the value is 8. Comparing the whole field also shows that no other box
    // was marked; the second click clears the bit again.
    EXPECT_EQ(record.subWnd, 1u << 3) << "window 149 is remembered for the next storage";
    ASSERT_TRUE(Click(item_store::kFirstCategoryBox + 3));
    EXPECT_EQ(wnd->m_categoryChecks[3]->m_state, 0);
    EXPECT_EQ(record.subWnd, 0u);
}

TEST_F(StorageWndTest, DropsPostTheMoveForTheirSource) {
    ASSERT_NE(wnd, nullptr);
    // Four baskets in the cart are the ceiling for the oversized drop near the end of this test.
    g_session.m_cartList.push_back(Stored(9, kBasket, 4, 7));
    g_session.AddInventoryItem(Stored(7, kTart, 3, 0));
    // The drag kinds are 9 for the cart, 1 for the inventory and 6 for the storage. A posted move
    // reads as message, index, amount, and {18, 0, 0} after it ends the drag. While an amount is
    // being asked neither is posted, so the drag stays open for the answer.
    const struct Case {
        const char* what;
        int kind, index, amount;
        std::vector<ModeMsg> sent;
        std::vector<int> amountModes;
    } cases[] = {
        {"one from the cart stores at once", 9, 9, 1, {{79, 9, 1}, {18, 0, 0}}, {}},
        {"one from the inventory", 1, 7, 1, {{55, 7, 1}, {18, 0, 0}}, {}},
        {"more asks the amount first", 9, 9, 3, {}, {7}},
        {"from the storage itself: the drag ends", 6, 1, 1, {{18, 0, 0}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sent().clear();
        drags.amountModes.clear();
        drags.Set(c.kind, c.index, c.amount);
        wnd->DragAndDrop(50, 30, nullptr);
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_EQ(drags.amountModes, c.amountModes);
    }
    // What the amount box sends back is held to what the source holds.
    Sent().clear();
    // The drag claims 25,000 pieces of entry 9, but the cart holds 4, so 4 are posted. The finish
    // message is sent directly, since the fake amount box never answers.
    drags.Set(9, 9, 25000);
    wnd->SendMsg(nullptr, item_store::kMsgFinishDrop);
    EXPECT_EQ(Sent(), (std::vector<ModeMsg>{{79, 9, 4}, {18, 0, 0}}));
    // The game mode refusing the drag (the worn ammunition) stops it there.
    Sent().clear();
    moves.refuse = true;
    drags.Set(1, 7, 1);
    wnd->DragAndDrop(50, 30, nullptr);
    // Not even the message that ends the drag is posted here, unlike a drop from the storage onto
    // itself.
    EXPECT_TRUE(Sent().empty());
}

TEST_F(StorageWndTest, TheSecondStorageRefusesDepositsItMayNotTake) {
    ASSERT_NE(wnd, nullptr);
    g_session.m_isSecondStorage = 1;
    // The lock is tested with the right granted, and the missing right with the lock off, so each
    // refusal line has a single cause. An accepted drop posts two messages, the move and the end
    // of the drag.
    const struct Case {
        int lock, right;
        std::vector<std::string> lines;
        size_t sent;
    } cases[] = {
        {1, 1, {MsgStr(2498)}, 0},
        {0, 0, {MsgStr(2501)}, 0},
        {0, 1, {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lock) + "/" + std::to_string(c.right));
        g_session.m_storageReadOnly = c.lock;
        g_session.m_secondStorageValue = c.right;
        drags.lines.clear();
        Sent().clear();
        // The inventory is empty in this test, yet the accepted case expects a move: a single
        // piece is posted as dragged, without being found in the inventory first.
        drags.Set(1, 1, 1);
        wnd->DragAndDrop(50, 30, nullptr);
        EXPECT_EQ(drags.lines, c.lines);
        EXPECT_EQ(Sent().size(), c.sent);
    }
    // `colours` is not cleared between cases, so the front entry belongs to the first refusal.
    EXPECT_EQ(drags.colours.front(), 0x0000FFu);
}

TEST_F(StorageWndTest, PressesAndAltRightClicksMoveTheItemUnderTheIcon) {
    ASSERT_NE(wnd, nullptr);
    // A press on the first row's icon drags the session's entry.
    const Pointer::Point icon = At(50, 30);
    // Window point (50, 30) lies inside the first row's icon, which starts at (44, 21) and is 24
    // pixels square. The second row is 32 pixels lower.
    pointer.ClickAt(icon.x, icon.y);
    ASSERT_EQ(drags.started, std::vector<int>{item_store::kFromStorage});
    EXPECT_EQ(drags.drag.item.m_itemIndex, 1);
    // A press offers the entire stack of twelve; how much of it moves is settled at the drop.
    EXPECT_EQ(drags.drag.amount, 12);
    // Beside the icon column nothing starts.
    const Pointer::Point name = At(120, 30);
    pointer.ClickAt(name.x, name.y);
    EXPECT_EQ(drags.started.size(), 1u);

    moves.alt = true;
    const Pointer::Point second = At(50, 30 + 32);
    pointer.RightClickAt(second.x, second.y);
    // With no target window the click must leave the move token alone. The next click depends on
    // it, as `ready` is not set again in between.
    EXPECT_TRUE(Sent().empty()) << "no inventory or cart open";
    StandIn(window_ids::kCartWnd);
    pointer.RightClickAt(second.x, second.y);
    // The second visible row is the tart, index 3, not the session's second entry, the hidden
    // ring. All five pieces go, without an amount question.
    EXPECT_EQ(Sent(), (std::vector<ModeMsg>{{78, 3, 5}}));
    StandIn(window_ids::kInventoryWnd);
    pointer.RightClickAt(second.x, second.y);
    EXPECT_EQ(Sent().size(), 1u) << "one move at a time: the last is not answered yet";
    // Plays the server's answer to the first move; without it this click would be dropped like the
    // one before.
    moves.ready = true;
    pointer.RightClickAt(icon.x, icon.y);
    // Cart and inventory are both open by now, and the inventory wins: message 56 is posted, not
    // the cart's 78.
    EXPECT_EQ(Sent().back(), (ModeMsg{56, 1, 12}));
}

TEST_F(StorageWndTest, CloseAsksTheServerAndTheCapacityShows) {
    ASSERT_NE(wnd, nullptr);
    wnd->SendMsg(nullptr, item_store::kMsgCapacity, 17, 600);
    EXPECT_EQ(wnd->m_statusText, "17/600");
    ASSERT_TRUE(Click(item_store::kCloseButton));
    // The button only posts the request. Removing the window at once would leave the player
    // without it if the server had not yet closed the storage.
    EXPECT_EQ(Sent(), (std::vector<ModeMsg>{{57, 0, 0}}));
    EXPECT_NE(g_windowMgr.FindWindowById(UIItemStoreWnd::kWindowId), nullptr) << "it goes when the server confirms";
}

TEST_F(StorageWndTest, OnlyAWholeSnapshotRefreshesTheList) {
    ASSERT_NE(wnd, nullptr);
    const std::vector<uint8_t> whole = wnd->GetSnapshotData();
    // Two records without data, an opening and a closing one. The altered copies below depend on
    // this layout, so its size is asserted before any byte is changed.
    ASSERT_EQ(whole.size(), 12u);
    const std::vector<uint8_t> wrongTag = MakeTaggedRecord(21000, nullptr, 0);
    std::vector<uint8_t> oversized = whole;
    oversized[2] = 40;  // the opening record claims more than there is
    // Kind 0 shows in the open category, so a refresh would raise the count from 2 to 3. That
    // makes the list's size a sign of whether a snapshot was accepted.
    g_session.m_storageList.push_back(Stored(6, kBasket, 1, 0));  // not told to the window
    const size_t before = wnd->m_itemList.size();
    const struct Case {
        const char* what;
        std::vector<uint8_t> data;
        size_t size;
    } refused[] = {
        {"cut before the closing record", whole, 8},
        {"another window's tag", wrongTag, wrongTag.size()},
        {"a length past the end", oversized, oversized.size()},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        // Pointer and size travel separately. In the cut case the buffer still has its 12 bytes
        // while only 8 are announced, so the window has to go by the size.
        wnd->SendMsg(nullptr, item_store::kMsgRestore, reinterpret_cast<intptr_t>(c.data.data()), intptr_t(c.size));
        EXPECT_EQ(wnd->m_itemList.size(), before);
    }
    wnd->SendMsg(nullptr, item_store::kMsgRestore, reinterpret_cast<intptr_t>(whole.data()), intptr_t(whole.size()));
    EXPECT_EQ(wnd->m_itemList.size(), before + 1);
}

// --- The cart ---

class CartWndTest : public StorageWndTest {
protected:
    // Runs after the base constructor, which emptied the cart and opened the storage. That open
    // storage is where the cart's Alt move goes later.
    CartWndTest() {
        g_session.m_cartList.push_back(Stored(9, kBasket, 2, 7));
        g_session.m_cartItemCount = 1, g_session.m_cartMaxCount = 100;
        g_session.m_cartWeight = 40, g_session.m_cartMaxWeight = 8000;
        // Opened by hand: the manager opens it only on a map that allows carts.
        g_windowMgr.m_layout.merchantItem.SetDefault(1024, 768);
        cartWnd.Create(280, 120);
        cartWnd.Move(100, 100);
        cartWnd.SendMsg(nullptr, cart_wnd::kMsgLayout, reinterpret_cast<intptr_t>(&g_windowMgr.m_layout.merchantItem));
    }
    UIMerchantItemWnd cartWnd;
    // Declared after `cartWnd` so that it is destroyed first, while the window it refers to still
    // exists.
    OnTheScreen shownCart{cartWnd};
    UIMerchantItemWnd* cart = &cartWnd;
};

TEST_F(CartWndTest, ResizesToWholeCellsAndShowsItsFill) {
    ASSERT_NE(cart, nullptr);
    EXPECT_EQ(cart->m_statusText->GetText(), "Num: 1/100 Weight: 40/8000");
    // Both directions follow 56 + 32 per cell, with at least 6 columns and 2 rows. For 290 x 200,
    // (290 - 56) / 32 gives 7 and (200 - 56) / 32 gives 4, so the size becomes 280 x 184.
    const struct Case {
        int w, h, wantW, wantH, cols, rows;
    } cases[] = {
        {240, 170, 248, 152, 6, 3}, {320, 240, 312, 216, 8, 5}, {100, 50, 248, 120, 6, 2}, {290, 200, 280, 184, 7, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        cart->SendMsg(nullptr, cart_wnd::kMsgResize, cart_wnd::kResizeKind, c.w, c.h);
        EXPECT_EQ(cart->m_w, c.wantW);
        EXPECT_EQ(cart->m_h, c.wantH);
        EXPECT_EQ(cart->m_cols, c.cols);
        EXPECT_EQ(cart->m_rows, c.rows);
        EXPECT_EQ(cart->m_statusText->m_y, c.wantH - 19);
        EXPECT_EQ(cart->m_closeButton->m_x, c.wantW - 14);
    }
}

TEST_F(CartWndTest, DropsPressesAndAltRightClicksMoveThroughTheGameMode) {
    ASSERT_NE(cart, nullptr);
    // Same drag kinds as in the storage's drops, but the cart asks with amount mode 8 where the
    // storage uses 7. Index 9 serves each source, so the message number is what tells the sources
    // apart.
    const struct Case {
        const char* what;
        int kind, amount;
        std::vector<ModeMsg> sent;
        std::vector<int> amountModes;
    } cases[] = {
        {"one from the inventory", 1, 1, {{76, 9, 1}, {18, 0, 0}}, {}},
        {"one from the storage", 6, 1, {{78, 9, 1}, {18, 0, 0}}, {}},
        {"more asks the amount", 6, 5, {}, {8}},
        {"from the cart itself", 9, 1, {{18, 0, 0}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sent().clear();
        drags.amountModes.clear();
        drags.Set(c.kind, 9, c.amount);
        cart->DragAndDrop(50, 30, nullptr);
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_EQ(drags.amountModes, c.amountModes);
    }
    // A press on the basket drags it, unless a shop is being set up.
    drags.started.clear();
    // Worked out by hand because the fixture's At measures from the storage window.
    const Pointer::Point basket = {cart->m_x + 50, cart->m_y + 30};
    StandIn(window_ids::kVendingMakeWnd);
    pointer.ClickAt(basket.x, basket.y);
    EXPECT_TRUE(drags.started.empty()) << "no drag while the vending set-up is open";
    moves.alt = true;
    Sent().clear();
    pointer.RightClickAt(basket.x, basket.y);
    EXPECT_TRUE(Sent().empty()) << "nor an Alt move";
    g_windowMgr.m_windowMap.erase(window_ids::kVendingMakeWnd);
    moves.alt = false;
    pointer.ClickAt(basket.x, basket.y);
    EXPECT_EQ(drags.started, std::vector<int>{cart_wnd::kFromCart});
    moves.alt = true;
    pointer.RightClickAt(basket.x, basket.y);
    // The token is still there, so the Alt click refused during the set-up did not take it. The
    // target is the real storage window of the base fixture, and the full stack of two goes.
    EXPECT_EQ(Sent(), (std::vector<ModeMsg>{{79, 9, 2}})) << "into the open storage";
}

// --- The shop set-up and its mirror ---

class ShopSetUpTest : public StorageWndTest {
protected:
    // This amount is what the tests below measure a buying limit against, and it is printed in the
    // chat lines.
    ShopSetUpTest() { g_session.m_money = 200000000; }
    // The vending set-up with `rows` rows over a cart of those entries.
    UIMerchantShopMakeWnd* OpenVending(int rows, const std::vector<ITEM_INFO>& cartItems) {
        // Cart and slot count have to be in the session before the window opens, as it builds its
        // rows and the mirror's stock from them. Opening the set-up opens the mirror too, which is
        // then looked up by id.
        g_session.m_cartList.assign(cartItems.begin(), cartItems.end());
        g_session.m_shopMakeSlotCount = rows;
        auto* setUp = dynamic_cast<UIMerchantShopMakeWnd*>(g_windowMgr.OpenWindowById(window_ids::kVendingMakeWnd));
        mirror = g_windowMgr.FindWindowById(window_ids::kVendingMirrorWnd);
        return setUp;
    }
    // A drag from the mirror of `amount` pieces, taken as the amount box would.
    void FromMirror(UIMerchantShopMakeWnd& setUp, int32_t index, int32_t amount) {
        drags.Set(shop_make::kFromVendingMirror, index, amount);
        drags.drag.item = g_session.FindBuyingStoreCandidate(index);  // the record carries the mirror's entry
        // The count is overwritten after the lookup, so the drag may claim more than the mirror
        // has left. Several tests use this to check that the window limits the amount.
        drags.drag.item.m_num = amount;
        setUp.SendMsg(nullptr, shop_make::kMsgAccept);
        setUp.SendMsg(nullptr, shop_make::kMsgRefill);  // as the session tells the window
    }
    // The session's shop list as index:count pairs, such as "9:2 10:5". It shows what was really
    // moved, whatever the rows display.
    static std::string Listed() {
        std::string out;
        for (const ITEM_INFO& item : g_session.m_shopMakeList)
            out += (out.empty() ? "" : " ") + std::to_string(item.m_itemIndex) + ":" + std::to_string(item.m_num);
        return out;
    }
    // The vending mirror's stock lives in the session's buying store candidates, despite the name,
    // so this serves the vending tests.
    static int32_t InMirror(int32_t index) { return g_session.GetBuyingStoreCandidateAmount(index); }
    // A missing edit and an edit without text both read as "", which turns them into an ordinary
    // mismatch instead of a crash.
    static std::string Text(UIEditCtrl* edit) { return edit && edit->GetText() ? edit->GetText() : ""; }
    UIWindow* mirror = nullptr;
    windows_test::RecordingMode mode;
};

TEST_F(ShopSetUpTest, ItemsMoveBetweenTheMirrorAndTheRows) {
    // Four entries over three rows, so that the last one finds no free row.
    UIMerchantShopMakeWnd* setUp = OpenVending(3, {Stored(9, kBasket, 10, 7), Stored(10, kOil, 5, 3),
                                                   Stored(11, kTart, 4, 0), Stored(12, kRing, 1, 4)});
    ASSERT_TRUE(setUp && mirror);
    // Seven of ten baskets into the shop, then the whole row back.
    FromMirror(*setUp, 9, 7);
    EXPECT_EQ(Listed(), "9:7");
    EXPECT_EQ(InMirror(9), 3);
    EXPECT_EQ(Text(setUp->m_priceEdit[0]), "0");
    EXPECT_FALSE(setUp->m_priceEdit[0]->m_readOnly);
    // The way back has two steps: the drop only asks for the amount, and the accept message to the
    // mirror then moves the seven pieces, 3 + 7 = 10.
    drags.Set(shop_make::kFromVendingSetUp, 9, 7);
    mirror->DragAndDrop(50, 30, nullptr);
    EXPECT_EQ(drags.amountModes, std::vector<int>{10}) << "more than one piece asks the amount";
    mirror->SendMsg(nullptr, cart_wnd::kMsgAccept);
    EXPECT_EQ(Listed(), "");
    EXPECT_EQ(InMirror(9), 10) << "the mirror entry counts 10 again";

    // Three rows filled: a fourth item changes no list, yet row 3 is asked for its price.
    FromMirror(*setUp, 9, 2);
    FromMirror(*setUp, 10, 5);
    FromMirror(*setUp, 11, 4);
    setUp->m_priceEdit[2]->SetText("1,200");
    FromMirror(*setUp, 12, 1);
    EXPECT_EQ(Listed(), "9:2 10:5 11:4");
    EXPECT_EQ(InMirror(12), 1);
    // The price typed before, 1,200, is lost, although neither the shop list nor the mirror
    // changed.
    EXPECT_EQ(Text(setUp->m_priceEdit[2]), "0");
    EXPECT_EQ(g_windowMgr.GetFocusWindow(), setUp->m_priceEdit[2]);
    // More of a listed item merges, full or not.
    FromMirror(*setUp, 9, 3);
    // Two and three pieces join in row 1 and the mirror drops from 8 to 5. The later request for
    // 400 is cut to those last 5.
    EXPECT_EQ(Listed(), "9:5 10:5 11:4");
    EXPECT_EQ(InMirror(9), 5);
    // Never more than the mirror holds.
    FromMirror(*setUp, 9, 400);
    EXPECT_EQ(Listed(), "9:10 10:5 11:4");
    EXPECT_EQ(InMirror(9), 0);
}

TEST_F(ShopSetUpTest, OneRowHoldsAtMostThirtyThousandPieces) {
    UIMerchantShopMakeWnd* setUp = OpenVending(3, {Stored(9, kOil, 30000, 3)});
    ASSERT_TRUE(setUp);
    // Raised above the row limit so that the mirror's stock is not what stops the second drag:
    // after 10,000 are taken it still has the 25,000 asked for, while the row has room for 20,000.
    g_session.m_buyingStoreCandidates.front().m_num = 35000;  // the mirror's count is the server's
    FromMirror(*setUp, 9, 10000);
    drags.lines.clear();
    FromMirror(*setUp, 9, 25000);
    EXPECT_EQ(Listed(), "9:30000") << "20,000 of the 25,000 are added";
    EXPECT_EQ(drags.lines, std::vector<std::string>{text::CheckedFormat(MsgStr(1705), {30000})});
    EXPECT_EQ(drags.colours.back(), 0x0000FFu);
}

TEST_F(ShopSetUpTest, RemovingARowMovesThePricesBelowItUp) {
    UIMerchantShopMakeWnd* setUp = OpenVending(4, {Stored(1, kBasket, 1, 7), Stored(2, kOil, 1, 3),
                                                   Stored(3, kTart, 1, 0), Stored(4, kRing, 1, 4)});
    ASSERT_TRUE(setUp);
    // Index and row number run together here, 1 to 4, which makes the shifted prices easy to
    // follow.
    for (int index = 1; index <= 4; ++index) FromMirror(*setUp, index, 1);
    const char* prices[] = {"100", "200", "300", "400"};
    for (int r = 0; r < 4; ++r) setUp->m_priceEdit[r]->SetText(prices[r]);
    // Row 2's item dragged back to the mirror.
    drags.Set(shop_make::kFromVendingSetUp, 2, 1);
    // One piece moves on the drop itself, so no accept message is needed as it was for seven.
    mirror->DragAndDrop(50, 30, nullptr);
    // The argument tells the set-up which entry went, so that it can pull up the prices below it.
    // Without that shift, the tart would take over the oil's price of 200.
    setUp->SendMsg(nullptr, shop_make::kMsgRefill, 2);  // what the session tells the window
    EXPECT_EQ(Listed(), "1:1 3:1 4:1");
    EXPECT_EQ(Text(setUp->m_priceEdit[0]), "100");
    EXPECT_EQ(Text(setUp->m_priceEdit[1]), "300");
    EXPECT_EQ(Text(setUp->m_priceEdit[2]), "400");
    // A row without an item shows "0,000" and is read-only, whereas a newly filled row shows "0"
    // and can be edited.
    EXPECT_EQ(Text(setUp->m_priceEdit[3]), "0,000");
    EXPECT_TRUE(setUp->m_priceEdit[3]->m_readOnly);
}

TEST_F(ShopSetUpTest, LargePricesAreSpelledInTheTwoUnits) {
    const std::string name = "Reed Basket";
    // The units are 100,000,000 and 10,000: 123,450,000 is 1 of the first and 2345 of the second.
    // For 200,000,000 the second count is zero and its part is left out.
    EXPECT_EQ(shop_make::LargePriceQuestion(123450000, name),
              text::CheckedFormat(MsgStr(2473), {name}) + text::CheckedFormat(MsgStr(2475), {1}) +
                  text::CheckedFormat(MsgStr(2477), {2345}) + MsgStr(2478));
    EXPECT_EQ(shop_make::LargePriceQuestion(200000000, name),
              text::CheckedFormat(MsgStr(2473), {name}) + text::CheckedFormat(MsgStr(2475), {2}) + MsgStr(2478));
    EXPECT_EQ(shop_make::LargePriceQuestion(9999, name), "") << "below the small unit nothing is asked";
}

TEST_F(ShopSetUpTest, VendingOkOpensTheShopWithItsTitle) {
    UIMerchantShopMakeWnd* setUp = OpenVending(3, {Stored(9, kBasket, 2, 7)});
    ASSERT_TRUE(setUp);
    FromMirror(*setUp, 9, 2);
    setUp->m_titleEdit->SetText("");
    setUp->m_priceEdit[0]->SetText("1,500");
    // Each step breaks one field and keeps the other valid, so the box has one cause. The title of
    // the second step stays in the edit for the successful attempt afterwards.
    const struct Step {
        const char* title;
        const char* price;
        std::string box;
    } refused[] = {
        {"", "1,500", MsgStr(225)},
        {"Mill goods", "15OO", MsgStr(602)},  // letters are never read as 0
    };
    for (const Step& s : refused) {
        SCOPED_TRACE(s.title);
        drags.boxes.clear();
        setUp->m_titleEdit->SetText(s.title);
        setUp->m_priceEdit[0]->SetText(s.price);
        setUp->SendMsg(nullptr, shop_make::kMsgCommand, shop_make::kOkButton);
        EXPECT_EQ(drags.boxes, std::vector<std::string>{s.box});
        EXPECT_TRUE(mode.calls.empty());
    }
    setUp->m_priceEdit[0]->SetText("1,500");
    drags.lines.clear();
    setUp->SendMsg(nullptr, shop_make::kMsgCommand, shop_make::kOkButton);
    ASSERT_EQ(mode.calls.size(), 1u);
    EXPECT_EQ(mode.calls[0].message, mode_msg::kOpenVending);
    // The recorder keeps p1 as a plain number, so the title is read through it after SendMsg has
    // returned. The text it points to must outlive the call.
    EXPECT_STREQ(reinterpret_cast<const char*>(mode.calls[0].p1), "Mill goods");
    EXPECT_EQ(mode.calls[0].p2, 1);
    // The typed "1,500" is parsed without its separator and stored in the session's entry.
    EXPECT_EQ(g_session.m_shopMakeList.front().m_price, 1500);
    ASSERT_EQ(drags.lines.size(), 4u);
    EXPECT_EQ(drags.lines[1], "    Reed Basket  :  1,500  Coin");
    // The money held, in the same word (no letter the player cannot read).
    EXPECT_EQ(drags.lines[2], std::string(42, ' ') + "Current Coin : 200,000,000 Coin");
}

TEST_F(ShopSetUpTest, BuyingStoreOkChecksCountsLimitAndTotal) {
    g_session.m_buyingStoreSlotCount = 2;
    auto* setUp = dynamic_cast<UIMerchantShopMakeWnd*>(g_windowMgr.OpenWindowById(window_ids::kBuyingMakeWnd));
    ASSERT_NE(setUp, nullptr);
    // Put into the session directly, since this set-up is not filled from the cart here. The
    // refill below then gives the entry its row of edits.
    g_session.m_shopMakeList.push_back(Stored(5, kOil, 999, 3));  // the pieces already held
    setUp->SendMsg(nullptr, shop_make::kMsgRefill);
    setUp->m_titleEdit->SetText("Mill goods");
    // The first total is 99,990,000 * 30 = 2,999,700,000, past the signed 32 bit maximum of
    // 2,147,483,647; wrapped, it would be negative and slip under the limit. The price cap is
    // 99,990,000. Held plus wanted may reach 9,999: 999 + 9,000 passes and 1,000 + 9,000 does not.
    const struct Case {
        const char* what;
        const char* price;
        const char* count;
        const char* limit;
        int32_t held;
        std::string box;
        intptr_t limitSent;
    } cases[] = {
        {"a total past 32 bits", "99,990,000", "30", "100,000,000", 0, MsgStr(1870), 0},
        {"a price above the cap", "99,990,001", "1", "1,000", 0,
         text::CheckedFormat(MsgStr(1726), {std::string("Lantern Oil")}), 0},
        {"1,000 held: too many", "10", "9,000", "1,500,000", 1000,
         text::CheckedFormat(MsgStr(1728), {std::string("Lantern Oil")}), 0},
        {"a limit above the Coin held", "10", "3", "300,000,000", 0, MsgStr(1731), 0},
        {"a limit of letters", "10", "3", "lots", 0, MsgStr(602), 0},
        {"999 held and 9,000 wanted", "10", "9,000", "1,500,000", 999, "", 1500000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        drags.boxes.clear();
        mode.calls.clear();
        // The entry's count means pieces held before OK and pieces wanted after it, so it is set
        // anew for each case.
        g_session.m_shopMakeList.front().m_num = c.held;
        setUp->m_priceEdit[0]->SetText(c.price);
        setUp->m_countEdit[0]->SetText(c.count);
        setUp->m_limitEdit->SetText(c.limit);
        setUp->SendMsg(nullptr, shop_make::kMsgCommand, shop_make::kOkButton);
        // An empty box text marks the case that must go through. Its total, 10 * 9,000 = 90,000,
        // is under the limit of 1,500,000, which is under the Coin held.
        if (c.box.empty()) {
            EXPECT_TRUE(drags.boxes.empty());
            ASSERT_EQ(mode.calls.size(), 1u);
            EXPECT_EQ(mode.calls[0].message, mode_msg::kOpenBuyingStore);
            EXPECT_EQ(mode.calls[0].p3, c.limitSent) << "the separators are read once";
            EXPECT_EQ(g_session.m_shopMakeList.front().m_num, 9000);
            // The store opened: the set-up writes what it asks for.
            drags.lines.clear();
            setUp->SendMsg(nullptr, shop_make::kMsgPrintBuyList);
            ASSERT_EQ(drags.lines.size(), 4u);
            EXPECT_EQ(drags.lines[1], text::CheckedFormat(MsgStr(1732), {std::string("Lantern Oil"),
                                                                         std::string("10"), std::string("9,000")}));
            EXPECT_EQ(drags.lines[2], std::string(42, ' ') + "Current Coin : 200,000,000 Coin");
        } else {
            EXPECT_EQ(drags.boxes, std::vector<std::string>{c.box});
            EXPECT_TRUE(mode.calls.empty()) << "nothing is sent before every check passed";
        }
    }
}

TEST_F(ShopSetUpTest, OnlyAWellFormedSnapshotReopensTheMirror) {
    UIMerchantShopMakeWnd* setUp = OpenVending(3, {});
    ASSERT_TRUE(setUp);
    const std::vector<uint8_t> whole = setUp->GetSnapshotData();
    // An outer record wrapping an inner one without data, where the storage's snapshot has two
    // records in a row. Byte 8, changed below, lies in the inner record's length and byte 2 in the
    // outer's.
    ASSERT_EQ(whole.size(), 12u);
    std::vector<uint8_t> oversizedInner = whole;
    oversizedInner[8] = 9;  // the inner record claims bytes the outer has not
    std::vector<uint8_t> oversizedOuter = whole;
    oversizedOuter[2] = 60;
    // Both lengths agree with the data in this one; it is refused because the inner record carries
    // a byte where none is expected.
    std::vector<uint8_t> wrongWidth = MakeTaggedRecordOfBuffer(21300, MakeTaggedRecord(21301, "x", 1));
    const struct Case {
        const char* what;
        std::vector<uint8_t> data;
        size_t size;
        bool reopens;
    } cases[] = {
        {"cut", whole, 9, false},
        {"inner past the outer", oversizedInner, oversizedInner.size(), false},
        {"outer past the data", oversizedOuter, oversizedOuter.size(), false},
        {"an inner record with data", wrongWidth, wrongWidth.size(), false},
        {"whole", whole, whole.size(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Closed before each case, so that a mirror found afterwards can only have come from the
        // restore.
        g_windowMgr.CloseWindowById(window_ids::kVendingMirrorWnd);
        setUp->SendMsg(nullptr, shop_make::kMsgRestore, reinterpret_cast<intptr_t>(c.data.data()), intptr_t(c.size));
        EXPECT_EQ(g_windowMgr.FindWindowById(window_ids::kVendingMirrorWnd) != nullptr, c.reopens);
    }
}

} // namespace
