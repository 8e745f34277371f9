// The crafting, refine and repair windows opened by the window manager and
// clicked where they stand on the screen: the material rules of the drops,
// the requests OK and Cancel hand to the game mode (the three material ids,
// the chosen inventory index, the repair record's bytes), the materials
// given back, and the snapshot lists a replay restores them from.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "data/items/item_info_mgr.h"
#include "data/items/item_tables.h"
#include "game/mode_messages.h"
#include "replay/tagged_record.h"
#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "ui/controls/ui_list_box.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/window_id.h"
#include "ui/window/window_services.h"
#include "windows/items/crafting/crafting_windows.h"
#include "windows/items/crafting/item_repair_wnd.h"
#include "windows/items/crafting/make_target_list_wnd.h"
#include "windows/items/crafting/make_target_process_wnd.h"
#include "windows/items/crafting/make_target_result_wnd.h"
#include "windows/items/crafting/weapon_refine_wnd.h"
#include "windows/manager_window_services.h"
#include "windows/window_harness.h"
#include "ui/pointer.h"
#include "support/scoped_session.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Ids = std::array<int, 3>;

// Flint and ash shut each other out of the material cells: with one of them in a cell, the other
// is refused. The tart lies in the bag but is no material.
constexpr int kFlint = 994, kAsh = 995, kReed = 1000, kTart = 7001, kSword = 7101, kStaff = 7102, kTorch = 7103;
// The drag kinds. A material window takes a piece from kind 1 and refuses the same reed from kind
// 6.
constexpr int kFromInventory = 1, kFromStorage = 6;
constexpr int kInventoryWnd = window_ids::kInventoryWnd, kRefresh = 23;
// A line of the list box below the lines the tests fill: a click there
// chooses none.
constexpr int kEmptyLine = 4;

// The window services over the manager, keeping what the requests point at
// while the mode message is sent (the window may be gone afterwards).
struct CraftServices final : windows_test::ManagerWindowServices {
    using ManagerWindowServices::ManagerWindowServices;
    // One request with its cells already reduced to item ids. The defaulted comparison lets whole
    // lists of requests be checked with one EXPECT_EQ.
    struct Made {
        int target;
        Ids materials;
        bool operator==(const Made&) const = default;
    };
    // The base gets the message first, with the raw arguments. The bytes behind the pointers are
    // copied in the same call, because the sender may close its window right after it, and the
    // address alone would then be worthless to the test.
    void SendModeMsg(int message, intptr_t a, intptr_t b) override {
        ManagerWindowServices::SendModeMsg(message, a, b);
        // The first argument is the target id, 0 for a cancel, and the second points at three
        // cells. All three are read without a check, so a sender without materials must still pass
        // three cells; they come out as {0, 0, 0}.
        if (message == 130) {
            const auto* cells = reinterpret_cast<const ITEM_INFO*>(b);
            made.push_back({int(a), {cells[0].GetItemId(), cells[1].GetItemId(), cells[2].GetItemId()}});
        }
        // The argument is a C string with the item id in decimal, such as "994".
        if (message == 134) dragged.emplace_back(reinterpret_cast<const char*>(a));
        if (message == 175) {
            const auto* record = reinterpret_cast<const uint8_t*>(a);
            // An argument of -1 means that no item was chosen and is kept as an empty entry. One
            // empty entry (a cancel) can so be told from no entry at all (no request sent). Any
            // other value is the address of 13 bytes.
            repairs.push_back(a == -1 ? Bytes{} : Bytes(record, record + 13));
        }
    }
    std::vector<Made> made;
    std::vector<std::string> dragged;
    std::vector<Bytes> repairs;
};

// Stands for the inventory window: counts its refreshes.
struct InventoryStandIn final : UIWindow {
    intptr_t SendMsg(UIWindow*, int message, intptr_t, intptr_t, intptr_t, intptr_t) override {
        if (message == kRefresh) ++refreshes;
        return 0;
    }
    int refreshes = 0;
};

// The index is the place in the bag that a drag names, not the item id. Drop and Count find the
// item again by it.
ITEM_INFO Held(int32_t index, int id, int count) {
    ITEM_INFO item;
    item.m_itemIndex = index;
    item.SetItemId(id);
    item.m_num = count;
    item.m_type = 3;
    item.m_isIdentified = 1;
    return item;
}

// A 13-byte record as the refine and repair lists carry it.
Bytes Record(uint16_t index, uint16_t id, uint8_t fill) {
    // Both numbers are stored low byte first. Record(6, kSword, 0x41) gives 06 00 BD 1B, as 7101
    // is 0x1BBD, and then 41 to 49: 2 + 2 + 9 = 13 bytes.
    Bytes record = {uint8_t(index), uint8_t(index >> 8), uint8_t(id), uint8_t(id >> 8)};
    // The nine bytes all differ, so a window that shifts, drops or clears one of them fails the
    // comparison.
    for (int i = 0; i < 9; ++i) record.push_back(uint8_t(fill + i));
    return record;
}

// The order of the members matters. The manager and the harness come before the services built on
// them, and the services before their installation and the pointer. Destruction runs the other
// way, so the installation is undone while the services still live.
class CraftingWindowsTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    CraftingWindowsTest() {
        CItemInfoMgr::CreateInstance();
        CItemInfoMgr* items = CItemInfoMgr::GetInstance();
        items->SetIdentifiedNames(kFlint, "Ember Flint", "ember_flint");
        items->SetIdentifiedNames(kAsh, "Ash Flint", "ash_flint");
        items->SetIdentifiedNames(kReed, "Dry Reed", "dry_reed");
        items->SetIdentifiedNames(kTart, "Apple Tart", "apple_tart");
        items->SetIdentifiedNames(kSword, "Iron Sword", "iron_sword");
        items->SetIdentifiedNames(kStaff, "Oak Staff", "oak_staff");
        items->SetIdentifiedNames(kTorch, "Reed Torch", "reed_torch");
        LoadItemTables();
        mgr.m_screenWidth = 1024;
        mgr.m_screenHeight = 768;
        g_session.ClearInventory();
        // The indexes 2 to 5 are the ones the tests drag by. The single flint and the ten reeds
        // let a test see both a place that runs empty and a stack that shrinks.
        g_session.AddInventoryItem(Held(2, kFlint, 1));
        g_session.AddInventoryItem(Held(3, kAsh, 1));
        g_session.AddInventoryItem(Held(4, kReed, 10));
        g_session.AddInventoryItem(Held(5, kTart, 2));
        // With job 0 a chosen target leads to the material window. Jobs 4054 and 4060 skip that
        // window, so a job left over from elsewhere would change the path.
        g_session.m_job = 0;
        mgr.m_windowMap[kInventoryWnd] = &inventory;
        RegisterCraftingWindows();
    }
    ~CraftingWindowsTest() override {
        mgr.m_windowMap.erase(kInventoryWnd);
        // The windows go first, while their registrations and the item names still exist.
        mgr.DestroyAllWindows();
        UnregisterCraftingWindows();
        CItemInfoMgr::DestroyInstance();
        LoadItemTables();
    }

    template <class W>
    W* Open() {
        // The cast gives null when the manager opens nothing or a window of another type, so each
        // caller checks the result before using it.
        return dynamic_cast<W*>(mgr.OpenWindowById(W::kWindowId));
    }
    template <class W>
    W* Shown() {
        // A closed window is no longer found here, even before PurgeDeletedWindows has run. The
        // tests tell by this whether a button closed its window.
        return dynamic_cast<W*>(mgr.FindWindowById(W::kWindowId));
    }
    // The control of that id clicked where it stands.
    void Click(const UIWindow& window, int id) {
        // The pointer writes its reason here when it cannot reach the control. The test goes on
        // after such a failure, and the checks that follow may then fail as well.
        std::string why;
        EXPECT_TRUE(pointer.ClickControl(window, id, &why)) << why;
    }
    // A click on a list line of a list window.
    void ClickLine(const UIListChoiceWnd& window, int line) {
        pointer.ClickAt(window.m_x + 60, window.m_y + 22 + window.m_listBox->m_lineHeight * line + 8);
    }
    // A drop on the material window from a drag of that kind and index.
    void Drop(UIMakeTargetProcessWnd& window, int kind, int32_t index) {
        // The address serves only as a key: the window passes it back to the services, which look
        // up the kind and index set on the next line. No DRAG_INFO lies behind it, so nothing may
        // read through the pointer.
        static const DRAG_INFO* const kDrag = reinterpret_cast<const DRAG_INFO*>(&kDragRecord);
        services.dragFields[kDrag] = DragFields{false, kind, index, 0};
        window.DragAndDrop(10, 10, kDrag);
    }
    // A new window has no target yet, and the target decides whether drops are taken, so it is set
    // before any drop. Null is passed on for the caller to check.
    UIMakeTargetProcessWnd* MaterialWindow(int target) {
        auto* window = Open<UIMakeTargetProcessWnd>();
        if (window) window->SendMsg(nullptr, UIMakeTargetProcessWnd::kMsgSetTarget, target);
        return window;
    }
    // An empty cell reads as id 0, so {kFlint, kReed, 0} means that the third cell is free.
    static Ids Cells(const UIMakeTargetProcessWnd& window) {
        return {window.m_materials[0].GetItemId(), window.m_materials[1].GetItemId(), window.m_materials[2].GetItemId()};
    }
    // An index the bag no longer holds counts as 0. The tests rely on this after the only flint
    // has been taken.
    static int Count(int32_t index) { return g_session.FindInventoryItem(index).m_num; }
    int Sent(int message) const {
        int n = 0;
        for (const auto& sent : services.modeMessagesWith) n += sent.message == message ? 1 : 0;
        return n;
    }

    static inline const int kDragRecord = 0;
    windows_test::WindowHarness harness;
    windows_test::BuiltInMessages messages;
    windows_test::ItemNameTexts texts;
    shell::ScopedInstall<IDataText> installTexts{&texts};
    UIWindowMgr mgr;
    CraftServices services{mgr, &harness.services};
    shell::ScopedInstall<IWindowServices> installServices{&services};
    Pointer pointer{mgr};
    InventoryStandIn inventory;
};

// --- The material window ---

TEST_F(CraftingWindowsTest, DropsFollowTheMaterialRules) {
    struct Drag {
        int kind;
        int32_t index;
    };
    struct Case {
        const char* name;
        int target;
        std::vector<Drag> drops;
        Ids cells;
        int flintsLeft, ashLeft, reedsLeft;
    };
    const Drag flint{kFromInventory, 2}, ash{kFromInventory, 3}, reed{kFromInventory, 4};
    // In the first case the flint fills cell 0 and leaves the bag, and the ash is refused beside
    // it. Two reeds fill cells 1 and 2, and the third finds no free cell, which leaves 10 - 2 = 8.
    // The reed may repeat up to three times, and the order of the drops is the order of the cells.
    const Case cases[] = {
        {"one flint, a second kind refused, reeds fill the rest, a fourth refused", kTorch,
         {flint, ash, reed, reed, reed}, {kFlint, kReed, kReed}, 0, 1, 8},
        {"a stack of ten reeds dropped three times", kTorch, {reed, reed, reed}, {kReed, kReed, kReed}, 1, 1, 7},
        {"a reed before the flint", kTorch, {reed, flint, ash}, {kReed, kFlint, 0}, 0, 1, 9},
        {"not a material", kTorch, {{kFromInventory, 5}}, {0, 0, 0}, 1, 1, 10},
        {"an index the bag does not hold", kTorch, {{kFromInventory, 9}}, {0, 0, 0}, 1, 1, 10},
        {"from the storage", kTorch, {{kFromStorage, 4}}, {0, 0, 0}, 1, 1, 10},
        {"a target that takes no materials", 996, {flint, reed}, {0, 0, 0}, 1, 1, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The drops of the case before took pieces out of the bag, so it is filled anew each time.
        // The sent messages are cleared too, because the drag endings are counted per case.
        g_session.ClearInventory();
        g_session.AddInventoryItem(Held(2, kFlint, 1));
        g_session.AddInventoryItem(Held(3, kAsh, 1));
        g_session.AddInventoryItem(Held(4, kReed, 10));
        g_session.AddInventoryItem(Held(5, kTart, 2));
        services.modeMessagesWith.clear();
        UIMakeTargetProcessWnd* window = MaterialWindow(c.target);
        ASSERT_NE(window, nullptr);
        for (const Drag& drag : c.drops) Drop(*window, drag.kind, drag.index);
        EXPECT_EQ(Cells(*window), c.cells);
        // One drop moves one piece, even from the stack of ten. Empty cells have index 0 and are
        // passed over.
        for (const ITEM_INFO& cell : window->m_materials)
            if (cell.m_itemIndex != 0) EXPECT_EQ(cell.m_num, 1);
        // What left the bag must equal what lies in the cells, and a refused drop must cost
        // nothing.
        EXPECT_EQ(Count(2), c.flintsLeft);
        EXPECT_EQ(Count(3), c.ashLeft);
        EXPECT_EQ(Count(4), c.reedsLeft);
        EXPECT_EQ(Count(5), 2);
        EXPECT_EQ(Sent(mode_msg::kCancelDrag), int(c.drops.size())) << "every drop ends the drag, taken or not";
        // The next case needs a new window, as its cells must start empty.
        mgr.DestroyAllWindows();
    }
}

TEST_F(CraftingWindowsTest, OkSendsTheMaterialsAndCancelGivesThemBack) {
    UIMakeTargetProcessWnd* window = MaterialWindow(kTorch);
    ASSERT_NE(window, nullptr);
    Drop(*window, kFromInventory, 2);
    Drop(*window, kFromInventory, 4);
    Click(*window, UIMakeTargetProcessWnd::kOk);
    ASSERT_EQ(services.made.size(), 1u);
    // The request carries all three cells, the unused one as 0.
    EXPECT_EQ(services.made[0], (CraftServices::Made{kTorch, {kFlint, kReed, 0}}));
    EXPECT_EQ(Shown<UIMakeTargetProcessWnd>(), nullptr);
    EXPECT_EQ(Count(2), 0) << "sent materials stay out of the bag";
    EXPECT_EQ(Count(4), 9);
    // The closed window is really freed here, so the old pointer must not be used again before it
    // is set anew below.
    mgr.PurgeDeletedWindows();

    // The first flint went away with the OK and has to be replaced. The reeds were not refilled: 9
    // are left, two drops make it 7, and the cancel brings it back to 9.
    g_session.AddInventoryItem(Held(2, kFlint, 1));
    window = MaterialWindow(kTorch);
    ASSERT_NE(window, nullptr);
    Drop(*window, kFromInventory, 2);
    Drop(*window, kFromInventory, 4);
    Drop(*window, kFromInventory, 4);
    EXPECT_EQ(Count(4), 7);
    // The count is taken after the drops, so that only a refresh caused by the cancel can raise
    // it.
    const int refreshes = inventory.refreshes;
    Click(*window, UIMakeTargetProcessWnd::kCancel);
    // Cancel sends the same message as OK. Only the target of 0 tells the two apart.
    ASSERT_EQ(services.made.size(), 2u);
    EXPECT_EQ(services.made[1].target, 0) << "a cancel names no target";
    EXPECT_EQ(Shown<UIMakeTargetProcessWnd>(), nullptr);
    EXPECT_EQ(Count(2), 1);
    EXPECT_EQ(Count(4), 9);
    EXPECT_GT(inventory.refreshes, refreshes);
}

TEST_F(CraftingWindowsTest, AFilledCellIsDraggedBackToTheBag) {
    UIMakeTargetProcessWnd* window = MaterialWindow(kTorch);
    ASSERT_NE(window, nullptr);
    Drop(*window, kFromInventory, 2);
    Drop(*window, kFromInventory, 4);
    Drop(*window, kFromInventory, 4);
    // The cells stand above the button bar: 30 pixels wide from x 4, 36 and 68.
    const int cellY = window->m_y + window->m_h - 44;
    // x 20 lies in the first cell (4 to 34) and x 84 in the third (68 to 98). The drag text names
    // the item in the pressed cell, so the flint gives "994" and the reed "1000".
    pointer.ClickAt(window->m_x + 20, cellY);
    pointer.ClickAt(window->m_x + 84, cellY);
    EXPECT_EQ(services.dragged, (std::vector<std::string>{"994", "1000"}));
    EXPECT_EQ(Cells(*window), (Ids{kFlint, kReed, kReed})) << "a press only starts the drag";

    // The bag takes the dragged reed back: the last cell holding one empties.
    window->SendMsg(nullptr, UIMakeTargetProcessWnd::kMsgGiveBack, reinterpret_cast<intptr_t>("1000"));
    // Cells 1 and 2 both held a reed, and it is cell 2 that empties. The bag had 10 - 2 = 8 reeds
    // and now has 9.
    EXPECT_EQ(Cells(*window), (Ids{kFlint, kReed, 0}));
    EXPECT_EQ(Count(4), 9);
    window->SendMsg(nullptr, UIMakeTargetProcessWnd::kMsgGiveBack, reinterpret_cast<intptr_t>("7001"));
    EXPECT_EQ(Cells(*window), (Ids{kFlint, kReed, 0})) << "no cell holds it";

    // A press on an empty cell, or under a target that takes no materials,
    // starts no drag.
    pointer.ClickAt(window->m_x + 84, window->m_y + window->m_h - 44);
    // The same spot hit the first cell above. With a target that takes no materials, CellAt
    // answers -1 there. Its coordinates count from the window's corner, not the screen's.
    window->SendMsg(nullptr, UIMakeTargetProcessWnd::kMsgSetTarget, kReed);
    EXPECT_EQ(window->CellAt(20, window->m_h - 44), -1);
    EXPECT_EQ(services.dragged.size(), 2u);
}

// --- The target list ---

TEST_F(CraftingWindowsTest, TheTargetListLeadsToTheMaterialsOrStraightToTheRequest) {
    struct Case {
        const char* name;
        int job;
        std::vector<int> targets;
        int line;  // clicked, -1 none
        int button;
        std::vector<CraftServices::Made> made;
        int materialTarget;  // the material window's target, 0 when none opens
        bool listStays;
    };
    const Case cases[] = {
        {"a chosen target opens the material window", 0, {kTorch, kSword}, 1, UIListChoiceWnd::kOk, {}, kSword, false},
        {"job 4060 sends the request at once", 4060, {kTorch, kSword}, 0, UIListChoiceWnd::kOk,
         {{kTorch, {0, 0, 0}}}, 0, false},
        {"job 4054 too", 4054, {kTorch}, 0, UIListChoiceWnd::kOk, {{kTorch, {0, 0, 0}}}, 0, false},
        {"cancel names no target", 0, {kTorch}, 0, UIListChoiceWnd::kCancel, {{0, {0, 0, 0}}}, 0, false},
        {"OK without a line chosen", 0, {kTorch}, -1, UIListChoiceWnd::kOk, {}, 0, true},
        {"OK on an empty list", 0, {}, -1, UIListChoiceWnd::kOk, {}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_session.m_job = c.job;
        services.made.clear();
        auto* list = Open<UIMakeTargetListWnd>();
        ASSERT_NE(list, nullptr);
        for (int id : c.targets) list->SendMsg(nullptr, UIListChoiceWnd::kMsgAdd, id);
        ClickLine(*list, c.line >= 0 ? c.line : kEmptyLine);
        EXPECT_EQ(list->Selection(), c.line);
        // The position is read before the button is pressed, because the list may be gone
        // afterwards. The material window has to open at the same place.
        const int x = list->m_x, y = list->m_y;
        Click(*list, c.button);
        EXPECT_EQ(services.made, c.made);
        EXPECT_EQ(Shown<UIMakeTargetListWnd>() != nullptr, c.listStays);
        auto* materials = Shown<UIMakeTargetProcessWnd>();
        EXPECT_EQ(materials ? materials->m_targetItemId : 0, c.materialTarget);
        if (materials) {
            EXPECT_EQ(materials->m_x, x);
            EXPECT_EQ(materials->m_y, y);
        }
        mgr.DestroyAllWindows();
    }
}

TEST_F(CraftingWindowsTest, TheListsShowTheItemNamesUnderTheirTitles) {
    auto* list = Open<UIMakeTargetListWnd>();
    ASSERT_NE(list, nullptr);
    list->SendMsg(nullptr, UIListChoiceWnd::kMsgAdd, kTorch);
    list->SendMsg(nullptr, UIListChoiceWnd::kMsgAdd, kSword);
    // The messages carry ids only; the names come from the item manager the fixture filled.
    EXPECT_EQ(list->m_listBox->m_items, (std::vector<std::string>{"Reed Torch", "Iron Sword"}));
    EXPECT_EQ(list->m_w, 280);
    EXPECT_EQ(list->m_h, 150);
    auto* result = Open<UIMakeTargetResultWnd>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->m_h, 120);
    // The order is the point: the failure arrives after the success and must not overwrite it.
    result->SendMsg(nullptr, UIMakeTargetResultWnd::kMsgSetTarget, kTorch, 1);
    result->SendMsg(nullptr, UIMakeTargetResultWnd::kMsgSetTarget, kTorch, 0);
    EXPECT_EQ(result->m_isSuccess, 1) << "a success is never taken back";
    Click(*result, UIMakeTargetResultWnd::kOk);
    EXPECT_EQ(Shown<UIMakeTargetResultWnd>(), nullptr);
    // This checks only that a built-in text exists under each number, not what it says.
    for (int text : {424, 425, 426, 427, 428, 429, 430, 431, 812, 910})
        EXPECT_TRUE(windows_test::BuiltInMessages::HasText(text)) << text;
}

// --- Refine and repair ---

TEST_F(CraftingWindowsTest, RefineAndRepairNameTheChosenItem) {
    // The bag indexes 6 and 4 differ from the line numbers 0 and 1, so a window that sends the
    // line instead of the index is caught.
    const Bytes sword = Record(6, kSword, 0x41), staff = Record(4, kStaff, 0x61);
    struct Case {
        const char* name;
        bool repair;
        int line;  // clicked, -1 none
        int button;
        bool empty;
        std::vector<FakeWindowServices::ModeMsg> refines;
        std::vector<Bytes> repairs;
        bool stays;
    };
    const Case cases[] = {
        {"refine the second line", false, 1, UIListChoiceWnd::kOk, false, {{183, 4, 0}}, {}, false},
        {"refine an empty list", false, -1, UIListChoiceWnd::kOk, true, {{183, -1, 0}}, {}, false},
        {"refine cancelled", false, 0, UIListChoiceWnd::kCancel, false, {{183, -1, 0}}, {}, false},
        {"refine without a line", false, -1, UIListChoiceWnd::kOk, false, {}, {}, true},
        {"repair repeats the record's bytes", true, 0, UIListChoiceWnd::kOk, false, {}, {sword}, false},
        {"repair the second line", true, 1, UIListChoiceWnd::kOk, false, {}, {staff}, false},
        {"repair an empty list", true, -1, UIListChoiceWnd::kOk, true, {}, {Bytes{}}, false},
        {"repair cancelled", true, 1, UIListChoiceWnd::kCancel, false, {}, {Bytes{}}, false},
        {"repair without a line", true, -1, UIListChoiceWnd::kOk, false, {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.modeMessagesWith.clear();
        services.repairs.clear();
        // Both windows are list windows, so after the filling the same code drives either of them.
        UIListChoiceWnd* window = nullptr;
        if (c.repair) {
            window = Open<UIItemRepairWnd>();
            ASSERT_NE(window, nullptr);
            // The repair window is given the address of a 13-byte record, while the refine window
            // gets the item id and the bag index as plain numbers.
            if (!c.empty)
                for (const Bytes* record : {&sword, &staff})
                    window->SendMsg(nullptr, UIListChoiceWnd::kMsgAdd, reinterpret_cast<intptr_t>(record->data()));
        } else {
            window = Open<UIWeaponRefineWnd>();
            ASSERT_NE(window, nullptr);
            if (!c.empty) {
                window->SendMsg(nullptr, UIListChoiceWnd::kMsgAdd, kSword, 6);
                window->SendMsg(nullptr, UIListChoiceWnd::kMsgAdd, kStaff, 4);
            }
        }
        if (!c.empty) EXPECT_EQ(window->m_listBox->m_items, (std::vector<std::string>{"Iron Sword", "Oak Staff"}));
        ClickLine(*window, c.line >= 0 ? c.line : kEmptyLine);
        Click(*window, c.button);
        // Other messages may have been sent meanwhile, so only the refine requests are picked out.
        std::vector<FakeWindowServices::ModeMsg> refines;
        for (const auto& sent : services.modeMessagesWith)
            if (sent.message == 183) refines.push_back(sent);
        EXPECT_EQ(refines, c.refines);
        EXPECT_EQ(services.repairs, c.repairs);
        EXPECT_EQ(mgr.FindWindowById(c.repair ? UIItemRepairWnd::kWindowId : UIWeaponRefineWnd::kWindowId) != nullptr,
                  c.stays);
        mgr.DestroyAllWindows();
    }
}

TEST_F(CraftingWindowsTest, PlaybackTakesTheSelectionRecordedWithTheClick) {
    auto* window = Open<UIWeaponRefineWnd>();
    ASSERT_NE(window, nullptr);
    window->SendMsg(nullptr, UIListChoiceWnd::kMsgAdd, kSword, 6);
    window->SendMsg(nullptr, UIListChoiceWnd::kMsgAdd, kStaff, 4);
    ClickLine(*window, 0);
    services.replayPlaying = true;
    window->SendMsg(nullptr, UIWindow::kMsgCommand, UIListChoiceWnd::kOk, 0, 0, 1);
    services.replayPlaying = false;
    ASSERT_EQ(services.modeMessagesWith.size(), 1u);
    EXPECT_EQ(services.modeMessagesWith[0], (FakeWindowServices::ModeMsg{183, 4, 0}));
}

// --- Snapshots ---

// Each window's list written and read back, then with its value record
// one byte short, one byte long and running past the end of the list.
TEST_F(CraftingWindowsTest, SnapshotsRoundTripAndOddRecordsAreSkipped) {
    const Bytes sword = Record(6, kSword, 0x41);
    // The begin tag is `open`, the end tag is open + 1 and the value has its own tag. `width` is
    // the size of the value's payload without its header.
    struct Case {
        int windowId;
        uint16_t open, value;
        size_t width;
    };
    const Case cases[] = {
        {UIMakeTargetListWnd::kWindowId, 22050, 22052, 4},
        {UIMakeTargetProcessWnd::kWindowId, 22000, 22002, 4},
        {UIWeaponRefineWnd::kWindowId, 22200, 22202, 8},
        {UIItemRepairWnd::kWindowId, 22150, 22152, 13},
    };
    // Each window gets a single entry, so its list holds exactly one value record.
    const auto fill = [&](UIWindow& window, int id) {
        if (id == UIMakeTargetListWnd::kWindowId) window.SendMsg(nullptr, UIListChoiceWnd::kMsgAdd, kTorch);
        if (id == UIMakeTargetProcessWnd::kWindowId) window.SendMsg(nullptr, UIMakeTargetProcessWnd::kMsgSetTarget, kTorch);
        if (id == UIWeaponRefineWnd::kWindowId) window.SendMsg(nullptr, UIListChoiceWnd::kMsgAdd, kSword, 6);
        if (id == UIItemRepairWnd::kWindowId)
            window.SendMsg(nullptr, UIListChoiceWnd::kMsgAdd, reinterpret_cast<intptr_t>(sword.data()));
    };
    // Tells whether anything was restored. The material window has no list lines, so it is tried
    // first and judged by its target; the reference cast after it would throw for a window that is
    // no list window.
    const auto restored = [](UIWindow& window, const Bytes& list) {
        window.SendMsg(nullptr, 123, reinterpret_cast<intptr_t>(list.data()), intptr_t(list.size()));
        if (auto* process = dynamic_cast<UIMakeTargetProcessWnd*>(&window)) return process->m_targetItemId != 0;
        return dynamic_cast<UIListChoiceWnd&>(window).LineCount() > 0;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windowId);
        UIWindow* window = mgr.OpenWindowById(c.windowId);
        ASSERT_NE(window, nullptr);
        fill(*window, c.windowId);
        const Bytes list = window->GetSnapshotData();
        // Begin, value and end each have a header, and only the value has a payload. The repair
        // list is thus three headers and 13 bytes.
        ASSERT_EQ(list.size(), 3 * kTaggedRecordHeader + c.width);
        mgr.DestroyAllWindows();

        window = mgr.OpenWindowById(c.windowId);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(restored(*window, list));
        EXPECT_EQ(window->GetSnapshotData(), list);
        mgr.DestroyAllWindows();

        // The payload starts after two headers: that of the empty begin record and its own.
        const Bytes value(list.begin() + kTaggedRecordHeader * 2, list.begin() + long(kTaggedRecordHeader * 2 + c.width));
        // For the repair window these are 12 and 14 bytes. The header states the changed length
        // and the end record follows, so the list is well formed and only the width is wrong.
        for (const size_t width : {c.width - 1, c.width + 1}) {
            Bytes odd = MakeTaggedRecord(c.open, nullptr, 0);
            Bytes bytes = value;
            bytes.resize(width, 0x33);
            AppendTaggedRecord(odd, c.value, bytes.data(), uint32_t(bytes.size()));
            AppendTaggedRecord(odd, uint16_t(c.open + 1), nullptr, 0);
            window = mgr.OpenWindowById(c.windowId);
            ASSERT_NE(window, nullptr);
            EXPECT_FALSE(restored(*window, odd)) << "a record of " << width << " bytes";
            mgr.DestroyAllWindows();
        }
        // This takes off the end record and the last byte of the value, whose header still states
        // the full width.
        Bytes cut(list.begin(), list.end() - long(kTaggedRecordHeader + 1));
        window = mgr.OpenWindowById(c.windowId);
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(restored(*window, cut)) << "a record running past the end";
        // The same window is used again: it restored nothing from the cut list, so anything found
        // now would come from this one.
        Bytes other = list;
        other[0] = uint8_t(other[0] + 2);  // another window's list
        EXPECT_FALSE(restored(*window, other));
        mgr.DestroyAllWindows();
    }
}

} // namespace
