// The small windows: the number window and the talk-box window, the mileage
// badge, the guild storage log, the chat-ban record with the away message,
// and the clan window. Clicks go through the manager's hit testing where
// the control stands; Enter goes through the manager's key route, Esc to
// the window as its frame takes it.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "../ui/fake_window_mgr_input.h"
#include "../ui/fixed_width_fonts.h"
#include "../ui/pointer.h"
#include "data/tables/clan_info_mgr.h"
#include "files/formats/bitmap_res.h"
#include "game/character_requests.h"
#include "session/away_message.h"
#include "session/prohibition_log.h"
#include "session/session.h"
#include "shell/ui_messages.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_static_text.h"
#include "ui/controls/ui_tab_control.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/window/ui_folder.h"
#include "windows/hud/combo_box_wnd.h"
#include "windows/hud/count_input_wnds.h"
#include "windows/hud/guild_storage_log_wnd.h"
#include "windows/hud/mileage_wnd.h"
#include "windows/manager_window_services.h"
#include "windows/social/chat/chat_ban_away_wnds.h"
#include "windows/social/guild/clan_info_wnd.h"
#include "windows/window_harness.h"
#include "support/scoped_session.h"

namespace {

// Drives small windows inside a real window manager, with faked services, input and clock around
// it. A fixture test opens a window, works it by pointer clicks, keys or direct messages, runs
// Frame() so that a closed window leaves the draw list, and then checks the window's fields, the
// mode messages and packets the fakes kept, and g_session. The session logs, the clan manager and
// the away message are global, so the fixture resets them before and after a test. Windows must be
// registered before they are opened, and session or clan data put in place before the opening that
// reads it.
constexpr int kScreenW = 1024, kScreenH = 768;

// The services over the manager, with the focus, the added windows and the
// clock of the manager's test, and every mode message kept with the
// talk-box request it carried.
struct SmallServices final : windows_test::ManagerWindowServices {
    using ManagerWindowServices::ManagerWindowServices;
    // Focus goes to the manager itself, so the edit a window focuses is the one
    // mgr.GetFocusWindow() returns and the test can compare the two.
    void SetFocusWindow(UIWindow* w) override { mgr.SetFocusWindow(w); }
    UIWindow* GetFocusWindow() override { return mgr.GetFocusWindow(); }
    void AddWindow(UIWindow* w) override { mgr.AddWindow(w); }
    int GetScreenWidth() override { return mgr.m_screenWidth; }
    int GetScreenHeight() override { return mgr.m_screenHeight; }
    // The base handles the message first. For the talk-box message the first parameter is the
    // address of a request, which is copied at once so that the test can still read it after the
    // window is gone; a zero parameter is skipped.
    void SendModeMsg(int message, intptr_t a, intptr_t b) override {
        ManagerWindowServices::SendModeMsg(message, a, b);
        if (message == UITalkboxTrapInputWnd::kModeMsgSkillWithText && a)
            requests.push_back(*reinterpret_cast<const game::GroundSkillText*>(a));
    }
    // Copies in the order sent. A new fixture starts with none, so the sizes checked in a test
    // count that test's requests alone.
    std::vector<game::GroundSkillText> requests;
};

// Member order matters here. The services and the pointer refer to mgr, and the two ScopedInstall
// members hold the addresses of services and input, so each stands after what it refers to and
// goes before it. The destructor body runs ahead of the members' destruction, so the windows are
// destroyed while the manager and its services still exist.
class SmallWindowsTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    SmallWindowsTest() {
        mgr.SetScreenSize(kScreenW, kScreenH);
        RegisterComboBoxWnd();
        RegisterTalkboxTrapInputWnd();
        RegisterMileageWnd(mgr);
        RegisterGuildStorageLogWnd(mgr);
        RegisterClanInfoWnd(mgr);
        // The two callbacks capture the fixture and read the account fields when called, so a test
        // can change the rights after this registration.
        RegisterChatBanAwayWnds(mgr, {[this](int32_t id) { return id == yellowAccount; },
                                      [this](int32_t id) { return id == adminAccount; }});
        // The instance has to exist before Clear() is called on it. It outlives a single test, so
        // it is emptied here and again in the destructor.
        CClanInfoMgr::CreateInstance();
        CClanInfoMgr::GetInstance()->Clear();
        for (auto& list : g_session.m_guildStorageLogs) list.clear();
        g_session.m_chatBanList.clear();
        g_session.m_serverName = "Tarnwick";
        g_session.m_aid = 2000001;
        // Zeroed so that the words a mileage test reads back were written by its own badge.
        std::memset(g_session.m_mileageWords, 0, sizeof g_session.m_mileageWords);
        away_message::Forget();
    }
    // The windows are destroyed and purged before their registrations are taken back, so no window
    // outlives the registration it was opened through. The shared lists are emptied after the
    // windows that read them are gone.
    ~SmallWindowsTest() override {
        mgr.DestroyAllWindows();
        mgr.PurgeDeletedWindows();
        UnregisterComboBoxWnd();
        UnregisterTalkboxTrapInputWnd();
        UnregisterMileageWnd();
        UnregisterGuildStorageLogWnd();
        UnregisterClanInfoWnd();
        UnregisterChatBanAwayWnds();
        CClanInfoMgr::GetInstance()->Clear();
        for (auto& list : g_session.m_guildStorageLogs) list.clear();
        away_message::Forget();
    }
    // The control of that id, clicked where it stands.
    void Press(UIWindow& window, int id) {
        // A failed ASSERT in this helper returns from Press only; the calling test carries on with
        // the failure recorded, so the checks that follow may fail as well.
        UIWindow* control = Pointer::Control(window, id);
        ASSERT_NE(control, nullptr) << id;
        std::string why;
        ASSERT_TRUE(pointer.Click(*control, &why)) << id << ": " << why;
    }
    // A key as the manager routes it (Enter 13).
    void Key(int vk) {
        mgr.HandleKeyInput(vk, 0, true);
        mgr.HandleKeyInput(vk, 0, false);
    }
    // Purging comes after the update, so windows closed before or during the update are gone when
    // this returns. A pointer to such a window must not be dereferenced afterwards, only compared
    // as OnScreen does.
    void Frame() {
        mgr.UpdateAllWindows();
        mgr.PurgeDeletedWindows();
    }
    // Compares addresses and never looks into the window, so it can be asked about one that is
    // already purged. The answer is good only until another window is opened, because that one
    // could be given the same address.
    bool OnScreen(const UIWindow* window) const {
        for (UIWindow* w : mgr.m_drawList)
            if (w == window) return true;
        return false;
    }

    // The default -1 differs from the session's account 2000001, so the player has neither right
    // until a test stores m_aid here.
    int32_t yellowAccount = -1, adminAccount = -1;
    windows_test::WindowHarness harness;
    windows_test::BuiltInMessages messages;
    windows_test::TempSettings settings;
    FixedWidthFonts fonts;
    UIWindowMgr mgr;
    SmallServices services{mgr, &harness.services};
    shell::ScopedInstall<IWindowServices> servicesInstalled{&services};
    FakeWindowMgrInput input;
    shell::ScopedInstall<IWindowMgrInputNeighbours> inputInstalled{&input};
    Pointer pointer{mgr};
};

// --- The number window and the talk-box window ---

TEST(CountInputTest, ACountIsItsLeadingDigitsHeldWithin32Bits) {
    // Reading stops at the first character that is not a digit, so "12ab" gives 12 and "abc" gives
    // 0. A leading minus is taken, null counts as 0, and fourteen nines stop at INT32_MAX instead
    // of wrapping.
    const struct Case {
        const char* text;
        int32_t value;
    } cases[] = {{"25", 25},   {"", 0},           {"abc", 0},          {"12ab", 12},
                 {"-40", -40}, {"999999", 999999}, {"99999999999999", INT32_MAX}, {nullptr, 0}};
    for (const Case& c : cases) EXPECT_EQ(count_input::ParseCount(c.text), c.value) << (c.text ? c.text : "null");
}

// "1" stands selected where the opener put it; what is typed replaces it,
// Enter sends the mode message with the number and the window goes.
TEST_F(SmallWindowsTest, TheNumberWindowSendsItsModeMessageWithTheNumber) {
    // "x7" has no leading digit and is sent as 0. "1234567" is cut by the edit to its first six
    // digits, so 123456 is sent.
    const struct Case {
        const char* typed;
        int key;  // 13 Enter, 27 Esc, 0 the OK button
        bool sent;
        intptr_t value;
    } cases[] = {{"25", 13, true, 25}, {"25", 0, true, 25}, {"25", 27, false, 0}, {"x7", 13, true, 0},
                 {"1234567", 13, true, 123456}};
    for (const Case& c : cases) {
        // The services last for the whole loop, so the messages of the case before have to go
        // first.
        services.modeMessagesWith.clear();
        UICntWnd* window = OpenCountWindow(152, 390);
        ASSERT_NE(window, nullptr);
        // On the 1024 x 768 screen this is (392, 320): 192 + 200 across, from a 640-wide area
        // centred on the screen, and 200 * 768 / 480 down, scaled from a height of 480.
        EXPECT_EQ(std::pair(window->m_x, window->m_y), std::pair((kScreenW - 640) / 2 + 200, 200 * kScreenH / 480));
        EXPECT_EQ(std::pair(window->m_w, window->m_h), std::pair(182, 46));
        EXPECT_STREQ(window->m_countEdit->GetText(), "1");
        EXPECT_EQ(mgr.GetFocusWindow(), window->m_countEdit);
        EXPECT_EQ(window->m_promptText->GetText(), MsgStr(390));
        window->m_countEdit->SetText(c.typed);
        EXPECT_LE(std::strlen(window->m_countEdit->GetText()), size_t(UICntWnd::kMaxDigits)) << c.typed;
        if (c.key == 13) Key(c.key);
        else if (c.key == 27) window->SendMsg(nullptr, UIWindow::kMsgEsc);  // as its frame takes Esc
        else Press(*window, UICntWnd::kOk);
        Frame();
        EXPECT_FALSE(OnScreen(window)) << c.typed << " " << c.key;
        // The whole list is compared, so a message sent twice fails, and so does a message sent on
        // Esc.
        const std::vector<FakeWindowServices::ModeMsg> none, sent = {{152, c.value, 0}};
        EXPECT_EQ(services.modeMessagesWith, c.sent ? sent : none) << c.typed << " " << c.key;
    }
}

TEST_F(SmallWindowsTest, TheTalkBoxSendsItsRequestOnEnterAndEscLeavesItOpen) {
    // The order is skill id, x, y, level, as the check of the sent request below shows. The array
    // is a local of the test and stays valid until its end, whether or not the window keeps the
    // pointer it is given.
    const int32_t record[4] = {125, 31, 44, 0};
    UIWindow* opened = mgr.OpenWindowById(UITalkboxTrapInputWnd::kWindowId);
    auto* window = dynamic_cast<UITalkboxTrapInputWnd*>(opened);
    ASSERT_NE(window, nullptr);
    window->SendMsg(nullptr, UITalkboxTrapInputWnd::kMsgGroundSkill, reinterpret_cast<intptr_t>(record));
    EXPECT_EQ(mgr.GetFocusWindow(), window->m_textEdit);
    // Ninety bytes are offered to show that the edit holds SetText to kMaxBytes. The shorter text
    // then replaces them and is the one sent.
    window->m_textEdit->SetText(std::string(90, 'w').c_str());
    EXPECT_EQ(std::strlen(window->m_textEdit->GetText()), size_t(UITalkboxTrapInputWnd::kMaxBytes));
    window->m_textEdit->SetText("Mind the frogs by the willows");
    window->SendMsg(nullptr, UIWindow::kMsgEsc);  // as its frame takes Esc
    Frame();
    // A fatal check, because the rest of the test goes on using the window. Unlike the number
    // window, this one stays after Esc, and the typed text stays with it to be sent by Enter.
    ASSERT_TRUE(OnScreen(window));
    EXPECT_TRUE(services.requests.empty());
    Key(13);
    Frame();
    EXPECT_FALSE(OnScreen(window));
    // The size is asserted before the first element is read; one request also means that Esc added
    // none.
    ASSERT_EQ(services.requests.size(), 1u);
    const game::GroundSkillText& sent = services.requests[0];
    EXPECT_EQ(std::vector<int32_t>({sent.skillId, sent.x, sent.y, sent.level}), std::vector<int32_t>({125, 31, 44, 0}));
    EXPECT_EQ(sent.text, "Mind the frogs by the willows");

    // Each opening makes a new window; Cancel closes it unsent.
    auto* second = dynamic_cast<UITalkboxTrapInputWnd*>(mgr.OpenWindowById(UITalkboxTrapInputWnd::kWindowId));
    ASSERT_NE(second, nullptr);
    Press(*second, UITalkboxTrapInputWnd::kCancel);
    Frame();
    EXPECT_FALSE(OnScreen(second));
    EXPECT_EQ(services.requests.size(), 1u);
}

// --- The mileage badge ---

class MileageTest : public SmallWindowsTest {
protected:
    // Opens the badge and gives it the server's state in one message. The result is null if the id
    // yields no UIMileageWnd, so callers assert on it before use. The elapsed seconds pass through
    // intptr_t, where a value such as 0xFFFFFFF0 stays large on a 64-bit build and becomes
    // negative on a 32-bit one.
    UIMileageWnd* Open(int shown, int points, uint32_t elapsed) {
        auto* badge = dynamic_cast<UIMileageWnd*>(mgr.OpenWindowById(UIMileageWnd::kWindowId));
        if (badge) badge->SendMsg(nullptr, UIMileageWnd::kMsgState, shown, points, intptr_t(elapsed), 1);
        return badge;
    }
    // The clock jumps by the full amount and a single frame follows, so the badge has to count
    // several seconds in one update.
    void Advance(uint32_t ms) {
        services.now += ms;
        Frame();
    }
};

TEST_F(MileageTest, TheClockCountsDownTheHourFromWhatTheServerSays) {
    // The clock shows 3600 less the elapsed seconds, never below zero: 100 elapsed leaves 3500,
    // which is 58 * 60 + 20, and five seconds later 58 : 15. With 3599 elapsed one second is left,
    // and the jump of five stops at 00 : 00. At 300 points dashes replace the clock, while 299
    // still counts.
    const struct Case {
        int points;
        uint32_t elapsed;
        const char* clock;
        const char* afterFiveSeconds;
    } cases[] = {{12, 0, "60 : 00", "59 : 55"},  {12, 3599, "00 : 01", "00 : 00"}, {12, 3601, "00 : 00", "00 : 00"},
                 {12, 0xFFFFFFF0u, "00 : 00", "00 : 00"}, {300, 0, "-- : --", "-- : --"}, {299, 100, "58 : 20", "58 : 15"}};
    for (const Case& c : cases) {
        UIMileageWnd* badge = Open(1, c.points, c.elapsed);
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->ClockText(), c.clock) << c.elapsed << " " << c.points;
        Advance(5000);
        EXPECT_EQ(badge->ClockText(), c.afterFiveSeconds) << c.elapsed << " " << c.points;
        // Word 1 of the session's copy holds the points just as the message gave them, even where
        // the clock shows dashes.
        EXPECT_EQ(g_session.m_mileageWords[1], c.points);
        // The next case gets a new badge, so no remaining time or part second is carried into it.
        mgr.DestroyAllWindows();
        Frame();
    }
}

// A frame 2,500 ms on counts two seconds and keeps the half second.
TEST_F(MileageTest, PartSecondsCarryOverToTheNextSecond) {
    UIMileageWnd* badge = Open(1, 12, 0);
    ASSERT_NE(badge, nullptr);
    Advance(2500);
    EXPECT_EQ(badge->m_remainSec, 3598);
    // Word 2 holds whole elapsed seconds: 3600 - 3598 is 2, and the half second is not in it yet.
    EXPECT_EQ(g_session.m_mileageWords[2], 2);
    // The kept 500 ms and these 499 make 999, one short of a second. The single millisecond after
    // them completes it and the count drops to 3597.
    Advance(499);
    EXPECT_EQ(badge->m_remainSec, 3598);
    Advance(1);
    EXPECT_EQ(badge->m_remainSec, 3597);
    // Hidden it stops; the session's copy says so.
    badge->SendMsg(nullptr, UIMileageWnd::kMsgState, 0, 0, 0, 1);
    Advance(5000);
    EXPECT_EQ(badge->m_remainSec, 3597);
    EXPECT_FALSE(badge->IsShow());
    EXPECT_EQ(g_session.m_mileageWords[0], 0);
}

// Without its picture the badge is 150 x 70, 480 pixels from the right
// edge; clicked it claims the points, hovered it explains them.
TEST_F(MileageTest, WithoutItsPictureTheBadgeStandsAtTheTopRightAndClaimsOnClick) {
    UIMileageWnd* badge = Open(1, 12, 0);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(std::vector<int>({badge->m_x, badge->m_y, badge->m_w, badge->m_h}),
              std::vector<int>({kScreenW - 480, 12, 150, 70}));
    std::string why;
    ASSERT_TRUE(pointer.Click(*badge, &why)) << why;
    ASSERT_EQ(input.packets.size(), 1u);
    const std::vector<uint8_t>& claim = input.packets[0];
    // Two bytes of message id and 24 of name make 26.
    ASSERT_EQ(claim.size(), 26u);
    // The id is stored low byte first. The shift binds tighter than the OR, so this is claim[0] |
    // (claim[1] << 8).
    EXPECT_EQ(claim[0] | claim[1] << 8, 0x0A16);
    // The name starts right after the id and is read up to its first zero byte; the last byte of
    // the field is checked to be zero as well.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(claim.data() + 2)), kMileageServiceName);
    EXPECT_EQ(claim[25], 0);
    EXPECT_FALSE(badge->m_tooltip.empty());
    // 300 is the number of points at which the clock test above sees dashes, so the tooltip has to
    // name the same goal.
    EXPECT_NE(badge->m_tooltip.find("300"), std::string::npos);
}

// With its picture the badge takes the picture's size, 340 pixels left of
// the right edge (no cash-shop button to stand beside).
TEST_F(MileageTest, WithItsPictureTheBadgeTakesThePicturesSize) {
    // The picture is stored under the path the window asks for, and before the badge is opened,
    // since the size and place are checked straight after the opening.
    CBitmapRes& picture = harness.services.pictures[windows_test::WindowHarness::PathOf("basic_interface\\mileage_bg1.bmp")];
    picture.m_width = 120;
    picture.m_height = 40;
    picture.m_pixels.assign(120 * 40, 0xFF3C5A78u);
    UIMileageWnd* badge = Open(1, 12, 0);
    ASSERT_NE(badge, nullptr);
    // The left edge is 1024 - 120 - 340 = 564, so it moves with the picture's width while the gap
    // to the right edge stays 340.
    EXPECT_EQ(std::vector<int>({badge->m_x, badge->m_y, badge->m_w, badge->m_h}),
              std::vector<int>({kScreenW - 120 - 340, 12, 120, 40}));
}

// --- The guild storage log ---

class StorageLogTest : public SmallWindowsTest {
protected:
    // The number n runs through the fields so that a row can be traced to its entry: entry 2 has
    // the count 2 % 9 + 1 = 3 and the time ending in 18:12. A nonzero last byte marks the entry
    // for a red row.
    static GUILD_STORAGE_LOG Entry(int n, uint8_t kind, uint8_t red = 0) {
        GUILD_STORAGE_LOG entry;
        entry.m_logValue1 = uint32_t(n);
        entry.m_logValue2 = uint32_t(n % 9 + 1);
        entry.m_kind = kind;
        entry.m_firstName = "Maud Reedling";
        entry.m_secondName = "12-20 18:" + std::to_string(10 + n);
        entry.m_itemDisplayName = "Lantern Oil " + std::to_string(n);
        entry.m_lastByte = red;
        return entry;
    }
    // 25 entries on the first tab, 20 put in, 5 taken out.
    void FillLog() {
        auto& logs = g_session.m_guildStorageLogs;
        for (int n = 0; n < 25; ++n) {
            // Entries 4, 9, 14, 19 and 24 get kind 2 and the others kind 1. Entry 3 alone is
            // highlighted.
            logs[0].push_back(Entry(n, n % 5 == 4 ? 2 : 1, n == 3 ? 1 : 0));
            // List 0 holds the full log; lists 1 and 2 get copies by kind, in the same order. The
            // copy always goes to a list other than the one back() refers into, so growing the
            // target cannot invalidate the source.
            logs[logs[0].back().m_kind == 1 ? 1 : 2].push_back(logs[0].back());
        }
    }
    // The log has to be filled before this call, because the window counts its entries at opening.
    // FillPage() then writes the labels that Rows() reads; Click() repeats it after each press for
    // the same reason.
    UIGuildStorageLogWnd* Open() {
        auto* window = dynamic_cast<UIGuildStorageLogWnd*>(mgr.OpenWindowById(UIGuildStorageLogWnd::kWindowId));
        if (window) window->FillPage();
        return window;
    }
    // The item names of the rows filled, in row order.
    static std::vector<std::string> Rows(const UIGuildStorageLogWnd& window) {
        std::vector<std::string> rows;
        // A row without an entry has an empty label and is left out, so a short last page gives
        // fewer names instead of blanks.
        for (UIStaticText* label : window.m_nameText)
            if (label && !label->GetText().empty()) rows.push_back(label->GetText());
        return rows;
    }
    // Both ends are included: Names(0, 9) is a full page of ten.
    static std::vector<std::string> Names(int from, int to) {
        std::vector<std::string> names;
        for (int n = from; n <= to; ++n) names.push_back("Lantern Oil " + std::to_string(n));
        return names;
    }
    void Click(UIGuildStorageLogWnd& window, int id) {
        Press(window, id);
        window.FillPage();
    }
};

TEST_F(StorageLogTest, TwentyFiveEntriesPageByTenAndTheEndsStayPut) {
    FillLog();
    UIGuildStorageLogWnd* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(std::pair(window->m_w, window->m_h), std::pair(400, 250));
    EXPECT_EQ(window->PageText(), "01 / 03");
    EXPECT_EQ(Rows(*window), Names(0, 9));
    Click(*window, UIGuildStorageLogWnd::kPrevious);  // page 1: nothing
    EXPECT_EQ(window->PageText(), "01 / 03");
    EXPECT_EQ(Rows(*window), Names(0, 9));
    Click(*window, UIGuildStorageLogWnd::kNext);
    Click(*window, UIGuildStorageLogWnd::kNext);
    EXPECT_EQ(window->PageText(), "03 / 03");
    EXPECT_EQ(Rows(*window), Names(20, 24));
    // Rows 0 to 4 of the last page are entries 20 to 24, and of these only 24 has kind 2.
    EXPECT_EQ(window->m_rowKinds, (std::vector<int>{1, 1, 1, 1, 2}));
    Click(*window, UIGuildStorageLogWnd::kNext);  // the last page: nothing
    EXPECT_EQ(Rows(*window), Names(20, 24));
    Click(*window, UIGuildStorageLogWnd::kPrevious);
    EXPECT_EQ(window->PageText(), "02 / 03");
    EXPECT_EQ(Rows(*window), Names(10, 19));
    Click(*window, UIGuildStorageLogWnd::kPrevious);
    EXPECT_EQ(Rows(*window), Names(0, 9));
}

// A tab shows its own entries from page 1; an empty tab reads "01 / 01"
// (the first one "01 / 00").
TEST_F(StorageLogTest, ATabStartsAtItsFirstPage) {
    FillLog();
    UIGuildStorageLogWnd* window = Open();
    ASSERT_NE(window, nullptr);
    Click(*window, UIGuildStorageLogWnd::kNext);
    // The window stands on page 2 when the tab changes. Tab 2 has one page, so keeping the old
    // page number would show nothing.
    window->m_tabControl->SelectTab(2);
    window->FillPage();
    EXPECT_EQ(window->m_tab, 2);
    EXPECT_EQ(window->PageText(), "01 / 01");
    EXPECT_EQ(Rows(*window), (std::vector<std::string>{"Lantern Oil 4", "Lantern Oil 9", "Lantern Oil 14",
                                                       "Lantern Oil 19", "Lantern Oil 24"}));
    window->m_tabControl->SelectTab(1);
    window->FillPage();
    // The twenty entries of kind 1 make two pages of ten.
    EXPECT_EQ(window->PageText(), "01 / 02");
    EXPECT_EQ(Rows(*window).size(), 10u);

    // Destroying the window also empties the session's lists, and FillLog() is not called again,
    // so the next window opens on an empty log.
    mgr.DestroyAllWindows();
    Frame();
    UIGuildStorageLogWnd* empty = Open();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->PageText(), "01 / 00");
    empty->m_tabControl->SelectTab(1);
    // Read without a FillPage() in between: choosing the tab is enough to change the page text.
    EXPECT_EQ(empty->PageText(), "01 / 01");
    EXPECT_TRUE(Rows(*empty).empty());
}

TEST_F(StorageLogTest, AHighlightedRowIsRedInAllFourColumns) {
    FillLog();
    UIGuildStorageLogWnd* window = Open();
    ASSERT_NE(window, nullptr);
    // On the first page row and entry number agree, so row 3 is the highlighted entry. Only the
    // first colour component is compared, 255 against 0.
    for (size_t row = 0; row < 5; ++row)
        for (UIStaticText* label : {window->m_nameText[row], window->m_countText[row], window->m_whoText[row],
                                    window->m_timeText[row]})
            EXPECT_EQ(label->m_textColor[0], row == 3 ? 255 : 0) << row;
    EXPECT_EQ(window->m_countText[2]->GetText(), "3");
}

// Entries arriving while the window is open are not counted, and a log
// emptied meanwhile (an error answer) cannot make a page read past what the
// window counted: it shows the entries it opened with. Closing empties the log.
TEST_F(StorageLogTest, TheWindowKeepsTheLogAsItWasAtOpening) {
    FillLog();
    UIGuildStorageLogWnd* window = Open();
    ASSERT_NE(window, nullptr);
    // Fifteen more entries bring the session's list to 40, which would make four pages. The third
    // press on Next below must still find 03 to be the last.
    for (int n = 25; n < 40; ++n) g_session.m_guildStorageLogs[0].push_back(Entry(n, 1));
    Click(*window, UIGuildStorageLogWnd::kNext);
    Click(*window, UIGuildStorageLogWnd::kNext);
    Click(*window, UIGuildStorageLogWnd::kNext);
    EXPECT_EQ(window->PageText(), "03 / 03");
    EXPECT_EQ(Rows(*window), Names(20, 24));
    // The lists the window was opened on are now empty, yet page 2 must still show entries 10 to
    // 19.
    for (auto& list : g_session.m_guildStorageLogs) list.clear();
    Click(*window, UIGuildStorageLogWnd::kPrevious);
    EXPECT_EQ(Rows(*window), Names(10, 19));
    // Filled again so that closing has something to empty; otherwise the last check would pass
    // whatever the close button does.
    FillLog();
    Press(*window, UIGuildStorageLogWnd::kClose);
    Frame();
    EXPECT_EQ(mgr.FindWindowById(UIGuildStorageLogWnd::kWindowId), nullptr);
    for (const auto& list : g_session.m_guildStorageLogs) EXPECT_TRUE(list.empty());
}

// --- The chat-ban record and the away message ---

PROHIBITION_LOG_INFO Ban(int32_t account, int32_t minutes, const char* character, const char* server) {
    PROHIBITION_LOG_INFO record;
    record.m_accountId = account;
    record.m_minutes = minutes;
    // The year sits in the upper 16 bits, with month and day in a byte each below it. The time is
    // packed the same way from hour, minute and second.
    record.m_date = 2026u << 16 | 12u << 8 | 20u;
    record.m_time = 18u << 16 | 5u << 8 | 9u;
    // At most one byte less than the field is copied, which leaves the last byte at the value the
    // record was constructed with.
    std::strncpy(record.m_characterName, character, sizeof record.m_characterName - 1);
    std::strncpy(record.m_serverName, server, sizeof record.m_serverName - 1);
    return record;
}

TEST(ChatBanRecordTest, OnlyRecordsOfThisServerAndAccountAreShown) {
    const std::vector<PROHIBITION_LOG_INFO> records = {Ban(7, 10, "Tobin Ashgrove", "Tarnwick"),
                                                       Ban(7, 20, "Tobin Ashgrove", "Brackenmoor"),
                                                       Ban(8, 30, "Elsbet Marrow", "Tarnwick"),
                                                       Ban(7, 40, "Tobin Ashgrove", "Tarnwick")};
    // Server and account must both match. The second record fails on the server and the third on
    // the account, so the first and fourth remain, in their original order.
    const auto shown = chat_ban::ShownRecords(records, "Tarnwick", 7);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->m_minutes, 10);
    EXPECT_EQ(shown[1]->m_minutes, 40);
    EXPECT_TRUE(chat_ban::ShownRecords(records, "Tarnwick", 9).empty());
    EXPECT_TRUE(chat_ban::ShownRecords(records, "", 7).empty());
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the line and leaves its remainder open.
    EXPECT_EQ(chat_ban::RecordLine(records[0]).rfind("ProhibitTime : 10", 0), 0u);
}

// The commands by account: a yellow-list account may give a ban of the
// length it types, an administrator one of 30000 minutes or of the length
// it types; others nothing.
TEST_F(SmallWindowsTest, TheChatBanCommandsFollowTheAccountsRights) {
    // Choices 1 and 2 share one mode message: choice 1 sends it at once with 30000, while choice 2
    // opens a number window that carries it. Where a number window opens, the sent list stays
    // empty because nothing has been confirmed in it yet.
    const struct Case {
        bool yellow, admin;
        int choice;
        int countWindowMsg;  // 0: no number window
        std::vector<FakeWindowServices::ModeMsg> sent;
    } cases[] = {
        {true, false, 0, UIProhibitListWnd::kModeMsgGive, {}},
        {false, false, 0, 0, {}},
        {false, true, 1, 0, {{UIProhibitListWnd::kModeMsgTakeBack, 30000, 0}}},
        {true, false, 1, 0, {}},
        {false, true, 2, UIProhibitListWnd::kModeMsgTakeBack, {}},
        {false, false, 2, 0, {}},
    };
    for (const Case& c : cases) {
        // The rights are tied to the player's own account, not to account 7, whose records the
        // window is told to show below.
        yellowAccount = c.yellow ? g_session.m_aid : -1;
        adminAccount = c.admin ? g_session.m_aid : -1;
        services.modeMessagesWith.clear();
        auto* window = dynamic_cast<UIProhibitListWnd*>(mgr.OpenWindowById(UIProhibitListWnd::kWindowId));
        ASSERT_NE(window, nullptr);
        window->SendMsg(nullptr, UIProhibitListWnd::kMsgAccount, 7);
        EXPECT_EQ(window->m_shownAccountId, 7);
        Press(*window, UIProhibitListWnd::kCommands);
        ASSERT_NE(mgr.FindWindowById(window_ids::kComboBoxWnd), nullptr);
        // The choice is sent straight to the window instead of being clicked in the combo box, so
        // the rights are tested even for a choice the account may not make.
        window->SendMsg(nullptr, UIProhibitListWnd::kMsgChoice, c.choice);
        // The number window is looked for by its type in the draw list. If none is there the
        // pointer stays null and counts as message 0.
        UICntWnd* count = nullptr;
        for (UIWindow* w : mgr.m_drawList)
            if (auto* found = dynamic_cast<UICntWnd*>(w)) count = found;
        EXPECT_EQ(count ? count->m_modeMsg : 0, c.countWindowMsg) << c.choice << c.yellow << c.admin;
        EXPECT_EQ(services.modeMessagesWith, c.sent) << c.choice << c.yellow << c.admin;
        // Takes the combo box and number window along, so the next case cannot find a number
        // window left by this one.
        mgr.DestroyAllWindows();
        Frame();
    }
}

// The away window shows the kept message; OK keeps the new one in the
// settings (read again after a restart) and says so in the chat.
TEST_F(SmallWindowsTest, TheAwayMessageIsKeptInTheSettings) {
    auto* window = dynamic_cast<UIAutoMessageWnd*>(mgr.OpenWindowById(UIAutoMessageWnd::kWindowId));
    ASSERT_NE(window, nullptr);
    // Nothing has been stored in this test yet, so the edit shows the default text, message 940.
    EXPECT_STREQ(window->m_messageEdit->GetText(), MsgStr(940));
    window->m_messageEdit->SetText("Gone to the lantern fair, back at dusk.");
    Press(*window, UIAutoMessageWnd::kOk);
    Frame();
    EXPECT_EQ(mgr.FindWindowById(UIAutoMessageWnd::kWindowId), nullptr);
    // The settings are read anew and the text held in memory is dropped, so the next Text() can
    // only get the message from what OK stored.
    ASSERT_TRUE(settings.Restart());
    away_message::Forget();
    EXPECT_EQ(away_message::Text(), "Gone to the lantern fair, back at dusk.");
    // A stored text past 100 bytes is cut to whole characters.
    away_message::SetText(std::string(99, 'a') + "\xB0\xA1" + "tail");
    // The 99 letters and the two-byte character make 101 bytes. A cut at exactly 100 would keep
    // half of that character, so it is dropped whole and 99 bytes remain.
    EXPECT_EQ(away_message::Text(), std::string(99, 'a'));
}

// --- The clan window ---

TEST_F(SmallWindowsTest, TheClanWindowReadsTheClanManager) {
    CClanInfoMgr& clan = *CClanInfoMgr::GetInstance();
    // Without a clan nothing is loaded and the number is left as it is.
    clan.m_clanLevel = 5;
    auto* window = dynamic_cast<UIClanInfoManageWnd*>(mgr.OpenWindowById(UIClanInfoManageWnd::kWindowId));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(std::pair(window->m_w, window->m_h), std::pair(400, 317));
    EXPECT_TRUE(window->m_emblem.empty());
    // The 5 was set before the opening, so finding it unchanged shows that a window without a clan
    // does not write to the manager.
    EXPECT_EQ(clan.m_clanLevel, 5);
    mgr.DestroyAllWindows();
    Frame();

    // The clan is filled in before the second opening, because the window reads the manager as it
    // opens.
    clan.m_hasClan = true;
    clan.m_clanName = "Reedwardens";
    clan.m_clanId = 9101;
    for (const char* ally : {"Millfolk", "Sluicewards", "Ferrymen", "Willowband"}) clan.m_relations.push_back({0, ally});
    clan.m_relations.push_back({1, "Bogrunners"});
    window = dynamic_cast<UIClanInfoManageWnd*>(mgr.OpenWindowById(UIClanInfoManageWnd::kWindowId));
    ASSERT_NE(window, nullptr);
    // The 5 from the first part is still there until this opening, which sets the level to 1 now
    // that there is a clan.
    EXPECT_EQ(clan.m_clanLevel, 1);
    // An emblem number without its pictures shows emblem 01 and the fallback illustration.
    EXPECT_EQ(window->m_emblem, windows_test::WindowHarness::PathOf("clan_system\\clan_emblem01.bmp"));
    EXPECT_EQ(clan_window::IllustrationPath(9101),
              windows_test::WindowHarness::PathOf("illust\\\xc6\xea\x5f\xc6\xf7\xba\xce\xc1\xee.bmp"));
    // Four relations of kind 0 were added but only the first three are shown, in the order added,
    // so Willowband is left out. Kind 1 is listed separately and does not use up those three
    // places.
    EXPECT_EQ(clan_window::ShownRelations(clan, 0), (std::vector<std::string>{"Millfolk", "Sluicewards", "Ferrymen"}));
    EXPECT_EQ(clan_window::ShownRelations(clan, 1), std::vector<std::string>{"Bogrunners"});
    Press(*window, UIClanInfoManageWnd::kClose);
    Frame();
    EXPECT_EQ(mgr.FindWindowById(UIClanInfoManageWnd::kWindowId), nullptr);
}

} // namespace
