// The main chat window: its size levels and grip, the received lines by
// display type and tab filter, the typed lines it sends, its two drop-down
// lists and the whisper names, its restored place.
#include "windows/social/chat/new_chat_wnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/lua/sub_chat_wnd_info.h"
#include "render/text/language_values.h"
#include "text/language_globals.h"
#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "text/msg_str.h"
#include "ui/controls/ui_chat_edit_ctrl.h"
#include "ui/controls/ui_chat_his_box.h"
#include "ui/controls/ui_list_box_forms.h"
#include "ui/controls/ui_tab_control.h"
#include "ui/fake_window_mgr_input.h"
#include "ui/fixed_width_fonts.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_id.h"
#include "ui/window/snap_mgr.h"
#include "windows/hud/combo_box_wnd.h"
#include "windows/manager_window_services.h"
#include "windows/social/chat/chat_window_duties.h"
#include "windows/window_harness.h"
#include "support/scoped_session.h"

namespace {

// One mode message as the game mode would read it: the id, the first value
// as a number, and the text its values point at (the whisper target, or the
// first of the chat command's three arguments).
struct Sent {
    // In these tests 11 is a whisper and 42 a chat command or a plain line.
    int message;
    // For message 42 this is the first value as sent: 0 for a plain line, 22 for "/sit". A
    // whisper's first value is a pointer, which no expected row could name, so 0 is kept in its
    // place.
    intptr_t value;
    std::string text;
    // Member-wise equality lets a test compare a whole vector of messages with its expected list,
    // order included.
    bool operator==(const Sent&) const = default;
};

// Stands in for the services under the window and records mode messages instead of passing them to
// the base class, so a test sees what the window asked for without a game mode acting on it.
struct ChatServices final : windows_test::ManagerWindowServices {
    using ManagerWindowServices::ManagerWindowServices;
    // The meaning of the two values depends on the message. For 11 the first is a C string; for 42
    // the second points at an array of three std::string, of which the first is kept. Other
    // messages keep the number and an empty text. The texts are copied here, so a record does not
    // depend on the sender's buffers after the call.
    void SendModeMsg(int message, intptr_t a, intptr_t b) override {
        if (message == 11) sent.push_back({message, 0, reinterpret_cast<const char*>(a)});
        else if (message == 42) sent.push_back({message, a, (*reinterpret_cast<const std::string(*)[3]>(b))[0]});
        else sent.push_back({message, a, ""});
    }
    std::vector<Sent> sent;
};

// Builds one tab filter from positions that count from 1, while m_options counts from 0. The slot
// index equals the display type, so position 2 sets m_options[1] and lets type 1 through. A
// position of 0 must not be passed: the subtraction would wrap to a huge index.
SUBCHATWND_INFO Tab(const char* name, std::vector<int> positions) {
    SUBCHATWND_INFO tab;
    tab.m_tabName = name;
    for (int position : positions) tab.m_options[size_t(position - 1)] = 1;
    return tab;
}

// Each test gets a fresh manager with three tabs whose filters differ, so one received line can be
// checked against a full, a partial and an empty filter. The window itself is not open until a
// test calls Open, which leaves room to change the saved place first.
class NewChatWndTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    NewChatWndTest() {
        // The tab lists are global and may hold another test's tabs. They are cleared and filled
        // before a window opens, because the window builds its tabs and boxes from them.
        ClearSubChatWndLists();
        // "All" every type, "Talk" types 1..4, "Quiet" none.
        GetSubChatTabList()[0] = Tab("All", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21});
        GetSubChatTabList()[1] = Tab("Talk", {2, 3, 4, 5});
        GetSubChatTabList()[2] = Tab("Quiet", {});
        g_session.InitChatCommandTables(0);
        // The speaker test relies on this name: a line that begins "Cyd : " must end up with no
        // speaker.
        g_session.SetPlayerName("Cyd");
        g_serviceType = 0;
        g_chatMode = 0;
        RegisterNewChatWnd(mgr);
        RegisterComboBoxWnd();
        InstallWindowMgrOwners({.chat = &duties});
        mgr.SetScreenSize(800, 600);
        // At level 1 the window is 82 + 14 = 96 high, so a top at 502 puts the bottom at 598,
        // inside the 600 pixel screen, and this saved place is kept.
        mgr.m_chatX = 0, mgr.m_chatY = 600 - 98;
        // The saved size level, which the window takes over when it opens.
        mgr.m_layout.chatWndStatus = 1;
    }
    // Windows go first, while the services, the duties and the tab lists they may use are still in
    // place. The rest puts back globals that outlive the fixture and would otherwise leak into the
    // next test.
    ~NewChatWndTest() override {
        mgr.DestroyAllWindows();
        g_snapMgr.Clear();
        InstallWindowMgrOwners({});
        UnregisterComboBoxWnd();
        UnregisterNewChatWnd();
        ClearSubChatWndLists();
        g_serviceType = 0;
        g_chatMode = 0;
    }
    UINewChatWnd& Open() {
        auto* window = dynamic_cast<UINewChatWnd*>(mgr.OpenWindowById(UINewChatWnd::kWindowId));
        EXPECT_NE(window, nullptr);
        return *window;
    }
    // The index follows the tab order: 0 is "All", 1 "Talk", 2 "Quiet". An index past the last box
    // throws and fails the test instead of reading stray memory.
    UIChatHisBox& Box(UINewChatWnd& window, size_t i) { return *window.TabBoxes().at(i); }
    // Enter goes straight to the edit control and not through the manager, whose own Enter
    // handling may hide the input bar first. Tests that use this therefore decide the state of the
    // bar themselves.
    void Type(UINewChatWnd& window, const char* line) {
        window.Input()->SetText(line);
        window.Input()->SendMsg(nullptr, UIWindow::kMsgEnter);
    }

    // The order of these members matters. They are built from top to bottom and destroyed in
    // reverse, so the manager exists before the services and duties that point at it, and each
    // installer goes away before the object it installed.
    windows_test::WindowHarness harness;
    windows_test::BuiltInMessages messages;
    FakeWindowMgrModes neighbours;
    shell::ScopedInstall<IWindowMgrNeighbours> installed{&neighbours};
    FixedWidthFonts fonts;
    UIWindowMgr mgr;
    ChatServices services{mgr, &harness.services};
    shell::ScopedInstall<IWindowServices> servicesInstalled{&services};
    ChatWindowDuties duties{&mgr};
};

// --- Size levels ---

TEST_F(NewChatWndTest, TheSizeButtonWalksTheLevelsAndKeepsTheBottomEdge) {
    UINewChatWnd& window = Open();
    window.SetSizeLevel(0);
    const int bottom = window.m_y + window.m_h;
    struct Walk {
        int a;  // message 2: 0 larger, 1 smaller
        std::vector<int> levels;
    };
    // The larger step goes 1, 4, 7, 10, 13 and then wraps to 0 without stopping at 15. The smaller
    // step wraps from 0 to 15 and then comes down by the same stops. The second walk starts at 0,
    // where the first one ends.
    const Walk walks[] = {{0, {1, 4, 7, 10, 13, 0}}, {1, {15, 13, 10, 7, 4, 1, 0}}};
    for (const Walk& walk : walks) {
        for (int expected : walk.levels) {
            window.SendMsg(nullptr, UINewChatWnd::kMsgStepSize, walk.a);
            EXPECT_EQ(window.SizeLevel(), expected) << "a " << walk.a;
            // Level 0 is a bare 24 pixel bar; any other level adds 14 pixels a step to 82, so
            // level 4 is 138 high.
            EXPECT_EQ(window.m_h, expected ? 82 + 14 * expected : 24);
            // The window grows upwards: the top has to move by the change in height, or the input
            // bar at the bottom would wander.
            EXPECT_EQ(window.m_y + window.m_h, bottom);
        }
    }
    // The size button is the larger step.
    window.SendMsg(nullptr, UIWindow::kMsgCommand, UINewChatWnd::kCmdSize);
    EXPECT_EQ(window.SizeLevel(), 1);
    // Every box takes the new height; only the shown tab's is in the window.
    window.SetSizeLevel(4);
    // The box is 44 pixels shorter than the window: at level 4 that is 138 - 44 = 94.
    EXPECT_EQ(Box(window, 0).m_h, 82 + 14 * 4 - 44);
    EXPECT_EQ(Box(window, 0).m_x, 5);
    // A box whose tab is not shown stays alive and keeps its lines, but is parked left of the
    // window at a negative x.
    EXPECT_LT(Box(window, 1).m_x, 0);
}

TEST_F(NewChatWndTest, TheTopGripSetsTheLevelFromTheHeightAndOtherGripsDoNothing) {
    UINewChatWnd& window = Open();
    const struct {
        // The heights sit on both sides of each step: 72 is the first that gives level 1, and 14
        // more, 86, the first that gives level 2. A height of 300 would run past the top and is
        // held at 15. The rows build on each other: the last one sends kind 0 with height 72,
        // which would mean level 1, and must leave the 3 set by the row before.
        int kind, height, level;
    } cases[] = {{2, 71, 0}, {2, 72, 1}, {2, 85, 1}, {2, 86, 2}, {2, 300, 15}, {0, 300, 15}, {2, 100, 3}, {0, 72, 3}};
    for (const auto& c : cases) {
        window.SendMsg(nullptr, UINewChatWnd::kMsgGripDrag, c.kind, 600, c.height);
        EXPECT_EQ(window.SizeLevel(), c.level) << c.kind << " " << c.height;
    }
    // Collapsed, neither the button nor the grip changes the size.
    window.SetExpanded(false);
    // Collapsing reports level 0 but does not forget the level in use. The last grip row left 3,
    // and that is what the expand command has to bring back below, even after the ignored messages
    // in between.
    EXPECT_EQ(window.SizeLevel(), 0);
    window.SendMsg(nullptr, UINewChatWnd::kMsgStepSize, 0);
    window.SendMsg(nullptr, UINewChatWnd::kMsgGripDrag, 2, 600, 200);
    window.SendMsg(nullptr, UINewChatWnd::kMsgShown);
    EXPECT_EQ(window.SizeLevel(), 0);
    window.SendMsg(nullptr, UIWindow::kMsgCommand, UINewChatWnd::kCmdExpand);
    EXPECT_EQ(window.SizeLevel(), 3);
    // While the window is dragged, a new level is ignored.
    services.SetCaptureWindow(&window);
    // Holding the mouse capture is what marks the window as being dragged, so the level must stay
    // at 3 until the capture is released.
    window.SetSizeLevel(7);
    EXPECT_EQ(window.SizeLevel(), 3);
    services.ReleaseCaptureWindow();
}

// --- Received lines ---

TEST_F(NewChatWndTest, ReceivedLinesReachTheTabsWhoseFiltersTakeThem) {
    UINewChatWnd& window = Open();
    // The table stores pointers into this string, so it has to outlive the rows. At 30 bytes it is
    // over the 24 byte name limit, and skipping its first 6 bytes gives a name of exactly 24.
    const std::string longName(30, 'n');
    // The type picks the tabs through the filters: type 1 passes "All" and "Talk", type 5 only
    // "All", type 40 none. Type 21 and a red line of type 0 skip the filters and even reach
    // "Quiet". A name over 24 bytes is cut in service 0, but in services 10 and 15 the whole line
    // is dropped.
    const struct Case {
        const char* what;
        int service, type;
        // Red is the low byte, as in a Windows COLORREF, so 0xFF is pure red.
        uint32_t colour;
        std::string text;
        // The speaker handed over beside the text; null means that it has to be found in the text,
        // before " :".
        const char* name;
        std::vector<bool> tabs;  // All, Talk, Quiet
        std::string speaker;
    } cases[] = {
        {"type 21 everywhere", 0, 21, 0xFFFFFF, "notice", nullptr, {true, true, true}, ""},
        {"red system line everywhere", 0, 0, 0xFF, "error", nullptr, {true, true, true}, ""},
        {"other system line", 0, 0, 0xFFFFFF, "info", nullptr, {true, false, false}, ""},
        {"chat names its speaker", 0, 1, 0xFFFFFF, "Ann : hi", nullptr, {true, true, false}, "Ann"},
        {"party chat", 0, 3, 0xFFFFFF, "Bo : hi", nullptr, {true, true, false}, "Bo"},
        {"server line", 0, 20, 0xB4B4FF, "Dee : up", nullptr, {true, false, false}, "Dee"},
        {"a leading ' :' names nobody", 0, 1, 0xFFFFFF, " :hi", nullptr, {true, true, false}, ""},
        {"whispers take the argument only", 0, 2, 0xFFFFFF, "Eve : hi", "Fay", {true, true, false}, "Fay"},
        {"the player's own name is cleared", 0, 1, 0xFFFFFF, "Cyd : me", nullptr, {true, true, false}, ""},
        {"a long name is cut", 0, 5, 0xFFFFFF, "item", longName.c_str(), {true, false, false}, longName.substr(0, 24)},
        {"a long name is dropped (10)", 10, 5, 0xFFFFFF, "item", longName.c_str(), {false, false, false}, ""},
        {"a long name is dropped (15)", 15, 1, 0xFFFFFF, longName + " : x", nullptr, {false, false, false}, ""},
        {"24 bytes pass (15)", 15, 5, 0xFFFFFF, "item", longName.c_str() + 6, {true, false, false},
         longName.substr(6)},
        {"an unknown type", 0, 40, 0xFFFFFF, "odd", nullptr, {false, false, false}, ""},
    };
    for (const Case& c : cases) {
        g_serviceType = c.service;
        std::vector<size_t> before;
        // The boxes keep their lines from row to row, so a row is judged by growth and not by an
        // absolute count.
        for (size_t i = 0; i < 3; ++i) before.push_back(Box(window, i).m_srcTexts.size());
        window.SendMsg(nullptr, UINewChatWnd::kMsgAddLine, reinterpret_cast<intptr_t>(c.text.c_str()), c.colour,
                       c.type, reinterpret_cast<intptr_t>(c.name));
        for (size_t i = 0; i < 3; ++i) {
            UIChatHisBox& box = Box(window, i);
            EXPECT_EQ(box.m_srcTexts.size() > before[i], c.tabs[i]) << c.what << " tab " << i;
            // A tab that refused the line still ends with a line from an earlier row, so its last
            // entries say nothing about this one.
            if (!c.tabs[i]) continue;
            EXPECT_EQ(box.m_srcTexts.back(), c.text) << c.what;
            EXPECT_EQ(uint32_t(box.m_srcColors.back()), c.colour) << c.what;
            EXPECT_EQ(box.m_srcRaw.back(), c.speaker) << c.what;
            EXPECT_EQ(box.m_lineRaw.back(), c.speaker) << c.what;
        }
    }
}

TEST_F(NewChatWndTest, ShownLinesLoseTheirColourCodesWrapAt94BytesAndDropTheOlderHalf) {
    UINewChatWnd& window = Open();
    UIChatHisBox& all = Box(window, 0);
    // The seven bytes of the colour code do not count towards the width. The 200 letters left wrap
    // as 94 + 94 + 12, which makes three shown lines from one received line.
    const std::string text = "^FF0000" + std::string(200, 'a');
    window.SendMsg(nullptr, UINewChatWnd::kMsgAddLine, reinterpret_cast<intptr_t>(text.c_str()), 0xFFFFFF, 0);
    ASSERT_EQ(all.m_items.size(), 3u);
    EXPECT_EQ(all.m_items[0], std::string(94, 'a'));
    EXPECT_EQ(all.m_items[2], std::string(12, 'a'));
    EXPECT_EQ(all.m_srcTexts.back(), text);  // the history keeps the line as it came

    // With the first line's three pieces this makes 243 shown lines and 241 received ones, just
    // enough to push both lists over 240.
    for (int i = 0; i < 240; ++i) {
        const std::string line = "line " + std::to_string(i);
        window.SendMsg(nullptr, UINewChatWnd::kMsgAddLine, reinterpret_cast<intptr_t>(line.c_str()), 0xFFFFFF, 0);
    }
    EXPECT_LE(all.m_items.size(), 240u);
    // Dropping the older half must leave more than 120 shown lines, so a trim that emptied the box
    // would fail here.
    EXPECT_GT(all.m_items.size(), 120u);
    EXPECT_EQ(all.m_items.back(), "line 239");
    EXPECT_LE(all.m_srcTexts.size(), 240u);
    EXPECT_EQ(all.m_srcTexts.back(), "line 239");
}

TEST_F(NewChatWndTest, ColourCodesAndSpeakerNamesNeverReadPastTheirText) {
    // A code is a caret and exactly six hex digits in either case. Anything shorter or with
    // another letter stays as text, and a seventh digit is text again: "x^1234567" becomes "x7".
    const struct {
        std::string text, stripped;
    } codes[] = {
        {"^FF0000red", "red"}, {"a^00ff00b^0000FFc", "abc"}, {"ab^12", "ab^12"}, {"^12345", "^12345"},
        {"x^1234567", "x7"},   {"^", "^"},                   {"^GG0000z", "^GG0000z"},
    };
    for (const auto& c : codes) EXPECT_EQ(StripChatColourCodes(c.text), c.stripped) << c.text;

    // "가" in the Korean code page is two bytes: a cut never splits one.
    g_codePage = 949;
    const std::string ga = "\xB0\xA1";
    std::string korean;
    // Thirteen characters make 26 bytes. Twelve of them fill the 24 byte limit exactly, but with
    // an "a" in front the cut at 24 would fall inside a character, so it moves back to 1 + 22 =
    // 23.
    for (int i = 0; i < 13; ++i) korean += ga;
    EXPECT_EQ(CutSpeakerName(korean.c_str(), korean.size()).size(), 24u);
    EXPECT_EQ(CutSpeakerName(("a" + korean).c_str(), korean.size() + 1).size(), 23u);
    // The code page is global, so it is put back before the plain names below and before other
    // tests run.
    g_codePage = 0;
    EXPECT_EQ(CutSpeakerName("Ann", 3), "Ann");
    EXPECT_EQ(SpeakerNameInText("Ann : hi"), "Ann");
    EXPECT_EQ(SpeakerNameInText("Ann :"), "Ann");
    EXPECT_EQ(SpeakerNameInText(" :hi"), "");
    EXPECT_EQ(SpeakerNameInText("no colon"), "");
}

// --- Sending ---

TEST_F(NewChatWndTest, EnterSendsTheLineAsChatCommandOrWhisper) {
    windows_test::LuaStubs lua;
    // The stub knows a single emotion word. The -1 for other words lets "/sit" go on to be handled
    // as a command.
    ASSERT_TRUE(lua.Define("function ReqEmotionByMsgStr(word) if word == '/wink' then return 3 end return -1 end"));
    UINewChatWnd& window = Open();
    const struct Case {
        const char* what;
        int service;
        const char* whisper;
        const char* line;
        bool inputShown, canSetChatMode;
        std::vector<Sent> sent;
        // The chat message the manager holds afterwards. Plain lines and whispers are stored
        // there; commands, emotions and refused lines leave it empty.
        std::string stored;
    } cases[] = {
        {"plain line", 0, "", "hello", true, true, {{42, 0, ""}}, "hello"},
        {"command", 0, "", "/sit", true, true, {{42, 22, ""}}, ""},
        {"whisper", 0, "Lantern Keeper", "hi there", true, true, {{11, 0, "Lantern Keeper"}}, "hi there"},
        {"a command beside a whisper name", 0, "Lantern Keeper", "/sit", true, true, {{42, 22, ""}}, ""},
        {"emotion", 0, "", "/wink", true, true, {}, ""},
        {"empty", 0, "", "", true, true, {}, ""},
        {"high bytes in service 1", 1, "", "caf\xC3\xA9", true, true, {}, ""},
        {"high bytes elsewhere", 0, "", "caf\xC3\xA9", true, true, {{42, 0, ""}}, "caf\xC3\xA9"},
        {"hidden input bar", 0, "", "hello", false, true, {}, ""},
        {"hidden bar that cannot be hidden", 0, "", "hello", false, false, {{42, 0, ""}}, "hello"},
    };
    for (const Case& c : cases) {
        g_serviceType = c.service;
        mgr.m_chatInputShown = c.inputShown;
        mgr.m_bCanSetChatMode = c.canSetChatMode;
        // Clears the previous row's message, so that an empty result proves this row stored
        // nothing.
        mgr.SetChatMsg("");
        services.sent.clear();
        window.WhisperEdit()->SetText(c.whisper);
        // "Quiet" filters out everything ordinary, so a new line in its box can only be one that
        // goes to every tab, here the red refusal.
        const size_t redLines = Box(window, 2).m_srcTexts.size();
        Type(window, c.line);
        EXPECT_EQ(services.sent, c.sent) << c.what;
        EXPECT_EQ(std::string(mgr.GetChatMsg()), c.stored) << c.what;
        const bool refused = c.service == 1 && *c.line;
        EXPECT_EQ(Box(window, 2).m_srcTexts.size(), redLines + (refused ? 1 : 0)) << c.what;
        if (refused) EXPECT_EQ(Box(window, 2).m_srcTexts.back(), MsgStr(190));
        // A line typed at a bar that is really hidden is not taken, so clearing the input and
        // giving it the focus are checked for the other rows alone.
        if (c.inputShown || !c.canSetChatMode) {
            EXPECT_STREQ(window.Input()->GetText(), "") << c.what;
            EXPECT_EQ(services.GetFocusWindow(), window.Input()) << c.what;
        }
    }
    // The lines taken are kept for Up.
    window.Input()->SendMsg(nullptr, UIEditCtrl::kMsgUp);
    EXPECT_STREQ(window.Input()->GetText(), "hello");
}

// The manager's Enter hides the bar and then reaches the input line: that
// line still goes; a later Enter at the hidden bar sends nothing.
TEST_F(NewChatWndTest, TheEnterThatHidesTheBarStillSendsTheLine) {
    UINewChatWnd& window = Open();
    mgr.m_bCanSetChatMode = 1;
    mgr.m_chatInputShown = 1;
    // The focus is taken away first, so that finding it on the input line below proves the layout
    // call put it there.
    services.SetFocusWindow(nullptr);
    duties.LayOutInputBar(&window);
    EXPECT_EQ(services.GetFocusWindow(), window.Input());
    EXPECT_EQ(window.Input()->m_x, 110);
    EXPECT_EQ(window.Input()->m_y, window.m_h - 20);
    window.Input()->SetText("hello");
    mgr.m_chatInputShown = 0;
    // The flag alone does not let the line through: the hidden-bar row of the test above sets just
    // the flag and sends nothing. Laying out the bar as it goes from shown to hidden is what
    // allows one more Enter, and the next one is refused with its text left in place.
    duties.LayOutInputBar(&window);
    EXPECT_EQ(window.Input()->m_x, -100);
    window.Input()->SendMsg(nullptr, UIWindow::kMsgEnter);
    EXPECT_EQ(services.sent, (std::vector<Sent>{{42, 0, ""}}));
    Type(window, "again");
    EXPECT_EQ(services.sent.size(), 1u);
    EXPECT_STREQ(window.Input()->GetText(), "again");
}

// --- Drop-down lists and whisper names ---

TEST_F(NewChatWndTest, TheChatModeListSetsTheModeAndTheInputColour) {
    UINewChatWnd& window = Open();
    window.SendMsg(nullptr, UIWindow::kMsgCommand, UINewChatWnd::kCmdChatModeList);
    auto* list = dynamic_cast<UIComboBoxWnd*>(mgr.FindWindowById(window_ids::kComboBoxWnd));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->m_list->GetItemCount(), 4);
    EXPECT_EQ(list->m_w, 112);
    EXPECT_EQ(list->m_h, 48);
    // The list is 112 wide, so its right edge lies 2 pixels inside the window's.
    EXPECT_EQ(list->m_x, window.m_x + window.m_w - 114);
    // The list opens upwards from the bottom 24 pixels of the window. Taking off 47 and not the
    // full height of 48 makes it overlap them by one pixel.
    EXPECT_EQ(list->m_y, window.m_y + window.m_h - 24 - 47);
    const struct {
        int mode, r, g, b;
    } cases[] = {{1, 0x80, 0, 0x80}, {2, 0, 0x80, 0x80}, {3, 0, 0x80, 0x80}, {0, 0, 0, 0}};
    for (const auto& c : cases) {
        // Both drop-down lists answer with this same message. Whether the number is a chat mode or
        // a whisper name depends on which list was opened before it.
        window.SendMsg(nullptr, UINewChatWnd::kMsgListChoice, c.mode);
        EXPECT_EQ(g_chatMode, c.mode);
        EXPECT_EQ(window.Input()->m_textColor.r, c.r) << c.mode;
        EXPECT_EQ(window.Input()->m_textColor.g, c.g) << c.mode;
        EXPECT_EQ(window.Input()->m_textColor.b, c.b) << c.mode;
    }
}

TEST_F(NewChatWndTest, TheWhisperListShowsTheNamesAndAnEmptyEntry) {
    UINewChatWnd& window = Open();
    // No names yet: a red line.
    window.SendMsg(nullptr, UIWindow::kMsgCommand, UINewChatWnd::kCmdWhisperList);
    EXPECT_EQ(mgr.FindWindowById(window_ids::kComboBoxWnd), nullptr);
    EXPECT_EQ(Box(window, 2).m_srcTexts.back(), MsgStr(192));

    const struct {
        std::vector<std::string> names;
        int height;
    } cases[] = {{{"Ann"}, 32}, {{"Ann", "Bo", "Cyr", "Dee", "Eve", "Fay"}, 80}};
    for (const auto& c : cases) {
        window.WhisperNames().names = c.names;
        window.WhisperNames().selected = 0;
        window.SendMsg(nullptr, UIWindow::kMsgCommand, UINewChatWnd::kCmdWhisperList);
        auto* list = dynamic_cast<UIComboBoxWnd*>(mgr.FindWindowById(window_ids::kComboBoxWnd));
        ASSERT_NE(list, nullptr);
        // One more than the names, for the empty entry at the end.
        EXPECT_EQ(list->m_list->GetItemCount(), int(c.names.size()) + 1);
        EXPECT_EQ(list->m_h, c.height);
        EXPECT_EQ(list->m_y, window.m_y + window.m_h - 24 - c.height + 1);
    }
    // A choice shows the name; the empty entry empties the box.
    window.SendMsg(nullptr, UINewChatWnd::kMsgListChoice, 2);
    EXPECT_STREQ(window.WhisperEdit()->GetText(), "Cyr");
    EXPECT_EQ(window.WhisperNames().selected, 2);
    EXPECT_EQ(services.GetFocusWindow(), window.Input());
    // With six names at 0 to 5, index 6 is the empty entry.
    window.SendMsg(nullptr, UINewChatWnd::kMsgListChoice, 6);
    EXPECT_STREQ(window.WhisperEdit()->GetText(), "");
    window.SendMsg(nullptr, UINewChatWnd::kMsgListChoice, 7);  // past the empty entry: nothing
    EXPECT_EQ(window.WhisperNames().selected, 6);
    // The manager's SetWhisperName names its box and the index.
    mgr.SetWhisperName("Gus");
    EXPECT_STREQ(window.WhisperEdit()->GetText(), "Gus");
    EXPECT_EQ(window.WhisperNames().selected, 6);
}

TEST_F(NewChatWndTest, ForgettingAWhisperNameKeepsTheSelectionInRange) {
    UINewChatWnd& window = Open();
    const struct {
        const char* forget;
        // -1 means none, 0 up to the last name picks a name, and an index equal to the number of
        // names is the empty entry. That last meaning shifts when a name goes: with three names it
        // is 3, with two it is 2.
        int selected;
        std::vector<std::string> names;
        int after;
    } cases[] = {
        {"Bo", 1, {"Ann", "Cyr"}, 2},          // the selected one: the empty entry at the end
        {"Ann", 2, {"Bo", "Cyr"}, 1},          // before it: one down
        {"Cyr", 0, {"Ann", "Bo"}, 0},          // after it: unchanged
        {"Cyr", 3, {"Ann", "Bo"}, 2},          // the empty entry stays the empty entry
        {"Zed", 1, {"Ann", "Bo", "Cyr"}, 1},   // unknown: nothing
        {"Ann", -1, {"Bo", "Cyr"}, -1},        // none selected
    };
    for (const auto& c : cases) {
        // The names are set again for each row, because forgetting one removes it from the list.
        window.WhisperNames().names = {"Ann", "Bo", "Cyr"};
        window.WhisperNames().selected = c.selected;
        window.SendMsg(nullptr, UINewChatWnd::kMsgForgetName, reinterpret_cast<intptr_t>(c.forget));
        EXPECT_EQ(window.WhisperNames().names, c.names) << c.forget;
        EXPECT_EQ(window.WhisperNames().selected, c.after) << c.forget << " " << c.selected;
    }
}

// --- Place, tabs and what is left ---

TEST_F(NewChatWndTest, AnOffScreenSavedPlaceComesBackToTheBottomLeft) {
    const struct {
        int x, y;
        bool kept;
    } cases[] = {{50, 300, true}, {-1, 300, false}, {50, -5, false}, {300, 300, false}, {50, 590, false}};
    for (const auto& c : cases) {
        // The place and level are read while the window opens, so they have to be set before that.
        mgr.m_chatX = c.x, mgr.m_chatY = c.y;
        mgr.m_layout.chatWndStatus = 2;
        UINewChatWnd& window = Open();
        EXPECT_EQ(window.SizeLevel(), 2);
        if (c.kept) {
            EXPECT_EQ(window.m_x, c.x);
        } else {
            EXPECT_EQ(window.m_x, 0) << c.x << "," << c.y;
            EXPECT_EQ(window.m_y + window.m_h, 600) << c.x << "," << c.y;
            // The saved place is corrected as the window opens, before SaveLayout is called.
            EXPECT_EQ(mgr.m_chatX, 0);
        }
        window.SaveLayout();
        EXPECT_EQ(mgr.m_chatHeight, 82 + 28);
        EXPECT_EQ(mgr.m_chatX, window.m_x);
        // Closing the window makes the next row open a new one, which reads that row's saved
        // place.
        mgr.CloseWindowById(window_ids::kChatWnd);
    }
}

TEST_F(NewChatWndTest, SelectingATabShowsItsBox) {
    UINewChatWnd& window = Open();
    ASSERT_EQ(window.Tabs()->GetTabCount(), 3);
    // Selecting goes through the tab control, so this also covers its message back to the window;
    // the bad index further down is sent to the window directly.
    window.Tabs()->SelectTab(1);
    EXPECT_EQ(window.CurrentTab(), 1);
    EXPECT_EQ(Box(window, 1).m_x, 5);
    EXPECT_LT(Box(window, 0).m_x, 0);
    window.SendMsg(window.Tabs(), UINewChatWnd::kMsgSelectTab, 7);  // no such tab
    EXPECT_EQ(window.CurrentTab(), 1);
}

TEST_F(NewChatWndTest, TheDutiesTheManagerHandsOnAnswerFromTheWindow) {
    UINewChatWnd& window = Open();
    EXPECT_EQ(duties.MessageLine(&window), window.Input());
    EXPECT_EQ(duties.WhisperNameEdit(&window), window.WhisperEdit());
    // The same object is expected and not a copy, so a change made through this pointer reaches
    // the window's own list.
    EXPECT_EQ(duties.WhisperNames(&window), &window.WhisperNames());
}

} // namespace
