// The item merge window: its size rule and grip, the scroll range and the
// wheel, which clicks tick an item (on the icon, with Control for every
// item of the same kind), what OK and Cancel send, a second offer, the
// stack the server's answer leaves, and the balloon over an icon. Clicks go
// through the manager's hit testing where the icon or control stands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ui/fake_window_mgr_input.h"
#include "../ui/pointer.h"
#include "data/items/item_info_mgr.h"
#include "data/items/item_tables.h"
#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_resizer.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/window/snap_mgr.h"
#include "windows/items/merge_item_wnd.h"
#include "windows/manager_window_services.h"
#include "windows/window_harness.h"
#include "support/scoped_session.h"

namespace {

using windows_test::CaptureConnection;

constexpr int kScreenW = 1024, kScreenH = 768;
constexpr int kTart = 7001, kTonic = 7002, kRing = 7301;
constexpr int kControl = 17;

ITEM_INFO Stack(int32_t index, int32_t id, int32_t count) {
    ITEM_INFO item;
    item.m_itemIndex = index;
    item.SetItemId(id);
    item.m_num = count;
    item.m_type = 0;
    item.m_isIdentified = 1;
    return item;
}

class ItemMergeTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    ItemMergeTest() {
        CItemInfoMgr::CreateInstance();
        CItemInfoMgr::GetInstance()->SetIdentifiedNames(kTart, "Apple Tart", "apple_tart");
        CItemInfoMgr::GetInstance()->SetIdentifiedNames(kTonic, "Reed Tonic", "reed_tonic");
        CItemInfoMgr::GetInstance()->SetIdentifiedNames(kRing, "Iron Ring", "iron_ring");
        LoadItemTables();
        mgr.SetScreenSize(kScreenW, kScreenH);
        RegisterMergeItemWnd();
        g_session.m_inventoryList.clear();
        g_windowMgr.m_pendingChatLines.clear();
    }
    ~ItemMergeTest() override {
        mgr.DestroyAllWindows();
        g_snapMgr.Clear();
        UnregisterMergeItemWnd();
        g_windowMgr.m_pendingChatLines.clear();
        CItemInfoMgr::DestroyInstance();
        LoadItemTables();
    }
    void Hold(std::vector<ITEM_INFO> items) {
        for (const ITEM_INFO& item : items) g_session.AddInventoryItem(item);
    }
    // The window as the offer's handler leaves it: opened, then filled.
    CMergeItemWnd* Offer(std::vector<int16_t> indexes) {
        auto* window = static_cast<CMergeItemWnd*>(mgr.OpenWindowById(CMergeItemWnd::kWindowId));
        if (window) window->SendMsg(nullptr, CMergeItemWnd::kMsgFillList, intptr_t(indexes.data()), int(indexes.size()));
        Frame();
        return window;
    }
    void Frame() {
        mgr.UpdateAllWindows();
        mgr.DrawAllWindows();
        mgr.PurgeDeletedWindows();
    }
    // The screen point of a cell's icon centre, moved by (dx, dy).
    Pointer::Point Icon(const CMergeItemWnd& window, int cell, int dx = 0, int dy = 0) const {
        int x = cell % window.m_columns * 35 + 10 + 15 + dx, y = cell / window.m_columns * 35 + 20 + 12 + dy;
        window.ClientToScreen(&x, &y);
        return {x, y};
    }
    void ClickIcon(const CMergeItemWnd& window, int cell, bool control = false, int dx = 0) {
        if (control) input.held.insert(kControl);
        const Pointer::Point at = Icon(window, cell, dx);
        pointer.ClickAt(at.x, at.y);
        input.held.erase(kControl);
        Frame();
    }
    static std::vector<int> Ticks(const CMergeItemWnd& window) {
        std::vector<int> ticks;
        for (const UICheckBox* box : window.m_checkBoxes) ticks.push_back(box->m_state);
        return ticks;
    }
    void Press(const UIWindow& window, int id) {
        std::string why;
        ASSERT_TRUE(pointer.ClickControl(window, id, &why)) << id << ": " << why;
        Frame();
    }
    std::vector<std::string> Sent() const {
        std::vector<std::string> sent;
        for (const auto& packet : input.packets) sent.push_back(CaptureConnection::Hex(packet));
        return sent;
    }

    windows_test::WindowHarness harness;
    windows_test::BuiltInMessages messages;
    windows_test::ItemNameTexts itemTexts;
    shell::ScopedInstall<IDataText> itemTextsInstalled{&itemTexts};
    UIWindowMgr mgr;
    windows_test::ManagerWindowServices services{mgr, &harness.services};
    shell::ScopedInstall<IWindowServices> servicesInstalled{&services};
    FakeWindowMgrInput input;
    shell::ScopedInstall<IWindowMgrInputNeighbours> inputInstalled{&input};
    Pointer pointer{mgr};
};

// --- Size and scrolling ---

// A fresh window is 5 x 3 cells at the screen's middle; the grip gives 5 to
// 10 columns and 3 to 6 rows, whatever size is asked for.
TEST_F(ItemMergeTest, TheSizeSnapsToFiveToTenColumnsAndThreeToSixRows) {
    CMergeItemWnd* window = Offer({});
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(std::pair(window->m_w, window->m_h), std::pair(195, 155));
    EXPECT_EQ(std::pair(window->m_x, window->m_y), std::pair(kScreenW / 2, kScreenH / 2));
    EXPECT_EQ(window->m_visibleCells, 15);
    const struct Case {
        int kind, width, height, wantW, wantH, columns, rows;
    } cases[] = {
        {UIResizer::kBottomRight, 100, 100, 195, 155, 5, 3},
        {UIResizer::kBottomRight, 300, 250, 300, 225, 8, 5},
        {UIResizer::kBottomRight, 230, 190, 230, 190, 6, 4},
        {UIResizer::kBottomRight, 1000, 1000, 370, 260, 10, 6},
        {UIResizer::kBottomRight, 389, 299, 370, 260, 10, 6},
        {UIResizer::kBottom, 300, 300, 370, 260, 10, 6},  // another grip's kind changes nothing
        {UIResizer::kBottomRight, 0, 0, 370, 260, 10, 6},  // no height: nothing
    };
    for (const Case& c : cases) {
        window->SendMsg(nullptr, CMergeItemWnd::kMsgResize, c.kind, c.width, c.height);
        EXPECT_EQ(std::pair(window->m_w, window->m_h), std::pair(c.wantW, c.wantH)) << c.width << "x" << c.height;
        EXPECT_EQ(std::pair(window->m_columns, window->m_rows), std::pair(c.columns, c.rows)) << c.width;
        EXPECT_EQ(window->m_visibleCells, c.columns * c.rows) << c.width;
    }
    // The grip dragged by two cells right and one down.
    window->SendMsg(nullptr, CMergeItemWnd::kMsgResize, UIResizer::kBottomRight, 195, 155);
    Frame();
    const Pointer::Point grip = Pointer::Centre(*window->m_resizer);
    pointer.DragFromTo(grip.x, grip.y, grip.x + 70, grip.y + 35);
    Frame();
    EXPECT_EQ(std::pair(window->m_columns, window->m_rows), std::pair(7, 4));
    EXPECT_EQ(std::pair(window->m_w, window->m_h), std::pair(265, 190));
    // The buttons and the grip follow the size.
    EXPECT_EQ(std::pair(window->m_okButton->m_x, window->m_okButton->m_y), std::pair(265 - 110, 190 - 25));
    EXPECT_EQ(std::pair(window->m_cancelButton->m_x, window->m_cancelButton->m_y), std::pair(265 - 60, 190 - 25));
    EXPECT_EQ(std::pair(window->m_resizer->m_x, window->m_resizer->m_y), std::pair(265 - 15, 190 - 15));
}

// The rows the scroll bar counts: the whole rows plus one once there is a
// whole row; what is left over the visible rows can be scrolled.
TEST_F(ItemMergeTest, TheScrollRangeCountsWholeRowsPlusOne) {
    const struct Case {
        int items, rows, total, most;
    } cases[] = {
        {3, 3, 0, 0}, {10, 3, 3, 0}, {14, 3, 3, 0}, {20, 3, 5, 2}, {40, 6, 9, 3},
    };
    for (const Case& c : cases) {
        std::vector<int16_t> indexes;
        for (int i = 0; i < c.items; ++i) indexes.push_back(int16_t(i + 2));
        CMergeItemWnd* window = Offer(indexes);
        ASSERT_NE(window, nullptr);
        window->SendMsg(nullptr, CMergeItemWnd::kMsgResize, UIResizer::kBottomRight, 195, c.rows * 35 + 50);
        EXPECT_EQ(window->m_scrollBar->m_total, c.total) << c.items;
        EXPECT_EQ(window->m_maxScroll, c.most) << c.items;
        EXPECT_EQ(window->m_scrollBar->m_page, c.rows) << c.items;
        EXPECT_EQ(item_merge::TotalRows(c.items, 5), c.total) << c.items;
        mgr.CloseWindowById(CMergeItemWnd::kWindowId);
        Frame();
    }
}

// The wheel moves the rows shown less one, at most three; it does nothing
// while everything fits. The bar's arrows scroll a row, its track nothing.
TEST_F(ItemMergeTest, TheWheelAndTheArrowsScrollTheTrackDoesNot) {
    std::vector<int16_t> indexes;
    for (int i = 0; i < 40; ++i) indexes.push_back(int16_t(i + 2));
    CMergeItemWnd* window = Offer({2, 3, 4});
    ASSERT_NE(window, nullptr);
    window->OnWheel(-120);
    EXPECT_EQ(window->m_firstRow, 0);

    window = Offer(indexes);
    window->OnWheel(-120);
    EXPECT_EQ(window->m_firstRow, 2);  // 3 rows: steps of 2
    for (int notch = 0; notch < 4; ++notch) window->OnWheel(-120);
    EXPECT_EQ(window->m_firstRow, window->m_maxScroll);  // held at the end
    window->OnWheel(120);
    EXPECT_EQ(window->m_firstRow, window->m_maxScroll - 2);
    window->SendMsg(nullptr, CMergeItemWnd::kMsgResize, UIResizer::kBottomRight, 195, 6 * 35 + 50);
    window->m_firstRow = 0;
    window->OnWheel(-120);
    EXPECT_EQ(window->m_firstRow, 3);  // 6 rows: steps of 3
    EXPECT_EQ(window->m_scrollBar->m_pos, 3);

    window->SendMsg(nullptr, CMergeItemWnd::kMsgResize, UIResizer::kBottomRight, 195, 155);
    window->SendMsg(nullptr, CMergeItemWnd::kMsgScroll, -100);
    Frame();
    UIScrollBar& bar = *window->m_scrollBar;
    int x = bar.m_w / 2, y = bar.m_h - 3;  // the lower arrow
    bar.ClientToScreen(&x, &y);
    pointer.ClickAt(x, y);
    Frame();
    EXPECT_EQ(window->m_firstRow, 1);
    x = bar.m_w / 2, y = bar.m_h - bar.m_arrowSize - 2;  // the track below the thumb
    bar.ClientToScreen(&x, &y);
    ASSERT_EQ(bar.HitTestPart(bar.m_w / 2, bar.m_h - bar.m_arrowSize - 2), UIScrollBar::kTrackAfter);
    pointer.ClickAt(x, y);
    Frame();
    EXPECT_EQ(window->m_firstRow, 1);
}
// --- end of size and scrolling ---

// --- Ticking ---

// A click ticks the item when it lands within 10 pixels of its icon's
// centre; with Control every stack of the same item follows the clicked
// one and every other box is cleared.
TEST_F(ItemMergeTest, ClicksTickOnTheIconAndControlTicksTheWholeKind) {
    Hold({Stack(2, kTonic, 1), Stack(3, kTart, 4), Stack(4, kTonic, 2), Stack(5, kTonic, 3)});
    CMergeItemWnd* window = Offer({2, 3, 4, 5});
    ASSERT_NE(window, nullptr);
    ClickIcon(*window, 1, false, 10);  // 10 pixels right of the centre
    EXPECT_EQ(Ticks(*window), (std::vector<int>{0, 0, 0, 0}));
    ClickIcon(*window, 1, false, 9);
    EXPECT_EQ(Ticks(*window), (std::vector<int>{0, 1, 0, 0}));

    ClickIcon(*window, 0, true);
    EXPECT_EQ(Ticks(*window), (std::vector<int>{1, 0, 1, 1}));
    ClickIcon(*window, 0, true);
    EXPECT_EQ(Ticks(*window), (std::vector<int>{0, 0, 0, 0}));
    // One of the kind ticked by hand: Control-clicking another ticks all.
    ClickIcon(*window, 2);
    ClickIcon(*window, 3, true);
    EXPECT_EQ(Ticks(*window), (std::vector<int>{1, 0, 1, 1}));

    // Control away from every icon: everything still held is cleared.
    ClickIcon(*window, 1);
    ClickIcon(*window, 4, true);  // an empty cell
    EXPECT_EQ(Ticks(*window), (std::vector<int>{0, 0, 0, 0}));

    // A click on the box itself ticks it and, with Control, the kind.
    input.held.insert(kControl);
    std::string why;
    ASSERT_TRUE(pointer.Click(*window->m_checkBoxes[2], &why)) << why;
    input.held.erase(kControl);
    Frame();
    EXPECT_EQ(Ticks(*window), (std::vector<int>{1, 0, 1, 1}));
}

// A stack that left the inventory keeps its cell empty: no box to click.
TEST_F(ItemMergeTest, AStackGoneFromTheInventoryShowsNoBox) {
    Hold({Stack(2, kTart, 1), Stack(3, kTart, 4)});
    CMergeItemWnd* window = Offer({2, 3, 9});
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->m_checkBoxes[0]->IsShow());
    EXPECT_TRUE(window->m_checkBoxes[1]->IsShow());
    EXPECT_FALSE(window->m_checkBoxes[2]->IsShow());
    g_session.RemoveInventoryItem(2, 1);
    window->Invalidate();
    Frame();
    EXPECT_FALSE(window->m_checkBoxes[0]->IsShow());
    EXPECT_EQ(window->m_checkBoxes[1]->m_x, 35 + 10);
}
// --- end of ticking ---

// --- OK, Cancel and the answer ---

// OK sends the ticked items still held, in the offer's order; fewer than
// two says so in red and sends nothing. The window waits for the answer.
TEST_F(ItemMergeTest, OkSendsTheTickedItemsOrSaysTwoAreNeeded) {
    Hold({Stack(2, kTart, 1), Stack(3, kTart, 4), Stack(6, kTart, 2)});
    CMergeItemWnd* window = Offer({6, 2, 3});
    ASSERT_NE(window, nullptr);
    ClickIcon(*window, 1);
    Press(*window, CMergeItemWnd::kCmdOk);
    EXPECT_TRUE(input.packets.empty());
    ASSERT_EQ(g_windowMgr.m_pendingChatLines.size(), 1u);
    EXPECT_EQ(g_windowMgr.m_pendingChatLines.front().text, MsgStr(CMergeItemWnd::kTextTooFew));
    EXPECT_EQ(g_windowMgr.m_pendingChatLines.front().colour, 0x0000FFu);
    EXPECT_NE(mgr.FindWindowById(CMergeItemWnd::kWindowId), nullptr);

    ClickIcon(*window, 0);
    ClickIcon(*window, 2);
    Press(*window, CMergeItemWnd::kCmdOk);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"6E 09 0A 00 06 00 02 00 03 00"}));
    EXPECT_NE(mgr.FindWindowById(CMergeItemWnd::kWindowId), nullptr);

    // A stack that went meanwhile is not asked for.
    input.packets.clear();
    g_session.RemoveInventoryItem(2, 1);
    Press(*window, CMergeItemWnd::kCmdOk);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"6E 09 08 00 06 00 03 00"}));
}

// Cancel and the close button both tell the server and close the window.
TEST_F(ItemMergeTest, CancelAndCloseTellTheServerAndClose) {
    Hold({Stack(2, kTart, 1), Stack(3, kTart, 4)});
    for (int id : {CMergeItemWnd::kCmdCancel, CMergeItemWnd::kCmdClose}) {
        input.packets.clear();
        CMergeItemWnd* window = Offer({2, 3});
        ASSERT_NE(window, nullptr);
        Press(*window, id);
        EXPECT_EQ(Sent(), (std::vector<std::string>{"74 09"})) << id;
        EXPECT_EQ(mgr.FindWindowById(CMergeItemWnd::kWindowId), nullptr) << id;
    }
}

// A second offer while the window is open takes the first one's place:
// only its items show, and OK sends only its items.
TEST_F(ItemMergeTest, ASecondOfferReplacesTheFirst) {
    Hold({Stack(2, kTart, 1), Stack(3, kTart, 4), Stack(4, kTonic, 1), Stack(5, kTonic, 5)});
    CMergeItemWnd* window = Offer({2, 3});
    ASSERT_NE(window, nullptr);
    ClickIcon(*window, 0);
    ClickIcon(*window, 1);
    EXPECT_EQ(Offer({4, 5}), window);
    ASSERT_EQ(window->m_checkBoxes.size(), 2u);
    EXPECT_EQ(window->m_itemCount, 2);
    EXPECT_EQ(window->m_checkBoxes[0]->m_extraParam, 4);
    EXPECT_EQ(Ticks(*window), (std::vector<int>{0, 0}));
    ClickIcon(*window, 0);
    ClickIcon(*window, 1);
    Press(*window, CMergeItemWnd::kCmdOk);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"6E 09 08 00 04 00 05 00"}));
}

// The server's answer rewrites the surviving stack's count; an index the
// inventory does not hold changes nothing.
TEST_F(ItemMergeTest, TheAnswerRewritesTheSurvivingStack) {
    Hold({Stack(2, kTart, 1), Stack(3, kTart, 4)});
    CMergeItemWnd* window = Offer({2, 3});
    ASSERT_NE(window, nullptr);
    window->SendMsg(nullptr, CMergeItemWnd::kMsgMerged, 3, 5);
    EXPECT_EQ(g_session.FindInventoryItem(3).m_num, 5);
    EXPECT_EQ(g_session.FindInventoryItem(3).GetItemId(), kTart);
    window->SendMsg(nullptr, CMergeItemWnd::kMsgMerged, 8, 5);
    EXPECT_EQ(g_session.FindInventoryItem(8).m_itemIndex, 0);
    EXPECT_EQ(g_session.m_inventoryList.size(), 2u);
}

// Over an icon, the balloon names the item and its count.
TEST_F(ItemMergeTest, TheBalloonNamesTheItemAndItsCount) {
    Hold({Stack(2, kRing, 1), Stack(3, kTart, 4)});
    CMergeItemWnd* window = Offer({2, 3});
    ASSERT_NE(window, nullptr);
    int x = 35 + 25, y = 32;
    window->OnMouseHover(x, y);
    ASSERT_FALSE(services.balloons.empty());
    window->ClientToScreen(&x, &y);
    EXPECT_EQ(services.balloons.back().text, "Apple Tart: 4");
    EXPECT_EQ(std::pair(services.balloons.back().x, services.balloons.back().y), std::pair(x, y));
}
// --- end of OK, Cancel and the answer ---

} // namespace
