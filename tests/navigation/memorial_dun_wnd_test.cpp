// The memorial dungeon window through the window manager: it opens only
// while a dungeon is named, where it last stood; what it shows in each state
// (and rolled up, nothing but its title bar); a move off the screen; its close
// button, which only hides it; its OK button, which closes it and forgets the
// dungeon; and the ask command with its packet.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "../ui/fake_window_mgr_input.h"
#include "../ui/fixed_width_fonts.h"
#include "../ui/pointer.h"
#include "navigation/memorial_dun_wnd.h"
#include "navigation/navigation_wnd.h"
#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "text/checked_format.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/window_layout.h"
#include "windows/manager_window_services.h"
#include "windows/window_harness.h"
#include "support/scoped_session.h"

namespace {

constexpr int kScreenW = 800, kScreenH = 600;
constexpr uint32_t kMay3 = 1'777'777'777;  // a limit in seconds since 1970

// The client's hooks, with the two this test does not reach.
struct Hooks final : NavigationWindowHooks {
    void FlushCooltimeOverlay() override {}
    void DropItemDrag(UIWindow*) override {}
};

void SetRecord(const std::string& name, int state, int rank, uint32_t mission, uint32_t entry) {
    g_session.m_memorialName = name;
    g_session.m_memorialState = state;
    g_session.m_memorialPriority = rank;
    g_session.m_memorialDestroyTime = mission;
    g_session.m_memorialEnterLimit = entry;
}

class MemorialDunWndTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    MemorialDunWndTest() {
        services.screenWidth = kScreenW;
        services.screenHeight = kScreenH;
        mgr.SetScreenSize(kScreenW, kScreenH);
        g_memorialDunWndX = g_memorialDunWndY = -1;
        g_session.m_memorialFlag = g_session.m_memorialOpen = 0;
        SetRecord("Sunken Vault", 0, 4, 0, 0);
        RegisterMemorialDunWnd(mgr);
    }
    ~MemorialDunWndTest() override {
        mgr.DestroyAllWindows();
        UnregisterMemorialDunWnd();
        SetRecord("", 0, 0, 0, 0);
        g_memorialDunWndX = g_memorialDunWndY = 0;
    }
    UIMemorialDunWnd* Open() {
        return dynamic_cast<UIMemorialDunWnd*>(mgr.OpenWindowById(UIMemorialDunWnd::kWindowId));
    }
    UIMemorialDunWnd* Shown() {
        return dynamic_cast<UIMemorialDunWnd*>(mgr.FindWindowById(UIMemorialDunWnd::kWindowId));
    }
    // A packet as a received one refreshes the window.
    void Refresh() {
        if (UIMemorialDunWnd* window = Shown()) window->SendMsg(nullptr, UIMemorialDunWnd::kMsgRefresh);
    }
    static std::string Heading(int state) {
        return text::CheckedFormat(MsgStr(UIMemorialDunWnd::kHeadingMsg + state), {"^4169E1[Sunken Vault]^000000"});
    }

    windows_test::WindowHarness harness;
    windows_test::BuiltInMessages messages;
    FixedWidthFonts fonts;
    UIWindowMgr mgr;
    windows_test::ManagerWindowServices services{mgr, &harness.services};
    shell::ScopedInstall<IWindowServices> servicesInstalled{&services};
    Hooks hooks;
    shell::ScopedInstall<IWindowMgrWindowHooks> hooksInstalled{&hooks};
    FakeWindowMgrInput input;
    shell::ScopedInstall<IWindowMgrInputNeighbours> inputInstalled{&input};
    Pointer pointer{mgr};
};

// Without a dungeon name nothing opens (a queue place alone opens nothing);
// with one the window stands at (0, 310) the first time, where it was moved
// to the next time, and opening marks it open and wanted.
TEST_F(MemorialDunWndTest, OpensOnlyForANamedDungeonWhereItLastStood) {
    g_session.m_memorialName.clear();
    EXPECT_EQ(Open(), nullptr);
    EXPECT_EQ(g_session.m_memorialFlag, 0);

    g_session.m_memorialName = "Sunken Vault";
    UIMemorialDunWnd* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(std::vector<int>({window->m_x, window->m_y, window->m_w, window->m_h}),
              std::vector<int>({0, 310, 200, 150}));
    EXPECT_TRUE(window->IsShow());
    EXPECT_EQ(g_session.m_memorialFlag, 1);
    EXPECT_EQ(g_session.m_memorialOpen, 1);
    window->Move(420, 120);
    EXPECT_EQ(std::vector<int>({g_memorialDunWndX, g_memorialDunWndY}), std::vector<int>({420, 120}));

    mgr.CloseWindowById(UIMemorialDunWnd::kWindowId);
    mgr.PurgeDeletedWindows();
    EXPECT_EQ(g_session.m_memorialOpen, 0);
    g_session.m_memorialName = "Sunken Vault";
    window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(std::vector<int>({window->m_x, window->m_y}), std::vector<int>({420, 120}));
}

// Drawn, the name is blue and the queue place red, at the heading's and the
// place's lines; every other text is black.
TEST_F(MemorialDunWndTest, TheNameAndThePlaceDrawInTheirColours) {
    SetRecord("Sunken Vault", 0, 7, 0, 0);
    UIMemorialDunWnd* window = Open();
    ASSERT_NE(window, nullptr);
    fonts.runs.clear();
    window->OnDraw();
    // Colours as the surface takes them (blue, green, red from the low byte).
    const uint32_t kBlue = 0xE16941, kRed = 0x0000FF;
    std::map<std::u16string, TextRun> runs;
    for (const TextRun& run : fonts.runs) runs.emplace(run.text, run);
    ASSERT_EQ(runs.count(u"[Sunken Vault]"), 1u);
    ASSERT_EQ(runs.count(u"7"), 1u);
    EXPECT_EQ(runs.at(u"[Sunken Vault]").color, kBlue);
    EXPECT_EQ(runs.at(u"[Sunken Vault]").y, 30);
    EXPECT_EQ(runs.at(u"7").color, kRed);
    EXPECT_EQ(runs.at(u"7").y, 66);
    for (const TextRun& run : fonts.runs)
        if (run.y >= UIMemorialDunWnd::kTitleHeight && run.text != u"[Sunken Vault]" && run.text != u"7")
            EXPECT_EQ(run.color, 0u);  // the body's texts (the title bar's is its own)
}

// A move past the right edge goes to x 0, past the bottom to y 310; the
// place is remembered.
TEST_F(MemorialDunWndTest, AMoveOffTheScreenComesBackToItsEdge) {
    struct Case {
        int x, y, wantX, wantY;
    };
    UIMemorialDunWnd* window = Open();
    ASSERT_NE(window, nullptr);
    for (const Case c : {Case{600, 450, 600, 450}, Case{601, 40, 0, 40}, Case{30, 451, 30, 310},
                         Case{5000, 5000, 0, 310}}) {
        window->Move(c.x, c.y);
        EXPECT_EQ(std::vector<int>({window->m_x, window->m_y, g_memorialDunWndX, g_memorialDunWndY}),
                  std::vector<int>({c.wantX, c.wantY, c.wantX, c.wantY}))
            << c.x << ", " << c.y;
    }
}

// What each state shows, as the packets leave the record: the heading with
// the dungeon's name in blue centred at y 30, then the state's lines; state 1
// without an entry limit and state 2 without a mission limit show the
// heading alone; state 3, which no packet sets, shows its two texts and the
// OK button, which Enter presses. Rolled up, the window shows nothing but
// its title.
TEST_F(MemorialDunWndTest, EachStateShowsItsLines) {
    constexpr int kCentred = -1;
    using Line = UIMemorialDunWnd::Line;
    const std::string entry = UIMemorialDunWnd::LocalTimeText(kMay3);
    const std::string mission = UIMemorialDunWnd::LocalTimeText(kMay3 + 600);
    ASSERT_FALSE(entry.empty());
    // The entry notice wraps to the width less 20: one line is centred at
    // y 55; more start at x 10, spread about the middle of the body, 17
    // pixels apart.
    auto ready = [&](int width) {
        std::vector<std::string> notice;
        UIWindow::WrapText(text::CheckedFormat(MsgStr(UIMemorialDunWnd::kEntryMsg), {entry}).c_str(), notice,
                           width - 20);
        std::vector<Line> lines = {{Heading(1), kCentred, 30}};
        if (notice.size() == 1) return lines.push_back({notice[0], kCentred, 55}), lines;
        const int first = ((150 - int(notice.size()) * 17 - 72) >> 1) + 40;
        for (size_t i = 0; i < notice.size(); ++i) lines.push_back({notice[i], 10, first + 17 * int(i)});
        return lines;
    };
    ASSERT_EQ(ready(200).size(), 2u);  // one line in the window's width
    ASSERT_GE(ready(120).size(), 3u);  // two or more in a narrow one
    std::vector<Line> closing;
    for (int part = 0; part < 2; ++part) {
        std::vector<std::string> wrapped;
        UIWindow::WrapText(MsgStr(1340 + part), wrapped, 180);
        for (size_t i = 0; i < wrapped.size(); ++i)
            closing.push_back({wrapped[i], part == 0 ? 5 : 10, (part == 0 ? 55 : 70) + 15 * int(i)});
    }
    struct Case {
        const char* what;
        int state, rank;
        uint32_t mission, entry;
        std::vector<Line> lines;
        bool okShown;
        int width = 200;
    };
    const Case cases[] = {
        {"waiting, fourth", 0, 4, 0, 0,
         {{Heading(0), kCentred, 30}, {text::CheckedFormat(MsgStr(UIMemorialDunWnd::kQueueMsg), {4}), kCentred, 66}},
         false},
        {"ready, with its entry limit", 1, 0, 0, kMay3, ready(200), false},
        {"ready, in a narrow window", 1, 0, 0, kMay3, ready(120), false, 120},
        {"ready, no entry limit", 1, 0, 0, 0, {{Heading(1), kCentred, 30}}, false},
        {"under way", 2, 0, kMay3 + 600, 0,
         {{Heading(2), kCentred, 30}, {MsgStr(1344), 10, 55}, {"^ff0000" + mission + "^ffffff", kCentred, 75}},
         false},
        {"under way, no mission limit", 2, 0, 0, 0, {{Heading(2), kCentred, 30}}, false},
        {"closing notice", 3, 0, 0, 0, closing, true},
    };
    for (const Case& c : cases) {
        SetRecord("Sunken Vault", c.state, c.rank, c.mission, c.entry);
        UIMemorialDunWnd* window = Open();
        ASSERT_NE(window, nullptr) << c.what;
        window->Resize(c.width, UIMemorialDunWnd::kHeight);
        Refresh();
        std::vector<Line> lines = window->Lines();
        for (size_t i = 0; i < lines.size() && i < c.lines.size(); ++i) {
            EXPECT_EQ(lines[i].text.find("NO MSG"), std::string::npos) << c.what;
            if (c.lines[i].x != kCentred) continue;
            // Centred: as much room on either side, colour codes taking none.
            const int width = window->GetColorTextWidth(lines[i].text.c_str(), 0, 0, 12, false);
            EXPECT_LE(std::abs(window->m_w - (2 * lines[i].x + width)), 1) << c.what << " line " << i;
            lines[i].x = kCentred;
        }
        EXPECT_EQ(lines, c.lines) << c.what;
        ASSERT_NE(window->m_okButton, nullptr);
        std::string why;
        EXPECT_EQ(pointer.Click(*window->m_okButton, &why), c.okShown) << c.what << ": " << why;
        EXPECT_EQ(window->m_defaultId, c.okShown ? UIMemorialDunWnd::kOkId : UIWindow::kNoId) << c.what;
        mgr.PurgeDeletedWindows();
        if (c.okShown) {
            EXPECT_EQ(Shown(), nullptr) << c.what;
            EXPECT_EQ(g_session.m_memorialName, "") << c.what;
            continue;
        }
        window->Resize(window->m_w, UIMemorialDunWnd::kTitleHeight);
        EXPECT_TRUE(window->Lines().empty()) << c.what;
        window->Resize(window->m_w, UIMemorialDunWnd::kHeight);
        mgr.CloseWindowById(UIMemorialDunWnd::kWindowId);
        mgr.PurgeDeletedWindows();
    }
}

// The close button only hides the window; in state 2 it also stops the
// dungeon packets from bringing it back (the wanted flag is cleared). The
// OK button of state 3, or a close through the manager, forgets the dungeon
// (name, place, limits, state) and keeps the window's place.
TEST_F(MemorialDunWndTest, TheCloseButtonHidesAndAClosingForgetsTheDungeon) {
    struct Case {
        int state;
        int flagAfter;
    };
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{2, 0}}) {
        SetRecord("Sunken Vault", c.state, 2, kMay3, c.state == 1 ? kMay3 : 0);
        UIMemorialDunWnd* window = Open();
        ASSERT_NE(window, nullptr);
        std::string why;
        ASSERT_TRUE(pointer.ClickControl(*window, UIMemorialDunWnd::kCloseId, &why)) << why;
        mgr.PurgeDeletedWindows();
        EXPECT_EQ(Shown(), window) << c.state;
        EXPECT_FALSE(window->IsShow()) << c.state;
        EXPECT_EQ(g_session.m_memorialFlag, c.flagAfter) << c.state;
        EXPECT_EQ(g_session.m_memorialName, "Sunken Vault") << c.state;
    }
    Shown()->Move(40, 50);
    SetRecord("Sunken Vault", 1, 3, kMay3 + 600, kMay3);
    EXPECT_TRUE(mgr.CloseWindowById(UIMemorialDunWnd::kWindowId));
    mgr.PurgeDeletedWindows();
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(std::vector<int64_t>({g_session.m_memorialPriority, g_session.m_memorialState,
                                     g_session.m_memorialDestroyTime, g_session.m_memorialEnterLimit,
                                     g_session.m_memorialFlag, g_session.m_memorialOpen}),
              std::vector<int64_t>({0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(g_session.m_memorialName, "");
    EXPECT_EQ(std::vector<int>({g_memorialDunWndX, g_memorialDunWndY}), std::vector<int>({40, 50}));
    EXPECT_EQ(Open(), nullptr);  // nothing left to show
}

// The ask command sends 0x02CF with the state as its command in the waiting
// and ready states, and nothing in the others.
TEST_F(MemorialDunWndTest, TheAskCommandSendsTheStateWhileWaitingOrReady) {
    UIMemorialDunWnd* window = Open();
    ASSERT_NE(window, nullptr);
    for (int state : {0, 1, 2, 3}) {
        g_session.m_memorialState = state;
        window->SendMsg(nullptr, UIWindow::kMsgCommand, UIMemorialDunWnd::kAskId);
    }
    EXPECT_EQ(input.packets, (std::vector<std::vector<uint8_t>>{{0xCF, 0x02, 0, 0, 0, 0}, {0xCF, 0x02, 1, 0, 0, 0}}));
}

} // namespace
