// The store search window: what a search sends or why it is refused, the
// pages of results and the server's answers, a shop chosen by a double
// click on its name, and closing; the window is clicked by the pointer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/lua/neighbours.h"
#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "text/msg_str.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_text_button.h"
#include "ui/pointer.h"
#include "windows/items/no_shop_neighbours.h"
#include "windows/items/shops/store_search_neighbours.h"
#include "windows/items/shops/store_search_wnd.h"
#include "windows/window_harness.h"
#include "support/scoped_session.h"

namespace {

using windows_test::BuiltInMessages;
using windows_test::WindowHarness;
using Bytes = std::vector<uint8_t>;

// Stands in for the item name lookup. The name it is given is ignored, so a case's two lists alone
// decide what is found. The call operator is const, so partials has to be mutable to note the flag
// of each call.
struct Lookup {
    Lookup(std::vector<int32_t> i, std::vector<int32_t> c) : items(std::move(i)), cards(std::move(c)) {}
    std::vector<int32_t> items, cards;
    mutable std::vector<bool> partials;
    std::vector<int32_t> operator()(const std::string&, bool cardsOnly, bool partial) const {
        partials.push_back(partial);
        // One callable serves both questions: cardsOnly true answers with the card ids, false with
        // the item ids.
        return cardsOnly ? cards : items;
    }
};

// Consecutive ids from first: Ids(3, 7000) gives 7000, 7001 and 7002, and an n of 0 gives an empty
// list.
std::vector<int32_t> Ids(int n, int32_t first) {
    std::vector<int32_t> ids;
    for (int i = 0; i < n; ++i) ids.push_back(first + i);
    return ids;
}

// Each row runs one search through PlanSearch, where a refusal of 0 means it is sent and any other
// value is the message id of the status text.
TEST(StoreSearchPlan, SearchesAreSentOrRefusedWithTheirStatusText) {
    struct Case {
        const char* name;
        std::string item, card, minPrice, maxPrice;
        Lookup lookup;
        int refusal;
    };
    // The rows below take copies of this lookup, so their calls leave its own partials empty for
    // the check at the end of the test.
    const Lookup one{{7011}, {7401}};
    // The limit of 20 ids is shared by items and cards: 15 + 6 = 21 is refused, while 14 + 6 = 20
    // passes. 4294967296 is 2^32, one more than an unsigned 32-bit price can hold. An empty
    // maximum is accepted, yet a maximum of 5 under a minimum of 10 is not.
    const Case cases[] = {
        {"21 items", "Oil", "", "", "", {Ids(21, 7000), {}}, 1784},
        {"15 items and 6 cards", "Oil", "Ember", "", "", {Ids(15, 7000), Ids(6, 7400)}, 1784},
        {"20 ids in all", "Oil", "Ember", "", "", {Ids(14, 7000), Ids(6, 7400)}, 0},
        {"a leading zero", "Oil", "", "0100", "", one, 1804},
        {"a sign", "Oil", "", "-5", "", one, 1804},
        {"a blank", "Oil", "", "", "1 0", one, 1804},
        {"past 32 bits", "Oil", "", "4294967296", "", one, 1804},
        {"an empty maximum", "Oil", "", "10", "", one, 0},
        {"maximum below minimum", "Oil", "", "10", "5", one, 1804},
        {"no name", "", "", "", "", one, 1809},
        {"no such item", "Oil", "", "", "", {{}, {7401}}, 1799},
        {"no such card", "Oil", "Ember", "", "", {{7011}, {}}, 1812},
    };
    for (const Case& c : cases) {
        const store_search::Search s =
            store_search::PlanSearch(1, c.item, c.card, c.minPrice, c.maxPrice, false, c.lookup);
        EXPECT_EQ(s.refusal, c.refusal) << c.name;
        // A refused search must leave no packet behind, and an accepted one must have it.
        EXPECT_EQ(s.packet.empty(), c.refusal != 0) << c.name;
    }
    // The request: kind, maximum, minimum, the counts, then the item and card ids.
    const store_search::Search s = store_search::PlanSearch(1, "Oil", "Ember", "10", "100", true, std::cref(one));
    // Numbers go low byte first. The 19 after the two opening bytes is the whole packet's length,
    // 0x1B63 is item 7011 and 0x1CE9 is card 7401. The maximum, 100, comes before the minimum, 10,
    // the reverse of the argument order.
    EXPECT_EQ(s.packet, (Bytes{0x38, 0x04, 19, 0, 1, 100, 0, 0, 0, 10, 0, 0, 0, 1, 1, 0x63, 0x1B, 0xE9, 0x1C}));
    // One lookup for the items and one for the cards, both with the partial flag passed on. The
    // flags land in this object only because std::cref handed over a reference and not a copy.
    EXPECT_EQ(one.partials, (std::vector<bool>{true, true}));
}

struct FakeConnection final : IStoreSearchNeighbours {
    // The bytes are copied, so a recorded packet stays valid after the sender's buffer is gone.
    void SendPacket(const uint8_t* bytes, int length) override { sent.emplace_back(bytes, bytes + length); }
    std::vector<Bytes> sent;
};

// The store argument tells records apart; the second id and the item are the same in all of them,
// and the double click test looks for all three values in its packet.
STORE_SEARCH_RECORD Found(uint32_t store, const char* shop) {
    STORE_SEARCH_RECORD r;
    r.m_firstId = store;
    r.m_secondId = 2000010;
    r.m_shopName = shop;
    r.m_price = 40;
    r.m_amount = 5;
    r.m_item.SetItemId(7011);
    r.m_item.m_isIdentified = 1;
    return r;
}

// Members are destroyed in reverse order, so the pointer, the screen entry and the window go
// before the installed neighbours and the fakes behind them. Keep window declared after these.
class StoreSearchTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    StoreSearchTest() {
        // The session is global, so the results, the page count and the kind are set to a known
        // start before the window is created.
        g_session.m_storeSearchResults.clear();
        g_session.m_storeSearchMorePages = 0;
        g_session.m_storeSearchKind = 0;
        window.m_id = UISerachStoreInfoWnd::kWindowId;
        window.Create(460, 380);
        window.Move(20, 20);
    }
    // Adds to the records already in the session, so a test that wants exactly n must clear them
    // first. Store ids run from 3000 in row order.
    void Results(int n) {
        for (int i = 0; i < n; ++i) g_session.m_storeSearchResults.push_back(Found(3000 + uint32_t(i), "Stall"));
        window.SendMsg(nullptr, UISerachStoreInfoWnd::kMsgResult, 1, 147);
    }
    // A control that can't be reached fails the test with the pointer's reason, but the test runs
    // on, as this is an EXPECT.
    bool Click(int id) {
        std::string why;
        const bool reached = pointer.ClickControl(window, id, &why);
        EXPECT_TRUE(reached) << why;
        return reached;
    }

    BuiltInMessages messages;
    WindowHarness harness;
    FakeConnection connection;
    windows_test::NoShopNeighbours boxes;
    shell::ScopedInstall<IStoreSearchNeighbours> installed{&connection};
    shell::ScopedInstall<IShopWndNeighbours> boxesInstalled{&boxes};
    windows_test::ItemNameTexts texts;
    shell::ScopedInstall<IDataText> textsInstalled{&texts};
    UISerachStoreInfoWnd window;
    OnTheScreen shown{window};
    Pointer pointer;
};

TEST_F(StoreSearchTest, TheColumnsKeepTheirRoomAndFindWaitsForAName) {
    UISerachStoreInfoWnd narrow;
    narrow.Create(300, 380);
    EXPECT_EQ(narrow.m_w, store_search::kMinWidth);
    // The button and the price fields are read after a draw, here and again once the name is set.
    window.OnDraw();
    EXPECT_TRUE(window.m_findButton->m_disabled);
    EXPECT_TRUE(window.m_minPriceEdit->m_readOnly);
    window.m_itemNameEdit->SetText("Lantern Oil");
    window.OnDraw();
    EXPECT_FALSE(window.m_findButton->m_disabled);
    EXPECT_FALSE(window.m_minPriceEdit->m_readOnly);
}

TEST_F(StoreSearchTest, PagesTurnOverWhatCameAndAskForMoreOnlyWhenThereIs) {
    struct Case {
        const char* name;
        int results;
        uint8_t morePages;
        int clicks;  // next pressed so many times
        int page;
        size_t requests;
    };
    // Ten results fill a page: 7 or 10 make one page and 15 make two. With 15, the second page is
    // already here, so turning to it sends nothing, and a second press can't go past page 2.
    const Case cases[] = {
        {"one page, no more", 7, 0, 1, 1, 0},
        {"one page, more to come", 10, 1, 1, 2, 1},
        {"two pages received", 15, 0, 2, 2, 0},
    };
    for (const Case& c : cases) {
        g_session.m_storeSearchResults.clear();
        window.SendMsg(nullptr, UISerachStoreInfoWnd::kMsgResult, 1, 350);
        // Emptied for each case, so that requests counts this case's packets alone.
        connection.sent.clear();
        Results(c.results);
        g_session.m_storeSearchMorePages = c.morePages;
        // Results told the window before the session held this case's morePages, so the window is
        // sent another message before the clicks.
        window.SendMsg(nullptr, UISerachStoreInfoWnd::kMsgResult, 0);
        // A press is skipped while the next button is hidden, so clicks is an upper limit and not
        // an exact count.
        for (int i = 0; i < c.clicks; ++i)
            if (window.m_nextButton->IsShow()) Click(UISerachStoreInfoWnd::kNext);
        EXPECT_EQ(window.m_page, c.page) << c.name;
        EXPECT_EQ(connection.sent.size(), c.requests) << c.name;
        if (c.requests) EXPECT_EQ(connection.sent.back(), (Bytes{0x69, 0x09})) << c.name;
        // A page past the results shows nothing under the pointer.
        if (c.page == 2 && c.results == 10) EXPECT_EQ(window.ItemAt(100, 110), nullptr) << c.name;
    }
    // Previous on page 1 does nothing.
    window.SendMsg(nullptr, UISerachStoreInfoWnd::kMsgResult, 1, 350);
    // Sent as a message and not clicked, so the check doesn't depend on the previous button being
    // on show.
    window.SendMsg(nullptr, UISerachStoreInfoWnd::kMsgPage, UISerachStoreInfoWnd::kPrev);
    EXPECT_EQ(window.m_page, 1);
}

TEST_F(StoreSearchTest, ServerAnswersSetTheStatusLine) {
    struct Case {
        intptr_t result;
        int text;
        bool cleared;
    };
    for (const Case c : {Case{0, 1803, true}, Case{1, 1784, false}, Case{2, 1798, false}}) {
        Results(3);
        // Set after Results, which sends a result message of its own; the 0 expected below must
        // come from the answer under test.
        window.m_searching = 1;
        window.SendMsg(nullptr, UISerachStoreInfoWnd::kMsgResult, 1, c.result);
        EXPECT_EQ(window.m_statusText, MsgStr(c.text)) << c.result;
        EXPECT_EQ(window.m_searching, 0) << c.result;
        EXPECT_EQ(g_session.m_storeSearchResults.empty(), c.cleared) << c.result;
        // Answers 1 and 2 keep the three records, which would otherwise add to the next case's.
        g_session.m_storeSearchResults.clear();
    }
}

TEST_F(StoreSearchTest, ADoubleClickOnAShopNameAsksWhereItIs) {
    Results(2);
    const int rowY = window.m_y + store_search::kRowsTop + 12;
    // On the item and price columns nothing happens.
    pointer.DoubleClickAt(window.m_x + 200, rowY);
    pointer.DoubleClickAt(window.m_x + 400, rowY);
    EXPECT_TRUE(connection.sent.empty());
    // One row height further down is the second row, whose store id is 3001.
    pointer.DoubleClickAt(window.m_x + 100, rowY + store_search::kRowHeight);
    ASSERT_EQ(connection.sent.size(), 1u);
    // Low byte first: 0x1E848A is the record's second id, 2000010, then 0x0BB9 is store 3001 and
    // 0x1B63 is item 7011.
    EXPECT_EQ(connection.sent[0], (Bytes{0x36, 0x09, 0x8A, 0x84, 0x1E, 0x00, 0xB9, 0x0B, 0, 0, 0x63, 0x1B}));
    EXPECT_EQ(g_session.m_storeSearchPickedOwnerId, 2000010);
    EXPECT_EQ(g_session.m_storeSearchPos[0], -1);
    // The kind with the question: a No sends nothing.
    g_session.m_storeSearchKind = 1;
    pointer.DoubleClickAt(window.m_x + 100, rowY);
    // Still the one packet from the earlier double click.
    EXPECT_EQ(connection.sent.size(), 1u);
}

TEST_F(StoreSearchTest, TheCheckBoxTheRadiosAndClose) {
    std::string why;
    UIWindow* partial = nullptr;
    // The check box is found by its id among the window's children; if none matches, the ASSERT
    // stops the test before the pointer is dereferenced.
    for (UIWindow* child : window.m_children)
        if (child->m_id == UISerachStoreInfoWnd::kPartialCheck) partial = child;
    ASSERT_NE(partial, nullptr);
    EXPECT_TRUE(pointer.Click(*partial, &why)) << why;
    EXPECT_EQ(window.m_partialMatch, 1);
    EXPECT_TRUE(pointer.Click(*window.m_typeRadios[1], &why)) << why;
    EXPECT_EQ(window.m_storeType, 1);
    EXPECT_EQ(window.m_typeRadios[0]->m_state, 0);
    EXPECT_EQ(window.m_typeRadios[1]->m_state, 1);
    // Gives closing something to clear, so the empty list checked below means something.
    Results(2);
    Click(UISerachStoreInfoWnd::kClose);
    // Compares the whole list, so it also shows that the check box and the radio sent nothing.
    EXPECT_EQ(connection.sent, std::vector<Bytes>{(Bytes{0x3B, 0x08})});
    EXPECT_TRUE(g_session.m_storeSearchResults.empty());
    EXPECT_EQ(harness.services.closedIds, std::vector<int>{181});
}

} // namespace
