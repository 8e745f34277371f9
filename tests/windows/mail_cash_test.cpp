// The mail box, the letter form and the opened letter: pages of the list
// clicked through, the Coin amount confirmed, letters sent once, bodies
// rebuilt from hostile bytes, deletes refused while something is attached,
// drops from the bag and the read-only services.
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

namespace {

using windows_test::BuiltInMessages;
using windows_test::ModeCall;
using windows_test::RecordingMode;
using windows_test::WindowHarness;

constexpr int kSendLetter = 193, kClearAttachments = 194, kOpenLetter = 195, kAttach = 196, kDeleteLetter = 197,
              kReturnLetter = 198, kEndDrag = 18;

// The game mode's drag record and the chat as the mail windows see them.
struct FakeNeighbours final : IShopWndNeighbours {
    bool ReadDrag(const DRAG_INFO*, ShopDrag* out) override {
        if (!dragging) return false;
        *out = drag;
        return true;
    }
    const DRAG_INFO* DragRecord() override { return nullptr; }
    void StartItemDrag(int kind, const ITEM_INFO& item, int32_t amount) override {
        started.push_back(kind);
        drag = {kind, item, amount};
    }
    void AskAmount(int mode) override { askedModes.push_back(mode); }
    void ChatLine(const std::string& text, uint32_t colour) override { lines.push_back({text, colour}); }
    void OkBox(const std::string&) override {}
    bool ConfirmBox(const std::string&) override { return true; }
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
    int service = 1;
};

MAIL_ENTRY Letter(int32_t id, const char* sender, const char* title, bool read = false) {
    MAIL_ENTRY entry;
    std::memcpy(entry.m_bytes, &id, 4);
    std::strncpy(reinterpret_cast<char*>(entry.m_bytes + 4), title, 39);
    entry.m_bytes[kMailReadMarkAt] = read ? 1 : 0;
    std::strncpy(reinterpret_cast<char*>(entry.m_bytes + 45), sender, 23);
    return entry;
}

void FillMailBox(int letters) {
    g_session.m_mailList.clear();
    for (int i = 0; i < letters; ++i)
        g_session.m_mailList.push_back(Letter(100 + i, "Corwen Ashby", ("Letter " + std::to_string(i)).c_str()));
}

struct MailWndTest : ::testing::Test {
    MailWndTest() {
        shell::Install<IShopWndNeighbours>(&neighbours);
        RegisterMailListWnd();
        RegisterMailViewWnd();
        g_session.m_mailList.clear();
        g_session.m_mailSending = 0;
        g_session.m_openMail = OPEN_MAIL{};
        g_session.m_money = 500;
    }
    ~MailWndTest() override {
        CloseAll();
        UnregisterMailViewWnd();
        UnregisterMailListWnd();
        shell::Install<IShopWndNeighbours>(nullptr);
        g_session.m_mailList.clear();
        g_session.m_mailSending = 0;
    }
    // Both windows closed and deleted; the services' focus left on none of
    // their edits.
    void CloseAll() {
        harness.services.focus = nullptr;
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
    void Click(const UIWindow& window, int id) {
        std::string why;
        EXPECT_TRUE(pointer.ClickControl(window, id, &why)) << why;
    }
    std::vector<ModeCall> CallsOf(int message) const {
        std::vector<ModeCall> out;
        for (const ModeCall& call : mode.calls)
            if (call.message == message) out.push_back(call);
        return out;
    }
    // The rows whose sender button stands on the window.
    static int ShownRows(const UIMailListWnd& list) {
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
    FillMailBox(3);
    list.SendMsg(nullptr, UIMailListWnd::kMsgLayout);
    EXPECT_EQ(list.m_page, 1);
    EXPECT_EQ(ShownRows(list), 3);
    EXPECT_TRUE(list.m_prevButton->m_disabled);
}

TEST_F(MailWndTest, ATitleClickedOpensThatLetterAndASenderStartsAReply) {
    FillMailBox(9);
    UIMailListWnd& list = OpenList();
    Click(list, UIMailListWnd::kNextPage);
    std::string why;
    ASSERT_TRUE(pointer.Click(*list.m_titleButtons[1], &why)) << why;  // the ninth letter
    ASSERT_EQ(CallsOf(kOpenLetter).size(), 1u);
    EXPECT_EQ(CallsOf(kOpenLetter)[0].p1, 108);
    ASSERT_TRUE(pointer.Click(*list.m_senderButtons[0], &why)) << why;
    EXPECT_EQ(list.m_mode, UIMailListWnd::kWriteMode);
    EXPECT_STREQ(list.m_receiverEdit->GetText(), "Corwen Ashby");
    EXPECT_EQ(CallsOf(kClearAttachments).back().p1, 0) << "the server's attachments are cleared";
}

TEST_F(MailWndTest, TheCoinAmountIsCutToThePurseAndZeroIsNotAsked) {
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
        mode.calls.clear();
        g_session.m_money = c.purse;
        UIMailListWnd& list = OpenList();
        list.SendMsg(nullptr, UIMailListWnd::kMsgWrite, 0);
        for (int round = 0; round < 2; ++round) {
            Click(list, UIMailListWnd::kOpenCoin);
            ASSERT_TRUE(list.m_coinInputOpen);
            if (round == 0) list.m_coinEdit->SetText(c.typed);
            Click(list, UIMailListWnd::kSetCoin);
            EXPECT_FALSE(list.m_coinInputOpen);
            EXPECT_EQ(list.m_coinText->GetText(), c.shown);
        }
        std::vector<intptr_t> asked;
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
    EXPECT_EQ(g_session.m_mailSending, 1);
    // The send button is off now; a second press (Enter, say) still finds
    // the first letter waiting.
    list.m_sendButton->SetDisabled(false);
    Click(list, UIMailListWnd::kSend);
    EXPECT_EQ(CallsOf(kSendLetter).size(), 1u);
}

TEST_F(MailWndTest, TheFormKeepsWhatTheLetterFieldsHold) {
    UIMailListWnd& list = OpenList();
    list.SendMsg(nullptr, UIMailListWnd::kMsgWrite, 0);
    list.m_receiverEdit->SetText(std::string(40, 'r').c_str());
    list.m_titleEdit->SetText(std::string(60, 't').c_str());
    EXPECT_EQ(std::strlen(list.m_receiverEdit->GetText()), size_t(mail::kReceiverBytes));
    EXPECT_EQ(std::strlen(list.m_titleEdit->GetText()), size_t(mail::kTitleBytes));
    // A two-byte character across the end is left out whole.
    g_codePage = 949;
    const std::string name = std::string(22, 'r') + "\xb0\xa1";
    list.m_receiverEdit->SetText(name.c_str());
    EXPECT_EQ(std::string(list.m_receiverEdit->GetText()).find('\xb0'), std::string::npos);
    g_codePage = 0;
    // The body buffer: its length, its bytes and the zero.
    EXPECT_EQ(mail::BodyBuffer("Hi"), std::string("\x02Hi\0", 4));
    EXPECT_EQ(mail::BodyBuffer(std::string(300, 'b')).size(), size_t(mail::kBodyBytes) + 2);
}

TEST_F(MailWndTest, ALetterBodyIsRebuiltWithinItsBytes) {
    const auto bytes = [](std::initializer_list<int> values) {
        std::string out;
        for (int v : values) out.push_back(char(uint8_t(v)));
        return out;
    };
    std::string fifteen;
    for (int i = 0; i < 15; ++i) fifteen += bytes({1, 'a' + i});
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
        g_session.m_openMail.m_mailId = 77;
        g_session.m_openMail.m_itemId = c.item;
        g_session.m_openMail.m_itemCount = c.item ? 2 : 0;
        g_session.m_openMail.m_money = c.coin;
        UIMailViewWnd& view = OpenView();
        view.SendMsg(nullptr, UIMailViewWnd::kMsgLoad, 0, 0);
        Click(view, UIMailViewWnd::kDelete);
        EXPECT_EQ(CallsOf(kDeleteLetter).size(), c.deletes ? 1u : 0u);
        if (c.deletes) EXPECT_EQ(CallsOf(kDeleteLetter)[0].p1, 77);
        else {
            ASSERT_EQ(neighbours.lines.size(), 1u);
            EXPECT_EQ(neighbours.lines[0].text, "Take the attached item and Coin before deleting the letter.");
        }
        // Once taken, the letter can go.
        view.SendMsg(nullptr, UIMailViewWnd::kMsgTaken);
        Click(view, UIMailViewWnd::kDelete);
        EXPECT_EQ(CallsOf(kDeleteLetter).size(), c.deletes ? 2u : 1u);
        CloseAll();
    }
}

TEST_F(MailWndTest, AnItemFromTheBagIsAttachedWithItsCount) {
    UIMailListWnd& list = OpenList();
    list.SendMsg(nullptr, UIMailListWnd::kMsgWrite, 0);
    ITEM_INFO tart;
    tart.m_itemIndex = 4;
    tart.SetItemId(513);
    tart.m_num = 6;
    neighbours.dragging = true;
    neighbours.drag = {1, tart, 6};
    list.DragAndDrop(150, 200, nullptr);
    EXPECT_EQ(neighbours.askedModes, std::vector<int>{13}) << "more than one: the amount box asks";
    EXPECT_TRUE(CallsOf(kAttach).empty());
    // The box's answer: two of the six.
    neighbours.drag.amount = 2;
    list.SendMsg(nullptr, UIMailListWnd::kMsgAttachDropped);
    ASSERT_EQ(CallsOf(kAttach).size(), 1u);
    EXPECT_EQ(CallsOf(kAttach)[0], (ModeCall{kAttach, 4, 2, 0, 0}));
    EXPECT_EQ(list.m_attachedItem.m_num, 2);
    EXPECT_EQ(harness.services.modeMessages.back(), kEndDrag);
    // A second item replaces the first after a clear; the refusal empties it.
    neighbours.drag.amount = 1;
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
    EXPECT_STREQ(reinterpret_cast<const char*>(CallsOf(kReturnLetter)[0].p2), "Corwen Ashby");
}

TEST_F(MailWndTest, EveryTextTheMailWindowsShowExists) {
    for (int id : {183, 1025, 1026, 1027, 1029, 1030, 1031, 1032, 1038, 1039, 1053, 1054, 1066, 1099, 1100, 1101,
                   1105, 1106, 1110, 1126, 1127, 1176, 1177})
        EXPECT_TRUE(BuiltInMessages::HasText(id)) << id;
}

} // namespace
