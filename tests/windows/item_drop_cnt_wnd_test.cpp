// The amount box: what OK does for each kind of asker (the receiver told,
// the count written into the drag record, the drop asked, the bound shown),
// what it refuses, how it opens and hides, and the receivers not built yet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/items/item_info.h"
#include "data/lua/neighbours.h"
#include "text/msg_str.h"
#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "shell/pending_routes.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_static_text.h"
#include "ui/manager/pending_windows.h"
#include "ui/manager/ui_window_mgr.h"
#include "windows/items/item_drop_cnt_wnd.h"
#include "windows/window_harness.h"
#include "support/scoped_session.h"

namespace {

using item_drop_cnt::AmountDrag;
using windows_test::BuiltInMessages;
using windows_test::WindowHarness;
using ModeMsg = FakeWindowServices::ModeMsg;

// The tart's id also serves as its name, in decimal text: the drag record and Stack() both carry
// "7001". They share index 5 too, so the dragged item and the held stack are the same item.
constexpr int kTart = 7001, kIndex = 5;
constexpr int kEndDrag = 18, kDropCount = 21;
// Drag kinds.
constexpr int kFromInventory = 1, kFromStorage = 6, kFromCart = 9;

// Stands in for the drag record. A written count goes into the record itself as well as into a
// log, so whoever reads the drag afterwards finds the new count, and a test can still see a write
// that no window received.
struct FakeDrag final : IItemDropCntNeighbours {
    bool ReadDrag(AmountDrag* out) override {
        *out = drag;
        return inGame;
    }
    void SetDragCount(int32_t count) override {
        drag.count = count;
        writes.push_back(count);
    }
    void ClearReplayInput() override { ++replayCleared; }

    AmountDrag drag;
    bool inGame = true;
    std::vector<int32_t> writes;
    int replayCleared = 0;
};

// A window that takes a move: the message 38s it got, each with the drag
// count it found then.
struct Receiver final : UIWindow {
    explicit Receiver(FakeDrag& drag) : m_drag(drag) {}
    // Copies the count at the moment the message arrives, which pins the order of the box's steps:
    // the count has to be in the drag record before the receiver is told. For a drag of 7 with 3
    // typed, a message sent ahead of the write would be recorded with 7 and fail the row.
    intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t, intptr_t, intptr_t) override {
        calls.push_back({message, a, m_drag.drag.count});
        return 0;
    }
    struct Call {
        int message;
        intptr_t a;
        int32_t countThen;
        // EXPECT_EQ on whole call vectors needs this comparison.
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;

private:
    FakeDrag& m_drag;
};

// The item names read the service type and the message table.
struct DataText final : IDataText {
    // The leading :: is needed: a plain MsgStr here would name this member and recurse without
    // end.
    std::string MsgStr(int id) override { return ::MsgStr(id); }
    int ServiceType() override { return 0; }
    unsigned CodePage() override { return 949; }
};

ITEM_INFO Stack(int32_t index, int32_t count) {
    ITEM_INFO item;
    item.m_itemIndex = index;
    item.m_itemName = std::to_string(kTart);
    item.m_num = count;
    item.m_isIdentified = 1;
    return item;
}

class ItemDropCntWndTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    void SetUp() override {
        ClearLists();
        g_windowMgr.m_pendingChatLines.clear();
        fake.drag = {kFromStorage, kIndex, 7, std::to_string(kTart), true};
        box.Create(item_drop_cnt::kWidth, item_drop_cnt::kHeight);
    }
    // Runs after the test body but before the members are destroyed. The window map holds raw
    // pointers, some to windows local to a test body that are already gone by now, so it is
    // emptied before the box is torn down.
    void TearDown() override {
        ClearLists();
        g_windowMgr.m_pendingChatLines.clear();
        harness.services.windowsById.clear();
    }
    static void ClearLists() {
        // These lists live in the global session. A stack with index 5 left over from an earlier
        // row would still count as held and would spoil rows such as "sold meanwhile", which need
        // it to be nowhere.
        for (ITEM_LIST* list : {&g_session.m_inventoryList, &g_session.m_storageList, &g_session.m_cartList,
                                &g_session.m_shopItemList, &g_session.m_sellList, &g_session.m_purchaseList,
                                &g_session.m_buyingStoreCandidates, &g_session.m_shopMakeList,
                                &g_session.m_vendorPurchaseList})
            list->clear();
    }
    // Shows the box for `mode` (with b for mode 20), types `typed` and presses
    // Enter.
    void Confirm(int mode, const char* typed, intptr_t b = 0) {
        // The order matters: showing the box fills the edit with the dragged count, and mode 20
        // then fills it with b. The typed text has to come after both or it would be overwritten.
        // A null `typed` keeps whatever those steps left.
        box.SetShow(true);
        box.SendMsg(nullptr, item_drop_cnt::kMsgMode, mode, b);
        if (typed) box.m_amountEdit->SetText(typed);
        box.SendMsg(nullptr, UIWindow::kMsgEnter);
    }
    Receiver& ReceiverAt(int id) {
        // Each receiver is allocated separately, so its address stays the same when the vector
        // grows; the map's raw pointers and the returned reference depend on that.
        receivers.emplace_back(std::make_unique<Receiver>(fake));
        harness.services.windowsById[id] = receivers.back().get();
        return *receivers.back();
    }
    // Returned by reference so that a test can clear the log between rows.
    std::vector<ModeMsg>& ModeSent() { return harness.services.modeMessagesWith; }
    std::vector<std::string> ChatTexts() {
        std::vector<std::string> texts;
        for (const auto& line : g_windowMgr.m_pendingChatLines) texts.push_back(line.text);
        return texts;
    }

    BuiltInMessages messages;
    WindowHarness harness;
    DataText dataText;
    shell::ScopedInstall<IDataText> installText{&dataText};
    FakeDrag fake;
    shell::ScopedInstall<IItemDropCntNeighbours> install{&fake};
    std::vector<std::unique_ptr<Receiver>> receivers;
    // Declared last, so it is built once the fakes are installed and destroyed while they still
    // are. In the same way `fake` stands before `receivers`, which hold references to it.
    UIItemDropCntWnd box;
};

TEST_F(ItemDropCntWndTest, OkHoldsTheAmountToTheSourceAndTellsTheAsker) {
    struct Case {
        const char* name;
        int mode;
        int dragKind;
        int32_t dragCount;
        const char* typed;
        ITEM_LIST* source;  // the list holding index kIndex (null: none)
        // Read only when `source` is set. It may differ from dragCount, which shows which of the
        // two limits the amount.
        int32_t held;
        int receiver;       // 0: no message 38
        intptr_t a;
        int32_t count;      // the count the receiver finds
        // Compared as a whole and in order, so a drop request must come before the end of the
        // drag, and an extra message fails the row.
        std::vector<ModeMsg> modeSent;
        const char* chat;   // the bound text shown, or null
    };
    // The end of the drag is expected in refused rows too: a refusal stops the move, not the
    // cleanup.
    const std::vector<ModeMsg> endOnly = {{kEndDrag, 0, 0}};
    // Some rows reduce the amount and others refuse it. Typing 9 for a stored stack of 7 moves 7,
    // and a drag count of 9 against a sell list holding 4 gives 4, so the list sets the limit. A
    // purchase of 40000 is cut to 30000 and still sent with the notice, which exactly 30000 also
    // brings up. A cash shop amount of 150 shows its notice and sends nothing. Dropping 6 from a
    // stack of 5 is refused, not cut to 5. Zero is refused from storage but raised to 1 for the
    // cart.
    const Case cases[] = {
        {"storage stack of 7, typed 9", 6, kFromStorage, 7, "9", &g_session.m_storageList, 7, 8, 0, 7, endOnly, nullptr},
        {"storage stack, typed 3", 6, kFromStorage, 7, "3", &g_session.m_storageList, 7, 8, 0, 3, endOnly, nullptr},
        {"storage stack, typed 0", 6, kFromStorage, 7, "0", &g_session.m_storageList, 7, 0, 0, 0, endOnly, nullptr},
        {"cart stack to the inventory", 6, kFromCart, 4, "9", &g_session.m_cartList, 4, 8, 0, 4, endOnly, nullptr},
        {"purchase of 40000", 1, 0, 1, "40000", nullptr, 0, 23, 0, 30000, endOnly,
         "Amounts are limited to 30000 at a time."},
        {"purchase of exactly 30000", 1, 0, 1, "30000", nullptr, 0, 23, 0, 30000, endOnly,
         "Amounts are limited to 30000 at a time."},
        {"purchase of 12", 1, 0, 1, "12", nullptr, 0, 23, 0, 12, endOnly, nullptr},
        {"stock purchase passes the value", 21, 0, 1, "500", nullptr, 0, 272, 500, 500, endOnly, nullptr},
        {"cash shop of 150", 19, 0, 1, "150", nullptr, 0, 0, 0, 0, endOnly, "Amounts are limited to 100 at a time."},
        {"cash shop of 99", 19, 0, 1, "99", nullptr, 0, 184, 0, 99, endOnly, nullptr},
        {"sell list beyond its count", 2, kFromInventory, 9, "9", &g_session.m_shopItemList, 4, 24, 0, 4, endOnly, nullptr},
        {"shop sell list passes a = 1", 4, kFromInventory, 9, "2", &g_session.m_sellList, 6, 22, 1, 2, endOnly, nullptr},
        {"sold meanwhile", 16, kFromInventory, 9, "2", nullptr, 0, 0, 0, 0, endOnly, nullptr},
        {"trade with a negative value", 5, kFromInventory, 9, "-2", &g_session.m_inventoryList, 9, 0, 0, 0, endOnly, nullptr},
        {"trade of 3 of 9", 5, kFromInventory, 9, "3", &g_session.m_inventoryList, 9, 31, 0, 3, endOnly, nullptr},
        {"player-shop purchase of letters", 12, 0, 9, "abc", nullptr, 0, 0, 0, 0, endOnly, nullptr},
        {"storage from the wrong kind", 7, kFromStorage, 9, "3", &g_session.m_storageList, 9, 0, 0, 0, endOnly, nullptr},
        {"cart takes at least one", 8, kFromInventory, 9, "0", &g_session.m_inventoryList, 9, 40, 0, 1, endOnly, nullptr},
        {"the world: a stack of 5, typed 6", 0, kFromInventory, 5, "6", nullptr, 0, 0, 0, 0, endOnly, nullptr},
        {"the world: typed 3 of 5", 0, kFromInventory, 5, "3", nullptr, 0, 0, 0, 3,
         {{kDropCount, 3, 0}, {kEndDrag, 0, 0}}, nullptr},
        {"nobody asked", 14, kFromInventory, 5, "3", nullptr, 0, 0, 0, 0, endOnly, nullptr},
    };
    // Every one of these windows is open in every row, including 33, 44 and 161, which no row
    // expects to be told, so a message sent to the wrong window is caught. receivers[i] belongs to
    // askers[i], which holds only because the receivers are rebuilt in this order for each row.
    const int askers[] = {8, 22, 23, 24, 31, 33, 40, 44, 161, 184, 272};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLists();
        g_windowMgr.m_pendingChatLines.clear();
        ModeSent().clear();
        receivers.clear();
        harness.services.windowsById.clear();
        for (int id : askers) ReceiverAt(id);
        if (c.source) c.source->push_back(Stack(kIndex, c.held));
        fake.drag = {c.dragKind, kIndex, c.dragCount, std::to_string(kTart), true};

        Confirm(c.mode, c.typed);

        for (size_t i = 0; i < receivers.size(); ++i) {
            const int id = askers[i];
            const std::vector<Receiver::Call> expected =
                id == c.receiver ? std::vector<Receiver::Call>{{38, c.a, c.count}} : std::vector<Receiver::Call>{};
            // The chosen window must get exactly one message and the others none; a repeated
            // message fails as well.
            EXPECT_EQ(receivers[i]->calls, expected) << "window " << id;
        }
        EXPECT_EQ(ModeSent(), c.modeSent);
        const std::vector<std::string> chat = c.chat ? std::vector<std::string>{c.chat} : std::vector<std::string>{};
        EXPECT_EQ(ChatTexts(), chat);
        // The box closes in every row, whether the amount was accepted or refused.
        EXPECT_FALSE(box.IsShow());
    }
}

TEST_F(ItemDropCntWndTest, AClosedReceiverGetsNothingAndTheDragStillEnds) {
    g_session.m_shopItemList.push_back(Stack(kIndex, 4));
    fake.drag = {kFromInventory, kIndex, 9, std::to_string(kTart), true};
    Confirm(2, "3");  // window 24 was closed meanwhile
    // 3 is within the 4 held, so the amount is accepted and written to the drag even though there
    // is no window to tell.
    EXPECT_EQ(fake.writes, std::vector<int32_t>{3});
    EXPECT_EQ(ModeSent(), (std::vector<ModeMsg>{{kEndDrag, 0, 0}}));
    EXPECT_FALSE(box.IsShow());
}

TEST_F(ItemDropCntWndTest, AnEmptyEditOtherButtonsAndEscDoNothing) {
    Receiver& inventory = ReceiverAt(8);
    box.SetShow(true);
    box.SendMsg(nullptr, item_drop_cnt::kMsgMode, 6);
    box.m_amountEdit->SetText("");
    box.SendMsg(nullptr, UIWindow::kMsgEnter);
    // A usable amount is put back first, so that Esc and command 148 are seen to be ignored for
    // their own sake and not because the edit is empty.
    box.m_amountEdit->SetText("3");
    box.SendMsg(nullptr, UIWindow::kMsgEsc);
    box.SendMsg(nullptr, UIWindow::kMsgCommand, 148);
    EXPECT_TRUE(inventory.calls.empty());
    EXPECT_TRUE(ModeSent().empty());
    EXPECT_TRUE(fake.writes.empty());
    // Unlike a refused amount, an empty edit leaves the box open with the drag still running.
    EXPECT_TRUE(box.IsShow());
}

TEST_F(ItemDropCntWndTest, OpensWithTheDraggedCountSelected) {
    EXPECT_FALSE(box.IsShow());  // made hidden: the first showing fills it
    fake.drag.count = 7;
    box.SetShow(true);
    EXPECT_STREQ(box.m_amountEdit->GetText(), "7");
    EXPECT_EQ(harness.services.focus, box.m_amountEdit);
    EXPECT_EQ(harness.services.snapUpdates, std::vector<UIWindow*>{&box});
    box.m_amountEdit->SetText("2");  // typing replaces the selected count
    box.m_amountEdit->SelectAll();

    // Mode 20 starts with the amount it is given; message 29 names the item.
    box.SendMsg(nullptr, item_drop_cnt::kMsgMode, 20, 12);
    EXPECT_EQ(box.Mode(), 20);
    EXPECT_STREQ(box.m_amountEdit->GetText(), "12");
    // The message carries the address of the text as an integer, so the array has to stay alive
    // during the call.
    const char name[] = "Plum Tart";
    box.SendMsg(nullptr, item_drop_cnt::kMsgName, 0, reinterpret_cast<intptr_t>(name));
    EXPECT_EQ(box.m_itemNameText->GetText(), "Plum Tart");
    // A null name is ignored and the earlier one stays.
    box.SendMsg(nullptr, item_drop_cnt::kMsgName, 0, 0);
    EXPECT_EQ(box.m_itemNameText->GetText(), "Plum Tart");
}

TEST_F(ItemDropCntWndTest, HidingHandsTheFocusBackToTheChat) {
    struct Chat final : UIWindow {
        intptr_t SendMsg(UIWindow*, int message, intptr_t, intptr_t, intptr_t, intptr_t) override {
            got.push_back(message);
            return 0;
        }
        std::vector<int> got;
    } chat;
    harness.services.windowsById[1] = &chat;
    box.SetShow(true);
    box.SetShow(false);
    // Message 54 goes to window 1 once, on the hide and not on the show.
    EXPECT_EQ(chat.got, std::vector<int>{54});
    EXPECT_EQ(harness.services.snapRemovals, std::vector<UIWindow*>{&box});

    harness.services.focus = nullptr;  // the focus elsewhere: the chat keeps its own
    box.SetShow(false);
    // Still the single 54 from the first hide: without the focus in the box's edit, hiding sends
    // the chat nothing more.
    EXPECT_EQ(chat.got, std::vector<int>{54});
}

// Whatever the box's own edit holds: a replay's box shows nothing typed.
TEST_F(ItemDropCntWndTest, AReplayedClickTakesItsValueAndMode) {
    Receiver& purchase = ReceiverAt(23);
    harness.services.replayPlaying = true;
    // "1" differs from the replayed 15, and an empty edit would stop an ordinary OK; neither may
    // affect a replayed click.
    for (const char* typed : {"1", ""}) {
        SCOPED_TRACE(typed);
        purchase.calls.clear();
        fake.replayCleared = 0;
        box.SetShow(true);
        // Mode 6 would send the amount to window 8. The click below carries value 15 and mode 1,
        // so window 23 being told 15 proves that both come from the click.
        box.SendMsg(nullptr, item_drop_cnt::kMsgMode, 6);
        box.m_amountEdit->SetText(typed);
        box.SendMsg(nullptr, UIWindow::kMsgCommand, item_drop_cnt::kOk, item_drop_cnt::kReplayedClick, 15, 1);
        EXPECT_EQ(purchase.calls, (std::vector<Receiver::Call>{{38, 0, 15}}));
        EXPECT_EQ(fake.replayCleared, 1);
        EXPECT_FALSE(box.IsShow());
    }
}

TEST_F(ItemDropCntWndTest, ThePendingReceiversAreWindowsNotBuiltYet) {
    // Every receiver is built now; one that is added unbuilt stands in both lists.
    const std::vector<int> expected = {};
    // While the expected list is empty this line does all the checking: an id added to the pending
    // receivers fails here until it is listed above, and the loop below then requires it among the
    // pending windows too.
    EXPECT_EQ(item_drop_cnt::PendingReceivers().Ids(), expected);
    const PendingRoutes windows = MakePendingWindows();
    for (int id : expected) EXPECT_TRUE(windows.Contains(id)) << "window " << id << " is built: take it off";
}

} // namespace
