// The inventory: which tab shows which item, what a double click asks, the
// snapped sizes, the tab-move packet, the layout record, Alt + right click,
// drops on the grid and on the tabs, minimising with the snap group, and
// the new-item marks that end when the window closes.
#include "windows/items/item_wnd.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "../data/data_test_env.h"
#include "data/items/item_info.h"
#include "session/session.h"
#include "text/msg_str.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_tab_control.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_layout.h"
#include "ui/manager/window_mgr_neighbours.h"
#include "ui/window/snap_mgr.h"
#include "windows/window_harness.h"
#include "support/scoped_session.h"

namespace {

using ModeMsg = FakeWindowServices::ModeMsg;
using Sent = std::vector<ModeMsg>;

// The kind is passed to Item apart from the id, so the default kApple id may carry kind 4, 6 or
// 18. A case that turns on the id itself, such as 12802 or 10001, passes its own.
constexpr int kApple = 7001, kSword = 7101, kCard = 7401;

// Builds an identified stack outside any worn place; a case sets the locations and flags it needs
// afterwards.
ITEM_INFO Item(int index, int kind, int id = kApple, int count = 1) {
    ITEM_INFO item;
    item.m_itemIndex = index;
    item.m_type = kind;
    item.m_num = count;
    item.m_isIdentified = 1;
    item.SetItemId(id);
    return item;
}

// --- Pure rules ---

TEST(ItemWndRules, EveryKindFindsItsOneTabAndMarkedItemsOnlyTheFourth) {
    // With the sub-filters the window always takes.
    const auto tabOf = [](int kind, bool marked) {
        // The count catches overlap as well as absence: one claiming tab gives its number, none
        // gives -1, and two or more give -2, which matches no entry in the table.
        int found = -1, count = 0;
        for (int tab = 0; tab < item_wnd::kTabCount; ++tab)
            if (item_wnd::TabShows(tab, kind, marked, 3, 3, 4)) found = tab, ++count;
        return count > 1 ? -2 : found;
    };
    // Indexed by kind. Kinds 20 and 21 belong to no tab while unmarked, yet the loop below still
    // expects them on kMarkedTab once marked, so the mark outranks the kind.
    const int expected[22] = {0, 0, 0, 2, 1, 1, 2, 2, 1, 1, 2, 1, 1, 1, 1, 1, 2, 2, 0, 2, -1, -1};
    for (int kind = 0; kind < 22; ++kind) {
        EXPECT_EQ(tabOf(kind, false), expected[kind]) << "kind " << kind;
        EXPECT_EQ(tabOf(kind, true), item_wnd::kMarkedTab) << "marked kind " << kind;
    }
}

TEST(ItemWndRules, SubFiltersNarrowTheFirstThreeTabs) {
    // The one radio value is passed for all three sub-filters, so a case need not know which
    // argument its tab reads. Radio 3 on the first two tabs and 4 on the third give the whole tab:
    // {0, 1, 2, 18} is each kind with a 0 in the table above. A value that is no choice of its
    // tab, such as 1 on tab 0, shows nothing.
    struct Case {
        int tab, radio;
        std::vector<int> kinds;
    } cases[] = {
        {0, 0, {0}}, {0, 2, {1, 2}}, {0, 1, {}}, {0, 3, {0, 1, 2, 18}},
        {1, 0, {5, 8, 9}}, {1, 1, {4, 11, 12, 13, 14}}, {1, 2, {}}, {1, 3, {4, 5, 8, 9, 11, 12, 13, 14, 15}},
        {2, 4, {3, 6, 7, 10, 16, 17, 19}}, {2, 3, {}},
    };
    for (const Case& c : cases) {
        std::vector<int> shown;
        // Kinds are tried in rising order, so each expected list has to be written in rising order
        // too.
        for (int kind = 0; kind < 22; ++kind)
            if (item_wnd::TabShows(c.tab, kind, false, c.radio, c.radio, c.radio)) shown.push_back(kind);
        EXPECT_EQ(shown, c.kinds) << "tab " << c.tab << " radio " << c.radio;
    }
}

TEST(ItemWndRules, DoubleClickRequestsByKind) {
    // A modeMsg of 0 means no request at all, and a question of 0 means the request goes out
    // unasked. The value is the third part of the message, the place to wear the item where there
    // is one.
    struct Case {
        const char* what;
        ITEM_INFO item;
        int32_t sv4;
        bool petAccessory;
        int modeMsg, question;
        intptr_t value;
    };
    // The three swords differ only in their state: the worn one already fills its place 2, the
    // wearable one could go there, and the unknown one could too but is not identified.
    ITEM_INFO worn = Item(3, 4, kSword), wearable = Item(3, 4, kSword), unknown = Item(3, 4, kSword);
    worn.m_wearableLocation = 2, worn.m_location = 2;
    wearable.m_wearableLocation = 2;
    unknown.m_wearableLocation = 2, unknown.m_isIdentified = 0;
    // Arrows follow the same pattern with place 0x8000: free to equip they send it as the value,
    // while a location already set means they are on and nothing is asked.
    ITEM_INFO arrows = Item(3, 10), wornArrows = Item(3, 10);
    arrows.m_wearableLocation = 0x8000;
    wornArrows.m_location = 0x8000;
    // The unidentified sword is given petAccessory true on purpose: even that must not get it
    // worn. Item 10001 has no wearable place, so its message 19 comes from petAccessory alone and
    // carries 0.
    const Case cases[] = {
        {"a tart", Item(3, 0), 0, false, 27, 0, 0},
        {"the asked item", Item(3, 2, 12802), 0, false, 27, 2373, 0},
        {"kind 3", Item(3, 3), 0, false, 0, 0, 0},
        {"kind 7", Item(3, 7), 0, false, 0, 0, 0},
        {"a sword to wear", wearable, 0, false, 19, 0, 2},
        {"a worn sword", worn, 0, false, 0, 0, 0},
        {"an unidentified sword", unknown, 0, true, 0, 0, 0},
        {"a companion's accessory", Item(3, 4, 10001), 0, true, 19, 0, 0},
        {"a card", Item(3, 6, kCard), 0, false, 123, 0, 0},
        {"arrows", arrows, 0, false, 87, 0, 0x8000},
        {"worn arrows", wornArrows, 0, false, 0, 0, 0},
        {"kind 18", Item(3, 18), 0, false, 27, 1226, 0},
        {"kind 18, skills forbidden", Item(3, 18), -1, false, 0, 0, 0},
        {"kind 20", Item(3, 20), 0, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const item_wnd::DoubleClickRequest request = item_wnd::DoubleClickFor(c.item, c.sv4, c.petAccessory);
        EXPECT_EQ(request.modeMsg, c.modeMsg) << c.what;
        EXPECT_EQ(request.questionMsg, c.question) << c.what;
        EXPECT_EQ(request.value, c.value) << c.what;
    }
}

TEST(ItemWndRules, SizesSnapBelowTheTabStrip) {
    // Widths and heights move in cells of 32 and round down. Each expected height is the strip
    // plus 38 for the two bars plus whole rows: 17 + 38 + 2 * 32 = 119 for an asked 120, and 150 +
    // 38 + 32 = 220 for an asked 240. Widths stay between 248 and 312 here, six to eight columns.
    struct Case {
        int w, h, tabs, snappedW, snappedH;
    } cases[] = {
        {280, 120, 17, 280, 119}, {500, 500, 17, 312, 215}, {100, 50, 17, 248, 87},
        {280, 120, 150, 280, 188},  // never lower than the strip and the two bars
        {280, 240, 150, 280, 220},
    };
    for (const Case& c : cases) {
        const item_wnd::Size size = item_wnd::SnapSize(c.w, c.h, c.tabs);
        EXPECT_EQ(size.w, c.snappedW) << c.w << " x " << c.h << " / " << c.tabs;
        EXPECT_EQ(size.h, c.snappedH) << c.w << " x " << c.h << " / " << c.tabs;
    }
}

TEST(ItemWndRules, TabMovePacketKeepsTheIndexLowBits) {
    // The command 0x0907 and the index go out low byte first, and only 16 bits of the index fit:
    // 0x12345 becomes 45 23. The last byte is inverted against the argument, 0 for true (onto the
    // marked tab) and 1 for false.
    EXPECT_EQ(item_wnd::TabMovePacket(0x12345, true), (std::array<uint8_t, 5>{0x07, 0x09, 0x45, 0x23, 0}));
    EXPECT_EQ(item_wnd::TabMovePacket(2, false), (std::array<uint8_t, 5>{0x07, 0x09, 0x02, 0x00, 1}));
}

// --- The window ---

struct FakeNeighbours final : IItemWndNeighbours {
    // The DRAG_INFO pointer is ignored and the scripted drag is handed over, which is why the
    // tests can drop with nullptr. A sourceKind of 0 stands for no drag, and the fields are then
    // left untouched.
    bool ReadDrag(const DRAG_INFO*, InventoryDrag* fields) override {
        if (drag.sourceKind == 0) return false;
        *fields = drag;
        return true;
    }
    // Makes the started drag the one ReadDrag returns next, as source 1, so a press followed by a
    // drop behaves as one gesture. Nothing here clears it, so later drops in the same test reuse
    // it.
    void StartItemDrag(const ITEM_INFO& item, int count) override {
        drag = {1, item.m_itemIndex, count, -1, item.m_itemName};
        started.push_back(item.m_itemIndex);
    }
    bool RefuseDrag() override { return false; }
    // The flag is spent by reading it: after one true answer it stays false until a test raises it
    // again.
    bool TakeItemMoveReady() override { return std::exchange(moveReady, false); }
    bool IsAltHeld() override { return alt; }
    // Keeps the text for the test and gives the scripted answer at once, without a box. Of the
    // values used here only 150 lets the action go on; 151 and 148 both stop it.
    int Ask(const char* text) override {
        questions.push_back(text);
        return answer;
    }
    // Copies the bytes, since the sender's buffer need not outlive the call.
    void SendPacket(const uint8_t* bytes, int length) override { packets.emplace_back(bytes, bytes + length); }

    InventoryDrag drag;
    std::vector<int> started;
    bool moveReady = true, alt = false;
    int answer = 151;
    std::vector<std::string> questions;
    std::vector<windows_test::Bytes> packets;
};

// The manager's hook for a closing inventory, as the client installs it.
struct CloseHook final : IWindowMgrWindowHooks {
    void DrawBasicButtons(UIWindow*) override {}
    void DrawNavigationPicture(UIWindow*) override {}
    void DrawWorldMapLayer(UIWindow*) override {}
    void FlushCooltimeOverlay() override {}
    // The one hook with an effect: closing the inventory reaches it through the manager, and
    // ClosingEndsTheNewItemMarks depends on the call.
    void DropItemDrag(UIWindow* itemWindow) override { ClearItemWndNewMarks(itemWindow); }
    void ResetMemorialDungeon() override {}
    void ToggleBasicInfoDisplay(UIWindow*) override {}
};

// Stands in for the windows that receive or block items, so a test can have one open under its id
// without building the real one.
class PlainWindow : public UIWindow {};
constexpr int kOtherIds[] = {window_ids::kNpcDialogueWnd, window_ids::kTradeWnd, window_ids::kStorageWnd,
                             window_ids::kCartWnd};

// Runs a real inventory window through the global window manager, session and snap manager, with
// fakes only at its outer edges. Those globals outlive each test, so the constructor puts the
// parts used here into a known state and the destructor takes the registrations out again.
class ItemWndTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    ItemWndTest() {
        shell::Install<IItemWndNeighbours>(&neighbours);
        shell::Install<IWindowMgrWindowHooks>(&hook);
        RegisterItemWnd();
        for (int id : kOtherIds) RegisterWindowConstructor(id, [](int) -> UIWindow* { return new PlainWindow; });
        g_session.m_inventoryList.clear();
        // Zero allows skills; the test of kind 18 sets -1 to forbid them.
        g_session.m_sv4 = 0;
        g_windowMgr.m_layout.item.SetDefault(0, 0);
    }
    ~ItemWndTest() override {
        // The windows go first, while the hook and neighbours they may call are still installed.
        // The slots are emptied last, because the fakes they point at are members and die right
        // after this body.
        g_windowMgr.DestroyAllWindows();
        g_snapMgr.Clear();
        UnregisterItemWnd();
        for (int id : kOtherIds) UnregisterWindowConstructor(id);
        shell::Install<IWindowMgrWindowHooks>(nullptr);
        shell::Install<IItemWndNeighbours>(nullptr);
    }
    UIItemWnd& Open() {
        auto* window = dynamic_cast<UIItemWnd*>(g_windowMgr.OpenWindowById(UIItemWnd::kWindowId));
        EXPECT_NE(window, nullptr);
        return *window;
    }
    Sent& ModeMessages() { return harness.services.modeMessagesWith; }

    windows_test::WindowHarness harness;
    windows_test::BuiltInMessages messages;
    datatest::FakeText text;  // item names read the service type
    FakeNeighbours neighbours;
    CloseHook hook;
};

// Centre of grid cell (column, row).
int CellX(int column) { return 40 + 32 * column + 16; }
// The grid starts right of the 40 wide tab strip and below the 17 high title bar, in cells of 32.
// The centre of cell (0, 0) is therefore (56, 33), and that of cell (5, 1) is (216, 65).
int CellY(int row) { return 17 + 32 * row + 16; }

TEST_F(ItemWndTest, DefaultRecordOpensSevenColumnsAtTheLeftOnTheFirstTab) {
    UIItemWnd& window = Open();
    EXPECT_EQ(window.m_w, 280);
    EXPECT_EQ(window.m_x, 0);
    EXPECT_EQ(window.m_y, 120);
    EXPECT_EQ(window.m_cols, 7);
    EXPECT_EQ(window.m_curTab, 0);
    // The height depends on the tab strip, so only its lower bound is fixed: the strip plus 38 for
    // the two bars.
    EXPECT_GE(window.m_h, window.TabHeight() + 38);
    // Whole rows only; any remainder of the division is left without cells.
    EXPECT_EQ(window.m_rows, (window.m_h - 38) / 32);
    EXPECT_EQ(g_windowMgr.m_layout.item.show, 1);
}

TEST_F(ItemWndTest, ARecordFailingOneTestIsResetWhole) {
    // Despite its name this writes a sound record. Each case then spoils one field, so a reset can
    // be blamed on that field alone.
    const auto broken = [](ITEMWNDINFO& r) {
        r.Set(40, 60, 312, 230);
        r.orgHeight = 230, r.curTab = 2, r.curRadio1 = 3, r.curRadio2 = 3, r.curRadio3 = 4;
    };
    struct Case {
        const char* what;
        void (*spoil)(ITEMWNDINFO&);
    } cases[] = {
        {"tab 4", [](ITEMWNDINFO& r) { r.curTab = 4; }},
        {"sub-filter 5", [](ITEMWNDINFO& r) { r.curRadio3 = 5; }},
        {"off the screen", [](ITEMWNDINFO& r) { r.x = -1; }},
    };
    for (const Case& c : cases) {
        // Filled anew for each case, since the opening before it has reset the record.
        broken(g_windowMgr.m_layout.item);
        c.spoil(g_windowMgr.m_layout.item);
        UIItemWnd& window = Open();
        EXPECT_EQ(window.m_x, 0) << c.what;
        EXPECT_EQ(window.m_y, 120) << c.what;
        EXPECT_EQ(window.m_w, 280) << c.what;
        EXPECT_EQ(window.m_curTab, 0) << c.what;
        g_windowMgr.CloseWindowById(UIItemWnd::kWindowId);
        // Closing only queues the window for deletion. The purge removes it, so the next case
        // starts with no inventory left over.
        g_windowMgr.PurgeDeletedWindows();
    }
    // A sound record is taken as it is.
    broken(g_windowMgr.m_layout.item);
    UIItemWnd& window = Open();
    EXPECT_EQ(window.m_x, 40);
    EXPECT_EQ(window.m_w, 312);
    EXPECT_EQ(window.m_curTab, 2);
}

TEST_F(ItemWndTest, TabsShowTheSessionsItemsInItsOrder) {
    ITEM_INFO marked = Item(4, 0);
    marked.m_flagA = 1;
    // The item with index 0 is of kind 0 like the first, yet no tab lists it. The marked one, also
    // of kind 0, shows on the fourth tab alone.
    g_session.m_inventoryList = {Item(1, 0), Item(2, 4, kSword), Item(0, 0), Item(3, 6, kCard), marked, Item(5, 2)};
    UIItemWnd& window = Open();
    const auto shown = [&] {
        std::vector<int> indexes;
        for (const ITEM_INFO& item : window.m_itemList) indexes.push_back(item.m_itemIndex);
        return indexes;
    };
    EXPECT_EQ(shown(), (std::vector<int>{1, 5}));
    const std::vector<int> byTab[] = {{1, 5}, {2}, {3}, {4}};
    for (int tab = 0; tab < 4; ++tab) {
        // Sent as the tab control sends it, with itself as the sender; the list is rebuilt at
        // once.
        window.SendMsg(window.m_tabCtrl, UIItemWnd::kMsgTab, tab);
        EXPECT_EQ(shown(), byTab[tab]) << "tab " << tab;
    }
}

TEST_F(ItemWndTest, DoubleClicksAskWhereTheyMustAndOnlyGoOnWhenAnswered) {
    // The first item has kind 0, so its question comes from id 12802, not from the kind.
    g_session.m_inventoryList = {Item(1, 0, 12802), Item(2, 18)};
    UIItemWnd& window = Open();
    window.OnLBtnDblClk(CellX(0), CellY(0));  // answered no
    neighbours.answer = 148;                   // refused: another box runs
    window.OnLBtnDblClk(CellX(0), CellY(0));
    neighbours.answer = 150;
    window.OnLBtnDblClk(CellX(0), CellY(0));
    EXPECT_EQ(neighbours.questions.size(), 3u);
    EXPECT_EQ(neighbours.questions[0], MsgStr(2373));
    // Three questions but a single message: 27 with item index 1, from the one answer of 150.
    EXPECT_EQ(ModeMessages(), (Sent{{27, 1, 0}}));

    // Kind 18 asks with the item's name, and not at all while skills are forbidden.
    ModeMessages().clear();
    neighbours.questions.clear();
    g_session.m_sv4 = -1;
    window.OnLBtnDblClk(CellX(1), CellY(0));
    EXPECT_TRUE(neighbours.questions.empty());
    EXPECT_TRUE(ModeMessages().empty());
    g_session.m_sv4 = 0;
    window.OnLBtnDblClk(CellX(1), CellY(0));
    ASSERT_EQ(neighbours.questions.size(), 1u);
    // The question is matched by the name inside it, as the rest of its wording comes from the
    // message table.
    EXPECT_NE(neighbours.questions[0].find(g_session.FindInventoryItem(2).GetDisplayName()), std::string::npos);
    EXPECT_EQ(ModeMessages(), (Sent{{27, 2, 0}}));
    // Nothing under the point: nothing.
    window.OnLBtnDblClk(CellX(5), CellY(1));
    EXPECT_EQ(ModeMessages().size(), 1u);
}

TEST_F(ItemWndTest, AltRightClickMovesTheStackToTheFirstOpenTarget) {
    g_session.m_inventoryList = {Item(1, 0, kApple, 7)};
    UIItemWnd& window = Open();
    neighbours.alt = true;
    ASSERT_NE(g_windowMgr.OpenWindowById(window_ids::kTradeWnd), nullptr);
    ASSERT_NE(g_windowMgr.OpenWindowById(window_ids::kStorageWnd), nullptr);
    window.OnRBtnDown(CellX(0), CellY(0));
    // Trade wins over storage when both are open, and the whole stack of 7 goes without asking for
    // an amount.
    EXPECT_EQ(ModeMessages(), (Sent{{55, 1, 7}}));
    EXPECT_EQ(neighbours.started, (std::vector<int>{1}));
    // The move-ready flag is taken: the next one waits for the answer.
    window.OnRBtnDown(CellX(0), CellY(0));
    EXPECT_EQ(ModeMessages().size(), 1u);
    // The NPC dialogue stops it before any drag.
    neighbours.moveReady = true;
    ASSERT_NE(g_windowMgr.OpenWindowById(window_ids::kNpcDialogueWnd), nullptr);
    window.OnRBtnDown(CellX(0), CellY(0));
    // The two drags are those of the first and second press. The second press did start a drag and
    // was stopped only at the message, while the third never got that far.
    EXPECT_EQ(neighbours.started.size(), 2u);
}

TEST_F(ItemWndTest, ADropOnTheGridEndsTheDragAndOnTheTabsMovesTheItem) {
    // The index has a bit above the low 16, so the packets below show it cut to 02 00.
    g_session.m_inventoryList = {Item(0x10002, 0, kApple, 3)};
    UIItemWnd& window = Open();
    window.OnLBtnDown(CellX(0), CellY(0));
    ASSERT_EQ(neighbours.drag.sourceKind, 1);
    window.DragAndDrop(CellX(2), CellY(0), nullptr);
    EXPECT_EQ(ModeMessages(), (Sent{{18, 0, 0}}));
    EXPECT_TRUE(neighbours.packets.empty());

    UITabControl& tabs = *window.m_tabCtrl;
    // The strip runs downwards, so this offset is the y of the drop, while 5 is the x.
    const int along = tabs.GetTabOffset(3) + 3;  // inside the fourth tab
    tabs.DragAndDrop(5, along, nullptr);
    tabs.DragAndDrop(5, 3, nullptr);  // the first tab
    ASSERT_EQ(neighbours.packets.size(), 2u);
    EXPECT_EQ(windows_test::CaptureConnection::Hex(neighbours.packets[0]), "07 09 02 00 00");
    EXPECT_EQ(windows_test::CaptureConnection::Hex(neighbours.packets[1]), "07 09 02 00 01");
}

TEST_F(ItemWndTest, StorageStacksAskForAnAmountUnlessTheyHoldOne) {
    UIItemWnd& window = Open();
    // Source 6 is the storage: item index 4, one piece. A single piece needs no amount, so message
    // 56 goes out at once and 18 ends the drag.
    neighbours.drag = {6, 4, 1, -1, "7001"};
    window.DragAndDrop(CellX(0), CellY(0), nullptr);
    EXPECT_EQ(ModeMessages(), (Sent{{56, 4, 1}, {18, 0, 0}}));
    // A larger stack goes to the amount box, which is not built here: no request.
    ModeMessages().clear();
    neighbours.drag.count = 5;
    window.DragAndDrop(CellX(0), CellY(0), nullptr);
    EXPECT_TRUE(ModeMessages().empty());
    // The box writes the amount and sends 38.
    neighbours.drag.count = 2;
    window.SendMsg(nullptr, UIItemWnd::kMsgFinishDrop);
    EXPECT_EQ(ModeMessages(), (Sent{{56, 4, 2}, {18, 0, 0}}));
}

TEST_F(ItemWndTest, MinimisingCarriesTheSnappedWindowsBelowAndBack) {
    UIItemWnd& window = Open();
    // Taken before minimising, because the height depends on the tab strip and cannot be written
    // as a number here.
    const int height = window.m_h;
    UIFrameWnd below;
    below.Create(100, 50);
    // Set exactly on the inventory's lower edge, which is what makes the snap group carry it
    // along.
    below.Move(window.m_x, window.m_y + height);
    g_snapMgr.Register(&below);
    window.SendMsg(nullptr, UIWindow::kMsgCommand, UIItemWnd::kCmdMinimize);
    EXPECT_EQ(window.m_h, 17);
    EXPECT_EQ(below.m_y, window.m_y + 17);
    EXPECT_FALSE(window.m_tabCtrl->IsShow());
    // A point on the title bar, inside the 17 pixels that are still showing.
    window.OnLBtnDblClk(100, 5);
    EXPECT_EQ(window.m_h, height);
    EXPECT_EQ(below.m_y, window.m_y + height);
    // The frame is a local, so it has to leave the global snap manager before the test returns.
    g_snapMgr.Unregister(&below);
    window.SaveLayout();
    EXPECT_EQ(g_windowMgr.m_layout.item.orgHeight, height);
}

TEST_F(ItemWndTest, ClosingEndsTheNewItemMarks) {
    ITEM_INFO fresh = Item(1, 0);
    fresh.m_flagB = 1;
    g_session.m_inventoryList = {fresh, Item(2, 0)};
    UIItemWnd& window = Open();
    ASSERT_EQ(window.m_itemList.front().m_flagB, 1);
    window.SendMsg(nullptr, UIWindow::kMsgCommand, UIItemWnd::kCmdClose);
    // The window may still be read here because the purge has not run. Its list is a copy of the
    // session's, so the mark must end in both.
    EXPECT_EQ(window.m_itemList.front().m_flagB, 0);  // queued, not yet deleted
    EXPECT_EQ(g_session.m_inventoryList.front().m_flagB, 0);
    EXPECT_EQ(g_windowMgr.FindWindowById(UIItemWnd::kWindowId), nullptr);
}

TEST_F(ItemWndTest, TheLockCheckIsTheSavedOption) {
    g_session.m_bLockItemDropFromItemWnd = 0;
    UIItemWnd& window = Open();
    // Each press flips the check and writes the session's option at once, with no need to close
    // the window.
    window.m_lockDropCheck->OnLBtnDown(2, 2);
    EXPECT_EQ(g_session.m_bLockItemDropFromItemWnd, 1);
    window.m_lockDropCheck->OnLBtnDown(2, 2);
    EXPECT_EQ(g_session.m_bLockItemDropFromItemWnd, 0);
}

} // namespace
