// The storage's category and find windows, the owner's open shop with its
// sales log, and the party advertisement's registration, status and job
// list windows: what each shows of the session's lists, how they size,
// what their buttons (clicked where they stand) send or post, and what is
// refused with which text.
#include "windows/items/storage/item_store_sub_wnd.h"
#include "windows/items/storage/item_store_wnd.h"
#include "windows/items/vending/my_shop_wnd.h"
#include "windows/items/vending/shop_log_wnd.h"
#include "windows/social/party/seek_party_wnds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "data/items/item_info_mgr.h"
#include "data/items/item_tables.h"
#include "data/tables/party_booking_mgr.h"
#include "game/mode_messages.h"
#include "render/text/language_values.h"
#include "session/session.h"
#include "shell/mode_mgr.h"
#include "shell/neighbour_slot.h"
#include "text/checked_format.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_combo_box_ctrls.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_static_text.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/window_layout.h"
#include "ui/pointer.h"
#include "windows/items/shops/shop_wnd_neighbours.h"
#include "windows/social/party/social_parts.h"
#include "windows/items/no_shop_neighbours.h"
#include "windows/window_harness.h"
#include "ui/fake_window_mgr_owners.h"
#include "support/scoped_session.h"

namespace finders_own_shop_test {
namespace {

using windows_test::BuiltInMessages;
using windows_test::CaptureConnection;
using windows_test::LuaStubs;
using windows_test::WindowHarness;
using ModeMsg = FakeWindowServices::ModeMsg;

// Made-up item ids. The fixture gives each of them an identified name in the item manager, so the
// tests can compare lists by readable names instead of by id.
constexpr int kRing = 7301, kOil = 7501, kTart = 7001, kBasket = 7602, kCharm = 7801;

// Builds an item as the session's lists hold it. It is marked identified because the fixture sets
// identified names. Storage items leave the price at 0. In the shop tests the index is the key by
// which a sale finds its item again.
ITEM_INFO Item(int32_t index, int32_t id, int32_t count, int type, int32_t price = 0) {
    ITEM_INFO item;
    item.m_itemIndex = index;
    item.SetItemId(id);
    item.m_num = count;
    item.m_type = type;
    item.m_price = price;
    item.m_isIdentified = 1;
    return item;
}

// A mode that answers every message box with OK and keeps the boxes' texts.
class AnsweringMode final : public CMode {
public:
    // The mode puts itself in place as the current mode for its lifetime and hands the previous
    // one back at the end. The previous pointer is read in the initialiser, before the body
    // overwrites it.
    AnsweringMode() : m_previous(g_modeMgr.m_curMode) { g_modeMgr.m_curMode = this; }
    ~AnsweringMode() override { g_modeMgr.m_curMode = m_previous; }
    intptr_t SendMsg(int, intptr_t, intptr_t, intptr_t, intptr_t) override { return 0; }
    // Answers by writing the manager's modal result instead of clicking a button. The cast is
    // static, so whatever is modal during these tests has to be a UIMessageBox. A box's lines are
    // joined without a separator, and an update with the same box still up would add its text
    // again, which is why the tests look at the last entry of boxes.
    void OnUpdate() override {
        auto* box = static_cast<UIMessageBox*>(g_windowMgr.m_modalWnd);
        if (!box) return;
        std::string shown;
        for (const std::string& line : box->ShownLines()) shown += line;
        boxes.push_back(shown);
        g_windowMgr.m_modalResult = UIWindowMgr::kAnswerYes;
    }
    std::vector<std::string> boxes;

private:
    CMode* m_previous;
};

// Stands in for the world behind the party windows. What they send ends up in the capture
// connection, where the tests read it back as hex; the actor queries answer that nothing is known.
struct FakeWorld final : social::ISocialWindowNeighbours {
    bool ActorHp(int32_t, int*, int*) override { return false; }
    void TargetMemberForSkill(int32_t) override {}
    void SendPacket(const uint8_t* bytes, int length) override { connection.Send(bytes, length); }
    CaptureConnection connection;
};

// The names the game mode knows by character id.
struct KnownNames final : IGameModeData {
    // An id that is not in the map gives an empty name. The sales log tests rely on this for a
    // sale without a buyer.
    std::string CharNameById(int32_t id) override {
        const auto found = names.find(id);
        return found == names.end() ? std::string() : found->second;
    }
    void SetCmdOnOffValue(const std::string&, int32_t) override {}
    int GetCmdOnOffValue(const std::string&) override { return -1; }
    std::map<int32_t, std::string> names;
};

// Members are built in the order they stand, before the constructor's body, so a derived fixture
// can open windows in its own constructor and find the harness, texts and neighbours in place.
// Each ScopedInstall stands right after the object it installs, so on the way out it is gone
// before that object is.
struct FindersShopFixture : ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
    // The window manager, its layout and the session are globals shared with other tests, so the
    // start state is set here in full: screen size, default layout, registered windows and empty
    // lists. The default places the tests expect, such as 200,120 for the shop, depend on this
    // 1024 x 768 layout.
    FindersShopFixture() {
        CItemInfoMgr::CreateInstance();
        CItemInfoMgr* items = CItemInfoMgr::GetInstance();
        items->SetIdentifiedNames(kRing, "Iron Ring", "iron_ring");
        items->SetIdentifiedNames(kOil, "Lantern Oil", "lantern_oil");
        items->SetIdentifiedNames(kTart, "Apple Tart", "apple_tart");
        items->SetIdentifiedNames(kBasket, "Reed Basket", "reed_basket");
        items->SetIdentifiedNames(kCharm, "Mill Charm", "mill_charm");
        LoadItemTables();
        g_windowMgr.m_screenWidth = 1024;
        g_windowMgr.m_screenHeight = 768;
        g_windowMgr.m_layout.InitDefaultWindowLayout(1024, 768);
        RegisterItemStoreWnd();
        RegisterItemStoreSubWnds();
        RegisterMyShopWnds();
        RegisterShopLogWnds();
        RegisterSeekPartyWnds(g_windowMgr);
        g_session.m_storageList.clear();
        g_session.ClearMyShopItems();
        g_session.m_mapInfo.Reset();
        UIJobListWnd::Table().clear();
    }
    // The body runs before the members go, so windows close while the services and neighbours they
    // were given still stand. The purge follows the closes, and the constructors and the item
    // manager are taken away after that. The ids cover what any of the fixtures may have open;
    // closing one that is not open just answers false.
    ~FindersShopFixture() override {
        for (int id : {33, 45, 146, 147, 148, 149, 150, 151, 152, 153, 164, 168, 170, 173, 176, 274, 275})
            g_windowMgr.CloseWindowById(id);
        g_windowMgr.PurgeDeletedWindows();
        UnregisterItemStoreWnd();
        UnregisterItemStoreSubWnds();
        UnregisterMyShopWnds();
        UnregisterShopLogWnds();
        UnregisterSeekPartyWnds();
        g_session.m_mapInfo.Reset();
        UIJobListWnd::Table().clear();
        CItemInfoMgr::DestroyInstance();
        LoadItemTables();
    }
    // W has to be the class registered under that id, since the result is handed out as a
    // reference. The window stays the manager's own, so the reference must not be used after the
    // window has been closed and purged.
    template <class W> W& Open(int id) {
        UIWindow* window = g_windowMgr.OpenWindowById(id);
        EXPECT_NE(window, nullptr) << id;
        return *dynamic_cast<W*>(window);
    }
    // Goes through the pointer, so the control has to be reachable where it stands: a window lying
    // over it has to be moved first, as some tests do. The reason for a miss is added to the
    // failure.
    void Click(const UIWindow& window, int id) {
        std::string why;
        EXPECT_TRUE(pointer.ClickControl(window, id, &why)) << why;
    }
    // Joins the shown names with a comma and a space, in list order, so a single comparison checks
    // both which items are listed and how they are sorted. An empty list gives an empty string.
    static std::string Names(const UIItemBaseWnd& window) {
        std::string out;
        for (const ITEM_INFO& item : window.m_itemList) out += (out.empty() ? "" : ", ") + item.GetDisplayName();
        return out;
    }
    // The messages the windows post through the harness's services. AnsweringMode keeps none of
    // what reaches its own SendMsg, so this is the place to look.
    std::vector<ModeMsg>& Posted() { return harness.services.modeMessagesWith; }

    BuiltInMessages messages;
    WindowHarness harness;
    windows_test::ItemNameTexts texts;
    shell::ScopedInstall<IDataText> installTexts{&texts};
    windows_test::NoShopNeighbours drags;
    shell::ScopedInstall<IShopWndNeighbours> installDrags{&drags};
    KnownNames names;
    shell::ScopedInstall<IGameModeData> installNames{&names};
    FakeWorld world;
    shell::ScopedInstall<social::ISocialWindowNeighbours> installWorld{&world};
    AnsweringMode mode;
    Pointer pointer;
};

// --- The storage's category and find windows ---

struct StorageFindersTest : FindersShopFixture {
    StorageFindersTest() {
        // Kinds 0 (usable), 4 (armour) and 0: no kind-18 (cash) item.
        g_session.m_storageList.push_back(Item(1, kOil, 12, 0));
        g_session.m_storageList.push_back(Item(2, kRing, 1, 4));
        g_session.m_storageList.push_back(Item(3, kTart, 5, 0));
        g_session.m_storageList.push_back(Item(4, kCharm, 1, 0));
        // The layout record holds one bit for each open category window, and the storage reopens
        // from it. It is cleared before the storage opens so that a test starts with no category
        // window.
        g_windowMgr.m_layout.itemStore.subWnd = 0;
        storage = &Open<UIItemStoreWnd>(UIItemStoreWnd::kWindowId);
    }
    UIItemStoreWnd* storage = nullptr;
};

// Boxes count from 0 and their windows from 1: box 0 opens the Sub1 window, box 1 the Sub2 window.
// Box 1 is clicked first and finds nothing of its kind, which shows that an empty category still
// opens. The ring, of kind 4, must be missing from the usable list.
TEST_F(StorageFindersTest, CategoryBoxesOpenTheirWindowsWithTheirKindsOnly) {
    Click(*storage, item_store::kFirstCategoryBox + 1);  // cash items
    Click(*storage, item_store::kFirstCategoryBox + 0);  // usable items
    auto* cash = dynamic_cast<UIItemStoreSubWnd*>(g_windowMgr.FindWindowById(window_ids::kItemStoreSub2Wnd));
    auto* usable = dynamic_cast<UIItemStoreSubWnd*>(g_windowMgr.FindWindowById(window_ids::kItemStoreSub1Wnd));
    ASSERT_NE(cash, nullptr);
    ASSERT_NE(usable, nullptr);
    EXPECT_TRUE(cash->m_itemList.empty()) << "no kind-18 item is stored";
    EXPECT_EQ(Names(*usable), "Lantern Oil, Apple Tart, Mill Charm");
    // Each opens where its record says: category 1's default place.
    EXPECT_EQ(cash->m_x, 60);
    EXPECT_EQ(cash->m_y, 50);
    EXPECT_EQ(cash->m_w, 140);
    EXPECT_EQ(cash->m_h, 145);
    // The capacity line stands even over an empty list.
    cash->SendMsg(nullptr, item_store_sub::kMsgCapacity, 4, 600);
    EXPECT_EQ(cash->m_statusText, "4/600");
}

// Closed by the window manager (not by its box), a category window unticks
// its box: the storage's record no longer reopens it, and a click on the
// box opens it again rather than closing nothing.
TEST_F(StorageFindersTest, ACategoryWindowClosedByTheManagerUnticksItsBox) {
    Click(*storage, item_store::kFirstCategoryBox + 0);
    Click(*storage, item_store::kFirstCategoryBox + 1);
    // Box 0 stands for bit 0 and box 1 for bit 1, so both open give 0x3. Once the second window is
    // closed, 0x1 must remain.
    ASSERT_EQ(g_windowMgr.m_layout.itemStore.subWnd, 0x3);
    g_windowMgr.CloseWindowById(window_ids::kItemStoreSub2Wnd);  // kept among the recent ids, it answers false
    g_windowMgr.PurgeDeletedWindows();
    EXPECT_EQ(storage->m_categoryChecks[1]->m_state, 0);
    EXPECT_EQ(storage->m_categoryChecks[0]->m_state, 1);
    EXPECT_EQ(g_windowMgr.m_layout.itemStore.subWnd, 0x1);
    EXPECT_NE(g_windowMgr.FindWindowById(window_ids::kItemStoreSub1Wnd), nullptr);
    Click(*storage, item_store::kFirstCategoryBox + 1);
    EXPECT_NE(g_windowMgr.FindWindowById(window_ids::kItemStoreSub2Wnd), nullptr);
    EXPECT_EQ(storage->m_categoryChecks[1]->m_state, 1);
}

// The outcome follows a grid of 32: a height is 49 plus 32 for each row (3 rows 145, 5 rows 209, 8
// rows 305) and a width is 44 plus 32 for each column (140, 204, 300). Sizes that are too small
// end at three cells, sizes that are too large at eight. A wanted 150 x 170 therefore falls back
// to 140 x 145.
TEST_F(StorageFindersTest, ResizesInWholeCells) {
    Click(*storage, item_store::kFirstCategoryBox + 0);
    auto* usable = dynamic_cast<UIItemStoreSubWnd*>(g_windowMgr.FindWindowById(window_ids::kItemStoreSub1Wnd));
    ASSERT_NE(usable, nullptr);
    const struct {
        int w, h, wantW, wantH, rows;
    } cases[] = {{500, 500, 300, 305, 8}, {150, 170, 140, 145, 3}, {204, 241, 204, 209, 5}, {0, 0, 140, 145, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        usable->SendMsg(nullptr, item_store_sub::kMsgResize, UIItemBaseWnd::kResizeKind, c.w, c.h);
        EXPECT_EQ(usable->m_w, c.wantW);
        EXPECT_EQ(usable->m_h, c.wantH);
        EXPECT_EQ(usable->m_rows, c.rows);
    }
}

TEST_F(StorageFindersTest, TheFindWindowListsTheShownNamesHoldingTheText) {
    storage->m_searchEdit->SetText("a");
    Click(*storage, item_store::kFindButton);
    auto* find = dynamic_cast<UIItemStoreFindWnd*>(g_windowMgr.FindWindowById(window_ids::kItemStoreFindWnd));
    ASSERT_NE(find, nullptr);
    // The find window keeps its own copy of the text. Without it the later refill would have
    // nothing to search for, because the storage's edit is emptied by the search.
    EXPECT_EQ(find->m_searchText, "a");
    EXPECT_EQ(Names(*find), "Lantern Oil, Apple Tart, Mill Charm") << "every category; the ring has no a";
    EXPECT_STREQ(storage->m_searchEdit->GetText(), "") << "the edit is emptied";
    // The list is the find window's own: the storage changing under it is
    // read again on the next rebuild, never through an old position.
    g_session.m_storageList.erase(g_session.m_storageList.begin());
    // The oil was first in the storage and has just been erased. The refill searches the session's
    // list afresh with the kept text "a", so the two remaining matches stay in storage order.
    find->SendMsg(nullptr, item_store_sub::kMsgRefill);
    EXPECT_EQ(Names(*find), "Apple Tart, Mill Charm");
    // Its close button closes it and the storage forgets it.
    Click(*find, item_store_sub::kCloseButton);
    g_windowMgr.PurgeDeletedWindows();
    EXPECT_EQ(g_windowMgr.FindWindowById(window_ids::kItemStoreFindWnd), nullptr);
    // The storage holds its own pointer to the find window. It has to be cleared when the window
    // closes, or the next sort or search would reach a deleted window.
    EXPECT_EQ(storage->m_findWnd, nullptr);
}

// The search reads the names as the list shows them, refine words included.
TEST_F(StorageFindersTest, TheFindWindowMatchesTheRefineWordOfTheShownName) {
    // The ring was stored second. It is changed in the session's list itself, before the search
    // opens the find window, so the search meets the refined name.
    ITEM_INFO& ring = *std::next(g_session.m_storageList.begin());
    ring.m_refiningLevel = 7;
    // rfind with position 0 matches at the very start or not at all, so this checks that the name
    // begins with "+7". It makes sure that the search below has something to find.
    ASSERT_EQ(ring.GetDisplayName().rfind("+7", 0), 0u) << ring.GetDisplayName();
    storage->m_searchEdit->SetText("+7");
    Click(*storage, item_store::kFindButton);
    auto* find = dynamic_cast<UIItemStoreFindWnd*>(g_windowMgr.FindWindowById(window_ids::kItemStoreFindWnd));
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(Names(*find), ring.GetDisplayName());
}

// Two companions are open, a category window and a find window, because the sort button and the
// back button treat them differently: sorting reaches both, going back restores the category
// window alone.
TEST_F(StorageFindersTest, SortReachesEveryCompanionAndBackOnlyTheCategories) {
    Click(*storage, item_store::kFirstCategoryBox + 0);
    storage->m_searchEdit->SetText("n");
    Click(*storage, item_store::kFindButton);
    auto* usable = dynamic_cast<UIItemStoreSubWnd*>(g_windowMgr.FindWindowById(window_ids::kItemStoreSub1Wnd));
    auto* find = dynamic_cast<UIItemStoreFindWnd*>(g_windowMgr.FindWindowById(window_ids::kItemStoreFindWnd));
    ASSERT_NE(usable, nullptr);
    ASSERT_NE(find, nullptr);
    find->Move(700, 0);  // off the storage's buttons
    EXPECT_EQ(Names(*find), "Lantern Oil, Iron Ring");
    Click(*storage, item_store::kSortButton);
    EXPECT_EQ(Names(*usable), "Apple Tart, Lantern Oil, Mill Charm");
    EXPECT_EQ(Names(*find), "Iron Ring, Lantern Oil");
    // A rebuild keeps the sorted order while the sort stands.
    g_session.m_storageList.push_back(Item(5, kBasket, 2, 0));
    // The basket was added to the session's list while the sort stands. A refill sent to the
    // storage is passed on to the category window, which has to sort the new item in by name.
    storage->SendMsg(nullptr, item_store::kMsgRefill);
    EXPECT_EQ(Names(*usable), "Apple Tart, Lantern Oil, Mill Charm, Reed Basket");
    Click(*storage, item_store::kBackButton);
    EXPECT_EQ(Names(*usable), "Lantern Oil, Apple Tart, Mill Charm, Reed Basket") << "the storage's order again";
    EXPECT_TRUE(find->m_sorted) << "the find window stays sorted until a new search";
    storage->m_searchEdit->SetText("e");
    Click(*storage, item_store::kFindButton);
    // A new search drops the sort, so the matches for "e" come in the storage's order: oil, tart,
    // basket. The ring and the charm have no e.
    EXPECT_FALSE(find->m_sorted);
    EXPECT_EQ(Names(*find), "Lantern Oil, Apple Tart, Reed Basket");
}

// --- The owner's open shop and its sales log ---

struct OwnShopLogTest : FindersShopFixture {
    // The title and the stock go into the session before the window is told to read them. Two
    // baskets at 150 and four flasks of oil at 30 are on sale; the later tests count down from
    // these numbers.
    OwnShopLogTest() {
        g_session.m_lastShopTitle = "Mill goods";
        g_session.AddMyShopItem(Item(2, kBasket, 2, 0, 150));
        g_session.AddMyShopItem(Item(3, kOil, 4, 0, 30));
        shop = &Open<UIMerchantItemMyShopWnd>(45);
        shop->SendMsg(nullptr, my_shop::kMsgRefill);
        shop->SendMsg(nullptr, my_shop::kMsgTitle);
    }
    // What the sale packets' handler does with one vending sale.
    void Sell(int32_t index, int32_t count, int32_t buyer, uint32_t time, int32_t price) {
        // Works on a copy of the stock item whose count is the number sold, not the number left.
        // The same copy then serves as the log's row and as the amount to take off the stock:
        // selling 3 of the 4 oils removes 3 and leaves 1.
        ITEM_INFO sold = g_session.FindMyShopItem(index);
        sold.m_itemIndex = index;
        sold.m_num = count;
        sold.m_price = price;
        UIWindow* log = g_windowMgr.OpenWindowById(window_ids::kVendingLogWnd);
        ASSERT_NE(log, nullptr);
        // The log gets the address of a local, so it has to take what it needs during the call.
        // The row is added before the stock is reduced and before the shop can close, so the log
        // is complete when the closing shop shows it.
        log->SendMsg(nullptr, shop_log::kMsgAddSale, intptr_t(&sold), buyer, intptr_t(time));
        g_session.RemoveMyShopItem(sold);
        UIWindow* own = g_windowMgr.FindWindowById(window_ids::kVendingMyShopWnd);
        if (!own) return;
        own->SendMsg(nullptr, my_shop::kMsgRefill);
        // An empty stock closes the shop by the same command as its close button. The refill comes
        // first, so the window has already read the empty list by then.
        if (g_session.GetMyShopItemCount() == 0) own->SendMsg(nullptr, my_shop::kMsgCommand, my_shop::kCloseButton);
    }
    UIMerchantItemLogWnd* Log() { return dynamic_cast<UIMerchantItemLogWnd*>(g_windowMgr.FindWindowById(window_ids::kVendingLogWnd)); }
    UIMerchantItemMyShopWnd* shop = nullptr;
};

TEST_F(OwnShopLogTest, ShowsTheStockLeftAndItsTitle) {
    EXPECT_EQ(shop->m_x, 200) << "the layout record's default place";
    EXPECT_EQ(shop->m_y, 120);
    EXPECT_EQ(Names(*shop), "Reed Basket, Lantern Oil");
    EXPECT_EQ(shop->m_titleText->m_fullText, std::string(MsgStr(226)) + " : Mill goods");
    Sell(3, 3, 0, 1000, 0);
    EXPECT_EQ(shop->m_itemList.back().m_num, 1) << "the count drawn is what is left";
    EXPECT_FALSE(g_windowMgr.FindWindowById(window_ids::kVendingLogWnd)->IsShow()) << "the log is made hidden";
}

TEST_F(OwnShopLogTest, TheLastPieceSoldClosesTheShopAndShowsTheLogInItsPlace) {
    // Moved away from its default place, so that finding the log at 300,400 proves that it took
    // the shop's position.
    shop->Move(300, 400);
    names.names[2000080] = "Brannoc Vell";
    Sell(2, 1, 2000080, 1000, 150);
    // This sells out the oil, but one of the two baskets is still there, so the shop must stay
    // open. The next sale takes the last basket and the stock count reaches 0.
    Sell(3, 4, 2000080, 1010, 30);
    ASSERT_NE(g_windowMgr.FindWindowById(window_ids::kVendingMyShopWnd), nullptr) << "a basket is left";
    Sell(2, 1, 2000080, 1020, 150);
    g_windowMgr.PurgeDeletedWindows();
    EXPECT_EQ(g_windowMgr.FindWindowById(window_ids::kVendingMyShopWnd), nullptr);
    UIMerchantItemLogWnd* log = Log();
    ASSERT_NE(log, nullptr);
    EXPECT_TRUE(log->IsShow());
    EXPECT_EQ(log->m_x, 300);
    EXPECT_EQ(log->m_y, 400);
    ASSERT_EQ(log->m_logList.size(), 3u);
    // Closing posts two messages, in this order: the end of the vending, then the end of the
    // dialogue.
    EXPECT_EQ(Posted(), (std::vector<ModeMsg>{{mode_msg::kCloseVending, 0, 0}, {mode_msg::kEndDialogue, 0, 0}}));
    EXPECT_EQ(g_session.GetMyShopItemCount(), 0);
}

TEST_F(OwnShopLogTest, ClosingAShopThatSoldNothingShowsAnEmptyLog) {
    shop->Move(120, 300);
    // No sale has opened the log here, so it is the closing itself that has to open it.
    Click(*shop, my_shop::kCloseButton);
    g_windowMgr.PurgeDeletedWindows();
    EXPECT_EQ(g_windowMgr.FindWindowById(window_ids::kVendingMyShopWnd), nullptr);
    UIMerchantItemLogWnd* log = Log();
    ASSERT_NE(log, nullptr);
    EXPECT_TRUE(log->IsShow());
    EXPECT_TRUE(log->m_logList.empty());
    EXPECT_EQ(log->m_x, 120);
    EXPECT_EQ(log->m_y, 300);
    // Its own close button deletes it with its rows; a recorded replay
    // keeps the close, which the server never hears of.
    harness.services.replayRecording = true;
    // Recording is on for this click alone, so exactly one record is expected.
    Click(*log, shop_log::kCloseButton);
    harness.services.replayRecording = false;
    g_windowMgr.PurgeDeletedWindows();
    EXPECT_EQ(Log(), nullptr);
    ASSERT_EQ(harness.services.replayRecords.size(), 1u);
    const std::vector<uint8_t>& record = harness.services.replayRecords[0].first;
    ASSERT_EQ(record.size(), 26u);
    // Sixteen-bit values stand low byte first, and the shift binds tighter than the or. The bytes
    // 0x84 and 0x03 give 900, and 0x12 and 0x01 give 274.
    EXPECT_EQ(record[2] | record[3] << 8, 900);
    EXPECT_EQ(record[6] | record[7] << 8, 274);
    EXPECT_EQ(record[10], shop_log::kCloseButton);
}

TEST_F(OwnShopLogTest, EachSaleIsARowInTheOrderTheyCame) {
    names.names[11] = "Brannoc Vell";
    names.names[12] = "Ailsa Reedmoor of the Lower Fen Mill";  // 36 characters
    // The three sales take 1, 2 and 1 of the four oils. The last one sells out the oil, but the
    // baskets keep the shop open, so the log is filled without being shown by a close.
    Sell(3, 1, 11, 1000, 30);
    Sell(3, 2, 12, 2000, 30);
    Sell(3, 1, 0, 3000, 0);  // a sale that carries no buyer and no price
    UIMerchantItemLogWnd* log = Log();
    ASSERT_NE(log, nullptr);
    ASSERT_EQ(log->m_logList.size(), 3u);
    ASSERT_EQ(log->m_itemList.size(), 3u);
    const struct {
        const char* name;
        int count, price;
        uint32_t time;
    } rows[] = {{"Brannoc Vell", 1, 30, 1000}, {"Ailsa Reedmoor of the Lower Fen Mill", 2, 30, 2000}, {"", 1, 0, 3000}};
    // The log keeps two lists in step: names and time in m_logList, count and price in m_itemList.
    // The loop walks one by index and the other by iterator, so row n of both must belong to the
    // same sale.
    auto item = log->m_itemList.begin();
    for (size_t n = 0; n < 3; ++n, ++item) {
        SCOPED_TRACE(n);
        EXPECT_EQ(log->m_logList[n].otherName, rows[n].name);
        EXPECT_EQ(log->m_logList[n].itemName, "Lantern Oil");
        EXPECT_EQ(log->m_logList[n].time, rows[n].time);
        EXPECT_EQ(item->m_num, rows[n].count);
        EXPECT_EQ(item->m_price, rows[n].price);
    }
    // The row keeps the whole 36-character name; the cut is a separate step that leaves the first
    // 25 characters.
    EXPECT_EQ(shop_log::CutToCharacters(rows[1].name, shop_log::kNameCharacters), "Ailsa Reedmoor of the Low");
    // A double-byte name is cut between its characters, never inside one.
    const int codePage = g_codePage;
    // Under code page 949 a character can take two bytes. The six bytes here are three characters,
    // and a limit of 2 keeps four bytes, so the limit counts characters. The code page is a global
    // and is put back right after.
    g_codePage = 949;
    const std::string wide = "\xb4\xde\xb1\xe2\xb8\xb0";
    EXPECT_EQ(shop_log::CutToCharacters(wide, 2), "\xb4\xde\xb1\xe2");
    g_codePage = codePage;
    // A text shorter than the limit comes back unchanged.
    EXPECT_EQ(shop_log::CutToCharacters("short", 25), "short");
}

// A height is 56 plus 32 for each row, with two to eight rows. A wanted 151 leaves 95 after the
// 56, which holds two whole rows, so the height becomes 120. The wanted width of 900 has no
// effect.
TEST_F(OwnShopLogTest, TheLogResizesItsHeightOnly) {
    Sell(3, 1, 0, 1000, 30);
    UIMerchantItemLogWnd* log = Log();
    ASSERT_NE(log, nullptr);
    const struct {
        int wanted, height, rows;
    } cases[] = {{200, 184, 4}, {100, 120, 2}, {400, 312, 8}, {151, 120, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wanted);
        log->SendMsg(nullptr, shop_log::kMsgResize, shop_log::kResizeKind, 900, c.wanted);
        EXPECT_EQ(log->m_h, c.height);
        EXPECT_EQ(log->m_w, 450) << "the width never changes";
        EXPECT_EQ(log->m_rows, c.rows);
    }
}

TEST_F(OwnShopLogTest, ABuyingStoreShowsTheLimitLeftAfterEachPurchase) {
    // The shop and the buying store read the same list in the session, so the goods the fixture
    // put on sale have to go before the wanted item is added.
    g_session.ClearMyShopItems();
    g_session.AddMyShopItem(Item(1, kTart, 3, 0, 40));
    auto& store = Open<UIMerchantItemMyShopWnd>(176);
    store.SendMsg(nullptr, my_shop::kMsgRefill);
    store.SendMsg(nullptr, my_shop::kMsgLimit, 1000);
    const std::string format = MsgStr(my_shop::kLimitText);
    EXPECT_EQ(store.m_limitText->m_fullText, text::CheckedFormat(format, {"1,000"}));
    // Each purchase: the limit left first, then the list.
    for (const auto& [limit, text] : {std::pair{960, "960"}, std::pair{119, "119"}, std::pair{23, "23"}}) {
        store.SendMsg(nullptr, my_shop::kMsgLimit, limit);
        EXPECT_EQ(store.m_limit, limit);
        // The loop variable text does not hide the namespace here: a name in front of :: is looked
        // up among namespaces and types, not variables.
        EXPECT_EQ(store.m_limitText->m_fullText, text::CheckedFormat(format, {text}));
    }
    // Its snapshot holds the limit, and a restore takes it back.
    const std::vector<uint8_t> snapshot = store.GetSnapshotData();
    // The limit was 23 when the snapshot was taken. It is set to 5 first so that the restore has
    // something to change back.
    store.SendMsg(nullptr, my_shop::kMsgLimit, 5);
    store.SendMsg(nullptr, my_shop::kMsgRestore, intptr_t(snapshot.data()), intptr_t(snapshot.size()));
    EXPECT_EQ(store.m_limit, 23);
    // The snapshot loses its last three bytes, so its end is incomplete. The restore must stop at
    // what is whole and still bring back the limit of 23.
    std::vector<uint8_t> cut(snapshot.begin(), snapshot.end() - 3);
    store.SendMsg(nullptr, my_shop::kMsgLimit, 5);
    store.SendMsg(nullptr, my_shop::kMsgRestore, intptr_t(cut.data()), intptr_t(cut.size()));
    EXPECT_EQ(store.m_limitText->m_fullText, text::CheckedFormat(format, {"23"})) << "a cut list reads its whole records";
    Click(store, my_shop::kCloseButton);
    EXPECT_EQ(Posted(), (std::vector<ModeMsg>{{mode_msg::kCloseBuyingStore, 0, 0}, {mode_msg::kEndDialogue, 0, 0}}));
}

// --- The party advertisement ---

constexpr char kMapList[] = R"(
regions = { [2] = "Tarnwick", [3] = "Mirefen" }
function queryRegionInfo(i) return i, regions[i] end
function queryMapInfo(r, j)
  if r == 2 and j <= 2 then return r, j, ({ "tarnwick01", "tarnwick02" })[j], 0, 0, 0 end
  if r == 3 and j == 1 then return r, j, "mirefen", 0, 0, 0 end
  return r, j, nil, 0, 0, 0
end
)";

struct OwnBookingTest : FindersShopFixture {
    OwnBookingTest() {
        // The script is defined before the window opens so that the region and map choices have
        // something to list. It names two regions, numbered 2 and 3, while the window's choices
        // count from 0. Tarnwick has two maps and Mirefen one; beyond these the name is nil.
        lua.Define(kMapList);
        reg = &Open<UISeekPartyMBWnd>(168);
    }
    void Tick(UICheckBox* box) {
        ASSERT_NE(box, nullptr);
        std::string why;
        EXPECT_TRUE(pointer.Click(*box, &why)) << why;
    }
    // Sends the choice as the combo itself would. The sender tells the window which list changed:
    // combo 0 is the region, 1 the map and 2 the job group.
    void Group(int group) { reg->SendMsg(reg->Combo(2), UISeekPartyMBWnd::kMsgChoice, group); }
    // Gives an empty string when nothing has been sent, so a missing packet shows up as a plain
    // mismatch.
    std::string LastPacket() const {
        return world.connection.sent.empty() ? "" : CaptureConnection::Hex(world.connection.sent.back());
    }
    CPartyBookingMgr& Mgr() { return g_session.m_mapInfo; }
    LuaStubs lua;
    UISeekPartyMBWnd* reg = nullptr;
};

TEST_F(OwnBookingTest, RegistersTheCheckedJobsInGroupAndCodeOrder) {
    reg->LevelEdit()->SetText("8");
    Group(5);  // healers: codes 37..42
    Tick(reg->JobBox(5, 38));
    Tick(reg->JobBox(5, 37));
    Group(0);
    EXPECT_FALSE(reg->JobBox(5, 37)->m_hidden && reg->JobBox(0, 1)->m_hidden);
    Tick(reg->JobBox(0, 4));
    EXPECT_EQ(reg->JobBox(5, 37)->m_state, 1) << "a hidden group keeps its choices";
    Click(*reg, UISeekPartyMBWnd::kOk);
    // After the packet id come sixteen-bit values, low byte first: the level 8, the place 0x0100,
    // then six job places. Region 0 and map 0 give (0 + 1) x 256 + 0. Job 4 stands before 37 and
    // 38 (0x25, 0x26) although it was ticked last, and unused places hold FF FF.
    EXPECT_EQ(LastPacket(), "50 09 08 00 00 01 04 00 25 00 26 00 FF FF FF FF FF FF");
    EXPECT_EQ(Mgr().m_bookingLevel, 8);
    // The second map of the first region, and six jobs over three groups.
    reg->SendMsg(reg->Combo(1), UISeekPartyMBWnd::kMsgChoice, 1);
    Group(1);
    Tick(reg->JobBox(1, 5));
    Tick(reg->JobBox(1, 6));
    Tick(reg->JobBox(1, 10));
    Click(*reg, UISeekPartyMBWnd::kOk);
    // Map 1 of region 0 gives 256 + 1, sent as 01 01. Jobs 4, 5, 6, 10, 37 and 38 fill all six
    // places, so no FF FF is left.
    EXPECT_EQ(LastPacket(), "50 09 08 00 01 01 04 00 05 00 06 00 0A 00 25 00 26 00");
    // A seventh: refused with the count, nothing sent.
    Tick(reg->JobBox(1, 7));
    Click(*reg, UISeekPartyMBWnd::kOk);
    EXPECT_EQ(world.connection.sent.size(), 2u);
    ASSERT_FALSE(mode.boxes.empty());
    EXPECT_EQ(mode.boxes.back(), text::CheckedFormat(MsgStr(1769), {7}));
    // The second region's map: region index 1 is (1 + 1) x 256.
    Tick(reg->JobBox(1, 7));
    // Job 7 has just been unticked, which brings the count back to six. The map choice was 1 until
    // now; choosing another region sets it back to the first map, so the place is 2 x 256 + 0,
    // sent as 00 02.
    reg->SendMsg(reg->Combo(0), UISeekPartyMBWnd::kMsgChoice, 1);
    Click(*reg, UISeekPartyMBWnd::kOk);
    EXPECT_EQ(LastPacket(), "50 09 08 00 00 02 04 00 05 00 06 00 0A 00 25 00 26 00");
}

TEST_F(OwnBookingTest, RefusesWhatCannotBeSent) {
    const struct {
        const char* level;
        bool withJob;
        int text;
        int keptLevel;
    } cases[] = {{"0", true, 2601, 0}, {"176", true, 2601, 176}, {"1a", true, 1770, -5}, {"", true, 1770, -5},
                 {"8", false, 1768, -5}};
    Tick(reg->JobBox(0, 1));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // A value that no case types, so it still stands if the window refused before storing the
        // level. "0" and "176" are numbers and are stored although out of range; "1a" and the
        // empty text are not.
        Mgr().m_bookingLevel = -5;
        reg->LevelEdit()->SetText(c.level);
        // Job 1 is ticked for the whole loop and is taken off just around this case's click. The
        // level 8 would be valid, yet -5 stays, so the missing job is refused before the level is
        // stored.
        if (!c.withJob) Tick(reg->JobBox(0, 1));
        Click(*reg, UISeekPartyMBWnd::kOk);
        if (!c.withJob) Tick(reg->JobBox(0, 1));
        ASSERT_FALSE(mode.boxes.empty());
        const std::string want =
            c.text == 2601 ? text::CheckedFormat(MsgStr(2601), {175}) : std::string(MsgStr(c.text));
        EXPECT_EQ(mode.boxes.back(), want);
        EXPECT_EQ(Mgr().m_bookingLevel, c.keptLevel) << "the level typed is kept before its range is checked";
    }
    EXPECT_TRUE(world.connection.sent.empty());
}

// With the status window open, the first OK just closes that window and sends nothing; the
// registration goes out with the second OK.
TEST_F(OwnBookingTest, OkWithAStatusWindowOpenClosesItFirst) {
    reg->LevelEdit()->SetText("8");
    Tick(reg->JobBox(0, 4));
    ASSERT_NE(g_windowMgr.OpenWindowById(window_ids::kSeekPartyWnd), nullptr);
    Click(*reg, UISeekPartyMBWnd::kOk);
    g_windowMgr.PurgeDeletedWindows();
    EXPECT_EQ(g_windowMgr.FindWindowById(window_ids::kSeekPartyWnd), nullptr);
    EXPECT_TRUE(world.connection.sent.empty());
    Click(*reg, UISeekPartyMBWnd::kOk);
    EXPECT_EQ(LastPacket(), "50 09 08 00 00 01 04 00 FF FF FF FF FF FF FF FF FF FF");
}

struct BookingStatusTest : FindersShopFixture {
    BookingStatusTest() {
        Mgr().m_bookingLevel = 8;
        // The list ends at the first -1. The two 9s behind it are leftovers that must not turn up
        // among the status window's jobs.
        const int16_t jobs[6] = {4, 37, 38, -1, 9, 9};
        std::copy(std::begin(jobs), std::end(jobs), Mgr().m_requestJobs);
        Mgr().m_registerTime = 1000;
        harness.SetNowMs(62500);  // a minute and a half after the registration
        status = &Open<UISeekPartyWnd>(164);
    }
    CPartyBookingMgr& Mgr() { return g_session.m_mapInfo; }
    // The rewrite button opens the list, or brings back the one already open. Moving it aside
    // keeps both windows' buttons within the pointer's reach for the clicks that follow.
    UIJobListWnd& JobList() {
        Click(*status, UISeekPartyWnd::kRewrite);
        auto* list = dynamic_cast<UIJobListWnd*>(g_windowMgr.FindWindowById(window_ids::kJobListWnd));
        EXPECT_NE(list, nullptr);
        list->Move(100, 100);  // it opens over the status window: dragged aside
        return *list;
    }
    std::string LastPacket() const {
        return world.connection.sent.empty() ? "" : CaptureConnection::Hex(world.connection.sent.back());
    }
    UISeekPartyWnd* status = nullptr;
};

TEST_F(BookingStatusTest, CountsTheWaitFromTheRegistrationInWholeSeconds) {
    EXPECT_EQ(status->m_titleText->m_fullText, std::string(MsgStr(1754)) + " - 8~23");
    // 62500 - 1000 = 61500 ms, of which 61 whole seconds are shown.
    EXPECT_EQ(status->ElapsedText(), "00:01:01");
    // The clock goes on in steps from the opening and is not worked out anew: 62400 ms have now
    // passed since the registration, yet it stays at 61 because 900 ms are less than a full step.
    // The next 200 ms complete the second, and each later advance of 1001 ms adds one.
    harness.AdvanceMs(900);
    status->OnProcess();
    EXPECT_EQ(status->ElapsedText(), "00:01:01");
    harness.AdvanceMs(200);
    status->OnProcess();
    EXPECT_EQ(status->ElapsedText(), "00:01:02");
    for (int i = 0; i < 3; ++i) {
        harness.AdvanceMs(1001);
        status->OnProcess();
    }
    EXPECT_EQ(status->ElapsedText(), "00:01:05");
    // The registration's jobs up to the first empty place, each chosen.
    EXPECT_EQ(UIJobListWnd::Table(), (std::map<int, int>{{4, 1}, {37, 1}, {38, 1}}));
}

// The booking manager keeps whether the status window stands: closed by
// the window manager (the escape menu's close, the withdrawal's answer) it
// is gone for good; torn down with the map's windows it opens again on the
// next map.
TEST_F(BookingStatusTest, TheManagerTellsTheBookingWhetherTheStatusWindowStands) {
    // Installed after the fixture has opened the status window, so that first opening is not in
    // the log and the later count of one belongs to the second opening.
    FakeWindowMgrOwners owners;
    InstallWindowMgrOwners(owners.All());
    auto said = [&](const char* call) { return std::count(owners.log.begin(), owners.log.end(), call); };
    EXPECT_TRUE(g_windowMgr.CloseWindowById(window_ids::kSeekPartyWnd));
    EXPECT_EQ(said("booking status closed"), 1);
    EXPECT_FALSE(g_windowMgr.CloseWindowById(window_ids::kSeekPartyWnd)) << "not open: nothing to tell";
    EXPECT_EQ(said("booking status closed"), 1);
    g_windowMgr.PurgeDeletedWindows();
    Open<UISeekPartyWnd>(164);
    EXPECT_EQ(said("booking status open"), 1);
    // Tears the windows down without reporting the status window as closed, so the count stays at
    // the one from the earlier close.
    g_windowMgr.DestroyWindowsKeepChat();
    EXPECT_EQ(said("booking status closed"), 1) << "a map change keeps the booking's window for the next map";
    // The owners are a local of this test. They are taken out before they go, because the
    // fixture's destructor still closes windows through the manager.
    InstallWindowMgrOwners({});
}

TEST_F(BookingStatusTest, MinimisedItKeepsItsButtons) {
    Click(*status, UISeekPartyWnd::kMinimize);
    EXPECT_EQ(status->m_h, UISeekPartyWnd::kMinimizedHeight);
    // Both buttons move up to y 20 instead of being hidden, and the click below shows that the
    // cancel button still works there.
    EXPECT_EQ(status->m_cancelButton->m_y, 44 - 24);
    EXPECT_EQ(status->m_rewriteButton->m_y, 44 - 24);
    Click(*status, UISeekPartyWnd::kCancel);
    EXPECT_EQ(LastPacket(), "06 08") << "the withdrawal; the window waits for the answer";
    EXPECT_NE(g_windowMgr.FindWindowById(window_ids::kSeekPartyWnd), nullptr);
}

TEST_F(BookingStatusTest, TheJobListSendsTheChoiceByPlace) {
    UIJobListWnd& list = JobList();
    ASSERT_NE(list.JobCheck(2), nullptr);
    EXPECT_EQ(list.JobCheck(3), nullptr);
    std::string why;
    EXPECT_TRUE(pointer.Click(*list.JobCheck(1), &why)) << why;
    Click(list, UIJobListWnd::kOk);
    // Unlike the registration, this packet keeps the places: with place 1 unticked, job 37 leaves
    // FF FF behind and 38 (26 00) stays third instead of moving up.
    EXPECT_EQ(LastPacket(), "08 08 04 00 FF FF 26 00 FF FF FF FF FF FF");
    g_windowMgr.PurgeDeletedWindows();
    EXPECT_EQ(g_windowMgr.FindWindowById(window_ids::kJobListWnd), nullptr);
    // Opened again, it shows the last choices.
    UIJobListWnd& again = JobList();
    ASSERT_NE(again.JobCheck(1), nullptr);
    // The choices outlast the window in the shared table, so the list made after the purge shows
    // place 1 still unticked.
    EXPECT_EQ(again.JobCheck(0)->m_state, 1);
    EXPECT_EQ(again.JobCheck(1)->m_state, 0);
    // Opened twice, its boxes are made again, not added to.
    UIJobListWnd& twice = JobList();
    EXPECT_EQ(&twice, &again);
    int boxes = 0;
    // Adds one for each child that is a check box. If reopening added boxes to the old ones, this
    // would give 6 instead of 3.
    for (UIWindow* child : twice.m_children) boxes += dynamic_cast<UICheckBox*>(child) != nullptr;
    EXPECT_EQ(boxes, 3);
    // Nothing chosen: refused, nothing sent.
    for (int place : {0, 2}) EXPECT_TRUE(pointer.Click(*twice.JobCheck(place), &why)) << why;
    // Places 0 and 2 were the last ones ticked and have just been cleared. The count of packets is
    // taken before OK so that the refusal can be seen to send nothing.
    const size_t sent = world.connection.sent.size();
    Click(twice, UIJobListWnd::kOk);
    EXPECT_EQ(world.connection.sent.size(), sent);
    ASSERT_FALSE(mode.boxes.empty());
    EXPECT_EQ(mode.boxes.back(), MsgStr(1767));
}

} // namespace
} // namespace finders_own_shop_test
