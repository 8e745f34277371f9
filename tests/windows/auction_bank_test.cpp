// The auction house, its confirmation box and row menu, the bank and the
// bargain-sale tool: prices brought into range and the fee, registrations
// refused before they are sent, page buttons, searches fitted to their
// field, bids and buy-now through the menu clicked on screen, the bank's
// amount checks and requests byte for byte, and the bargain form's checks.
#include "windows/items/bargain_sale_tool_wnd.h"
#include "windows/items/img_menu_wnd.h"
#include "windows/items/item_wnd.h"
#include "windows/items/shops/auction_msg_wnd.h"
#include "windows/items/shops/auction_wnd.h"
#include "windows/items/shops/bank_wnd.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "render/text/language_values.h"
#include "session/session.h"
#include "text/checked_format.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_click_bitmap_buttons.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_small_controls.h"
#include "ui/controls/ui_static_text.h"
#include "ui/controls/ui_text_button.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/window_id.h"
#include "windows/items/shops/shop_wnd_neighbours.h"
#include "windows/window_harness.h"
#include "ui/pointer.h"

namespace {

using windows_test::BuiltInMessages;
using windows_test::CaptureConnection;
using windows_test::ModeCall;
using windows_test::RecordingMode;
using windows_test::WindowHarness;

// Message numbers the windows post to the game mode, used by CallsOf to pick out recorded calls.
// kBid carries bids and buy-now purchases alike; the amount is what differs.
constexpr int kRegisterTab = 200, kPlace = 201, kRegister = 202, kSearchMsg = 205, kBid = 204, kEnd = 207;
// Red sits in the lowest byte of these colours, so 0x0000FF is red and not blue.
constexpr uint32_t kWhite = 0xFFFFFF, kRed = 0x0000FF;

// The game mode's drag record and the chat, as the windows see them.
struct FakeShop final : IShopWndNeighbours {
    // Ignores the record pointer and answers from the fields below, which is why the tests can
    // pass nullptr to DragAndDrop. Without a drag it returns false and leaves the output
    // untouched.
    bool ReadDrag(const DRAG_INFO*, ShopDrag* out) override {
        if (!dragging) return false;
        *out = drag;
        return true;
    }
    const DRAG_INFO* DragRecord() override { return nullptr; }
    void StartItemDrag(int, const ITEM_INFO&, int32_t) override {}
    void AskAmount(int) override {}
    // Refusals reach the player as chat lines, so the text and colour kept here are what most
    // refusal checks read.
    void ChatLine(const std::string& text, uint32_t colour) override { lines.push_back({text, colour}); }
    void OkBox(const std::string&) override {}
    bool ConfirmBox(const std::string&) override { return true; }
    bool WholeStack() override { return false; }
    void SetWholeStack(bool) override {}
    int ServiceType() override { return 1; }
    int AccountKind() override { return 0; }
    struct Line {
        std::string text;
        uint32_t colour;
    };
    bool dragging = false;
    ShopDrag drag;
    std::vector<Line> lines;
};

// The connection the bank and the bargain tool write their requests to.
struct FakeInventory final : IItemWndNeighbours {
    bool ReadDrag(const DRAG_INFO*, InventoryDrag*) override { return false; }
    void StartItemDrag(const ITEM_INFO&, int) override {}
    bool RefuseDrag() override { return false; }
    bool TakeItemMoveReady() override { return false; }
    bool IsAltHeld() override { return false; }
    int Ask(const char*) override { return 0; }
    // The bytes are kept by the capture connection, and Sent() turns them into hex for comparison.
    void SendPacket(const uint8_t* bytes, int length) override { connection.Send(bytes, length); }
    CaptureConnection connection;
};

// The harness's pictures, with the windows opened, found, closed and
// focused by the window manager, as in the client.
struct ManagerServices final : FakeWindowServices {
    explicit ManagerServices(FakeWindowServices& pictures) : m_pictures(pictures) {}
    CBitmapRes* GetUIBitmap(const char* path) override { return m_pictures.GetUIBitmap(path); }
    CBitmapRes* GetBitmap(const char* name) override { return m_pictures.GetBitmap(name); }
    UIWindow* OpenWindowById(int id) override { return g_windowMgr.OpenWindowById(id); }
    UIWindow* FindWindowById(int id) override { return g_windowMgr.FindWindowById(id); }
    void CloseWindowById(int id) override { g_windowMgr.CloseWindowById(id); }
    void SetFocusWindow(UIWindow* w) override { g_windowMgr.SetFocusWindow(w); }
    UIWindow* GetFocusWindow() override { return g_windowMgr.GetFocusWindow(); }
    // Borrowed from the harness, which has to outlive this object; AuctionTest declares the
    // harness first for that reason.
    FakeWindowServices& m_pictures;
};

// Builds one lot by writing its values at fixed byte offsets: id 0, seller 4, item 28, type 30,
// count 34, price 47, buy-now price 51, bidder 55 and end time 79. The list rows are drawn from
// these bytes, so an offset changed in the entry must change here too.
AUCTION_ENTRY Lot(uint32_t id, uint16_t item, uint32_t price, uint32_t buyNow, const char* seller,
                  const char* bidder = "") {
    AUCTION_ENTRY entry;
    uint8_t* p = entry.m_bytes;
    std::memcpy(p, &id, 4);
    // At most 23 bytes are copied, so a long name stops short of the item id at offset 28.
    std::strncpy(reinterpret_cast<char*>(p + 4), seller, 23);
    std::memcpy(p + 28, &item, 2);
    const uint32_t type = 4;
    // Offsets such as 30 and 47 are not aligned for a 32-bit value, so the numbers are copied with
    // memcpy and not stored through a cast pointer.
    std::memcpy(p + 30, &type, 4);
    const int16_t count = 1;
    std::memcpy(p + 34, &count, 2);
    p[36] = 1;
    std::memcpy(p + 47, &price, 4);
    std::memcpy(p + 51, &buyNow, 4);
    std::strncpy(reinterpret_cast<char*>(p + 55), bidder, 23);
    const uint32_t ends = 1800000000;
    std::memcpy(p + 79, &ends, 4);
    return entry;
}

// Fixture for the five windows. It installs the fakes, registers the windows with the manager and
// sets the session values the windows read; requests then come back through mode.calls, chat lines
// through shop.lines and packets through inventory.connection.
struct AuctionTest : ::testing::Test {
    AuctionTest() : services(harness.services) {
        // The fakes are in place before the windows are registered, and the destructor goes the
        // other way round.
        shell::Install<IWindowServices>(&services);
        shell::Install<IShopWndNeighbours>(&shop);
        shell::Install<IItemWndNeighbours>(&inventory);
        RegisterAuctionWnd();
        RegisterAuctionMsgWnd();
        RegisterImgMenuWnd();
        RegisterBankWnd();
        RegisterBargainSaleToolWnd();
        g_session.m_auctionList.clear();
        g_session.m_auctionBusy = 0;
        // Four different bytes make the byte order visible: in the packets this account id appears
        // as 04 03 02 01.
        g_session.m_aid = 0x01020304;
        g_session.m_money = 5000;
        g_session.m_bankBalance = 0;
    }
    ~AuctionTest() override {
        // The windows go first, while their registrations and the fakes they call are still there.
        CloseAll();
        UnregisterBargainSaleToolWnd();
        UnregisterBankWnd();
        UnregisterImgMenuWnd();
        UnregisterAuctionMsgWnd();
        UnregisterAuctionWnd();
        shell::Install<IItemWndNeighbours>(nullptr);
        shell::Install<IShopWndNeighbours>(nullptr);
        // The harness's own services go back in place of a null pointer, because the harness is a
        // member and is destroyed only after this body has run.
        shell::Install<IWindowServices>(&harness.services);
        g_session.m_auctionList.clear();
        g_session.m_auctionBusy = 0;
    }
    // Drops the focus before closing, so the manager is not left focused on a window that is about
    // to go. The purge completes the closing, which is why the tests also purge before they expect
    // FindWindowById to return null.
    void CloseAll() {
        g_windowMgr.SetFocusWindow(nullptr);
        for (int id : {window_ids::kAuctionWnd, window_ids::kAuctionMsgWnd, window_ids::kImageMenuWnd,
                       window_ids::kBankWnd, window_ids::kBargainSaleWnd})
            g_windowMgr.CloseWindowById(id);
        g_windowMgr.PurgeDeletedWindows();
    }
    template <class Window>
    Window& Open(int id) {
        auto* window = dynamic_cast<Window*>(g_windowMgr.OpenWindowById(id));
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns a reference.
        EXPECT_NE(window, nullptr);
        // At the screen's origin, window and screen coordinates are the same.
        window->Move(0, 0);
        return *window;
    }
    UIAuctionWnd& OpenAuction() { return Open<UIAuctionWnd>(window_ids::kAuctionWnd); }
    // Finds the control by its id and clicks it through the pointer, so a control that cannot be
    // reached fails the test with the reason in why.
    void Click(const UIWindow& window, int id) {
        std::string why;
        EXPECT_TRUE(pointer.ClickControl(window, id, &why)) << why;
    }
    // Copies the calls of one message in the order they were posted, so back() is the latest.
    std::vector<ModeCall> CallsOf(int message) const {
        std::vector<ModeCall> out;
        for (const ModeCall& call : mode.calls)
            if (call.message == message) out.push_back(call);
        return out;
    }
    std::vector<std::string> Sent() const {
        std::vector<std::string> out;
        for (const auto& bytes : inventory.connection.sent) out.push_back(CaptureConnection::Hex(bytes));
        return out;
    }
    // An identified, sellable item (type 4) dragged from the bag onto the window.
    void DropSword(UIAuctionWnd& window) {
        shop.dragging = true;
        // Same source kind as in the refusal cases further down; there only the identified flag or
        // the type makes the item unacceptable.
        shop.drag.sourceKind = 1;
        shop.drag.item = ITEM_INFO{};
        shop.drag.item.m_itemIndex = 7;
        shop.drag.item.SetItemId(1101);
        shop.drag.item.m_type = 4;
        shop.drag.item.m_isIdentified = 1;
        shop.drag.amount = 1;
        window.DragAndDrop(200, 150, nullptr);
        // The drag is switched off again so that later clicks and draws do not see an item still
        // being dragged.
        shop.dragging = false;
    }
    // Declared first because services takes a reference to its pictures: it is built before them
    // and destroyed after them.
    WindowHarness harness;
    ManagerServices services;
    BuiltInMessages texts;
    windows_test::ItemNameTexts itemNames;
    // Declared after itemNames, so the installation is undone before the object it points to is
    // destroyed.
    shell::ScopedInstall<IDataText> installItemNames{&itemNames};
    RecordingMode mode;
    FakeShop shop;
    FakeInventory inventory;
    Pointer pointer;
};

// Each case types three texts, lets a draw correct them and then presses Add. Where the buy-now
// price is not above the start it becomes start + 1, so 5,000 and 4000 give 5,001. At a start of
// 999,999,999 there is no room for that and both prices are the highest.
TEST_F(AuctionTest, RegisteringBringsPricesIntoRangeAndRefusesZero) {
    const struct {
        const char* what;
        const char *start, *buyNow, *hours;
        const char *shownStart, *shownBuyNow, *shownHours;
        // The fee depends on the hours alone, at 12,000 an hour: 10 hours cost 120,000, and 49
        // hours count as 48 and cost 576,000.
        int64_t fee;
        bool sent;
        int focused;  // 0 start, 1 buy-now, 2 hours, -1 none
    } cases[] = {
        {"buy-now below the start: start + 1", "5,000", "4000", "10", "5,000", "5,001", "10", 120000, true, -1},
        {"buy-now equal to the start: start + 1", "700", "700", "1", "700", "701", "1", 12000, true, -1},
        {"the highest start makes both the highest", "999,999,999", "5", "2", "999,999,999", "999,999,999", "2",
         24000, true, -1},
        {"a start past the highest is cut", "9999999999", "2000000000", "3", "999,999,999", "999,999,999", "3",
         36000, true, -1},
        {"49 hours are 48", "100", "200", "49", "100", "200", "48", 576000, true, -1},
        {"a start of 0 is refused", "0", "200", "5", "0", "200", "5", 60000, false, 0},
        {"0 hours are refused", "100", "200", "0", "100", "200", "0", 0, false, 2},
        {"no hours are refused", "100", "200", "", "100", "200", "", 0, false, 2},
        {"text that is no price counts as 0", "lots", "200", "5", "0", "200", "5", 60000, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        mode.calls.clear();
        shop.lines.clear();
        // A registration that was sent leaves this at 1, and the next case would be refused as
        // still pending.
        g_session.m_auctionBusy = 0;
        UIAuctionWnd& window = OpenAuction();
        Click(window, UIAuctionWnd::kTabRegister);
        ASSERT_EQ(window.m_tab, 1);
        ASSERT_EQ(CallsOf(kRegisterTab).size(), 1u);
        DropSword(window);
        ASSERT_EQ(CallsOf(kPlace).size(), 1u);
        EXPECT_EQ(CallsOf(kPlace)[0].p1, 7);
        window.m_startPriceEdit->SetText(c.start);
        window.m_buyNowPriceEdit->SetText(c.buyNow);
        window.m_hoursEdit->SetText(c.hours);
        // An edit that keeps the focus is left as typed, so without this line the one last used
        // could miss its correction.
        g_windowMgr.SetFocusWindow(nullptr);
        window.OnDraw();  // the edits without the focus are brought into range
        EXPECT_STREQ(window.m_startPriceEdit->GetText(), c.shownStart);
        EXPECT_STREQ(window.m_buyNowPriceEdit->GetText(), c.shownBuyNow);
        EXPECT_STREQ(window.m_hoursEdit->GetText(), c.shownHours);
        // Computed from the hours shown after the correction, so the expected fee and the
        // displayed text have to agree.
        EXPECT_EQ(auction::Fee(auction::HoursInRange(auction::TypedValue(c.shownHours))), c.fee);
        Click(window, UIAuctionWnd::kAdd);
        const std::vector<ModeCall> sent = CallsOf(kRegister);
        ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            // The request carries the corrected values and not the typed ones. For the first case
            // that is 5000, 5001 and 10, with the separators dropped.
            EXPECT_EQ(sent[0].p1, auction::TypedValue(c.shownStart));
            EXPECT_EQ(sent[0].p2, auction::TypedValue(c.shownBuyNow));
            EXPECT_EQ(sent[0].p3, auction::TypedValue(c.shownHours));
            // Once sent, both the disabled button and the busy flag stand in the way of a second
            // registration.
            EXPECT_TRUE(window.m_addButton->m_disabled);
            EXPECT_EQ(g_session.m_auctionBusy, 1);
        } else {
            ASSERT_FALSE(shop.lines.empty());
            // The three fields share this text, so only the focus checked below tells the player
            // which one to correct.
            EXPECT_EQ(shop.lines.back().text, MsgStr(1072));
            EXPECT_EQ(shop.lines.back().colour, kWhite);
            UIWindow* edits[] = {window.m_startPriceEdit, window.m_buyNowPriceEdit, window.m_hoursEdit};
            EXPECT_EQ(g_windowMgr.GetFocusWindow(), edits[c.focused]);
        }
        // The next case then opens a window with an empty slot and an enabled Add button.
        CloseAll();
    }
}

TEST_F(AuctionTest, RegistrationRefusalsAndTheServersRefusalOfThePlacedItem) {
    UIAuctionWnd& window = OpenAuction();
    Click(window, UIAuctionWnd::kTabRegister);
    Click(window, UIAuctionWnd::kAdd);
    ASSERT_EQ(shop.lines.size(), 1u);
    EXPECT_EQ(shop.lines[0].text, MsgStr(1073)) << "no item placed";
    // Unidentified and equipment-less kinds (types 0..2) are refused in red.
    for (const auto& [identified, type, text] : {std::tuple{0, 4, 1171}, std::tuple{1, 2, 1172}}) {
        shop.dragging = true;
        shop.drag.sourceKind = 1;
        shop.drag.item = ITEM_INFO{};
        shop.drag.item.m_itemIndex = 9;
        shop.drag.item.m_type = type;
        shop.drag.item.m_isIdentified = uint8_t(identified);
        window.DragAndDrop(100, 100, nullptr);
        EXPECT_EQ(shop.lines.back().text, MsgStr(text));
        EXPECT_EQ(shop.lines.back().colour, kRed);
        // Index 0 means that no item is placed, so a refused drop leaves the slot empty.
        EXPECT_EQ(window.m_registerItem.m_itemIndex, 0);
    }
    shop.dragging = false;
    EXPECT_TRUE(CallsOf(kPlace).empty());
    DropSword(window);
    ASSERT_EQ(window.m_registerItem.m_itemIndex, 7);
    // Controls are hidden by moving them to a negative x, and the tests here judge visibility by
    // its sign.
    EXPECT_GE(window.m_registerIcon->m_x, 0) << "the placed item's picture is shown";
    // The server refuses the item: the window empties it.
    window.SendMsg(nullptr, UIAuctionWnd::kMsgRefresh, 0, 0, UIAuctionWnd::kClearRegisterItem);
    EXPECT_EQ(window.m_registerItem.m_itemIndex, 0);
    EXPECT_LT(window.m_registerIcon->m_x, 0);
    // While a registration is pending a second one is refused.
    DropSword(window);
    // Set by hand to stand for a registration the server has not answered yet; the button itself
    // is still enabled and can be clicked.
    g_session.m_auctionBusy = 1;
    Click(window, UIAuctionWnd::kAdd);
    EXPECT_EQ(shop.lines.back().text, MsgStr(1074));
    EXPECT_TRUE(CallsOf(kRegister).empty());
    // Cancel takes the item back and closes the window.
    Click(window, UIAuctionWnd::kCancel);
    // Cancel posts the same message as opening the tab does, here with 1 as its first value.
    EXPECT_EQ(CallsOf(kRegisterTab).back().p1, 1);
    // Cancel also clears the pending state set above, so a window opened later can register again.
    EXPECT_EQ(g_session.m_auctionBusy, 0);
    g_windowMgr.PurgeDeletedWindows();
    EXPECT_EQ(g_windowMgr.FindWindowById(window_ids::kAuctionWnd), nullptr);
}

TEST_F(AuctionTest, PageButtonsAndSearchesFollowTheirRules) {
    const struct {
        const char* what;
        int page, pages;
        bool prevShown, nextShown;
    } pageCases[] = {
        {"page 1 of 3: next only", 1, 3, false, true},
        {"page 2 of 3: both", 2, 3, true, true},
        {"page 3 of 3: previous only", 3, 3, true, false},
        {"no pages: neither", 1, 0, false, false},
    };
    UIAuctionWnd& window = OpenAuction();
    for (const auto& c : pageCases) {
        SCOPED_TRACE(c.what);
        // The page numbers are written straight into the window, so the cases test the layout rule
        // alone without any server answer.
        window.m_page = c.page;
        window.m_pageCount = c.pages;
        window.LayoutControls();
        EXPECT_EQ(window.m_prevButton->m_x >= 0, c.prevShown);
        EXPECT_EQ(window.m_nextButton->m_x >= 0, c.nextShown);
        EXPECT_EQ(window.m_prevButton->m_disabled, !c.prevShown);
    }
    // The next page asks the last search again at page 2.
    window.m_page = 1;
    // The last case left no pages and a hidden next button. This refresh, for page 1 of 3, brings
    // the button back so that it can be clicked.
    window.SendMsg(nullptr, UIAuctionWnd::kMsgRefresh, 1, 3);
    mode.calls.clear();
    std::string why;
    ASSERT_TRUE(pointer.Click(*window.m_nextButton, &why)) << why;
    ASSERT_EQ(CallsOf(kSearchMsg).size(), 1u);
    // The third value of a search is the page asked for.
    EXPECT_EQ(CallsOf(kSearchMsg)[0].p3, 2);

    const std::string thirty(30, 'x');
    // "\xB0\xA1" is one two-byte character, which the cut does not split.
    const std::string twoByte = std::string(22, 'y') + "\xB0\xA1" + "zz";
    const struct {
        const char* what;
        int by;  // 0 name, 1 number
        std::string typed;
        bool sent;
        int kind;
        std::string textSent;
        intptr_t numberSent;
    } searchCases[] = {
        {"an empty name asks nothing", 0, "", false, 0, "", 0},
        {"a name", 0, "Iron Sword", true, 4, "Iron Sword", 0},
        {"30 bytes are cut to 23", 0, thirty, true, 4, std::string(23, 'x'), 0},
        {"a two-byte character is not split", 0, twoByte, true, 4, std::string(22, 'y'), 0},
        {"a number", 1, "42", true, 5, "", 42},
        {"text that is no number sends 0", 1, "abc", true, 5, "", 0},
    };
    const int codePage = g_codePage;
    // In code page 949 the bytes B0 A1 are a lead and a trail byte. The global is saved before and
    // put back afterwards, since other tests read it too.
    g_codePage = 949;
    for (const auto& c : searchCases) {
        SCOPED_TRACE(c.what);
        mode.calls.clear();
        // The search-by radios are clicked where they stand.
        ASSERT_TRUE(pointer.Click(*window.m_searchByRadios[c.by], &why)) << why;
        ASSERT_EQ(window.m_searchBy, c.by);
        window.m_searchEdit->m_text = c.typed;  // past the edit's own limit on purpose
        // The command is sent directly and not clicked, so the text set on the line above reaches
        // the search without passing through the edit.
        window.SendMsg(nullptr, UIAuctionWnd::kMsgCommand, UIAuctionWnd::kSearch);
        const std::vector<ModeCall> sent = CallsOf(kSearchMsg);
        ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
        if (!c.sent) continue;
        EXPECT_EQ(sent[0].p1, c.kind);
        // A new search starts at page 1, whatever page the window showed before.
        EXPECT_EQ(sent[0].p3, 1);
        // The second value is a pointer to the text for kind 4 and the number itself for kind 5,
        // so the kind has to be known before it is read.
        if (c.kind == 4) EXPECT_EQ(std::string(reinterpret_cast<const char*>(sent[0].p2)), c.textSent);
        else EXPECT_EQ(sent[0].p2, c.numberSent);
    }
    g_codePage = codePage;
    EXPECT_EQ(window.m_searchEdit->m_maxLength, 23) << "the edit holds what the request's field can";
}

TEST_F(AuctionTest, TheRowMenuAndTheConfirmationBidBuyAndEnd) {
    // Both lots have the same item but different ids and prices. The second one is used below, so
    // code that took the first row by mistake would show 501 or 5000.
    g_session.m_auctionList = {Lot(501, 1101, 1200, 5000, "Hesper Vane"), Lot(502, 1101, 300, 900, "Odo Marsh", "Lio")};
    UIAuctionWnd& window = OpenAuction();
    // The rows are filled on a refresh, here for page 1 of 1, and not when the list in the session
    // changes.
    window.SendMsg(nullptr, UIAuctionWnd::kMsgRefresh, 1, 1);
    ASSERT_GE(window.m_rowNameButtons[1]->m_x, 0) << "the second lot's name is shown";
    // Two lots fill two rows, and the third stays hidden.
    EXPECT_LT(window.m_rowNameButtons[2]->m_x, 0);
    // Right click on the second lot's name: the menu opens beside its row.
    const Pointer::Point at = Pointer::Centre(*window.m_rowNameButtons[1]);
    pointer.RightClickAt(at.x, at.y);
    auto* menu = dynamic_cast<UIImgMenuWnd*>(g_windowMgr.FindWindowById(window_ids::kImageMenuWnd));
    ASSERT_NE(menu, nullptr);
    // The right click also selects the lot; the choice made in the menu then applies to this id.
    EXPECT_EQ(window.m_selectedId, 502u);
    EXPECT_EQ(menu->m_w, 58);
    EXPECT_EQ(menu->m_h, 43);
    // The menu's entries: y 1..19 is entry 0, 20..39 entry 1, the edges none.
    const struct {
        int y, entry;
    } hits[] = {{0, -1}, {1, 0}, {19, 0}, {20, 1}, {39, 1}, {40, -1}};
    for (const auto& hit : hits) EXPECT_EQ(menu->m_menu->HitTestItem(10, hit.y), hit.entry) << hit.y;
    // A release outside every entry chooses nothing and leaves it open.
    menu->m_menu->OnLBtnUp(10, 41);
    EXPECT_NE(g_windowMgr.FindWindowById(window_ids::kImageMenuWnd), nullptr);
    EXPECT_EQ(g_windowMgr.FindWindowById(window_ids::kAuctionMsgWnd), nullptr);
    // Entry 1 clicked on screen: buy now, at the buy-now price.
    ASSERT_TRUE(pointer.ClickAt(menu->m_x + 10, menu->m_y + 30) >= 0);
    g_windowMgr.PurgeDeletedWindows();
    EXPECT_EQ(g_windowMgr.FindWindowById(window_ids::kImageMenuWnd), nullptr);
    auto* box = dynamic_cast<UIAuctionMsgWnd*>(g_windowMgr.FindWindowById(window_ids::kAuctionMsgWnd));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->m_kind, UIAuctionMsgWnd::kBuyNow);
    // The second lot's buy-now price, not its current price of 300.
    EXPECT_EQ(box->m_price, 900);
    EXPECT_EQ(box->m_auctionId, 502u);
    box->Move(0, 0);
    Click(*box, UIAuctionMsgWnd::kOk);
    ASSERT_EQ(CallsOf(kBid).size(), 1u);
    // Buying now is posted as a bid at the buy-now price; there is no message of its own for it.
    EXPECT_EQ(CallsOf(kBid)[0], (ModeCall{kBid, 502, 900, 0, 0}));

    // The other kinds, confirmed with OK.
    const struct {
        const char* what;
        int kind;
        const char* typed;
        // Refused amounts post nothing. The highest amount taken is below 2147483648, the first
        // value that does not fit a signed 32-bit integer.
        int message;  // 0: nothing posted
        intptr_t amount;
        const char* shown;
    } kinds[] = {
        {"a bid typed with separators", UIAuctionMsgWnd::kBid, "1,500", kBid, 1500, "1,500"},
        {"a bid typed plain is shown grouped", UIAuctionMsgWnd::kRaiseBid, "25000", kBid, 25000, "25,000"},
        {"a bid that is no amount is refused", UIAuctionMsgWnd::kBid, "12a", 0, 0, "12a"},
        {"a bid past 31 bits is refused", UIAuctionMsgWnd::kBid, "2147483648", 0, 0, "2147483648"},
        {"ending the auction needs no amount", UIAuctionMsgWnd::kEndAuction, "", kEnd, 0, ""},
    };
    for (const auto& c : kinds) {
        SCOPED_TRACE(c.what);
        mode.calls.clear();
        shop.lines.clear();
        // The box is closed and purged so that each kind starts with a new one, without the text
        // of the case before.
        g_windowMgr.CloseWindowById(window_ids::kAuctionMsgWnd);
        g_windowMgr.PurgeDeletedWindows();
        UIAuctionMsgWnd& confirm = Open<UIAuctionMsgWnd>(window_ids::kAuctionMsgWnd);
        confirm.SendMsg(nullptr, UIAuctionMsgWnd::kMsgKind, c.kind);
        // 1200 differs from each expected amount, so a box that sent the lot's price in place of
        // the typed one would fail.
        confirm.SendMsg(nullptr, UIAuctionMsgWnd::kMsgAuction, 77, reinterpret_cast<intptr_t>("Iron Sword"), 1200);
        confirm.OnDraw();
        // Only the two bidding kinds ask for an amount; for the others the edit has to be off the
        // window.
        const bool withEdit = c.kind == UIAuctionMsgWnd::kBid || c.kind == UIAuctionMsgWnd::kRaiseBid;
        EXPECT_EQ(confirm.m_amountEdit->m_x >= 0, withEdit);
        confirm.m_amountEdit->SetText(c.typed);
        Click(confirm, UIAuctionMsgWnd::kOk);
        // An accepted amount is regrouped, 25000 into 25,000, while a refused one stays as typed
        // so that it can be corrected.
        EXPECT_STREQ(confirm.m_amountEdit->GetText(), c.shown);
        if (c.message == 0) {
            EXPECT_TRUE(mode.calls.empty());
            ASSERT_EQ(shop.lines.size(), 1u);
            // Text that is no number and a number that is too large get the same line here; the
            // bank tells the two apart.
            EXPECT_EQ(shop.lines[0].text, MsgStr(2488));
            continue;
        }
        ASSERT_EQ(mode.calls.size(), 1u);
        EXPECT_EQ(mode.calls[0].message, c.message);
        EXPECT_EQ(mode.calls[0].p1, 77);
        EXPECT_EQ(mode.calls[0].p2, c.amount);
    }
}

// The menu keeps 10 pixels from the right and bottom edges. At 58 x 43 on a 640 x 480 screen, x
// goes no further than 572 and y no further than 427, so 600 becomes 572 and 460 becomes 427.
TEST_F(AuctionTest, ThePictureMenuStaysInsideTheScreen) {
    const struct {
        int x, y, shownX, shownY;
    } cases[] = {
        {100, 100, 100, 100},
        {600, 100, 640 - 58 - 10, 100},
        {100, 460, 100, 480 - 43 - 10},
        {639, 479, 640 - 58 - 10, 480 - 43 - 10},
    };
    for (const auto& c : cases) {
        auto* menu = dynamic_cast<UIImgMenuWnd*>(g_windowMgr.OpenWindowById(window_ids::kImageMenuWnd));
        ASSERT_NE(menu, nullptr);
        // Has to come before Move, which limits the place by the size at that moment. The menu
        // ends up three pixels larger than asked in each direction, 58 x 43.
        menu->Resize(55, 40);
        menu->Move(c.x, c.y);
        EXPECT_EQ(menu->m_x, c.shownX) << c.x;
        EXPECT_EQ(menu->m_y, c.shownY) << c.y;
        g_windowMgr.CloseWindowById(window_ids::kImageMenuWnd);
        g_windowMgr.PurgeDeletedWindows();
    }
}

// Each case types one amount and expects either a red line or one packet. With 2147483640 carried,
// withdrawing 10 would make 2147483650, three past the highest, and is refused. Twenty digits do
// not fit even 64 bits and count as too much instead of wrapping round. The fixture's balance is
// 0, yet withdrawing 100 is sent: the window does not compare the amount with the balance.
TEST_F(AuctionTest, TheBankChecksEachAmountAndSendsItsRequest) {
    const struct {
        const char* what;
        int button;
        const char* typed;
        int carried;
        int refusal;      // 0: none
        // Two bytes of request number, the account id and the amount, each with the lowest byte
        // first: 1,000 is E8 03 00 00 and the highest amount FF FF FF 7F.
        const char* sent;  // "": nothing
    } cases[] = {
        {"deposit 0", UIBankWnd::kDeposit, "0", 5000, 2457, ""},
        {"withdraw 0", UIBankWnd::kWithdraw, "0", 5000, 2458, ""},
        {"deposit everything carried", UIBankWnd::kDeposit, "2147483647", 2147483647, 0,
         "A7 09 04 03 02 01 FF FF FF 7F"},
        {"deposit more than carried", UIBankWnd::kDeposit, "2147483647", 5000, 2456, ""},
        {"deposit past the highest", UIBankWnd::kDeposit, "2147483648", 2147483647, 2456, ""},
        {"withdraw past the highest", UIBankWnd::kWithdraw, "2147483648", 0, 2455, ""},
        {"withdraw past what may be carried", UIBankWnd::kWithdraw, "10", 2147483640, 2459, ""},
        {"withdraw 100", UIBankWnd::kWithdraw, "100", 5000, 0, "A9 09 04 03 02 01 64 00 00 00"},
        {"deposit with separators", UIBankWnd::kDeposit, "1,000", 5000, 0, "A7 09 04 03 02 01 E8 03 00 00"},
        {"a letter", UIBankWnd::kDeposit, "12a", 5000, 2488, ""},
        {"a leading blank", UIBankWnd::kWithdraw, " 12", 5000, 2488, ""},
        {"twenty digits", UIBankWnd::kDeposit, "99999999999999999999", 5000, 2456, ""},
        {"an empty field", UIBankWnd::kDeposit, "", 5000, 0, ""},
    };
    // One window serves the whole table, so each case also shows that the one before left nothing
    // behind in the fields.
    UIBankWnd& bank = Open<UIBankWnd>(window_ids::kBankWnd);
    // A recorded replay keeps OK's close alone: the server hears of the
    // others and answers them.
    services.replayRecording = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        shop.lines.clear();
        inventory.connection.sent.clear();
        // Set for each case because a deposit is checked against it and a withdrawal is added to
        // it.
        g_session.m_money = c.carried;
        (c.button == UIBankWnd::kDeposit ? bank.m_depositEdit : bank.m_withdrawEdit)->SetText(c.typed);
        (c.button == UIBankWnd::kDeposit ? bank.m_withdrawEdit : bank.m_depositEdit)->SetText("7");
        // The other button's field holds 7 at this point, so reading the wrong one would send or
        // refuse the wrong amount.
        Click(bank, c.button);
        EXPECT_STREQ(bank.m_depositEdit->GetText(), "") << "both fields are emptied";
        EXPECT_STREQ(bank.m_withdrawEdit->GetText(), "");
        if (c.refusal) {
            ASSERT_EQ(shop.lines.size(), 1u);
            EXPECT_EQ(shop.lines[0].text, MsgStr(c.refusal));
            EXPECT_EQ(shop.lines[0].colour, kRed);
        } else {
            // Applies to the empty field as well: it is neither refused nor sent.
            EXPECT_TRUE(shop.lines.empty());
        }
        EXPECT_EQ(Sent(), std::string(c.sent).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.sent});
    }
    // The deposits and withdrawals above were made while recording was on, so an empty list shows
    // that they leave no record.
    EXPECT_TRUE(services.replayRecords.empty());
    Click(bank, UIBankWnd::kOk);
    services.replayRecording = false;
    g_windowMgr.PurgeDeletedWindows();
    EXPECT_EQ(g_windowMgr.FindWindowById(window_ids::kBankWnd), nullptr);
    ASSERT_EQ(services.replayRecords.size(), 1u);
    const std::vector<uint8_t>& record = services.replayRecords[0].first;
    ASSERT_EQ(record.size(), 26u);
    // The record's 16-bit values are put together from two bytes with the lower one first.
    EXPECT_EQ(record[2] | record[3] << 8, 900);
    EXPECT_EQ(record[6] | record[7] << 8, window_ids::kBankWnd);
    EXPECT_EQ(record[10], UIBankWnd::kOk);
}

// The window's fixed lines (the notice under the balance, the Coin carried
// at the most a purse holds) end inside its frame in the font it draws
// them with (the Korean face, and the Western one three pixels taller that
// the sample world's language chooses), rather than running on past its
// right edge.
TEST_F(AuctionTest, TheBanksTextLinesEndInsideTheWindow) {
    UIBankWnd& bank = Open<UIBankWnd>(window_ids::kBankWnd);
    ASSERT_EQ(bank.m_w, 280);
    const std::string carried = text::CheckedFormat(MsgStr(2463), {"2,147,483,647"});
    // Pins the finished text, so the width measured below is known to include the number with its
    // ten digits and separators.
    ASSERT_EQ(carried, "You carry 2,147,483,647 Coin.");
    const struct {
        const char* what;
        std::string text;
        int x, height;
    } lines[] = {{"the notice", MsgStr(2465), 10, 11}, {"the Coin carried", carried, 8, 11}};
    // Kept because the language kind is a global that selects the font; it is put back at the end
    // for the tests that follow.
    const int language = g_languageKind;
    for (const int kind : {0, 1}) {
        g_languageKind = kind;
        for (const auto& line : lines) {
            SCOPED_TRACE(std::string(line.what) + " in language kind " + std::to_string(kind));
            const int width = bank.GetTextWidth(line.text.c_str(), 0, 0, line.height, false);
            // Guards the next check: a font that failed to load and measured 0 would otherwise fit
            // any window.
            EXPECT_GT(width, 100) << "measured in the font";
            // Four pixels at the right are left for the frame. A line starting at x 10 may be up
            // to 280 - 4 - 10 = 266 pixels wide, and one at 8 up to 268.
            EXPECT_LE(line.x + width, bank.m_w - 4) << "\"" << line.text << "\" is " << width << " pixels wide";
        }
    }
    g_languageKind = language;
}

struct BargainTest : AuctionTest {
    BargainTest() {
        // With UTC as the local zone, the hour typed into the form, the gmtime_r check and the
        // logged times agree on any machine. tzset makes the change take effect.
        setenv("TZ", "UTC", 1);
        tzset();
    }
    UIBargainSaleToolWnd& OpenTool() {
        UIBargainSaleToolWnd& tool = Open<UIBargainSaleToolWnd>(window_ids::kBargainSaleWnd);
        return tool;
    }
    void Fill(UIBargainSaleToolWnd& tool, const char* amount, const char* month, const char* day, const char* hour,
              const char* minute, const char* hours) {
        const char* texts[] = {amount, month, day, hour, minute, hours};
        // Fills edits 1 to 6 in the order of the parameters, so that order has to match the
        // window's field numbers. The item name is not among them and keeps its text.
        for (int i = 0; i < 6; ++i) tool.m_edits[i + 1]->SetText(texts[i]);
    }
};

TEST_F(BargainTest, TheFormIsCheckedInOrderBeforeAnythingIsSent) {
    UIBargainSaleToolWnd& tool = OpenTool();
    Click(tool, UIBargainSaleToolWnd::kSearch);
    EXPECT_TRUE(Sent().empty()) << "an empty name asks nothing";
    ASSERT_EQ(shop.lines.size(), 1u);
    EXPECT_EQ(shop.lines[0].text, MsgStr(2512));
    tool.m_edits[UIBargainSaleToolWnd::kName]->SetText("Oil");
    Click(tool, UIBargainSaleToolWnd::kSearch);
    // The two bytes after the request number hold the packet's whole length: 2 + 2 + 4 bytes and
    // the 3 letters of the name make 11, or 0B 00. The name is sent without a terminator.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"AC 09 0B 00 04 03 02 01 4F 69 6C"}));
    EXPECT_TRUE(tool.m_addButton->m_disabled) << "locked until the item is found";
    // Stands for the server's answer to the search: kind 0, the item's id and its value. The id
    // goes into the later requests and the value into the log line.
    tool.SendMsg(nullptr, UIBargainSaleToolWnd::kMsgAnswer, 0, 1101, 250);
    EXPECT_FALSE(tool.m_addButton->m_disabled);
    EXPECT_FALSE(tool.m_edits[UIBargainSaleToolWnd::kAmount]->m_readOnly);
    EXPECT_EQ(tool.m_itemIdText->GetText(), "1101");

    const struct {
        const char* what;
        const char *amount, *month, *day, *hour, *minute, *hours;
        // Each case breaks one field. An empty month has a line of its own, 2509, while values out
        // of range share 2510. The duration travels in one byte, where 300 would turn into 300 -
        // 256 = 44, so 255 is the limit.
        int refusal, field;
    } cases[] = {
        {"no amount", "0", "5", "10", "12", "30", "24", 2508, UIBargainSaleToolWnd::kAmount},
        {"no month", "3", "", "10", "12", "30", "24", 2509, UIBargainSaleToolWnd::kMonth},
        {"month 13", "3", "13", "10", "12", "30", "24", 2510, UIBargainSaleToolWnd::kMonth},
        {"day 0", "3", "5", "0", "12", "30", "24", 2510, UIBargainSaleToolWnd::kDay},
        {"hour 24", "3", "5", "10", "24", "30", "24", 2510, UIBargainSaleToolWnd::kHour},
        {"minute 60", "3", "5", "10", "12", "60", "24", 2510, UIBargainSaleToolWnd::kMinute},
        {"duration 0", "3", "5", "10", "12", "00", "0", 2511, UIBargainSaleToolWnd::kDuration},
        {"duration 300 would not fit its byte", "3", "5", "10", "12", "00", "300", 2511,
         UIBargainSaleToolWnd::kDuration},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        shop.lines.clear();
        inventory.connection.sent.clear();
        // The fields are all rewritten, so the bad value of the case before cannot cause the next
        // refusal.
        Fill(tool, c.amount, c.month, c.day, c.hour, c.minute, c.hours);
        Click(tool, UIBargainSaleToolWnd::kAdd);
        EXPECT_TRUE(Sent().empty());
        ASSERT_EQ(shop.lines.size(), 1u);
        EXPECT_EQ(shop.lines[0].text, MsgStr(c.refusal));
        UIEditCtrl* field = tool.m_edits[c.field];
        EXPECT_EQ(field->m_anchor, 0);
        // With the anchor at 0 and the caret at the end, the next key typed replaces the wrong
        // value.
        EXPECT_EQ(field->m_caret, field->GetTextLength()) << "the field's text is selected";
    }
    // Minute 00 and 255 hours are taken; the start is this year's (even when
    // it lies in the past).
    inventory.connection.sent.clear();
    Fill(tool, "3", "1", "2", "3", "00", "255");
    Click(tool, UIBargainSaleToolWnd::kAdd);
    ASSERT_EQ(Sent().size(), 1u);
    // The expected start comes from the same helper with the current time, so the test holds in
    // any year. The broken-down checks below confirm the date separately.
    const std::time_t start = bargain::StartTime(std::time(nullptr), 1, 2, 3, 0);
    std::tm check{};
    gmtime_r(&start, &check);
    // tm_mon counts from 0, so January is 0 while the day is counted from 1.
    EXPECT_EQ(check.tm_mon, 0);
    EXPECT_EQ(check.tm_mday, 2);
    EXPECT_EQ(check.tm_hour, 3);
    const uint32_t at = uint32_t(start);
    char expected[80];
    // After the account id come the item as 4D 04 (1101), the amount 3 in four bytes, the start
    // time and the duration FF. The time is split by hand with its lowest byte first.
    std::snprintf(expected, sizeof expected, "AE 09 04 03 02 01 4D 04 03 00 00 00 %02X %02X %02X %02X FF", at & 0xFF,
                  at >> 8 & 0xFF, at >> 16 & 0xFF, at >> 24);
    EXPECT_EQ(Sent()[0], expected);
    // The answer logs the sale from start to end (255 hours on).
    shop.lines.clear();
    // Kind 1 answers a registration, and result 0 means that it was accepted.
    tool.SendMsg(nullptr, UIBargainSaleToolWnd::kMsgAnswer, 1, 0);
    ASSERT_EQ(shop.lines.size(), 2u);
    // 255 hours are 10 days and 15 hours, which takes 01/02 03:00 to 01/12 18:00.
    EXPECT_EQ(shop.lines[0].text, "Oil (value 250) x 3 on sale from 01/02 03:00 to 01/12 18:00.");
    EXPECT_EQ(shop.lines[1].text, MsgStr(2515));
    // After the sale is registered its amount can no longer be edited, and deleting it becomes
    // possible.
    EXPECT_TRUE(tool.m_edits[UIBargainSaleToolWnd::kAmount]->m_readOnly);
    EXPECT_FALSE(tool.m_deleteButton->m_disabled);
}

// Results 0 and 2 both empty the form and name the deleted item, while 1 leaves the entries and
// the value 250 in place for another try.
TEST_F(BargainTest, DeleteAnswersClearTheFormOrSayWhy) {
    const struct {
        intptr_t result;
        bool cleared;
        int text;
    } cases[] = {{0, true, 2519}, {2, true, 2519}, {1, false, 2518}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        shop.lines.clear();
        UIBargainSaleToolWnd& tool = OpenTool();
        tool.m_edits[UIBargainSaleToolWnd::kName]->SetText("Oil");
        // A found item is needed first: the delete request takes its id from this answer.
        tool.SendMsg(nullptr, UIBargainSaleToolWnd::kMsgAnswer, 0, 1101, 250);
        Fill(tool, "3", "1", "2", "3", "00", "5");
        inventory.connection.sent.clear();
        Click(tool, UIBargainSaleToolWnd::kDelete);
        // Only the account and the item id are sent, although the form also holds an amount and a
        // start.
        EXPECT_EQ(Sent(), (std::vector<std::string>{"B0 09 04 03 02 01 4D 04"}));
        // Kind 2 answers a deletion; the value after it is the result.
        tool.SendMsg(nullptr, UIBargainSaleToolWnd::kMsgAnswer, 2, c.result);
        ASSERT_EQ(shop.lines.size(), 1u);
        EXPECT_EQ(shop.lines[0].text, c.cleared ? "The bargain sale of Oil was deleted." : MsgStr(c.text));
        EXPECT_EQ(std::string(tool.m_edits[UIBargainSaleToolWnd::kName]->GetText()).empty(), c.cleared);
        EXPECT_EQ(tool.m_itemIdText->GetText().empty(), c.cleared);
        EXPECT_EQ(tool.m_addButton->m_disabled, c.cleared);
        EXPECT_EQ(tool.m_itemValue, c.cleared ? 0 : 250);
        // A search that finds nothing locks the form again.
        tool.SendMsg(nullptr, UIBargainSaleToolWnd::kMsgAnswer, 0, 0, 0);
        // Tells most after result 1, where the button was still enabled until this answer; after
        // the other results it was already locked.
        EXPECT_TRUE(tool.m_addButton->m_disabled);
        EXPECT_EQ(shop.lines.back().text, MsgStr(2513));
        // The next case then opens a new tool with nothing found yet.
        CloseAll();
    }
    // Close asks the server, which closes the window itself.
    UIBargainSaleToolWnd& tool = OpenTool();
    inventory.connection.sent.clear();
    Click(tool, UIBargainSaleToolWnd::kClose);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"BC 09 04 03 02 01"}));
    // Purged first, so finding the window afterwards means it was not closed at all and not merely
    // waiting to be removed.
    g_windowMgr.PurgeDeletedWindows();
    EXPECT_NE(g_windowMgr.FindWindowById(window_ids::kBargainSaleWnd), nullptr);
}

} // namespace
