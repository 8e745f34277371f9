// The mail box, the letter form and the opened letter: pages of the list
// clicked through, the Coin amount confirmed, letters sent once, bodies
// rebuilt from hostile bytes, deletes refused while something is attached,
// drops from the bag and the read-only services. The cash shop: the points
// a purchase may spend, the shopping list's merges, limit and offer stock,
// the search, the category kept between openings and the purchase request
// byte for byte.
#include "windows/items/cash/cash_rules.h"
#include "windows/items/cash/cash_shop_wnd.h"
#include "windows/items/mail/mail_list_wnd.h"
#include "windows/items/mail/mail_rules.h"
#include "windows/items/mail/mail_view_wnd.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "session/session.h"
#include "text/language_globals.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_edit_ctrl3.h"
#include "ui/controls/ui_static_text.h"
#include "ui/controls/ui_text_button.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/window_id.h"
#include "windows/items/shops/shop_wnd_neighbours.h"
#include "windows/window_harness.h"
#include "ui/pointer.h"
#include "support/scoped_session.h"

namespace {

using windows_test::BuiltInMessages;
using windows_test::CaptureConnection;
using windows_test::ModeCall;
using windows_test::RecordingMode;
using windows_test::WindowHarness;

// Message numbers the mail windows send to the game mode. The first six are handed to CallsOf to
// pick calls out of what RecordingMode kept. kEndDrag is looked for in the services' own list of
// mode messages instead, so CallsOf is not used for it.
constexpr int kSendLetter = 193, kClearAttachments = 194, kOpenLetter = 195, kAttach = 196, kDeleteLetter = 197,
              kReturnLetter = 198, kEndDrag = 18;

// The game mode's drag record and the chat as the mail windows see them.
struct FakeNeighbours final : IShopWndNeighbours {
    // The record pointer is ignored: the answer comes from the drag member, and only while
    // dragging is set. Otherwise the caller's ShopDrag is left as it was.
    bool ReadDrag(const DRAG_INFO*, ShopDrag* out) override {
        if (!dragging) return false;
        *out = drag;
        return true;
    }
    const DRAG_INFO* DragRecord() override { return nullptr; }
    void StartItemDrag(int kind, const ITEM_INFO& item, int32_t amount) override {
        // A drag started by a window lands in the same record that ReadDrag hands back, but
        // dragging is not set here. A test that wants the drop to go through has to set it, as
        // CashShopTest::Drop does.
        started.push_back(kind);
        drag = {kind, item, amount};
    }
    void AskAmount(int mode) override { askedModes.push_back(mode); }
    void ChatLine(const std::string& text, uint32_t colour) override { lines.push_back({text, colour}); }
    void OkBox(const std::string& text) override { boxes.push_back(text); }
    // Questions and plain notices share the boxes list, so a test that counts notices clears it
    // just before the step it looks at. The answer is whatever confirm holds, yes unless a test
    // changes it.
    bool ConfirmBox(const std::string& text) override {
        boxes.push_back(text);
        return confirm;
    }
    bool WholeStack() override { return false; }
    void SetWholeStack(bool) override {}
    int ServiceType() override { return service; }
    int AccountKind() override { return 0; }

    struct Line {
        std::string text;
        uint32_t colour;
    };
    bool dragging = false;
    ShopDrag drag;
    std::vector<int> started, askedModes;
    std::vector<Line> lines;
    std::vector<std::string> boxes;
    bool confirm = true;
    // 1 is the service under which the mail windows offer send, reply and return; the read-only
    // test puts 0, 8 and 9 here.
    int service = 1;
};

// Builds a list entry in its raw byte form: the id in the first four bytes in host order, the
// title from byte 4, the sender from byte 45. strncpy fills what is left of its 39 or 23 bytes
// with zeros, so any shorter text is terminated within its field.
MAIL_ENTRY Letter(int32_t id, const char* sender, const char* title, bool read = false) {
    MAIL_ENTRY entry;
    std::memcpy(entry.m_bytes, &id, 4);
    std::strncpy(reinterpret_cast<char*>(entry.m_bytes + 4), title, 39);
    entry.m_bytes[kMailReadMarkAt] = read ? 1 : 0;
    std::strncpy(reinterpret_cast<char*>(entry.m_bytes + 45), sender, 23);
    return entry;
}

// Letter i gets the id 100 + i, which is how a test knows the letter behind a row. Only the
// session's list changes: a window already open shows the new letters after it is sent kMsgLayout.
void FillMailBox(int letters) {
    g_session.m_mailList.clear();
    for (int i = 0; i < letters; ++i)
        g_session.m_mailList.push_back(Letter(100 + i, "Corwen Ashby", ("Letter " + std::to_string(i)).c_str()));
}

struct MailWndTest : ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
    // The members are built before this body runs, so the neighbours installed here already exist.
    // The mail state of the session is emptied because it is global, and the purse of 500 is a
    // starting value that a test may replace.
    MailWndTest() {
        shell::Install<IShopWndNeighbours>(&neighbours);
        RegisterMailListWnd();
        RegisterMailViewWnd();
        g_session.m_mailList.clear();
        g_session.m_mailSending = 0;
        g_session.m_openMail = OPEN_MAIL{};
        g_session.m_money = 500;
    }
    // The order matters: the windows are closed and deleted while their neighbours are still
    // installed and their classes registered. The window manager is global, so a window left in it
    // would outlive the harness and the neighbours, which go with the fixture.
    ~MailWndTest() override {
        CloseAll();
        UnregisterMailViewWnd();
        UnregisterMailListWnd();
        shell::Install<IShopWndNeighbours>(nullptr);
    }
    // Both windows closed and deleted; the services' focus left on none of
    // their edits.
    void CloseAll() {
        harness.services.focus = nullptr;
        // Both ids are closed whichever of the two windows the test opened. The purge then deletes
        // them, so references from OpenList and OpenView must not be used after this.
        for (int id : {window_ids::kMailListWnd, window_ids::kMailViewWnd}) g_windowMgr.CloseWindowById(id);
        g_windowMgr.PurgeDeletedWindows();
    }
    UIMailListWnd& OpenList() {
        auto* list = static_cast<UIMailListWnd*>(g_windowMgr.OpenWindowById(window_ids::kMailListWnd));
        EXPECT_NE(list, nullptr);
        return *list;
    }
    UIMailViewWnd& OpenView() {
        auto* view = static_cast<UIMailViewWnd*>(g_windowMgr.OpenWindowById(window_ids::kMailViewWnd));
        EXPECT_NE(view, nullptr);
        return *view;
    }
    // Presses the control through the pointer rather than calling the window's handler, and prints
    // the pointer's reason when the press does not get through.
    void Click(const UIWindow& window, int id) {
        std::string why;
        EXPECT_TRUE(pointer.ClickControl(window, id, &why)) << why;
    }
    // Returns copies in the order the calls were made, so back() is the latest. Calls pile up in
    // mode.calls over the whole test; loops that count them per case clear it first.
    std::vector<ModeCall> CallsOf(int message) const {
        std::vector<ModeCall> out;
        for (const ModeCall& call : mode.calls)
            if (call.message == message) out.push_back(call);
        return out;
    }
    // The rows whose sender button stands on the window.
    static int ShownRows(const UIMailListWnd& list) {
        // A row that is not in use keeps its button but has it placed at a negative x, so the
        // position tells the rows shown, not the number of buttons.
        int rows = 0;
        for (const UITextButton* button : list.m_senderButtons) rows += button->m_x >= 0 ? 1 : 0;
        return rows;
    }
    WindowHarness harness;
    BuiltInMessages texts;
    RecordingMode mode;
    FakeNeighbours neighbours;
    Pointer pointer;
};

TEST_F(MailWndTest, PagesFollowTheListAndThePageButtons) {
    // Seven letters fill a page, so eight give two pages with 8 - 7 = 1 row on the second. An
    // empty box has a page count of 0 while the current page stays at 1.
    const struct {
        const char* what;
        int letters, clicksNext, pages, page, rows;
    } cases[] = {
        {"seven letters: one page", 7, 1, 1, 1, 7},
        {"eight: two pages, the second with one row", 8, 1, 2, 2, 1},
        {"eight, next pressed twice: still the last page", 8, 2, 2, 2, 1},
        {"none: no page and no row", 0, 1, 0, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FillMailBox(c.letters);
        UIMailListWnd& list = OpenList();
        list.SendMsg(nullptr, UIMailListWnd::kMsgLayout);
        // A disabled button is not pressed. With eight letters and two presses the first one
        // reaches page 2; the second is either skipped because the button went off, or must leave
        // the page at 2.
        for (int i = 0; i < c.clicksNext; ++i)
            if (!list.m_nextButton->m_disabled) Click(list, UIMailListWnd::kNextPage);
        EXPECT_EQ(list.m_pageCount, c.pages);
        EXPECT_EQ(list.m_page, c.page);
        EXPECT_EQ(ShownRows(list), c.rows);
        CloseAll();
    }
    // On the second page the list answer brings three letters: the first
    // page shows them, and the previous button is off.
    FillMailBox(8);
    UIMailListWnd& list = OpenList();
    Click(list, UIMailListWnd::kNextPage);
    ASSERT_EQ(list.m_page, 2);
    // Three letters fit one page, so page 2 no longer exists once the list is laid out again and
    // the window has to fall back to page 1 instead of showing an empty page.
    FillMailBox(3);
    list.SendMsg(nullptr, UIMailListWnd::kMsgLayout);
    EXPECT_EQ(list.m_page, 1);
    EXPECT_EQ(ShownRows(list), 3);
    EXPECT_TRUE(list.m_prevButton->m_disabled);
    // A list answer turns the form back into the list, unless the window
    // was opened to write one letter.
    for (const int writeOnly : {0, 1}) {
        list.m_writeOnly = writeOnly;
        list.SendMsg(&list, UIMailListWnd::kMsgWrite, 0);
        list.SendMsg(nullptr, UIMailListWnd::kMsgLayout);
        EXPECT_EQ(list.m_mode, writeOnly ? UIMailListWnd::kWriteMode : UIMailListWnd::kListMode) << writeOnly;
    }
}

TEST_F(MailWndTest, ATitleClickedOpensThatLetterAndASenderStartsAReply) {
    FillMailBox(9);
    UIMailListWnd& list = OpenList();
    Click(list, UIMailListWnd::kNextPage);
    std::string why;
    ASSERT_TRUE(pointer.Click(*list.m_titleButtons[1], &why)) << why;  // the ninth letter
    ASSERT_EQ(CallsOf(kOpenLetter).size(), 1u);
    // The second page starts at index 7, so its second row is index 8 and FillMailBox gave that
    // letter the id 100 + 8 = 108. A row used without the page offset would ask for 101.
    EXPECT_EQ(CallsOf(kOpenLetter)[0].p1, 108);
    ASSERT_TRUE(pointer.Click(*list.m_senderButtons[0], &why)) << why;
    EXPECT_EQ(list.m_mode, UIMailListWnd::kWriteMode);
    EXPECT_STREQ(list.m_receiverEdit->GetText(), "Corwen Ashby");
    EXPECT_EQ(CallsOf(kClearAttachments).back().p1, 0) << "the server's attachments are cleared";
}

TEST_F(MailWndTest, TheCoinAmountIsCutToThePurseAndZeroIsNotAsked) {
    // Each case is confirmed twice, hence two equal entries in asked. The typed text may hold
    // grouping commas, an amount above the purse is cut to it, and text that is no number counts
    // as 0, for which no request is made.
    const struct {
        const char* what;
        const char* typed;
        int purse;
        const char* shown;
        std::vector<intptr_t> asked;  // the Coin of each attach request
    } cases[] = {
        {"1,234 confirmed twice keeps 1234", "1,234", 5000, "1,234", {1234, 1234}},
        {"above the purse: the purse", "900", 500, "500", {500, 500}},
        {"zero: nothing asked", "0", 500, "0", {}},
        {"not a number: nothing asked", "many", 500, "0", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture is shared by the cases, so the calls of the one before are dropped, and the
        // purse is set before the window opens and confirms anything.
        mode.calls.clear();
        g_session.m_money = c.purse;
        UIMailListWnd& list = OpenList();
        list.SendMsg(nullptr, UIMailListWnd::kMsgWrite, 0);
        for (int round = 0; round < 2; ++round) {
            Click(list, UIMailListWnd::kOpenCoin);
            ASSERT_TRUE(list.m_coinInputOpen);
            // Text is typed in the first round only. The second round opens the box again and
            // confirms what it finds there, which must give the same amount once more.
            if (round == 0) list.m_coinEdit->SetText(c.typed);
            Click(list, UIMailListWnd::kSetCoin);
            EXPECT_FALSE(list.m_coinInputOpen);
            EXPECT_EQ(list.m_coinText->GetText(), c.shown);
        }
        std::vector<intptr_t> asked;
        // An attach request carries the item's index in the bag as p1 and the amount as p2. Index
        // 0 stands for Coin, so here p2 is the sum asked for.
        for (const ModeCall& call : CallsOf(kAttach)) {
            EXPECT_EQ(call.p1, 0) << "Coin, not an item";
            asked.push_back(call.p2);
        }
        EXPECT_EQ(asked, c.asked);
        CloseAll();
    }
}

TEST_F(MailWndTest, ALetterIsSentOnceUntilItsAnswerComes) {
    UIMailListWnd& list = OpenList();
    list.SendMsg(nullptr, UIMailListWnd::kMsgWrite, 0);
    // With the receiver empty the press ends in a chat line and no request. It must not mark a
    // letter as on its way either, or the filled-in letter below could not be sent.
    Click(list, UIMailListWnd::kSend);
    EXPECT_TRUE(CallsOf(kSendLetter).empty()) << "no receiver";
    ASSERT_EQ(neighbours.lines.size(), 1u);
    EXPECT_EQ(neighbours.lines[0].text, "Name the receiver of the letter.");
    EXPECT_EQ(neighbours.lines[0].colour, 0x0000FFu);

    list.m_receiverEdit->SetText("Corwen Ashby");
    list.m_titleEdit->SetText("Re: Lamp oil");
    list.m_bodyEdit->SetText("Two tarts.");
    Click(list, UIMailListWnd::kSend);
    ASSERT_EQ(CallsOf(kSendLetter).size(), 1u);
    // The mark of a letter on its way lives in the session, not in the window or its button. That
    // is why switching the button back on below does not let a second letter out; the fixture sets
    // the mark to 0 before each test.
    EXPECT_EQ(g_session.m_mailSending, 1);
    // The send button is off now; a second press (Enter, say) still finds
    // the first letter waiting.
    list.m_sendButton->SetDisabled(false);
    Click(list, UIMailListWnd::kSend);
    EXPECT_EQ(CallsOf(kSendLetter).size(), 1u);
}

// The list closed by its button, which the server never hears of, is kept
// in a recorded replay as the window's command (the page buttons are not).
TEST_F(MailWndTest, TheCloseIsKeptInARecordedReplay) {
    FillMailBox(8);
    UIMailListWnd& list = OpenList();
    harness.services.replayRecording = true;
    Click(list, UIMailListWnd::kNextPage);
    EXPECT_TRUE(harness.services.replayRecords.empty());
    Click(list, UIMailListWnd::kClose);
    // Switched off before the checks, so the closing done by the fixture's teardown is not
    // recorded as well.
    harness.services.replayRecording = false;
    EXPECT_EQ(harness.services.closedIds, std::vector<int>{window_ids::kMailListWnd});
    ASSERT_EQ(harness.services.replayRecords.size(), 1u);
    const std::vector<uint8_t>& record = harness.services.replayRecords[0].first;
    ASSERT_EQ(record.size(), 26u);
    // The record is read byte by byte. Bytes 2 and 3 are a 16-bit value, low byte first: 900 is
    // 0x0384, so 84 03. For the window id at 6 and the command at 10 only the low byte is
    // compared, which works while both stay below 256.
    EXPECT_EQ(record[2] | record[3] << 8, 900);
    EXPECT_EQ(record[6], window_ids::kMailListWnd);
    EXPECT_EQ(record[10], UIMailListWnd::kClose);
}

TEST_F(MailWndTest, TheFormKeepsWhatTheLetterFieldsHold) {
    UIMailListWnd& list = OpenList();
    list.SendMsg(nullptr, UIMailListWnd::kMsgWrite, 0);
    // Both texts are longer than their fields, so the edits themselves have to cut them; nothing
    // is sent in this test.
    list.m_receiverEdit->SetText(std::string(40, 'r').c_str());
    list.m_titleEdit->SetText(std::string(60, 't').c_str());
    EXPECT_EQ(std::strlen(list.m_receiverEdit->GetText()), size_t(mail::kReceiverBytes));
    EXPECT_EQ(std::strlen(list.m_titleEdit->GetText()), size_t(mail::kTitleBytes));
    // A two-byte character across the end is left out whole.
    g_codePage = 949;
    // 22 letters and one two-byte character make 24 bytes, one more than the receiver field takes.
    // A cut that counted bytes alone would leave the lone B0 at the end of the name.
    const std::string name = std::string(22, 'r') + "\xb0\xa1";
    list.m_receiverEdit->SetText(name.c_str());
    EXPECT_EQ(std::string(list.m_receiverEdit->GetText()).find('\xb0'), std::string::npos);
    g_codePage = 0;
    // The body buffer: its length, its bytes and the zero.
    EXPECT_EQ(mail::BodyBuffer("Hi"), std::string("\x02Hi\0", 4));
    // 300 bytes are cut to kBodyBytes; the two more are the length byte in front and the zero
    // behind.
    EXPECT_EQ(mail::BodyBuffer(std::string(300, 'b')).size(), size_t(mail::kBodyBytes) + 2);
}

TEST_F(MailWndTest, ALetterBodyIsRebuiltWithinItsBytes) {
    // Bodies are built from numbers so that they can hold zeros and values above 127, neither of
    // which a plain literal carries well.
    const auto bytes = [](std::initializer_list<int> values) {
        std::string out;
        for (int v : values) out.push_back(char(uint8_t(v)));
        return out;
    };
    std::string fifteen;
    // Fifteen segments of one letter each, a to o. With 14 taken at most, the text ends at n and
    // the o is dropped.
    for (int i = 0; i < 15; ++i) fifteen += bytes({1, 'a' + i});
    // A body is a run of segments, each a length byte followed by that many bytes. 35 adds a line
    // break and takes no bytes after it. In the fourth case 30 bytes are announced with one left,
    // so reading stops but the text so far, ok, is kept. In the fifth, 0 and 200 are passed over
    // one byte at a time and the segment behind them still counts.
    const struct {
        const char* what;
        std::string body, text;
    } cases[] = {
        {"one length byte and its bytes", bytes({5, 'h', 'e', 'l', 'l', 'o'}), "hello"},
        {"a length of 35 is a line break", bytes({2, 'h', 'i', 35, 3, 'y', 'o', 'u'}), "hi\r\nyou"},
        {"at most 14 segments", fifteen, "abcdefghijklmn"},
        {"a segment past the end stops the body", bytes({2, 'o', 'k', 30, 'x'}), "ok"},
        {"lengths of 0 and above 35 add nothing", bytes({2, 'a', 'b', 0, 200, 1, 'c'}), "abc"},
        {"a zero first byte: nothing", bytes({0, 'x', 'y'}), ""},
        {"a single byte", bytes({0}), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(mail::LetterText(reinterpret_cast<const uint8_t*>(c.body.data()), c.body.size()), c.text);
    }
    // The view shows the rebuilt body.
    UIMailViewWnd& view = OpenView();
    const std::string body = bytes({4, 'L', 'a', 'm', 'p'});
    // The load message takes the length as its first value and the address of the bytes as its
    // second. The length has to travel along because a body may contain zero bytes.
    view.SendMsg(nullptr, UIMailViewWnd::kMsgLoad, intptr_t(body.size()), reinterpret_cast<intptr_t>(body.data()));
    EXPECT_EQ(view.m_bodyText, "Lamp");
}

TEST_F(MailWndTest, DeleteWaitsUntilTheAttachmentsAreTaken) {
    const struct {
        const char* what;
        uint16_t item;
        uint32_t coin;
        bool deletes;
    } cases[] = {
        {"Coin but no item", 0, 20, false},
        {"an item", 501, 0, false},
        {"nothing attached", 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        mode.calls.clear();
        neighbours.lines.clear();
        g_session.m_openMail = OPEN_MAIL{};
        // The view takes the letter's id and attachments from the session's open letter, so that
        // record is filled in before the window is opened and loaded. The load message itself
        // brings only the body, here none.
        g_session.m_openMail.m_mailId = 77;
        g_session.m_openMail.m_itemId = c.item;
        g_session.m_openMail.m_itemCount = c.item ? 2 : 0;
        g_session.m_openMail.m_money = c.coin;
        UIMailViewWnd& view = OpenView();
        view.SendMsg(nullptr, UIMailViewWnd::kMsgLoad, 0, 0);
        Click(view, UIMailViewWnd::kDelete);
        EXPECT_EQ(CallsOf(kDeleteLetter).size(), c.deletes ? 1u : 0u);
        // The request names the letter by its id. When it is refused, one chat line is the whole
        // effect, with the same words for an item and for Coin.
        if (c.deletes) EXPECT_EQ(CallsOf(kDeleteLetter)[0].p1, 77);
        else {
            ASSERT_EQ(neighbours.lines.size(), 1u);
            EXPECT_EQ(neighbours.lines[0].text, "Take the attached item and Coin before deleting the letter.");
        }
        // Once taken, the letter can go.
        view.SendMsg(nullptr, UIMailViewWnd::kMsgTaken);
        Click(view, UIMailViewWnd::kDelete);
        // The calls were not cleared after the first press, so the letter with nothing attached is
        // counted twice, and the two that were refused at first are counted once.
        EXPECT_EQ(CallsOf(kDeleteLetter).size(), c.deletes ? 2u : 1u);
        CloseAll();
    }
}

TEST_F(MailWndTest, AnItemFromTheBagIsAttachedWithItsCount) {
    UIMailListWnd& list = OpenList();
    list.SendMsg(nullptr, UIMailListWnd::kMsgWrite, 0);
    ITEM_INFO tart;
    // The three numbers differ on purpose: 4 is the index in the bag, 513 the item id and 6 the
    // stack. The attach request must carry the index, not the id.
    tart.m_itemIndex = 4;
    tart.SetItemId(513);
    tart.m_num = 6;
    neighbours.dragging = true;
    neighbours.drag = {1, tart, 6};
    // With six in the drag nothing is attached yet; the window asks for the amount and leaves the
    // drag record as it is. The attach happens on kMsgAttachDropped, which reads that record
    // again.
    list.DragAndDrop(150, 200, nullptr);
    EXPECT_EQ(neighbours.askedModes, std::vector<int>{13}) << "more than one: the amount box asks";
    EXPECT_TRUE(CallsOf(kAttach).empty());
    // The box's answer: two of the six.
    neighbours.drag.amount = 2;
    list.SendMsg(nullptr, UIMailListWnd::kMsgAttachDropped);
    ASSERT_EQ(CallsOf(kAttach).size(), 1u);
    // Index 4 and amount 2. The amount comes from the drag record as the box left it, not from the
    // item, whose own count is still 6; the item kept by the form takes the amount too.
    EXPECT_EQ(CallsOf(kAttach)[0], (ModeCall{kAttach, 4, 2, 0, 0}));
    EXPECT_EQ(list.m_attachedItem.m_num, 2);
    EXPECT_EQ(harness.services.modeMessages.back(), kEndDrag);
    // A second item replaces the first after a clear; the refusal empties it.
    neighbours.drag.amount = 1;
    // An amount of 1 is attached by the drop itself, without the box and its message. The form
    // holds one item, so the server is told to clear the earlier one first, with 1 as the value,
    // where starting a reply sends 0.
    list.DragAndDrop(150, 200, nullptr);
    EXPECT_EQ(CallsOf(kClearAttachments).back(), (ModeCall{kClearAttachments, 1, 0, 0, 0}));
    EXPECT_EQ(list.m_attachedItem.m_num, 1);
    list.SendMsg(nullptr, UIMailListWnd::kMsgAttachRefused);
    EXPECT_EQ(list.m_attachedItem.m_itemIndex, 0);
    // In list mode a drop attaches nothing.
    list.m_mode = UIMailListWnd::kListMode;
    mode.calls.clear();
    list.SendMsg(nullptr, UIMailListWnd::kMsgAttachDropped);
    EXPECT_TRUE(CallsOf(kAttach).empty());
}

TEST_F(MailWndTest, ReadOnlyServicesHaveNoSendReplyOrReturn) {
    FillMailBox(2);
    for (int service : {0, 8, 9, 1}) {
        SCOPED_TRACE(service);
        // Set before the windows open, so that their buttons are made for this service. On a
        // read-only service the buttons are missing altogether, not just disabled, which is why
        // the checks compare with a null control.
        neighbours.service = service;
        const bool readOnly = service != 1;
        mode.calls.clear();
        UIMailListWnd& list = OpenList();
        UIMailViewWnd& view = OpenView();
        EXPECT_EQ(Pointer::Control(list, UIMailListWnd::kSend) == nullptr, readOnly);
        EXPECT_EQ(Pointer::Control(view, UIMailViewWnd::kReply) == nullptr, readOnly);
        EXPECT_EQ(Pointer::Control(view, UIMailViewWnd::kReturn) == nullptr, readOnly);
        g_windowMgr.CloseWindowById(window_ids::kMailViewWnd);
        // The write tab and the sender's name.
        list.OnLBtnDown(10, 100);
        EXPECT_EQ(list.m_mode == UIMailListWnd::kWriteMode, !readOnly);
        // Puts the rows back on the window, so the press on the sender starts from the list
        // whichever way the tab press went.
        list.m_mode = UIMailListWnd::kListMode;
        list.SendMsg(nullptr, UIMailListWnd::kMsgLayout);
        std::string why;
        ASSERT_TRUE(pointer.Click(*list.m_senderButtons[0], &why)) << why;
        EXPECT_EQ(list.m_mode == UIMailListWnd::kWriteMode, !readOnly);
        CloseAll();
    }
}

TEST_F(MailWndTest, ReturnNamesTheLetterAndItsSender) {
    g_session.m_openMail.m_mailId = 31;
    g_session.m_openMail.m_senderName = "Corwen Ashby";
    UIMailViewWnd& view = OpenView();
    Click(view, UIMailViewWnd::kReturn);
    ASSERT_EQ(CallsOf(kReturnLetter).size(), 1u);
    EXPECT_EQ(CallsOf(kReturnLetter)[0].p1, 31);
    // p2 holds the address of the name, not a copy. It is read after the click has returned, so
    // the text has to outlive the call.
    EXPECT_STREQ(reinterpret_cast<const char*>(CallsOf(kReturnLetter)[0].p2), "Corwen Ashby");
}

TEST_F(MailWndTest, EveryTextTheMailWindowsShowExists) {
    // The ids are listed by hand. A message id newly used by a mail window has to be added here,
    // or its absence from the built-in texts goes unnoticed by this test.
    for (int id : {183, 1025, 1026, 1027, 1029, 1030, 1031, 1032, 1038, 1039, 1053, 1054, 1066, 1099, 1100, 1101,
                   1105, 1106, 1110, 1126, 1127, 1176, 1177})
        EXPECT_TRUE(BuiltInMessages::HasText(id)) << id;
}

// --- The cash shop ---

// The connection, the settings value and the amount box as the shop sees
// them.
struct FakeCash final : ICashShopNeighbours {
    void SendPacket(const uint8_t* bytes, int length) override { connection.Send(bytes, length); }
    // Empty until a test or the shop writes a value, so nothing kept can be told from category 0.
    // Writes replace the value, so a later opening reads what the earlier one left.
    std::optional<uint32_t> ReadCategory() override { return category; }
    void WriteCategory(uint32_t value) override { category = value; }
    void AskAmount(int mode, int32_t first) override { asked.push_back({mode, first}); }
    CaptureConnection connection;
    std::optional<uint32_t> category;
    std::vector<std::pair<int, int32_t>> asked;
};

// The same record serves as grid item and as shopping list entry, with m_num being the stock in
// the first and the chosen count in the second. The category travels in m_wearState as 16 bits;
// 0xFFFF there marks an offer not on sale, and a stock of -1 is one not known.
ITEM_INFO CashItem(int id, int price, int category, int stock = 0) {
    ITEM_INFO item;
    item.m_type = 4;
    item.SetItemId(id);
    item.m_price = item.m_price2 = price;
    item.m_itemIndex = -1;
    item.m_isIdentified = 1;
    item.m_num = stock;
    item.m_wearState = uint16_t(category);
    item.SetSlotText("Charm " + std::to_string(id));
    return item;
}

struct CashShopTest : ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
    CashShopTest() {
        shell::Install<IShopWndNeighbours>(&neighbours);
        shell::Install<ICashShopNeighbours>(&cash);
        RegisterCashShopWnd();
        g_windowMgr.SetScreenSize(800, 600);
        g_session.ClearCashShopLists();
        g_session.ClearShopLists();
        // Ten charms in category 2: ids 7601 to 7610 at 10 to 100 Coin, so slot n of the first
        // page costs 10 * (n + 1). The totals in the tests rest on this.
        for (int i = 0; i < 10; ++i) g_session.m_cashShopLists[2].push_back(CashItem(7601 + i, 10 * (i + 1), 2));
    }
    ~CashShopTest() override {
        Close();
        UnregisterCashShopWnd();
        shell::Install<ICashShopNeighbours>(nullptr);
        shell::Install<IShopWndNeighbours>(nullptr);
        // The screen size belongs to the global window manager, so it is set back for the tests
        // that follow.
        g_windowMgr.SetScreenSize(640, 480);
    }
    void Close() {
        harness.services.focus = nullptr;
        g_windowMgr.CloseWindowById(window_ids::kCashShopWnd);
        g_windowMgr.PurgeDeletedWindows();
    }
    // The shop as the server's open answer leaves it.
    UInCashWnd& Open(int cashPoints = 300, int freePoints = 40) {
        auto* shop = static_cast<UInCashWnd*>(g_windowMgr.OpenWindowById(window_ids::kCashShopWnd));
        EXPECT_NE(shop, nullptr);
        // Opening the window is not enough: the balances arrive with this message, cash points
        // first and free points second. The reference returned is good until Close, which deletes
        // the window.
        shop->SendMsg(nullptr, UInCashWnd::kMsgOpened, cashPoints, freePoints);
        return *shop;
    }
    // A grid item of the shown page dropped on the list with that count.
    void Drop(UInCashWnd& shop, int slot, int count) {
        // The press lands 20 pixels inside the slot, and the window answers it with StartItemDrag,
        // which fills the drag record with the real item. The count is then written over the
        // amount and the drop message sent directly, so the amount box is passed over. The slot
        // counts from the start of the page shown.
        int x = 0, y = 0;
        UInCashWnd::SlotCorner(slot, &x, &y);
        shop.OnLBtnDown(x + 20, y + 20);
        ASSERT_EQ(neighbours.drag.sourceKind, UInCashWnd::kFromGrid);
        neighbours.dragging = true;
        neighbours.drag.amount = count;
        shop.SendMsg(nullptr, UInCashWnd::kMsgDropped);
    }
    // Gives name:count pairs in list order. m_itemName holds the item id as text, so charm 7601
    // taken twice reads 7601:2.
    std::string Cart() const {
        std::string out;
        for (const ITEM_INFO& item : g_session.m_purchaseList)
            out += (out.empty() ? "" : " ") + item.m_itemName + ":" + std::to_string(item.m_num);
        return out;
    }
    WindowHarness harness;
    BuiltInMessages texts;
    RecordingMode mode;
    FakeNeighbours neighbours;
    FakeCash cash;
    Pointer pointer;
};

TEST_F(CashShopTest, FreePointsMustCoverNeitherMoreThanHeldNorMoreThanTheTotal) {
    // Points are spent only when asked for, so 50 free points do not help a purchase of 100 with
    // 99 cash. 30 points and 60 cash make 90, short of 100. The last total is twice 2147483647; in
    // 32 signed bits it would turn into -2 and seem affordable.
    const struct {
        const char* what;
        int64_t points, freePoints, cashPoints, total;
        int refusal;
    } cases[] = {
        {"no points, cash enough", 0, 0, 100, 100, 0},
        {"no points, cash short", 0, 50, 99, 100, 1254},
        {"points above the free points", 41, 40, 300, 100, 1254},
        {"points and cash short of the total", 30, 40, 60, 100, 1254},
        {"points above the total", 60, 100, 300, 50, 1860},
        {"points and cash reach the total", 40, 40, 60, 100, 0},
        {"large totals stay in 64 bits", 0, 0, 2147483647, 4294967294LL, 1254},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const cash::BuyPlan plan = cash::PlanBuy(c.points, c.freePoints, c.cashPoints, c.total);
        EXPECT_EQ(plan.refusal, c.refusal);
        // A plan carries either a refusal or a question, never both and never neither, so a caller
        // can go by the refusal alone.
        EXPECT_EQ(plan.question.empty(), c.refusal != 0);
    }
    EXPECT_EQ(cash::PlanBuy(40, 40, 60, 100).question, "Spend 60 cash and 40 bonus points on this purchase?");
}

TEST_F(CashShopTest, BuySendsTheWholeListOnceConfirmed) {
    // The shop opens on the kept category, and 2 is the one the fixture filled; without it Drop
    // would find no items under the pointer.
    cash.category = 2;
    UInCashWnd& shop = Open();
    Drop(shop, 0, 1);
    Drop(shop, 1, 2);
    Drop(shop, 4, 5);
    EXPECT_EQ(Cart(), "7601:1 7602:2 7605:5");
    EXPECT_EQ(shop.m_cartTotal, 10 + 2 * 20 + 5 * 50);
    shop.m_pointsEdit->SetText("40");
    std::string why;
    ASSERT_TRUE(pointer.ClickControl(shop, UInCashWnd::kBuy, &why)) << why;
    ASSERT_EQ(cash.connection.sent.size(), 1u);
    // Numbers are sent low byte first: the command 0x0848, the length 40, 3 entries and 40 points,
    // then 10 bytes per entry with id, count and category. B1 1D is 0x1DB1, or 7601. 28 00 appears
    // twice because length and points both happen to be 40: 10 + 3 * 10 bytes in all.
    EXPECT_EQ(CaptureConnection::Hex(cash.connection.sent[0]),
              "48 08 28 00 03 00 28 00 00 00 B1 1D 00 00 01 00 00 00 02 00 B2 1D 00 00 02 00 00 00 02 00 "
              "B5 1D 00 00 05 00 00 00 02 00");
    EXPECT_EQ(Cart(), "7601:1 7602:2 7605:5") << "the list waits for the answer";
    // The answer's balances empty it.
    shop.SendMsg(nullptr, UInCashWnd::kMsgBalances, 40, 0);
    EXPECT_EQ(Cart(), "");
    EXPECT_EQ(shop.m_cashPoints, 40);
    EXPECT_STREQ(shop.m_pointsEdit->GetText(), "0");
    // Refused or cancelled, nothing goes.
    Drop(shop, 0, 1);
    shop.m_pointsEdit->SetText("0");
    ASSERT_TRUE(pointer.ClickControl(shop, UInCashWnd::kBuy, &why)) << why;
    EXPECT_EQ(cash.connection.sent.size(), 2u) << "40 cash buys the 10 Coin charm";
    // No answer came for the second purchase, so its charm is still on the list and affordable.
    // Only the refused question keeps the third press from sending.
    neighbours.confirm = false;
    ASSERT_TRUE(pointer.ClickControl(shop, UInCashWnd::kBuy, &why)) << why;
    EXPECT_EQ(cash.connection.sent.size(), 2u);
}

TEST_F(CashShopTest, TheShoppingListMergesAndHoldsEightEntries) {
    cash.category = 2;
    UInCashWnd& shop = Open(100000, 0);
    Drop(shop, 0, 2);
    Drop(shop, 0, 3);
    EXPECT_EQ(Cart(), "7601:5") << "two drops of one item merge";
    // Slots 1 to 7 add seven new entries to the merged one, which fills the list and also uses up
    // the eight slots of the first page.
    for (int slot = 1; slot < 8; ++slot) Drop(shop, slot, 1);
    EXPECT_EQ(g_session.m_purchaseList.size(), 8u);
    // The ninth item of the next page is refused.
    ASSERT_TRUE(pointer.ClickControl(shop, UInCashWnd::kNextPage));
    Drop(shop, 0, 1);
    EXPECT_EQ(g_session.m_purchaseList.size(), 8u);
    // The top is counted from 1: with eight entries and four rows the last four are 5 to 8.
    EXPECT_EQ(shop.m_cartTop, 5) << "the list scrolled to its last four";
    // Back off the list by the count dropped, and whole by a double click.
    neighbours.drag = {UInCashWnd::kFromCart, g_session.m_purchaseList.front(), 4};
    shop.SendMsg(nullptr, UInCashWnd::kMsgDropped);
    EXPECT_EQ(g_session.m_purchaseList.front().m_num, 1);
    EXPECT_EQ(shop.m_cartTotal, 10 + 20 + 30 + 40 + 50 + 60 + 70 + 80);
    shop.SendMsg(nullptr, UInCashWnd::kMsgCommand, UInCashWnd::kClear);
    EXPECT_EQ(Cart(), "");
    EXPECT_EQ(shop.m_cartTotal, 0);
}

TEST_F(CashShopTest, SpecialOffersSellNoMoreThanTheirStock) {
    // Three offers: five in stock, stock not known, and one whose category 0xFFFF keeps it out of
    // the grid. The last has stock 3, so it is the category and not the stock that hides it.
    g_session.m_cashShopLists[8] = {CashItem(7701, 25, 8, 5), CashItem(7702, 25, 8, -1), CashItem(7703, 9, 0xFFFF, 3)};
    cash.category = 8;
    UInCashWnd& shop = Open();
    EXPECT_EQ(shop.m_itemList.size(), 2u) << "an offer not on sale is not shown";
    Drop(shop, 0, 3);
    ASSERT_EQ(Cart(), "7701:3");
    neighbours.boxes.clear();
    // What is already on the list counts against the stock: 3 of 5 are held, so of the 4 asked
    // only 5 - 3 = 2 are added, and the box names the whole stock.
    Drop(shop, 0, 4);
    EXPECT_EQ(Cart(), "7701:5") << "two of the four, the rest of the stock";
    ASSERT_EQ(neighbours.boxes.size(), 1u);
    EXPECT_EQ(neighbours.boxes[0], "Only 5 are in stock.");
    neighbours.boxes.clear();
    Drop(shop, 1, 1);
    EXPECT_EQ(Cart(), "7701:5") << "an unknown stock sells nothing";
    EXPECT_EQ(neighbours.boxes, std::vector<std::string>{"That offer is sold out."});
    EXPECT_EQ(cash::OfferAmount(-1, 0, 1), 0);
    // The times are in milliseconds: 3723500 is 3723 whole seconds, which makes 1 hour, 2 minutes
    // and 3 seconds, with the half second dropped. An end already past gives zero rather than a
    // negative time.
    EXPECT_EQ(cash::TimeLeft(3723000 + 500, 0), "1:02:03");
    EXPECT_EQ(cash::TimeLeft(0, 5000), "0:00:00");
    // The refresh asks the stock of each offer shown.
    g_session.m_aid = 2000001;
    std::string why;
    ASSERT_TRUE(pointer.ClickControl(shop, UInCashWnd::kRefresh, &why)) << why;
    // One request for each of the two offers in the grid, also for the one whose stock is unknown.
    // Each is 8 bytes: the command 0x09C3, the account number 2000001 as 81 84 1E 00, and the item
    // id 7701 as 15 1E.
    ASSERT_EQ(cash.connection.sent.size(), 2u);
    EXPECT_EQ(CaptureConnection::Hex(cash.connection.sent[0]), "C3 09 81 84 1E 00 15 1E");
}

TEST_F(CashShopTest, ASearchFillsTheLastCategory) {
    g_session.m_cashShopLists[5].push_back(CashItem(7801, 15, 5));
    g_session.m_cashShopLists[0].push_back(CashItem(7801, 15, 0));  // the same item in two categories
    UInCashWnd& shop = Open();
    const struct {
        const char* what;
        const char* typed;
        size_t found;
        size_t boxes;
    } cases[] = {{"a name found in two categories, once", "Charm 780", 1, 0},
                 {"a name of none", "Lantern", 0, 1},
                 {"every charm of the lists", "Charm", 11, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        neighbours.boxes.clear();
        shop.m_searchEdit->SetText(c.typed);
        std::string why;
        ASSERT_TRUE(pointer.ClickControl(shop, UInCashWnd::kFind, &why)) << why;
        // Each search replaces the results of the one before, down to none. An empty result still
        // moves the shop to category 9, and the search field is emptied either way.
        EXPECT_EQ(g_session.m_cashShopLists[9].size(), c.found);
        EXPECT_EQ(shop.m_category, 9) << "the results are shown, found or not";
        EXPECT_EQ(neighbours.boxes.size(), c.boxes);
        if (c.boxes) EXPECT_EQ(neighbours.boxes[0], "No item of that name is sold.");
        EXPECT_STREQ(shop.m_searchEdit->GetText(), "");
    }
}

TEST_F(CashShopTest, TheChosenCategoryIsKeptBetweenOpenings) {
    UInCashWnd* shop = &Open();
    EXPECT_EQ(shop->m_category, 0) << "nothing kept yet";
    std::string why;
    ASSERT_TRUE(pointer.ClickControl(*shop, UInCashWnd::kFirstCategory + 3, &why)) << why;
    EXPECT_EQ(cash.category, 3u);
    ASSERT_TRUE(pointer.ClickControl(*shop, UInCashWnd::kClose, &why)) << why;
    // Choosing a category is kept locally and sends nothing, so the closed notice, the two bytes
    // of 0x084A, is the only packet.
    ASSERT_EQ(cash.connection.sent.size(), 1u);
    EXPECT_EQ(CaptureConnection::Hex(cash.connection.sent[0]), "4A 08") << "the closed notice";
    Close();
    // The earlier window was deleted by Close, so the pointer is taken anew and the category can
    // only have come from the kept value.
    shop = &Open();
    EXPECT_EQ(shop->m_category, 3);
    EXPECT_TRUE(shop->m_categoryButtons[3]->m_disabled) << "its button shows it chosen";
    Close();
    // A special offer started while closed: the next opening shows them;
    // a value past the ten categories is cut to the last.
    for (const auto& [kept, shown] : {std::pair{8u, 8}, std::pair{12u, 9}, std::pair{0xFFFFFFFFu, 9}}) {
        cash.category = kept;
        shop = &Open();
        EXPECT_EQ(shop->m_category, shown) << kept;
        Close();
    }
}

TEST_F(CashShopTest, RequestsAreNotSentEmptyOrLongerThanTheBuffer) {
    EXPECT_TRUE(cash::PurchaseRequest(0, {}).empty());
    // 203 entries take 10 + 203 * 10 = 2040 bytes and still fit; one more makes 2050, and then no
    // request is built at all rather than a shortened one. The shop's own list of at most eight
    // entries stays far below, at 90 bytes.
    std::vector<ITEM_INFO> list(203, CashItem(7601, 1, 2));
    EXPECT_EQ(cash::PurchaseRequest(0, list).size(), 2040u);
    list.push_back(CashItem(7602, 1, 2));
    EXPECT_TRUE(cash::PurchaseRequest(0, list).empty()) << "2050 bytes";
}

TEST_F(CashShopTest, EveryTextTheCashShopShowsExists) {
    // Kept by hand like the mail list above: an id the shop starts to use belongs here too.
    for (int id : {57, 1069, 1095, 1253, 1254, 1299, 1306, 1312, 1704, 1814, 1842, 1843, 1844, 1845, 1846, 1847, 1848,
                   1849, 1850, 1851, 1852, 1853, 1854, 1855, 1856, 1857, 1858, 1860, 1944, 1945, 1946, 1947, 2071, 2520,
                   2521, 2522, 2523, 2524, 2525, 2526})
        EXPECT_TRUE(BuiltInMessages::HasText(id)) << id;
}

} // namespace
