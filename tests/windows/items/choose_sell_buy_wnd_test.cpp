// The NPC shop's choice box on its own: what each button, clicked by the
// pointer, asks of the game mode and of the window manager, the emptied
// shop lists, Enter and Esc, and the snapshot it writes and restores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "replay/tagged_record.h"
#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "text/msg_str.h"
#include "ui/controls/ui_text_viewer.h"
#include "windows/items/trade/choose_sell_buy_wnd.h"
#include "windows/items/trade/request_prompt_neighbours.h"
#include "windows/window_harness.h"
#include "ui/pointer.h"
#include "support/scoped_session.h"

namespace {

using windows_test::BuiltInMessages;
using windows_test::WindowHarness;
using ModeMsg = FakeWindowServices::ModeMsg;

// Set through kMsgNpcId; the buy and sell requests must carry it back as their value.
constexpr int32_t kPedlar = 110030;

// The game mode as a restore sees it: only whether it is in an NPC deal.
struct NpcDealMode final : IRequestPromptNeighbours {
    void SendModeMsg(int, intptr_t, intptr_t, intptr_t) override {}
    void SendPacket(const uint8_t*, int) override {}
    void SetTradePartnerName(const std::string&) override {}
    int ServiceType() override { return 0; }
    // Only raises the flag, so a test that restores several times has to lower it itself.
    void SetNpcDeal() override { inDeal = true; }
    bool inDeal = false;
};

// Holds the box directly instead of opening it through the manager, so closing shows up only as
// ids in the harness services. A shop list with one entry is ready for each test, and that makes
// its emptying visible.
class ChooseSellBuyWndTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    ChooseSellBuyWndTest() {
        box.Create(UIChooseSellBuyWnd::kWidth, UIChooseSellBuyWnd::kHeight);
        box.SendMsg(nullptr, UIChooseSellBuyWnd::kMsgNpcId, kPedlar);
        ITEM_INFO tart;
        tart.SetItemId(7001);
        tart.m_num = 2;
        g_session.AddPurchaseItem(tart);
    }

    std::vector<ModeMsg>& Sent() { return harness.services.modeMessagesWith; }

    BuiltInMessages messages;
    WindowHarness harness;
    NpcDealMode mode;
    shell::ScopedInstall<IRequestPromptNeighbours> installMode{&mode};
    // Declared last so that it is destroyed first, while the harness and the installed mode are
    // still there.
    UIChooseSellBuyWnd box;
};

TEST_F(ChooseSellBuyWndTest, ShowsTheQuestionOverTheThreeButtons) {
    ASSERT_NE(box.m_textViewer, nullptr);
    ASSERT_FALSE(box.m_textViewer->m_items.empty());
    EXPECT_EQ(box.m_textViewer->m_items.front(), MsgStr(92));
    // Makes sure message 92 really is in the table, since the line above compares against the same
    // lookup the box uses.
    EXPECT_TRUE(BuiltInMessages::HasText(92));
    EXPECT_EQ(box.m_defaultId, UIChooseSellBuyWnd::kBuy);
}

TEST_F(ChooseSellBuyWndTest, EachButtonAsksTheModeAndEmptiesTheShopLists) {
    // Closed lists the window ids asked to close. Buying and selling only hide the box and leave
    // that list empty, while cancelling closes id 25 and leaves the box's own show flag alone.
    struct Case {
        int button;
        std::vector<ModeMsg> sent;
        std::vector<int> closed;
        bool shownAfter;
    };
    const Case cases[] = {
        {UIChooseSellBuyWnd::kBuy, {{38, kPedlar, 0}}, {}, false},     // 0x00C5 type 0; hidden, not closed
        {UIChooseSellBuyWnd::kSell, {{37, kPedlar, 0}}, {}, false},    // 0x00C5 type 1
        {UIChooseSellBuyWnd::kCancel, {{40, 0, 0}}, {25}, true},       // leaves the deal, closes itself
    };
    for (const Case& c : cases) {
        // A new box for each case, because buying and selling hide the one they were clicked in.
        // The tart is added again for the same reason: the case before has emptied the list.
        UIChooseSellBuyWnd other;
        other.Create(UIChooseSellBuyWnd::kWidth, UIChooseSellBuyWnd::kHeight);
        other.SendMsg(nullptr, UIChooseSellBuyWnd::kMsgNpcId, kPedlar);
        ITEM_INFO tart;
        tart.SetItemId(7001);
        tart.m_num = 1;
        g_session.AddPurchaseItem(tart);
        Sent().clear();
        harness.services.closedIds.clear();
        OnTheScreen shown{other};
        Pointer pointer;
        std::string why;
        EXPECT_TRUE(pointer.ClickControl(other, c.button, &why)) << why;
        EXPECT_EQ(Sent(), c.sent) << c.button;
        EXPECT_EQ(harness.services.closedIds, c.closed) << c.button;
        EXPECT_EQ(other.m_show != 0, c.shownAfter) << c.button;
        EXPECT_EQ(g_session.GetPurchaseItemCount(), 0) << c.button;
    }
}

TEST_F(ChooseSellBuyWndTest, EnterBuysEscAndOtherButtonsDoNothing) {
    box.SendMsg(nullptr, UIWindow::kMsgEsc);
    // 147 is none of the three buttons, so it must neither send a message nor touch the shop list.
    box.SendMsg(nullptr, UIWindow::kMsgCommand, 147);
    EXPECT_TRUE(Sent().empty());
    // Counts entries, not pieces: the tart was added with an amount of 2.
    EXPECT_EQ(g_session.GetPurchaseItemCount(), 1);
    // Enter presses the default button, which is Buy, hence the same message 38.
    box.SendMsg(nullptr, UIWindow::kMsgEnter);
    EXPECT_EQ(Sent(), (std::vector<ModeMsg>{{38, kPedlar, 0}}));
}

TEST_F(ChooseSellBuyWndTest, SnapshotIsABareBeginAndEndRecord) {
    // Two records of six bytes each: a tag of two bytes, low byte first (0x5172, then 0x5173), and
    // a length of four bytes, zero as neither carries data.
    const std::vector<uint8_t> expected = {0x72, 0x51, 0, 0, 0, 0, 0x73, 0x51, 0, 0, 0, 0};
    EXPECT_EQ(box.GetSnapshotData(), expected);
}

TEST_F(ChooseSellBuyWndTest, RestoreActsOnlyOnAWholeList) {
    std::vector<uint8_t> whole = box.GetSnapshotData();
    std::vector<uint8_t> withOther = MakeTaggedRecord(UIChooseSellBuyWnd::kTagBegin, nullptr, 0);
    const uint8_t skipped[3] = {1, 2, 3};
    AppendTaggedRecord(withOther, 0x5180, skipped, sizeof skipped);
    AppendTaggedRecord(withOther, UIChooseSellBuyWnd::kTagEnd, nullptr, 0);
    // The middle record states 3 bytes but keeps 2. Read by its length it swallows 0x73, the end
    // tag's first byte, and the five bytes left are too few for another header, so no end is
    // found.
    std::vector<uint8_t> pastTheEnd = MakeTaggedRecord(UIChooseSellBuyWnd::kTagBegin, nullptr, 0);
    AppendTaggedRecord(pastTheEnd, 0x5180, skipped, sizeof skipped);
    pastTheEnd.resize(pastTheEnd.size() - 1);  // the record's data runs past the end
    AppendTaggedRecord(pastTheEnd, UIChooseSellBuyWnd::kTagEnd, nullptr, 0);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool restored;
    };
    // The whole list is 12 bytes: its first 6 are the begin record alone, and its first 9 stop
    // halfway through the end header. An unknown tag between begin and end is skipped by its
    // length and does no harm.
    const Case cases[] = {
        {"whole", whole, true},
        {"a record between", withOther, true},
        {"no end", std::vector<uint8_t>(whole.begin(), whole.begin() + 6), false},
        {"header cut", std::vector<uint8_t>(whole.begin(), whole.begin() + 9), false},
        {"other begin", MakeTaggedRecord(0x5492, nullptr, 0), false},
        {"empty", {}, false},
        {"length past the end", pastTheEnd, false},
    };
    for (const Case& c : cases) {
        // A restore that succeeds sets the target to 0, so it is set again to let each failing
        // case show that it was left alone.
        box.SendMsg(nullptr, UIChooseSellBuyWnd::kMsgNpcId, kPedlar);
        harness.services.closedIds.clear();
        mode.inDeal = false;
        // The buffer is copied to exactly its size, so a read past it is caught.
        std::vector<uint8_t> exact(c.bytes);
        // The address and the size travel as the two message values. In the empty case the size is
        // 0 and the address may be null, so it must not be read.
        box.SendMsg(nullptr, UIChooseSellBuyWnd::kMsgRestore, reinterpret_cast<intptr_t>(exact.data()),
                    intptr_t(exact.size()));
        // All or nothing: a good list closes 22, 23 and 24, clears the target and enters the deal,
        // while a bad one does none of the three.
        EXPECT_EQ(harness.services.closedIds, c.restored ? std::vector<int>({22, 23, 24}) : std::vector<int>())
            << c.name;
        EXPECT_EQ(box.m_targetId, c.restored ? 0 : kPedlar) << c.name;
        EXPECT_EQ(mode.inDeal, c.restored) << c.name;
    }
}

} // namespace
