// The NPC dialogue, menu and warp windows on their own: the replies they
// send to the current mode when their buttons are clicked by the pointer,
// the page button and its 300 ms guard, the
// menu's numbering of hidden and empty choices and item references, and
// the warp window's rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "replay/tagged_record.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_list_box.h"
#include "ui/controls/ui_text_viewer.h"
#include "ui/manager/window_layout.h"
#include "windows/quest/npc_dialogue_wnds.h"
#include "windows/window_harness.h"
#include "ui/pointer.h"

namespace {

using windows_test::BuiltInMessages;
using windows_test::WindowHarness;
using ModeMsg = FakeWindowServices::ModeMsg;

// The keeper's id comes back in every reply, but not in the same place: a dialogue reply carries
// it as the first value, {22, kKeeper, kPage}, and a menu reply as the second, {23, answer,
// kKeeper}.
constexpr uint32_t kKeeper = 110001;
// The next button and the close button share the id kPage. kCloseTarget is no button's id here: it
// is what Enter sends in place of kPage while the close button shows.
constexpr int kOk = 147, kCancel = 148, kPage = 181, kCloseTarget = 164;

intptr_t Ptr(const char* text) { return reinterpret_cast<intptr_t>(text); }

class NpcDialogueWndTest : public ::testing::Test {
protected:
    // The guard is static and so outlives any one window. It is reset on both sides of a test, or
    // a reply sent at the end of one test could hold back the first click of the next.
    NpcDialogueWndTest() { CDialogueReplyGuard::Reset(); }
    ~NpcDialogueWndTest() override { CDialogueReplyGuard::Reset(); }

    // This is the live record and not a copy, so Sent().clear() starts a fresh count in the middle
    // of a test.
    std::vector<ModeMsg>& Sent() { return harness.services.modeMessagesWith; }

    void Say(UISayDialogWnd& say, const char* text) {
        say.SendMsg(nullptr, UISayDialogWnd::kMsgText, Ptr(text), kKeeper);
    }

    // A menu of those pieces for the keeper.
    void FillMenu(UIChooseWnd& menu, const std::vector<const char*>& pieces) {
        // The order of the pieces matters, since a choice is answered by its place among them,
        // counted from 1. An empty list is allowed and gives a menu with no rows that still knows
        // its NPC.
        menu.Create(280, 120);
        for (const char* piece : pieces) menu.SendMsg(nullptr, UIChooseWnd::kMsgAddChoice, Ptr(piece));
        menu.SendMsg(nullptr, UIChooseWnd::kMsgNpcId, kKeeper);
    }

    // A click by the pointer on a button of the window, which lies on the
    // screen for it.
    void Click(UIWindow& window, int button) {
        OnTheScreen shown{window};
        std::string why;
        // A click that misses is reported with its reason but does not end the test, so the checks
        // after it may fail as a result of it.
        EXPECT_TRUE(pointer.ClickControl(window, button, &why)) << why;
    }

    // The windows are locals of the test bodies, so they are destroyed before these members, and
    // the services they report to are still there when they go.
    BuiltInMessages messages;
    WindowHarness harness;
    Pointer pointer;
};

TEST_F(NpcDialogueWndTest, NextButtonRepliesOnceWithinTheGuardAndTurnsThePageOnTheNextText) {
    UISayDialogWnd say;
    say.Create(280, 180);
    Say(say, "Evening, traveller.");
    say.SendMsg(nullptr, UISayDialogWnd::kMsgShowNext);
    ASSERT_EQ(say.m_buttons.size(), 1u);
    EXPECT_EQ(say.m_buttons[0]->m_w, WindowHarness::WidthOf("btn_next.bmp"));
    // The button ends 4 pixels from the right edge: with a width of 42 it starts at 280 - 4 - 42 =
    // 234.
    EXPECT_EQ(say.m_buttons[0]->m_x, 280 - 4 - 42);
    EXPECT_EQ(say.m_buttons[0]->m_y, 180 - 24);

    // Enter is the click while the next button shows.
    say.SendMsg(nullptr, UIWindow::kMsgEnter);
    // A reply takes the button out of m_buttons and clears the default id in the same step. That
    // is why the second Enter finds nothing to press and the count of replies stays at one.
    EXPECT_EQ(Sent(), (std::vector<ModeMsg>{{22, kKeeper, kPage}}));
    EXPECT_TRUE(say.m_buttons.empty());
    EXPECT_EQ(say.m_defaultId, UIWindow::kNoId);
    say.SendMsg(nullptr, UIWindow::kMsgEnter);  // nothing to press now
    EXPECT_EQ(Sent().size(), 1u);

    // The next page's button clicked within 300 ms of the reply stays.
    say.SendMsg(nullptr, UISayDialogWnd::kMsgShowNext);
    // The guard runs from the accepted reply. At 299 ms the click is dropped and the button stays,
    // so the player can press it again; one more millisecond makes 300 and the click passes. The
    // dropped click does not start the wait anew.
    harness.AdvanceMs(299);
    Click(say, kPage);
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_EQ(say.m_buttons.size(), 1u);
    harness.AdvanceMs(1);
    Click(say, kPage);
    EXPECT_EQ(Sent().size(), 2u);

    // The removed buttons leave with the next frame.
    const size_t children = say.m_children.size();
    say.OnProcess();
    EXPECT_EQ(say.m_children.size(), children - 2);
}

TEST_F(NpcDialogueWndTest, TextsAppendUntilTheButtonWasClicked) {
    UISayDialogWnd say;
    say.Create(280, 180);
    Say(say, "Evening, traveller.");
    Say(say, "The frogs sing tonight.");
    EXPECT_EQ(say.Lines(), (std::vector<std::string>{"Evening, traveller.", "The frogs sing tonight."}));
    say.SendMsg(nullptr, UISayDialogWnd::kMsgShowNext);
    Click(say, kPage);
    EXPECT_EQ(say.Lines().size(), 2u);  // the page stays until the server's next text
    Say(say, "Lanterns cost Coin.");
    // The click only set m_clearOnNextText. The next text that is not null uses the mark: it
    // empties the viewer, adds itself as the one line and sets the mark back to 0, so that later
    // texts append again.
    EXPECT_EQ(say.Lines(), std::vector<std::string>{"Lanterns cost Coin."});
    EXPECT_EQ(say.m_clearOnNextText, 0);
    // A null text only names the NPC.
    say.SendMsg(nullptr, UISayDialogWnd::kMsgText, 0, 42);
    EXPECT_EQ(say.m_npcId, 42u);
    EXPECT_EQ(say.Lines().size(), 1u);
}

TEST_F(NpcDialogueWndTest, CloseButtonAnswersWithEnterOrTheClick) {
    struct Case {
        const char* name;
        int message;
        intptr_t a;
        ModeMsg sent;
    };
    // Both ways send message 89 and differ in the last value: Enter gives 164, a click gives the
    // button's own id, 181.
    const Case cases[] = {
        {"Enter", UIWindow::kMsgEnter, 0, {89, kKeeper, kCloseTarget}},
        {"click", UIWindow::kMsgCommand, kPage, {89, kKeeper, kPage}},
    };
    for (const Case& c : cases) {
        // The test clock does not move between the cases, so each starts without an earlier reply
        // that could count against it.
        CDialogueReplyGuard::Reset();
        Sent().clear();
        UISayDialogWnd say;
        say.Create(280, 180);
        Say(say, "Good night.");
        say.SendMsg(nullptr, UISayDialogWnd::kMsgShowNext);
        // 0x00B6 with the window open: the next button goes, the close button comes.
        say.SendMsg(nullptr, UISayDialogWnd::kMsgRemovePageButton);
        say.SendMsg(nullptr, UISayDialogWnd::kMsgShowClose);
        ASSERT_EQ(say.m_buttons.size(), 1u) << c.name;
        // The id cannot tell the two page buttons apart, so the picture is what shows that the
        // close button took the place of the next button.
        EXPECT_EQ(say.m_buttons[0]->m_normalBitmap, WindowHarness::PathOf("btn_close.bmp")) << c.name;
        if (c.message == UIWindow::kMsgCommand) Click(say, int(c.a));
        else say.SendMsg(nullptr, c.message, c.a);
        EXPECT_EQ(Sent(), std::vector<ModeMsg>{c.sent}) << c.name;
    }
}

TEST_F(NpcDialogueWndTest, OtherButtonsAnswerAtOnceAndEscDoesNothing) {
    UISayDialogWnd say;
    say.Create(280, 180);
    // The reply message can be set from outside: the buttons added below answer with 28. No text
    // has named an NPC in this test, so the id in their replies stays 0.
    say.SendMsg(nullptr, UISayDialogWnd::kMsgSetReply, 28);
    say.SendMsg(nullptr, UISayDialogWnd::kMsgAddButton, 147, Ptr("btn_ok"));
    say.SendMsg(nullptr, UISayDialogWnd::kMsgAddButton, 148, Ptr("btn_cancel"));
    ASSERT_EQ(say.m_buttons.size(), 2u);
    // The first button starts at 280 - 4 - 42 = 234. The second goes one width and one gap further
    // left, 42 + 4 = 46, and so starts at 188.
    EXPECT_EQ(say.m_buttons[1]->m_x, 280 - 4 - 46 - 42);  // right to left, 4 apart
    Click(say, 148);
    Click(say, 148);  // no guard
    say.SendMsg(nullptr, UIWindow::kMsgEsc);
    EXPECT_EQ(Sent(), (std::vector<ModeMsg>{{28, 0, 148}, {28, 0, 148}}));
    say.SendMsg(nullptr, UISayDialogWnd::kMsgRemoveButton, 999);  // no such button
    EXPECT_EQ(say.m_buttons.size(), 2u);
}

TEST_F(NpcDialogueWndTest, LayoutRecordIsCheckedAndFollowed) {
    // The window keeps the record's address: SaveLayout takes no argument and still writes the new
    // place into it. The record is therefore declared before the window and outlives it.
    SAYDIALOGWNDINFO record;
    record.Set(600, 10, 280, 180);  // off a 640-pixel screen
    UISayDialogWnd say;
    say.Create(280, 180);
    say.SendMsg(nullptr, UISayDialogWnd::kMsgLayout, reinterpret_cast<intptr_t>(&record));
    // Only x is out of range, as 600 + 280 = 880 passes 640, yet both coordinates are replaced, y
    // going from 10 to 100. The correction is written to the record as well as to the window.
    EXPECT_EQ(record.x, 200);
    EXPECT_EQ(record.y, 100);
    EXPECT_EQ(say.m_x, 200);
    say.Move(20, 30);
    say.SaveLayout();
    EXPECT_EQ(record.x, 20);
    EXPECT_EQ(record.y, 30);
}

TEST_F(NpcDialogueWndTest, MenuAnswersTheNumberOfTheChoiceInTheMenu) {
    // A choice is hidden by the marker message inside its text. It gets no row but still uses up a
    // number.
    const std::string hidden = std::string("Secret ") + MsgStr(UIChooseWnd::kHiddenChoiceMsg);
    struct Case {
        const char* name;
        std::vector<const char*> pieces;  // as the handler sends them: empty pieces already skipped
        int downs;
        size_t rows;
        // The answer counts from 1 over all the pieces, hidden ones included. With "Ask", a hidden
        // choice and "Leave" there are two rows; one Down selects row index 1, whose piece is the
        // third, so 3 is sent and not 2.
        intptr_t answer;
    };
    const Case cases[] = {
        {"first row by Enter", {"Ask about the frogs", "Buy a lantern", "Leave"}, 0, 3, 1},
        {"the row after an empty piece", {"Ask", "Buy", "Leave"}, 1, 3, 2},
        {"a hidden choice keeps its number", {"Ask", hidden.c_str(), "Leave"}, 1, 2, 3},
        {"an item reference", {"Ask", "^nItemID^1201"}, 1, 2, 2},
    };
    for (const Case& c : cases) {
        CDialogueReplyGuard::Reset();
        Sent().clear();
        harness.services.closedIds.clear();
        UIChooseWnd menu;
        FillMenu(menu, c.pieces);
        EXPECT_EQ(menu.m_listBox->GetItemCount(), int(c.rows)) << c.name;
        for (int i = 0; i < c.downs; ++i) menu.SendMsg(nullptr, UIChooseWnd::kMsgDown);
        menu.SendMsg(nullptr, UIWindow::kMsgEnter);
        EXPECT_EQ(Sent(), (std::vector<ModeMsg>{{23, c.answer, kKeeper}})) << c.name;
        // After a choice the menu asks for its own closing, id 17. Cancel differs: it sends
        // message 40 and asks for nothing.
        EXPECT_EQ(harness.services.closedIds, std::vector<int>{17}) << c.name;
    }
}

TEST_F(NpcDialogueWndTest, ItemReferenceShowsOnlyTheItemName) {
    UIChooseWnd menu;
    // The first piece loses its marker and everything after the number. Item 0 has no name to
    // show, but its row is kept empty, so the rows and the choice numbers stay in step.
    FillMenu(menu, {"^nItemID^1201 and more", "^nItemID^0"});
    ASSERT_EQ(menu.m_listBox->GetItemCount(), 2);
    EXPECT_EQ(menu.m_listBox->m_items[0].find("^nItemID^"), std::string::npos);
    EXPECT_EQ(menu.m_listBox->m_items[0].find("and more"), std::string::npos);
    EXPECT_EQ(menu.m_listBox->m_items[1], "");

    struct Case {
        const char* text;
        // -1 means that the text is no item reference; 0 means that the marker is there but no
        // number follows it. The type is 64 bits wide because 11 digits, as in 12345678901, do not
        // fit in 32.
        int64_t number;
    };
    const Case cases[] = {
        {"^nItemID^1201", 1201},
        {"^nItemID^12ab34", 12},           // hexadecimal run, read as decimal
        {"^nItemID^123456789012345", 12345678901},  // 11 characters at most
        {"^nItemID^", 0},
        {"^nItemID^zz", 0},
        {"Buy ^nItemID^5", -1},            // only at the start
        {"plain", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(MenuItemReference(c.text), c.number) << c.text;
}

TEST_F(NpcDialogueWndTest, MenuCancelEmptyMenuAndTheSharedGuard) {
    UIChooseWnd menu;
    FillMenu(menu, {"Ask", "Leave"});
    menu.SendMsg(nullptr, UIWindow::kMsgEsc);  // Esc does nothing
    EXPECT_TRUE(Sent().empty());
    Click(menu, kCancel);
    // Cancel takes two messages: the menu's usual reply with -1 as the choice, then message 40.
    EXPECT_EQ(Sent(), (std::vector<ModeMsg>{{23, -1, kKeeper}, {40, 0, 0}}));
    EXPECT_TRUE(harness.services.closedIds.empty());  // message 40 closes it

    // A choice within 300 ms of a page reply is dropped; an empty menu
    // answers as cancel.
    Sent().clear();
    UISayDialogWnd say;
    say.Create(280, 180);
    say.SendMsg(nullptr, UISayDialogWnd::kMsgShowNext);
    // The menu's cancel was sent at this same moment of the test clock and does not hold the page
    // click back. The page reply does start the guard that the menu below runs into.
    Click(say, kPage);
    UIChooseWnd empty;
    FillMenu(empty, {});
    // At 100 ms OK is dropped and only the page reply is on record. Another 200 ms make exactly
    // 300, and the same click is answered.
    harness.AdvanceMs(100);
    Click(empty, kOk);
    EXPECT_EQ(Sent().size(), 1u);
    harness.AdvanceMs(200);
    Click(empty, kOk);
    EXPECT_EQ(Sent(), (std::vector<ModeMsg>{{22, 0, kPage}, {23, -1, kKeeper}, {40, 0, 0}}));
}

TEST_F(NpcDialogueWndTest, WarpListShowsCancelAndAnswersTheRawNames) {
    UIChooseWarpWnd warp;
    warp.Create(280, 120);
    // The skill id is not shown in the window; it comes back as the second value of the reply.
    warp.SendMsg(nullptr, UIChooseWarpWnd::kMsgSkillId, 27);
    for (const char* name : {"tarnwick01", "Random", "cancel"})
        warp.SendMsg(nullptr, UIChooseWarpWnd::kMsgAddDestination, Ptr(name));
    ASSERT_EQ(warp.m_listBox->GetItemCount(), 3);
    EXPECT_EQ(warp.m_listBox->m_items[1], MsgStr(UIChooseWarpWnd::kRandomMsg));
    EXPECT_EQ(warp.m_listBox->m_items[2], MsgStr(UIChooseWarpWnd::kCancelMsg));
    // The rows and m_destinations run in parallel. Rows may show a translated label, while the
    // reply takes the raw name at the same index, so both must keep the same length and order.
    EXPECT_EQ(warp.m_destinations, (std::vector<std::string>{"tarnwick01", "Random", "cancel"}));

    warp.SendMsg(nullptr, UIWindow::kMsgEsc);
    EXPECT_TRUE(Sent().empty());
    Click(warp, kCancel);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].message, 74);
    // The reply holds the name as a pointer, so it is read here while the window is still alive.
    EXPECT_STREQ(reinterpret_cast<const char*>(Sent()[0].a), "cancel");
    EXPECT_EQ(Sent()[0].b, 27);
    EXPECT_EQ(harness.services.closedIds, std::vector<int>{39});

    Sent().clear();
    // The closing above was only recorded by the services. The window object still exists and can
    // answer a second time.
    warp.SendMsg(nullptr, UIWindow::kMsgEnter);  // the first row is chosen
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_STREQ(reinterpret_cast<const char*>(Sent()[0].a), "tarnwick01");
}

// --- Snapshots ---

TEST_F(NpcDialogueWndTest, EachWindowsSnapshotRestoresIntoAFreshWindow) {
    UISayDialogWnd say;
    say.Create(280, 180);
    Say(say, "^FF0000Evening^000000, traveller.");
    Say(say, "The frogs sing tonight.");
    say.SendMsg(nullptr, UISayDialogWnd::kMsgShowNext);
    // The click sets the mark for the next text before the snapshot is taken, so the snapshot has
    // both lines and a mark of 1 to carry over.
    Click(say, kPage);
    const std::vector<uint8_t> sayList = say.GetSnapshotData();
    UISayDialogWnd sayAgain;
    sayAgain.Create(280, 180);
    sayAgain.SendMsg(nullptr, UISayDialogWnd::kMsgRestore, reinterpret_cast<intptr_t>(sayList.data()),
                     intptr_t(sayList.size()));
    EXPECT_EQ(sayAgain.Lines(), say.Lines());
    EXPECT_EQ(sayAgain.m_clearOnNextText, 1);
    // Taking a snapshot of the restored window must give the same bytes, which also covers what
    // the checks above do not compare.
    EXPECT_EQ(sayAgain.GetSnapshotData(), sayList);
    // The restored page is marked: the next text replaces it.
    Say(sayAgain, "Lanterns cost Coin.");
    EXPECT_EQ(sayAgain.Lines(), std::vector<std::string>{"Lanterns cost Coin."});

    UIChooseWnd menu;
    FillMenu(menu, {"Ask about the frogs", "Buy a lantern", "Leave"});
    const std::vector<uint8_t> menuList = menu.GetSnapshotData();
    UIChooseWnd menuAgain;
    FillMenu(menuAgain, {});
    menuAgain.SendMsg(nullptr, UIChooseWnd::kMsgRestore, reinterpret_cast<intptr_t>(menuList.data()),
                      intptr_t(menuList.size()));
    EXPECT_EQ(menuAgain.m_listBox->m_items, menu.m_listBox->m_items);
    // The choice numbers have to come back with the rows, or the restored menu would answer with
    // the wrong ones.
    EXPECT_EQ(menuAgain.m_choiceIndex, menu.m_choiceIndex);
    EXPECT_EQ(menuAgain.GetSnapshotData(), menuList);

    UIChooseWarpWnd warp;
    warp.Create(280, 120);
    for (const char* name : {"tarnwick01", "Random", "cancel"})
        warp.SendMsg(nullptr, UIChooseWarpWnd::kMsgAddDestination, Ptr(name));
    const std::vector<uint8_t> warpList = warp.GetSnapshotData();
    UIChooseWarpWnd warpAgain;
    warpAgain.Create(280, 120);
    warpAgain.SendMsg(nullptr, UIChooseWarpWnd::kMsgRestore, reinterpret_cast<intptr_t>(warpList.data()),
                      intptr_t(warpList.size()));
    EXPECT_EQ(warpAgain.m_destinations, warp.m_destinations);
    // The restored window shows the same labels as the first one, besides holding the raw names.
    EXPECT_EQ(warpAgain.m_listBox->m_items, warp.m_listBox->m_items);
}

// A list opens with tag 22500 and ends with 22501; between them 22503 is a row and 22504 the
// four-byte mark. A whole record that does not suit is skipped and reading goes on, as with the
// 260-byte row before "b". A record that runs past the data ends the reading, and the rows before
// it are kept.
TEST_F(NpcDialogueWndTest, RestoreTakesOnlyRecordsThatFitTheirFields) {
    using Bytes = std::vector<uint8_t>;
    auto record = [](uint16_t tag, const std::string& data) { return MakeTaggedRecord(tag, data.data(), uint32_t(data.size())); };
    auto join = [](std::initializer_list<Bytes> parts) {
        Bytes out;
        for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
        return out;
    };
    const int32_t one = 1;
    const Bytes flag = MakeTaggedRecord(22504, &one, 4);
    const Bytes start = record(22500, ""), end = record(22501, "");
    struct Case {
        const char* name;
        Bytes list;
        std::vector<std::string> lines;
        int clearFlag;
    };
    Bytes cut = join({start, record(22503, "kept"), record(22503, "cut short")});
    // The text "cut short" has 9 bytes and 6 are left, while its header still says 9. Only "kept"
    // may come back.
    cut.resize(cut.size() - 3);  // the last record's length runs past the data
    const Case cases[] = {
        {"a whole list", join({start, record(22503, "a"), flag, end}), {"a"}, 1},
        {"another opener", join({record(21900, ""), record(22503, "a"), end}), {}, 0},
        {"an unknown tag between rows", join({start, record(22503, "a"), record(9, "zz"), record(22503, "b"), end}), {"a", "b"}, 0},
        {"a flag of another width", join({start, record(22504, std::string(1, '\1')), record(22504, std::string(8, '\1')), end}), {}, 0},
        {"a row over 259 bytes", join({start, record(22503, std::string(260, 'x')), record(22503, "b"), end}), {"b"}, 0},
        {"a length past the end", cut, {"kept"}, 0},
        {"rows after the end", join({start, end, record(22503, "late")}), {}, 0},
        {"a header cut short", join({start, record(22503, "a"), Bytes{0xD7, 0x57, 1}}), {"a"}, 0},
    };
    for (const Case& c : cases) {
        // Each case gets a new window, so the lines and the mark come from its own list alone.
        UISayDialogWnd say;
        say.Create(280, 180);
        say.SendMsg(nullptr, UISayDialogWnd::kMsgRestore, reinterpret_cast<intptr_t>(c.list.data()), intptr_t(c.list.size()));
        EXPECT_EQ(say.Lines(), c.lines) << c.name;
        EXPECT_EQ(say.m_clearOnNextText, c.clearFlag) << c.name;
    }
}

} // namespace
