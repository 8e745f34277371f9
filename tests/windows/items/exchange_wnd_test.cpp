// The player trade window on its own: the steps of one trade, its buttons
// clicked by the pointer, and what each asks of the game mode, the money OK puts on the table, the rows a pane
// shows and the item under the mouse, drops, the screenshot before the
// confirmation, and the snapshot it writes and the lists it refuses.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "replay/tagged_record.h"
#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "windows/items/item_drop_cnt_wnd.h"
#include "windows/items/trade/exchange_wnd.h"
#include "windows/window_harness.h"
#include "ui/pointer.h"
#include "support/scoped_session.h"

namespace {

using windows_test::BuiltInMessages;
using windows_test::WindowHarness;
using ModeMsg = FakeWindowServices::ModeMsg;
using W = UIExchangeWnd;

constexpr int kFromInventory = 1, kFromStorage = 6;
// A button is hidden by moving it 120 pixels down, to kHeight + 97, which is below the window's
// bottom edge. The tests read its y to learn whether it can be pressed.
constexpr int kButtonsY = W::kHeight - 23, kAway = kButtonsY + 120;

struct FakeDrag final : IItemDropCntNeighbours {
    bool ReadDrag(item_drop_cnt::AmountDrag* out) override {
        *out = drag;
        return true;
    }
    // The count goes into the same drag that ReadDrag hands out, so a chosen amount is what the
    // window reads next.
    void SetDragCount(int32_t count) override { drag.count = count; }
    void ClearReplayInput() override {}
    item_drop_cnt::AmountDrag drag;
};


// A stand-in for the amount box: the messages it is sent.
struct AmountBox final : UIWindow {
    intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t, intptr_t, intptr_t) override {
        // Only the message and its first argument are kept; the third field is fixed at 0, as the
        // expected lists have it.
        received.push_back({message, a, 0});
        return 0;
    }
    std::vector<ModeMsg> received;
};

// The index defaults to 0 and the flag to unset. Partner items are made with index -1, since they
// have no place in the player's bag.
ITEM_INFO Item(int32_t id, int32_t count, int32_t index = 0, uint8_t flag = 0) {
    ITEM_INFO item;
    item.SetItemId(id);
    item.m_num = count;
    item.m_itemIndex = index;
    item.m_hideFlag = flag;
    item.m_isIdentified = 1;
    return item;
}

// The drag and text installations are declared before the window. They are in place when it is
// created and are undone only after it is gone.
class ExchangeWndTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    ExchangeWndTest() {
        g_session.ClearMyExchangeOffer();
        g_session.ClearOtherExchangeOffer();
        g_session.m_money = 1000;
        wnd.Create(W::kWidth, W::kHeight);
    }

    // Returns what was sent since the last call and forgets it, so each check sees only its own
    // step. Some tests call it just to drop earlier messages.
    std::vector<ModeMsg> Take() {
        std::vector<ModeMsg> sent = harness.services.modeMessagesWith;
        harness.services.modeMessagesWith.clear();
        return sent;
    }
    int OkY() const { return wnd.m_buttons[0]->m_y; }
    int ExchangeY() const { return wnd.m_buttons[1]->m_y; }
    int CancelY() const { return wnd.m_buttons[2]->m_y; }

    BuiltInMessages messages;
    WindowHarness harness;
    FakeDrag drag;
    shell::ScopedInstall<IItemDropCntNeighbours> installDrag{&drag};
    windows_test::ItemNameTexts texts;
    shell::ScopedInstall<IDataText> installTexts{&texts};
    W wnd;
    OnTheScreen shown{wnd};
    Pointer pointer;
    // A click on the window's control; false when the pointer cannot reach
    // it there (a button moved out of the window).
    bool Click(W& window, int control) { return pointer.ClickControl(window, control); }
};

TEST_F(ExchangeWndTest, OneTradeStepByStep) {
    // The 40 are already on the table, so the blank entry below must send them again rather than
    // 0.
    g_session.m_myExchangeMoney = 40;
    struct Step {
        const char* what;
        int message;  // to the window; 6 with the control in `a`
        intptr_t a;
        std::vector<ModeMsg> sent;
        int okY, exchangeY;
        bool moneyEdit;
    };
    // OK stays in view after the press, but a second press sends nothing. The partner's lock alone
    // moves no button; the player's lock then swaps OK for exchange, as both sides are locked.
    // Exchange leaves the view once pressed. Cancel keeps its place and sends its message once.
    const Step steps[] = {
        {"opened", 0, 0, {}, kButtonsY, kAway, true},
        // An empty entry: the money already offered goes out again, then the lock.
        {"OK", W::kMsgCommand, W::kOk, {{51, 0, 40}, {52, 0, 0}}, kButtonsY, kAway, true},
        {"OK again", W::kMsgCommand, W::kOk, {}, kButtonsY, kAway, true},
        {"partner locked", W::kMsgPartnerLock, 0, {}, kButtonsY, kAway, true},
        {"player locked", W::kMsgMyLock, 0, {}, kAway, kButtonsY, false},
        {"exchange", W::kMsgCommand, W::kExchange, {{54, 0, 0}}, kAway, kAway, false},
        {"exchange again", W::kMsgCommand, W::kExchange, {}, kAway, kAway, false},
        {"cancel", W::kMsgCommand, W::kCancel, {{53, 0, 0}}, kAway, kAway, false},
        {"cancel again", W::kMsgCommand, W::kCancel, {}, kAway, kAway, false},
    };
    ASSERT_NE(wnd.m_moneyEdit, nullptr);
    wnd.m_moneyEdit->SetText("");
    for (const Step& step : steps) {
        if (step.message == W::kMsgCommand) {
            // A button moved out of the window cannot be pressed.
            const UIWindow* button = Pointer::Control(wnd, int(step.a));
            ASSERT_NE(button, nullptr) << step.what;
            // The place is read before the click, because the click itself may move the button. In
            // the "exchange again" step it already lies at kAway, so the click has to fail.
            const bool inView = button->m_y == kButtonsY;
            EXPECT_EQ(Click(wnd, int(step.a)), inView) << step.what;
        } else if (step.message) {
            // The first step has message 0: nothing is sent, and only the state of a freshly
            // opened window is checked.
            wnd.SendMsg(nullptr, step.message, step.a);
        }
        EXPECT_EQ(Take(), step.sent) << step.what;
        EXPECT_EQ(OkY(), step.okY) << step.what;
        EXPECT_EQ(ExchangeY(), step.exchangeY) << step.what;
        EXPECT_EQ(CancelY(), kButtonsY) << step.what;
        EXPECT_EQ(wnd.m_moneyEdit != nullptr, step.moneyEdit) << step.what;
    }
    // Enter and Esc reach nothing.
    EXPECT_EQ(wnd.m_defaultId, UIWindow::kNoId);
    EXPECT_EQ(wnd.m_cancelId, UIWindow::kNoId);
    wnd.SendMsg(nullptr, UIWindow::kMsgEnter);
    wnd.SendMsg(nullptr, UIWindow::kMsgEsc);
    EXPECT_TRUE(Take().empty());
}

TEST_F(ExchangeWndTest, TheLockTakesTheMoneyEntryAwayAndGivesTheChatItsFocus) {
    UIWindow chat;
    harness.services.windowsById[1] = &chat;
    UIEditCtrl* edit = wnd.m_moneyEdit;
    ASSERT_NE(edit, nullptr);
    // Creating the window gives the money entry the focus and the text "0".
    EXPECT_EQ(harness.services.focus, edit);
    EXPECT_STREQ(edit->GetText(), "0");
    wnd.SendMsg(nullptr, W::kMsgPartnerLock);
    EXPECT_EQ(wnd.m_moneyEdit, edit) << "only the player's own lock takes it";
    wnd.SendMsg(nullptr, W::kMsgMyLock);
    EXPECT_EQ(wnd.m_moneyEdit, nullptr);
    EXPECT_EQ(harness.services.focus, nullptr);
    // The entry is moved aside and not destroyed, which is why the old pointer may still be read
    // here. Only m_moneyEdit is cleared.
    EXPECT_EQ(edit->m_x, W::kEditGoneX);
    EXPECT_EQ(edit->m_y, W::kEditGoneY);
    EXPECT_EQ(edit->m_parent, &wnd) << "it stays a child";
}

TEST_F(ExchangeWndTest, OkPutsTheOfferedMoneyAndTheTypedAmountOnTheTable) {
    struct Case {
        const char* typed;
        int32_t offered, held, sent;
    };
    // The typed amount is added to the money already offered, and the sum is cut to what is held:
    // 40 + 300 = 340, while 5000 with 1000 held gives 1000. Blank, non-numeric and negative
    // entries add nothing. In the second-to-last case the sum is 2999999999, above INT_MAX
    // (2147483647), so it has to be formed in a wider type before it is cut.
    const Case cases[] = {
        {"", 40, 1000, 40},
        {"0", 40, 1000, 40},
        {"abc", 0, 1000, 0},
        {"-250", 40, 1000, 40},
        {"300", 40, 1000, 340},
        {"5000", 0, 1000, 1000},         // cut to what the player holds
        {"999999999", 0, 300, 300},
        // Added in 32 bits these two would wrap below zero.
        {"999999999", 2000000000, INT_MAX, INT_MAX},
        {"999999999", INT_MAX, INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        // The rule is checked twice, first as a plain function and then through a real press of
        // OK, which must send the same amount and then the lock.
        EXPECT_EQ(W::MoneyToOffer(c.typed, c.offered, c.held), c.sent) << c.typed << " " << c.offered;
        harness.services.focus = nullptr;  // the last window's entry is gone with it
        W fresh;
        fresh.Create(W::kWidth, W::kHeight);
        OnTheScreen freshShown{fresh};
        g_session.m_myExchangeMoney = c.offered;
        g_session.m_money = c.held;
        fresh.m_moneyEdit->SetText(c.typed);
        Take();
        EXPECT_TRUE(Click(fresh, W::kOk));
        EXPECT_EQ(Take(), (std::vector<ModeMsg>{{51, 0, c.sent}, {52, 0, 0}})) << c.typed << " " << c.offered;
    }
}

TEST_F(ExchangeWndTest, RefreshCopiesTheSessionsOffers) {
    g_session.AddToExchangeOffer(Item(7001, 3, 4));
    g_session.AddToExchangePartner(Item(7011, 1, -1));
    g_session.AddToExchangePartner(Item(7012, 2, -1));
    wnd.SendMsg(nullptr, W::kMsgRefresh);
    ASSERT_EQ(wnd.m_myItems.size(), 1u);
    EXPECT_EQ(wnd.m_myItems[0].GetItemId(), 7001);
    ASSERT_EQ(wnd.m_partnerItems.size(), 2u);
    EXPECT_EQ(wnd.m_partnerItems[1].m_num, 2);
    // A refresh replaces the window's copy and does not add to it, so a cleared offer must leave
    // the pane empty.
    g_session.ClearOtherExchangeOffer();
    wnd.SendMsg(nullptr, W::kMsgRefresh);
    EXPECT_TRUE(wnd.m_partnerItems.empty());
}

TEST_F(ExchangeWndTest, APaneShowsTenRowsAndNoFlaggedPetEggs) {
    std::vector<ITEM_INFO> list;
    list.push_back(Item(9001, 1, 1, 1));  // a flagged pet egg: no row
    list.push_back(Item(9002, 1, 2, 0));  // an egg without the flag keeps its row
    for (int i = 0; i < 10; ++i) list.push_back(Item(7100 + i, 1, 10 + i));
    // The list has 12 entries. The flagged egg drops out first, then the remaining 11 are cut to
    // ten: 9002 and 7100 to 7108. Cutting before filtering would leave only nine rows.
    const std::vector<ITEM_INFO> shown = W::ShownItems(list);
    ASSERT_EQ(shown.size(), 10u);
    EXPECT_EQ(shown[0].GetItemId(), 9002);
    EXPECT_EQ(shown[9].GetItemId(), 7108) << "the eleventh is not shown";

    // The mouse finds what is drawn.
    wnd.m_partnerItems = list;
    // The raw list is set, with the flagged egg at its front. The mouse must skip it as the
    // drawing does, or each row would name the item above it.
    EXPECT_EQ(wnd.ItemAt(300, 25).GetItemId(), 9002);
    EXPECT_EQ(wnd.ItemAt(300, 20 + 30 * 9 + 5).GetItemId(), 7108);
}

TEST_F(ExchangeWndTest, ItemAtFindsNothingOnTheBordersAndBelowTheRows) {
    wnd.m_myItems = {Item(7001, 3, 4)};
    wnd.m_partnerItems = {Item(7011, 1, -1)};
    struct Case {
        int x, y;
        int32_t found;  // item id, 0 none
    };
    // Each pair of cases stands on the two sides of an edge. Row 0 answers from y 20 to 46, and 47
    // already belongs to row 1. In x the own pane runs from 4 to 279 and the partner's from 280 to
    // 556. A miss gives an item with id 0.
    const Case cases[] = {
        {10, 17, 0}, {10, 19, 0},            // above the item area
        {10, 20, 7001}, {10, 46, 7001},      // row 0 of the own pane
        {10, 47, 0},                         // row 1 holds nothing
        {3, 25, 0}, {4, 25, 7001},           // the left border
        {279, 25, 7001}, {280, 25, 7011},    // where the partner's pane starts
        {556, 25, 7011}, {557, 25, 0},       // the right border
        {290, W::kHeight - 41, 0}, {290, W::kHeight - 40, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(wnd.ItemAt(c.x, c.y).GetItemId(), c.found) << c.x << "," << c.y;
}

TEST_F(ExchangeWndTest, HoverShowsTheNameOverTheRowAndRightClickOpensTheDetails) {
    wnd.m_partnerItems = {Item(7011, 1, -1)};
    wnd.Move(100, 50);
    // The hover position counts from the window's corner, while the balloon is placed on the
    // screen, so the window's own position is added to it.
    wnd.OnMouseHover(300, 30);
    ASSERT_EQ(harness.services.balloons.size(), 1u);
    EXPECT_EQ(harness.services.balloons[0].x, wnd.m_x + 321);
    EXPECT_EQ(harness.services.balloons[0].y, wnd.m_y + 4);
    EXPECT_FALSE(harness.services.balloons[0].text.empty());
    wnd.OnMouseHover(300, 60);  // below the last item
    wnd.OnMouseHover(2, 30);    // the border
    EXPECT_EQ(harness.services.balloons.size(), 1u);

    // The item details window is asked for only over an item.
    wnd.OnRBtnDown(10, 30);
    EXPECT_TRUE(harness.services.openedIds.empty());
    wnd.OnRBtnDown(300, 30);
    EXPECT_EQ(harness.services.openedIds, std::vector<int>{12});
}

TEST_F(ExchangeWndTest, DropsFromTheInventoryGoOnTheTableOthersOnlyEndTheDrag) {
    AmountBox box;
    harness.services.windowsById[15] = &box;
    struct Case {
        const char* what;
        bool locked;
        int sourceKind;
        int32_t count;
        std::vector<ModeMsg> sent;
        bool boxAsked;
    };
    // A single piece goes on the table at once, and then 18 ends the drag. A stack of five sends
    // nothing yet: the box is asked with 5 as the limit, and the drag stays open until it answers.
    // A refused drop still sends 18, as the drag would otherwise go on.
    const Case cases[] = {
        {"one piece", false, kFromInventory, 1, {{51, 7, 1}, {18, 0, 0}}, false},
        {"a stack asks the amount box", false, kFromInventory, 5, {}, true},
        {"from storage", false, kFromStorage, 1, {{18, 0, 0}}, false},
        {"after the lock", true, kFromInventory, 1, {{18, 0, 0}}, false},
    };
    for (const Case& c : cases) {
        harness.services.focus = nullptr;  // the last window's entry is gone with it
        W fresh;
        fresh.Create(W::kWidth, W::kHeight);
        if (c.locked) fresh.SendMsg(nullptr, W::kMsgMyLock);
        drag.drag = {};
        drag.drag.sourceKind = c.sourceKind;
        drag.drag.itemIndex = 7;
        drag.drag.count = c.count;
        box.received.clear();
        Take();
        // The null drag is enough, because the window reads the source, index and count through
        // the installed FakeDrag.
        fresh.DragAndDrop(20, 30, nullptr);
        EXPECT_EQ(Take(), c.sent) << c.what;
        EXPECT_EQ(box.received == (std::vector<ModeMsg>{{13, 5, 0}}), c.boxAsked) << c.what;
    }
    // The box answers with 38 once the amount is chosen.
    drag.drag.count = 3;
    wnd.SendMsg(&box, W::kMsgAccept);
    EXPECT_EQ(Take(), (std::vector<ModeMsg>{{51, 7, 3}, {18, 0, 0}}));
}

TEST_F(ExchangeWndTest, WithTheBoxTickedTheScreenshotComesBeforeTheConfirmation) {
    // The slash and the colon cannot stand in a file name on Windows; each comes out as an
    // underscore in the name sent with the screenshot request.
    std::string partner = "Corwen/Ashby:1";
    wnd.SendMsg(nullptr, W::kMsgPartner, reinterpret_cast<intptr_t>(partner.c_str()), 0, 0);
    wnd.SendMsg(nullptr, W::kMsgMyLock);
    wnd.SendMsg(nullptr, W::kMsgPartnerLock);
    EXPECT_TRUE(Click(wnd, W::kScreenshotCheck));
    EXPECT_EQ(wnd.m_takeScreenshot, 1);
    Take();
    EXPECT_TRUE(Click(wnd, W::kExchange));
    const std::vector<ModeMsg> sent = Take();
    ASSERT_EQ(sent.size(), 2u);
    // The order matters: the picture has to be asked for while the trade is still on the screen,
    // so 68 comes before the confirmation 54.
    EXPECT_EQ(sent[0].message, 68);
    ASSERT_NE(sent[0].a, 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(sent[0].a), "Corwen_Ashby_1");
    EXPECT_EQ(sent[1], (ModeMsg{54, 0, 0}));
    EXPECT_TRUE(BuiltInMessages::HasText(W::kScreenshotCaptionText));

    // Unticked: the confirmation alone.
    W plain;
    plain.Create(W::kWidth, W::kHeight);
    OnTheScreen plainShown{plain};
    plain.SendMsg(nullptr, W::kMsgMyLock);
    plain.SendMsg(nullptr, W::kMsgPartnerLock);
    EXPECT_EQ(plain.m_takeScreenshot, 0);
    EXPECT_TRUE(Click(plain, W::kExchange));
    EXPECT_EQ(Take(), (std::vector<ModeMsg>{{54, 0, 0}}));
}

TEST_F(ExchangeWndTest, ThePartnerLineCarriesTheLevelOnlyWithANumber) {
    std::string name = "Corwen Ashby";
    // The number is 0 here, so the level 12 is left out although it was given. With 150001 the
    // line gains the level and a bracket, of which only the beginning is checked.
    wnd.SendMsg(nullptr, W::kMsgPartner, reinterpret_cast<intptr_t>(name.c_str()), 0, 12);
    EXPECT_EQ(wnd.PartnerLine(), "Corwen Ashby");
    wnd.SendMsg(nullptr, W::kMsgPartner, reinterpret_cast<intptr_t>(name.c_str()), 150001, 12);
    EXPECT_EQ(wnd.PartnerLine().rfind("Corwen Ashby  Lv12 (", 0), 0u) << wnd.PartnerLine();
    EXPECT_TRUE(BuiltInMessages::HasText(W::kTitleText));
    EXPECT_TRUE(BuiltInMessages::HasText(W::kScreenshotLabelText));
}

// --- Snapshots ---

std::vector<uint8_t> Record(uint16_t tag, const void* data, uint32_t length) {
    return MakeTaggedRecord(tag, data, length);
}

TEST_F(ExchangeWndTest, ASnapshotRestoresTheTradeWithoutAskingAgain) {
    std::string name = "Corwen Ashby";
    wnd.SendMsg(nullptr, W::kMsgPartner, reinterpret_cast<intptr_t>(name.c_str()), 150001, 12);
    EXPECT_TRUE(Click(wnd, W::kOk));
    wnd.SendMsg(nullptr, W::kMsgMyLock);
    wnd.SendMsg(nullptr, W::kMsgPartnerLock);
    // The partner's item goes into the session, not the snapshot. The restored window has to fetch
    // it from there.
    g_session.AddToExchangePartner(Item(7011, 1, -1));
    const std::vector<uint8_t> list = wnd.GetSnapshotData();
    // Begin, number, level, name, five states, end.
    std::vector<uint16_t> tags;
    // The callback sees the records between begin and end, so eight tags are expected: number,
    // level, name and the five states.
    ReadTaggedRecordList(list, W::kTagBegin, [&](const TaggedRecord& r) { tags.push_back(r.header.tag); });
    EXPECT_EQ(tags, (std::vector<uint16_t>{0x507B, 0x507C, 0x507A, 0x507D, 0x507E, 0x507F, 0x5080, 0x5081}));

    W restored;
    restored.Create(W::kWidth, W::kHeight);
    // This drops the lock request sent by the OK above, so that anything found after the restore
    // comes from the restore itself.
    Take();
    restored.SendMsg(nullptr, W::kMsgRestore, reinterpret_cast<intptr_t>(list.data()), intptr_t(list.size()));
    EXPECT_TRUE(Take().empty()) << "the pressed buttons are not pressed again";
    EXPECT_EQ(restored.m_partnerName, name);
    EXPECT_EQ(restored.m_partnerNumber, 150001);
    EXPECT_EQ(restored.m_partnerLevel, 12);
    EXPECT_EQ(restored.m_myLocked, 1);
    EXPECT_EQ(restored.m_partnerLocked, 1);
    EXPECT_EQ(restored.m_lockSent, 1);
    EXPECT_EQ(restored.m_tradeSent, 0);
    // Restoring the player's lock also takes the money entry away, as the live lock does.
    EXPECT_EQ(restored.m_moneyEdit, nullptr);
    EXPECT_EQ(restored.m_buttons[1]->m_y, kButtonsY) << "both locked: exchange shown";
    EXPECT_EQ(restored.m_partnerItems.size(), 1u) << "the end record refreshes the panes";
}

TEST_F(ExchangeWndTest, HostileSnapshotsRestoreNothing) {
    const uint8_t bytes[300] = {1, 1, 1, 1, 1};
    const int32_t one = 1;
    // 259 characters are the longest name a snapshot may carry, and 260 are refused.
    const std::string longest(259, 'n'), tooLong(260, 'n');
    // Puts a begin record before the given records and, unless told otherwise, an end record after
    // them, so that a case is wrong only in the place it names.
    auto list = [](std::vector<std::vector<uint8_t>> records, bool closed = true) {
        std::vector<uint8_t> out = MakeTaggedRecord(W::kTagBegin, nullptr, 0);
        for (const auto& r : records) out.insert(out.end(), r.begin(), r.end());
        if (closed) AppendTaggedRecord(out, W::kTagEnd, nullptr, 0);
        return out;
    };
    std::vector<uint8_t> pastEnd = list({Record(W::kTagMyLocked, &one, 4)}, false);
    AppendTaggedRecord(pastEnd, W::kTagName, bytes, 8);
    // The name's header still announces 8 bytes, but only 5 are left.
    pastEnd.resize(pastEnd.size() - 3);
    struct Case {
        const char* what;
        std::vector<uint8_t> data;
        bool restored;
    };
    // Apart from "another list", each refused list also holds a valid record for the player's
    // lock, mostly ahead of the bad one. The lock must stay 0 all the same, so the whole list has
    // to be checked before any of it is applied. Sizes are tried on both sides of the right one:
    // the number with 3 and 5 bytes, the level with 1 and 4.
    const Case cases[] = {
        {"sound", list({Record(W::kTagMyLocked, &one, 4), Record(W::kTagName, longest.data(), 259)}), true},
        {"another list", MakeTaggedRecord(0x5172, nullptr, 0), false},
        {"no end record", list({Record(W::kTagMyLocked, &one, 4)}, false), false},
        {"a record past the end", pastEnd, false},
        {"a header cut short", [&] { auto d = list({Record(W::kTagMyLocked, &one, 4)}, false); d.push_back(0x79); return d; }(), false},
        {"number of 3 bytes", list({Record(W::kTagMyLocked, &one, 4), Record(W::kTagNumber, bytes, 3)}), false},
        {"number of 5 bytes", list({Record(W::kTagMyLocked, &one, 4), Record(W::kTagNumber, bytes, 5)}), false},
        {"level of 4 bytes", list({Record(W::kTagMyLocked, &one, 4), Record(W::kTagLevel, bytes, 4)}), false},
        {"level of 1 byte", list({Record(W::kTagMyLocked, &one, 4), Record(W::kTagLevel, bytes, 1)}), false},
        {"lock of 2 bytes", list({Record(W::kTagPartnerLocked, bytes, 2), Record(W::kTagMyLocked, &one, 4)}), false},
        {"sent flag of 8 bytes", list({Record(W::kTagMyLocked, &one, 4), Record(W::kTagCancelSent, bytes, 8)}), false},
        {"name of 260 bytes", list({Record(W::kTagMyLocked, &one, 4), Record(W::kTagName, tooLong.data(), 260)}), false},
    };
    for (const Case& c : cases) {
        harness.services.focus = nullptr;  // the last window's entry is gone with it
        W fresh;
        fresh.Create(W::kWidth, W::kHeight);
        Take();
        fresh.SendMsg(nullptr, W::kMsgRestore, reinterpret_cast<intptr_t>(c.data.data()), intptr_t(c.data.size()));
        // The lock and the name come from separate records. Checking both shows that a list is
        // taken as a whole or not at all.
        EXPECT_EQ(fresh.m_myLocked, c.restored ? 1 : 0) << c.what;
        EXPECT_EQ(fresh.m_partnerName.size(), c.restored ? 259u : 0u) << c.what;
        EXPECT_EQ(fresh.m_cancelSent, 0) << c.what;
        // Even the list that is accepted must not send a request to the game mode.
        EXPECT_TRUE(Take().empty()) << c.what;
    }
}

} // namespace
