// The equipment windows: which slot a point hits, what the release button
// offers, what a drop asks, the take-off and the drags of worn items, the
// layout record's minimised form, the hover balloon and the tooltip box.
#include "windows/hud/equip_wnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/items/item_info.h"
#include "../data/data_test_env.h"
#include "session/session.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_tab_control.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_layout.h"
#include "ui/window/snap_mgr.h"
#include "windows/hud/tooltip_wnd.h"
#include "windows/window_harness.h"
#include "support/scoped_session.h"

namespace {

using equip_wnd::kAmmoSlot;
using equip_wnd::kNoSlot;

// The top offset handed to the pure rules. The window tests build their mouse points from it too,
// so it has to agree with the offset the window itself uses, or their clicks land in another row.
constexpr int kTop = 20;

// A location of 0 makes an item that is carried but not worn, while the wearable mask says where
// it could go. The id follows from the index, so index 3 becomes item 1003.
ITEM_INFO Item(int index, int type, int wearable, int location, int count = 1, bool identified = true) {
    ITEM_INFO item;
    item.m_itemIndex = index;
    item.m_type = type;
    item.m_wearableLocation = wearable;
    item.m_location = location;
    item.m_num = count;
    item.m_isIdentified = identified ? 1 : 0;
    item.SetItemId(1000 + index);
    return item;
}

// --- Pure rules ---

TEST(EquipWndRules, PointsHitTheirSlotCells) {
    struct Case {
        // Rows start at kTop + 17 and step by 26, so kTop + 42 is still row 0 and kTop + 43 opens
        // row 1. On the right, kTop + 94 is 77 below the start, which is row 2 and slot 5. The top
        // row holds slots 8 and 9, and the rows under it count 0 to 3 on the left and 4 to 7 on
        // the right. The last row ends at kTop + 145.
        int x, y, slot;
    } cases[] = {
        {6, kTop + 17, 8},  {29, kTop + 42, 8},     // left column, row 0
        {6, kTop + 43, 0},  {6, kTop + 145, 3},     // rows 1..4: slots 0..3
        {5, kTop + 30, kNoSlot}, {30, kTop + 30, kNoSlot},  // columns open at 5 and 30
        {251, kTop + 17, 9}, {274, kTop + 94, 5}, {274, kTop + 145, 7},
        {250, kTop + 30, kNoSlot}, {275, kTop + 30, kNoSlot},  // 250 open, 274 closed
        {10, kTop + 16, kNoSlot}, {10, kTop + 146, kNoSlot},  // above and below the grid
        {116, kTop + 45, kAmmoSlot}, {138, kTop + 67, kAmmoSlot},  // the middle cell
        {115, kTop + 50, kNoSlot}, {139, kTop + 50, kNoSlot}, {120, kTop + 44, kNoSlot}, {120, kTop + 68, kNoSlot},
    };
    // 280 is the window's width; the right column's edges at 251 and 274 are measured for it.
    for (const Case& c : cases) EXPECT_EQ(equip_wnd::SlotAt(c.x, c.y, 280, kTop), c.slot) << c.x << "," << c.y;
}

// The first matching row wins: a cart hides bit 4, and bit 4 hides bit 5. With bit 5 the job
// changes the tooltip but not the request, which stays 133. A rule of two zeros means there is
// nothing to release, and a cart of -1 counts as no cart.
TEST(EquipWndRules, ReleaseRowsInOrder) {
    struct Case {
        int cart;
        uint32_t state;
        int job, tooltip, request;
    } cases[] = {
        {1, 1u << 4, 0, 223, 80},         // the cart comes first
        {0, 1u << 4 | 1u << 5, 0, 441, 132},
        {0, 1u << 5, 7, 442, 133},
        {0, 1u << 5, 4082, 2096, 133}, {0, 1u << 5, 4083, 2096, 133}, {0, 1u << 5, 4110, 2096, 133},
        {0, 1u << 19, 0, 1463, 133}, {0, 1u << 23, 0, 1463, 133}, {0, 1u << 26, 0, 1463, 133},
        {0, 1u << 22 | 1u << 24, 0, 1463, 133},  // 24 before 22
        {0, 1u << 22, 0, 1464, 133},
        {0, 1u << 20 | 1u << 21 | 1u << 27, 0, 0, 0},  // none of the release bits
        {-1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const equip_wnd::ReleaseRule rule = equip_wnd::ReleaseFor(c.cart, c.state, c.job);
        EXPECT_EQ(rule.tooltipMsg, c.tooltip) << c.cart << " " << std::hex << c.state;
        EXPECT_EQ(rule.modeMsg, c.request) << c.cart << " " << std::hex << c.state;
    }
}

TEST(EquipWndRules, BalloonRowsStepByTwentyFourOfTwentySix) {
    // Rows are 26 apart; the balloon's row is counted in 24s.
    const struct {
        // The row is (y - kTop - 17) / 24 rounded down, and the balloon sits at kTop - 3 + 26 *
        // row. At kTop + 145 that is 128 / 24 = 5, so kTop + 127, although SlotAt puts the same
        // point in row 4.
        int y, balloon;
    } cases[] = {{kTop + 17, kTop - 3}, {kTop + 40, kTop - 3}, {kTop + 41, kTop + 23}, {kTop + 145, kTop + 127}};
    for (const auto& c : cases) EXPECT_EQ(equip_wnd::BalloonY(c.y, kTop), c.balloon) << c.y;
}

// --- The windows ---

// The game mode's drag record stands here as an address the fake services
// answer the fields of.
struct DragNeighbours final : IEquipWndNeighbours {
    const DRAG_INFO* CurrentDrag() override { return drag; }
    // Starts nothing; it notes the arguments so a test can compare the whole list of drags.
    void StartItemDrag(int kind, const ITEM_INFO& item, int count, int32_t slot) override {
        drags.push_back({kind, item.m_itemIndex, count, slot});
    }
    struct Started {
        int kind, index, count, slot;
        bool operator==(const Started&) const = default;
    };
    int record = 0;
    // The pointer is really the address of an int, so nothing may read through it. It serves as a
    // key: tests file the drag's fields under it in the fake services' dragFields.
    const DRAG_INFO* drag = reinterpret_cast<const DRAG_INFO*>(&record);
    std::vector<Started> drags;
};


// A window of an id the equipment window looks for.
class PlainWindow : public UIWindow {};

// The constructor and the destructor both walk this list, so an id added here is registered and
// unregistered together.
constexpr int kOtherIds[] = {window_ids::kItemInfoWnd, window_ids::kTradeWnd, window_ids::kCartWnd,
                             window_ids::kVendingMyShopWnd, window_ids::kItemMergeWnd};

class EquipWndTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    // The members already exist when this body runs, so the harness is up before anything is
    // registered. The session, the layout record and the chat lines are globals and are emptied,
    // or one test's items would show in the next.
    EquipWndTest() {
        shell::Install<IEquipWndNeighbours>(&neighbours);
        RegisterEquipWindows();
        RegisterToolTipWnd();
        for (int id : kOtherIds) RegisterWindowConstructor(id, [](int) -> UIWindow* { return new PlainWindow; });
        g_session.ClearEquipment();
        g_session.ClearCostumeEquipment();
        g_session.m_inventoryList.clear();
        g_session.m_cartType = 0, g_session.m_effectState = 0, g_session.m_ammoItemIndex = 0;
        g_windowMgr.m_layout.equip = {};
        g_windowMgr.m_pendingChatLines.clear();
    }
    // Windows go first, while their constructors and the neighbours are still installed. The
    // neighbours are taken out last, before the member itself is destroyed.
    ~EquipWndTest() override {
        g_windowMgr.DestroyAllWindows();
        g_snapMgr.Clear();
        UnregisterEquipWindows();
        UnregisterToolTipWnd();
        for (int id : kOtherIds) UnregisterWindowConstructor(id);
        shell::Install<IEquipWndNeighbours>(nullptr);
    }
    UIEquipWnd& Open(int id = UIEquipWnd::kOwnWindowId) {
        auto* window = dynamic_cast<UIEquipWnd*>(g_windowMgr.OpenWindowById(id));
        EXPECT_NE(window, nullptr);
        return *window;
    }
    // Returns the live record, not a copy, so a test can clear it between steps and then see just
    // what the next step sent.
    std::vector<FakeWindowServices::ModeMsg>& Sent() { return harness.services.modeMessagesWith; }

    windows_test::WindowHarness harness;
    windows_test::BuiltInMessages messages;
    DragNeighbours neighbours;
    datatest::FakeText text;  // item names read the service type
};

TEST_F(EquipWndTest, OwnAndViewedWindowsDifferInSizeAndControls) {
    UIEquipWnd& own = Open();
    EXPECT_EQ(own.m_w, 280);
    // 20 more than the viewed window's 167, which has no check box.
    EXPECT_EQ(own.m_h, 187);  // the check box row
    EXPECT_NE(own.m_openEquipCheck, nullptr);
    EXPECT_NE(own.m_releaseButton, nullptr);
    UIEquipWnd& viewed = Open(UIEquipWnd::kViewedWindowId);
    EXPECT_TRUE(viewed.m_isViewed);
    EXPECT_EQ(viewed.m_h, 167);
    EXPECT_EQ(viewed.m_openEquipCheck, nullptr);
    EXPECT_EQ(viewed.m_releaseButton, nullptr);
}

TEST_F(EquipWndTest, ReleaseButtonAndCartButtonOutOfSightWithNothingToRelease) {
    UIEquipWnd& window = Open();
    // Out of sight means pushed 230 down, not hidden: the release button lies at 357 and the cart
    // button at 337, both beyond the window's height of 187.
    EXPECT_EQ(window.m_releaseButton->m_y, 187 - 20 - 40 + 230);
    EXPECT_EQ(window.m_cartButton->m_y, 187 - 20 - 60 + 230);
    g_session.m_cartType = 2;
    // Writing the session field does not move the buttons. The window reads the cart again on this
    // refresh and brings them back to 127 and 107.
    window.SendMsg(nullptr, UIEquipWnd::kMsgRefresh);
    EXPECT_EQ(window.m_releaseButton->m_y, 187 - 20 - 40);
    EXPECT_EQ(window.m_cartButton->m_y, 187 - 20 - 60);
    window.SendMsg(nullptr, UIWindow::kMsgCommand, UIEquipWnd::kCmdRelease);
    EXPECT_EQ(Sent(), (std::vector<FakeWindowServices::ModeMsg>{{80, 0, 0}}));
}

TEST_F(EquipWndTest, ReleaseWhileTheOwnShopIsOpenOnlyWritesTheRedLine) {
    // Bit 4 with no cart would send request 132, so there is a release for the open shop to hold
    // back.
    g_session.m_effectState = 1 << 4;
    UIEquipWnd& window = Open();
    ASSERT_NE(g_windowMgr.OpenWindowById(window_ids::kVendingMyShopWnd), nullptr);
    window.SendMsg(nullptr, UIWindow::kMsgCommand, UIEquipWnd::kCmdRelease);
    EXPECT_TRUE(Sent().empty());
    ASSERT_EQ(g_windowMgr.m_pendingChatLines.size(), 1u);
    EXPECT_EQ(g_windowMgr.m_pendingChatLines.front().text, "You cannot do that while your shop is open.");
    EXPECT_EQ(g_windowMgr.m_pendingChatLines.front().colour, 255);
    // With the shop gone the same command goes through, which shows that the shop window alone was
    // blocking it.
    g_windowMgr.CloseWindowById(window_ids::kVendingMyShopWnd);
    window.SendMsg(nullptr, UIWindow::kMsgCommand, UIEquipWnd::kCmdRelease);
    EXPECT_EQ(Sent(), (std::vector<FakeWindowServices::ModeMsg>{{132, 0, 0}}));
}

TEST_F(EquipWndTest, DropsFromTheInventoryAskToPutOn) {
    // Message 19 asks to put on gear, 87 does so for ammunition, and both carry the item's index
    // and wearable mask. 18 ends the drag and follows in every row. The ammunition types 10, 16,
    // 17 and 19 skip the checks that stop type 4: the type 16 row is already worn, the type 17 row
    // is unidentified, and two have no location, yet all send 87.
    struct Case {
        ITEM_INFO item;
        std::vector<FakeWindowServices::ModeMsg> sent;
    } cases[] = {
        {Item(3, 4, 0x2, 0), {{19, 3, 0x2}, {18, 0, 0}}},
        {Item(3, 10, 0, 0), {{87, 3, 0}, {18, 0, 0}}},  // ammunition types, whatever else they are
        {Item(3, 16, 0x8000, 0x8000), {{87, 3, 0x8000}, {18, 0, 0}}},
        {Item(3, 17, 0, 0, 1, false), {{87, 3, 0}, {18, 0, 0}}},
        {Item(3, 19, 0, 0), {{87, 3, 0}, {18, 0, 0}}},
        {Item(3, 4, 0x2, 0x2), {{18, 0, 0}}},            // worn already
        {Item(3, 4, 0x2, 0, 1, false), {{18, 0, 0}}},    // unidentified
        {Item(3, 4, 0, 0), {{18, 0, 0}}},                // no location
    };
    UIEquipWnd& window = Open();
    // Source kind 1 is a drag out of the inventory. The index is looked up there at drop time, so
    // swapping the inventory below changes the outcome without touching the drag.
    harness.services.dragFields[neighbours.drag] = {.sourceKind = 1, .index = 3};
    for (const Case& c : cases) {
        g_session.m_inventoryList.assign(1, c.item);
        Sent().clear();
        window.DragAndDrop(40, 60, neighbours.drag);
        EXPECT_EQ(Sent(), c.sent) << c.item.m_type << " " << c.item.m_location;
    }
    // An item not in the inventory, or a drag from elsewhere, only ends the drag.
    g_session.m_inventoryList.clear();
    Sent().clear();
    window.DragAndDrop(40, 60, neighbours.drag);
    EXPECT_EQ(Sent(), (std::vector<FakeWindowServices::ModeMsg>{{18, 0, 0}}));
    // While trading, the default drop: no request.
    g_session.m_inventoryList.assign(1, Item(3, 4, 0x2, 0));
    ASSERT_NE(g_windowMgr.OpenWindowById(window_ids::kTradeWnd), nullptr);
    Sent().clear();
    window.DragAndDrop(40, 60, neighbours.drag);
    // Checks for the put-on request alone, since the default drop may send messages of its own.
    EXPECT_TRUE(std::ranges::none_of(Sent(), [](const auto& m) { return m.message == 19; }));
    // The viewed window takes no drop.
    Sent().clear();
    Open(UIEquipWnd::kViewedWindowId).DragAndDrop(40, 60, neighbours.drag);
    // Here not even message 18 goes out, unlike a refused drop on the own window.
    EXPECT_TRUE(Sent().empty());
}

TEST_F(EquipWndTest, DoubleClickTakesOffWithTheCostumeFlagAndPressStartsADrag) {
    g_session.SetEquipItem(Item(5, 4, 0x100, 0x100));      // a cap, slot 8
    g_session.SetCostumeEquipItem(Item(6, 4, 0x400, 0x400));  // a costume cap, slot 8 of the costume tab
    UIEquipWnd& window = Open();
    // 40 lies in the first row, which runs from 37 to 62, and x = 10 falls in the left column, so
    // the point is slot 8.
    const int capY = kTop + 20;
    window.OnLBtnDblClk(10, capY);
    window.OnLBtnDblClk(100, capY);  // no slot
    // Tab 1 shows the costume set. The same point now finds the costume cap, so a take-off differs
    // in its last value alone.
    window.SendMsg(window.m_tabCtrl, UIEquipWnd::kMsgTab, 1);
    window.OnLBtnDblClk(10, capY);
    // Two messages for three double clicks: x = 100 lies between the left column and the middle
    // cell and sends nothing. The last value is 0 for the normal tab and 1 for the costume tab.
    EXPECT_EQ(Sent(), (std::vector<FakeWindowServices::ModeMsg>{{20, 8, 0}, {20, 8, 1}}));
    window.SendMsg(window.m_tabCtrl, UIEquipWnd::kMsgTab, 0);
    window.OnLBtnDown(10, capY);
    // Kind 2 marks a drag of a worn item, followed by item index 5, a count of 1 and slot 8.
    EXPECT_EQ(neighbours.drags, (std::vector<DragNeighbours::Started>{{2, 5, 1, 8}}));
    // The viewed window neither takes off nor drags.
    g_session.SetViewedEquipItem(Item(7, 4, 0x100, 0x100));
    Sent().clear();
    UIEquipWnd& viewed = Open(UIEquipWnd::kViewedWindowId);
    viewed.OnLBtnDblClk(10, capY);
    viewed.OnLBtnDown(10, capY);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(neighbours.drags.size(), 1u);
}

TEST_F(EquipWndTest, SavedMinimisedLayoutOpensMinimisedAndRestoresWithTheSnapGroup) {
    // The record's height is the current one, 17 when minimised. The full height is kept apart in
    // orgHeight, and without it the window would not know what to restore to.
    g_windowMgr.m_layout.equip.Set(100, 50, 280, 17);
    g_windowMgr.m_layout.equip.orgHeight = 187;
    UIEquipWnd& window = Open();
    EXPECT_EQ(window.m_h, 17);
    EXPECT_EQ(window.m_x, 100);
    EXPECT_FALSE(window.m_tabCtrl->IsShow());
    UIFrameWnd below;
    below.Create(100, 50);
    // Puts the second window's top at 67, exactly on the minimised window's lower edge, so the two
    // count as snapped together.
    below.Move(100, 50 + 17);
    g_snapMgr.Register(&below);
    window.SendMsg(nullptr, UIWindow::kMsgCommand, UIEquipWnd::kCmdMinimize);
    EXPECT_EQ(window.m_h, 187);
    // The window grows by 187 - 17 = 170, and the neighbour moves by the same amount, from 67 to
    // 237.
    EXPECT_EQ(below.m_y, 50 + 187);
    EXPECT_TRUE(window.m_tabCtrl->IsShow());
    window.OnLBtnDblClk(40, 5);  // the title bar minimises again
    EXPECT_EQ(window.m_h, 17);
    EXPECT_EQ(below.m_y, 50 + 17);
    // The manager was given the address of a local window, so it must be taken out before the test
    // returns.
    g_snapMgr.Unregister(&below);
    window.SaveLayout();
    EXPECT_EQ(g_windowMgr.m_layout.equip.h, 17);
    EXPECT_EQ(g_windowMgr.m_layout.equip.orgHeight, 187);
    // An invalid record is reset to the default.
    g_windowMgr.DestroyAllWindows();
    // The position and width were accepted above, but a height of 99 is neither 17 nor 187. The
    // whole record is dropped, so x becomes the default 185 and not 100.
    g_windowMgr.m_layout.equip.Set(100, 50, 280, 99);
    UIEquipWnd& reset = Open();
    EXPECT_EQ(reset.m_h, 187);
    EXPECT_EQ(g_windowMgr.m_layout.equip.x, 185);
}

TEST_F(EquipWndTest, HoverShowsTheNameBalloonAndADraggedItemHighlightsItsSlots) {
    g_session.SetEquipItem(Item(5, 4, 0x80, 0x80));  // slot 7, the last right row
    UIEquipWnd& window = Open();
    window.Move(0, 0);
    // 140 is 123 below the first row's start, so it falls in row 4 on the right, which is slot 7.
    window.OnMouseHover(260, kTop + 140);
    ASSERT_EQ(harness.services.balloons.size(), 1u);
    EXPECT_EQ(harness.services.balloons[0].x, window.m_x + 251);
    // The balloon counts in 24s, so 123 / 24 gives row 5 and it stands at kTop + 127.
    EXPECT_EQ(harness.services.balloons[0].y, window.m_y + equip_wnd::BalloonY(kTop + 140, kTop));
    // An inventory item with two places lights both.
    g_session.m_inventoryList.assign(1, Item(3, 4, 0x88, 0));
    harness.services.dragFields[neighbours.drag] = {.sourceKind = 1, .index = 3};
    // The pointer is over no slot at (100, 100). The highlight comes from what is being dragged,
    // not from where the mouse is.
    window.OnMouseHover(100, 100);
    int lit = 0;
    for (int slot : window.m_hoverSlots) lit += slot != kNoSlot;
    EXPECT_EQ(lit, 2);
    // Kind 2 is a worn item's drag. Item 3 is still in the inventory, so the source alone decides,
    // and the slots lit before must be cleared.
    harness.services.dragFields[neighbours.drag] = {.sourceKind = 2, .index = 3};
    window.OnMouseHover(100, 100);
    for (int slot : window.m_hoverSlots) EXPECT_EQ(slot, kNoSlot);
}

TEST_F(EquipWndTest, OpenCheckTellsTheServerAndCloseClosesItsOwnId) {
    UIEquipWnd& window = Open();
    window.m_openEquipCheck->SetCheck(1);
    // Setting the check is enough to send message 254 with the new state, without a click.
    EXPECT_EQ(Sent(), (std::vector<FakeWindowServices::ModeMsg>{{254, 1, 0}}));
    window.SendMsg(nullptr, UIWindow::kMsgCommand, UIEquipWnd::kCmdClose);
    EXPECT_EQ(g_windowMgr.FindWindowById(UIEquipWnd::kOwnWindowId), nullptr);
    // Both windows share one class, so closing has to use the id this one was opened under and not
    // a fixed one.
    Open(UIEquipWnd::kViewedWindowId).SendMsg(nullptr, UIWindow::kMsgCommand, UIEquipWnd::kCmdClose);
    EXPECT_EQ(g_windowMgr.FindWindowById(UIEquipWnd::kViewedWindowId), nullptr);
}

TEST_F(EquipWndTest, TooltipBoxClosesOnEitherButton) {
    for (int button : {UIToolTipWnd::kOk, UIToolTipWnd::kCancel}) {
        UIWindow* box = g_windowMgr.OpenWindowById(UIToolTipWnd::kWindowId);
        ASSERT_NE(box, nullptr);
        box->SendMsg(nullptr, UIWindow::kMsgCommand, button);
        // Carries out the pending delete, so the search finds nothing and the next round opens a
        // new box under the same id.
        g_windowMgr.PurgeDeletedWindows();
        EXPECT_EQ(g_windowMgr.FindWindowById(UIToolTipWnd::kWindowId), nullptr) << button;
    }
}

} // namespace
