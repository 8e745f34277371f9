// The pop-up menu, the combo boxes' drop-down and the command list, opened
// by id through a window manager, with six-pixel fonts: the menu's size,
// choices, targets and placement; a combo box's choice coming back through
// the drop-down; the command list's scrolling, clicks and help texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../ui/fake_window_mgr_input.h"
#include "../ui/fixed_width_fonts.h"
#include "../ui/message_recorder.h"
#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "ui/controls/ui_combo_box_ctrls.h"
#include "ui/controls/ui_list_box_forms.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/controls/ui_tab.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/window_id.h"
#include "ui/manager/ui_window_registry.h"
#include "windows/hud/combo_box_wnd.h"
#include "windows/hud/command_list_wnd.h"
#include "windows/hud/menu_wnd.h"
#include "windows/manager_window_services.h"
#include "windows/window_harness.h"
#include "support/scoped_session.h"

namespace {

using ModeMsg = FakeWindowServices::ModeMsg;
// Windows the menu and the command list talk to: a target of the menu's
// choice and the detail-level window.
constexpr int kTargetWnd = window_ids::kStorageWnd, kDetailWnd = UICommandListWnd::kDetailLevelWnd;

// Members are destroyed in reverse order after the destructor's body: the installed services go
// first, then the manager, and the saved session last. Keep a new member below whatever it points
// to.
class MenuWindowsTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    // The code under test opens these windows by id, so a constructor must be registered for each.
    // The target and detail ids get a Recorder, whose stored messages the tests read back. The 640
    // by 480 screen is what the flip test's numbers are reckoned against.
    MenuWindowsTest() {
        RegisterMenuWnd();
        RegisterComboBoxWnd();
        RegisterCommandListWnd();
        for (int id : {kTargetWnd, kDetailWnd})
            RegisterWindowConstructor(id, [](int) -> UIWindow* { return new Recorder; });
        mgr.SetScreenSize(640, 480);
    }
    ~MenuWindowsTest() override {
        // The body runs before the members go, so the windows still have the fonts, modes and
        // services around them while they are destroyed.
        mgr.DestroyAllWindows();
        for (int id : {UIMenuWnd::kWindowId, UIComboBoxWnd::kWindowId, UICommandListWnd::kWindowId, kTargetWnd,
                       kDetailWnd})
            UnregisterWindowConstructor(id);
    }
    // A menu opened as its openers do: an entry per text, "-" a separator.
    UIMenuWnd& OpenMenu(const std::vector<std::string>& entries) {
        // A case may leave its menu open, so the old one is closed first and each call starts with
        // an empty menu. A reference from an earlier call must not be used after this.
        mgr.CloseWindowById(UIMenuWnd::kWindowId);
        auto* menu = dynamic_cast<UIMenuWnd*>(mgr.OpenWindowById(UIMenuWnd::kWindowId));
        EXPECT_NE(menu, nullptr);
        for (const std::string& entry : entries) {
            // The text is passed as a pointer inside an integer parameter and points into the
            // caller's vector. The menu's own list holds strings, so tests may read it after that
            // vector is gone.
            if (entry == "-") menu->SendMsg(nullptr, UIMenuWnd::kMsgAddSeparator);
            else menu->SendMsg(nullptr, UIMenuWnd::kMsgAddEntry, reinterpret_cast<intptr_t>(entry.c_str()));
        }
        // Sent after the last entry, because the size is worked out from the strings present.
        menu->SendMsg(nullptr, UIMenuWnd::kMsgFit);
        return *menu;
    }
    bool MenuOpen() { return mgr.FindWindowById(UIMenuWnd::kWindowId) != nullptr; }
    Recorder* Open(int id) { return dynamic_cast<Recorder*>(mgr.OpenWindowById(id)); }
    // Keeps the order of arrival and drops other traffic, so a test can compare exactly the one
    // message it is about.
    static std::vector<Recorder::Msg> Only(const Recorder& window, int message) {
        std::vector<Recorder::Msg> found;
        for (const Recorder::Msg& m : window.messages)
            if (m.message == message) found.push_back(m);
        return found;
    }

    windows_test::WindowHarness harness;
    FixedWidthFonts fonts{false};
    FakeWindowMgrModes modes;
    // Installed before the manager is built and removed after it is destroyed, as the order of the
    // members sets.
    shell::ScopedInstall<IWindowMgrNeighbours> installModes{&modes};
    UIWindowMgr mgr;
    // Wraps both the manager and the harness's fake services, so it has to be declared after them.
    windows_test::ManagerWindowServices services{mgr, &harness.services};
    shell::ScopedInstall<IWindowServices> installServices{&services};
};

// --- The pop-up menu ---

TEST_F(MenuWindowsTest, AMenuIsSevenPixelsAStringAndAtLeastTwentySixWide) {
    UIMenuWnd& menu = OpenMenu({"A", "-", "B"});
    // An item takes two strings and a separator one: 2 + 1 + 2 = 5 strings, and 5 * 7 = 35 pixels.
    EXPECT_EQ(menu.m_entries, (std::vector<std::string>{"A", "A", "-", "B", "B"}));
    EXPECT_EQ(menu.m_h, 35);
    EXPECT_EQ(menu.m_w, 26);  // short texts: the least width 20, plus 6
    // The text has 18 characters of six pixels, which passes the least width of 20: 108 + 6 = 114.
    // This call replaces the first menu, so nothing may read it afterwards.
    EXPECT_EQ(OpenMenu({"Trade with Quillan", "-"}).m_w, 18 * 6 + 6);
}

TEST_F(MenuWindowsTest, AClickCountsOnlyItemsAndASeparatorKeepsTheMenuOpen) {
    // The string hit is y / 7: 2 and 12 give strings 0 and 1, both item A; 16 gives 2, the
    // separator; 22, 30 and 34 give 3, 4 and 4, both item B. The choice is the item's number with
    // separators left out, so B is 1 and not 2.
    struct Case {
        const char* what;
        int y;
        int choice;  // -1: nothing is sent and the menu stays open
    } cases[] = {
        {"A, upper half", 2, 0},   {"A, lower half", 12, 0}, {"the separator", 16, -1},
        {"B, upper half", 22, 1},  {"B, lower half", 30, 1}, {"B, last row", 34, 1},
        {"left of the menu", -1, -1},
    };
    for (const Case& c : cases) {
        services.modeMessagesWith.clear();
        UIMenuWnd& menu = OpenMenu({"A", "-", "B"});
        // A negative y only marks the case outside the menu; the point used is then (-1, 10),
        // level with the strings but left of them.
        const int x = c.y < 0 ? -1 : 10, y = c.y < 0 ? 10 : c.y;
        menu.OnLBtnDown(x, y);
        menu.OnLBtnUp(x, y);
        if (c.choice < 0) {
            EXPECT_TRUE(services.modeMessagesWith.empty()) << c.what;
            EXPECT_TRUE(MenuOpen()) << c.what;
            // The press ends with the release: the menu no longer holds the mouse.
            EXPECT_EQ(mgr.GetCaptureWindow(), nullptr) << c.what;
        } else {
            // No target was set here, so the choice goes to the mode, as message 24 with the
            // item's number.
            EXPECT_EQ(services.modeMessagesWith, (std::vector<ModeMsg>{{24, c.choice, 0}})) << c.what;
            EXPECT_FALSE(MenuOpen()) << c.what;
        }
    }
}

TEST_F(MenuWindowsTest, TheChoiceGoesToTheTargetWindowOrToTheModeForTarget287) {
    struct Case {
        const char* what;
        int target;
        bool targetOpen;
        bool windowHears, modeHears;
    } cases[] = {
        {"the mode's own menu", UIMenuWnd::kModeTarget, false, false, true},
        {"an open target window", kTargetWnd, true, true, false},
        {"a target window that has closed", kTargetWnd, false, false, false},
    };
    for (const Case& c : cases) {
        services.modeMessagesWith.clear();
        // Closes the Recorder a former case opened; otherwise the case of the closed target would
        // find it still there.
        mgr.CloseWindowById(kTargetWnd);
        Recorder* target = c.targetOpen ? Open(kTargetWnd) : nullptr;
        UIMenuWnd& menu = OpenMenu({"A", "-", "B", "C"});
        menu.SendMsg(nullptr, UIMenuWnd::kMsgSetTarget, c.target);
        // The strings are A, A, -, B, B, C, C, so C begins at string 5. y = 38 gives 38 / 7 = 5,
        // and without the separator C is choice 2.
        menu.OnLBtnUp(10, 5 * 7 + 3);  // C
        if (target) {
            // The menu has closed by now; its address is only compared with the recorded sender,
            // not read through.
            EXPECT_EQ(Only(*target, UIMenuWnd::kMsgChoice), (std::vector<Recorder::Msg>{{&menu, 48, 2, 0}})) << c.what;
        }
        EXPECT_EQ(!services.modeMessagesWith.empty(), c.modeHears) << c.what;
        if (c.modeHears) EXPECT_EQ(services.modeMessagesWith.back(), (ModeMsg{24, 2, 0})) << c.what;
        EXPECT_FALSE(MenuOpen()) << c.what << ": the menu closes whoever hears";
    }
}

TEST_F(MenuWindowsTest, AMenuThatWouldLeaveTheScreenFlipsLeftAndUp) {
    // The menu is 26 by 35. At x = 614 its right edge is 640 and it stays; at 615 it would be 641,
    // so it goes to 615 - 26 - 2 = 587. At y = 446 the bottom would be 481, which gives 409. Each
    // axis is decided by itself, and the corner case turns both.
    struct Case {
        int x, y, wantX, wantY;
    } cases[] = {
        {100, 100, 100, 100},
        {614, 100, 614, 100},       // exactly fits
        {615, 100, 615 - 26 - 2, 100},
        {100, 446, 100, 446 - 35 - 2},
        {639, 479, 639 - 26 - 2, 479 - 35 - 2},  // the bottom-right corner
    };
    for (const Case& c : cases) {
        UIMenuWnd& menu = OpenMenu({"A", "-", "B"});
        // Move itself does the flipping, so the position read back can differ from the one asked
        // for.
        menu.Move(c.x, c.y);
        EXPECT_EQ(menu.m_x, c.wantX) << c.x << "," << c.y;
        EXPECT_EQ(menu.m_y, c.wantY) << c.x << "," << c.y;
    }
}

// The hover index counts strings, not items: y = 30 gives 30 / 7 = 4, the lower half of B, and y =
// 15 gives 2, so the separator counts too. x = 40 lies beyond the width of 26 and resets the index
// to -1.
TEST_F(MenuWindowsTest, TheHoverFollowsTheMouseOverTheStrings) {
    UIMenuWnd& menu = OpenMenu({"A", "-", "B"});
    EXPECT_EQ(menu.m_hoverIndex, -1);
    menu.OnMouseMove(10, 30);
    EXPECT_EQ(menu.m_hoverIndex, 4);
    menu.OnMouseMove(10, 15);
    EXPECT_EQ(menu.m_hoverIndex, 2);
    menu.OnMouseMove(40, 15);  // right of the menu
    EXPECT_EQ(menu.m_hoverIndex, -1);
}

// --- The combo boxes' drop-down ---

TEST_F(MenuWindowsTest, TheDropDownTellsTheChoiceToTheComboThatOpenedIt) {
    Recorder panel;
    panel.Create(300, 200);
    auto* combo = new UINewComboBoxCtrl;
    // The combo's size shapes the drop-down checked below: its width of 120 becomes the list's,
    // and its height of 18 sets how far below the combo the list opens.
    combo->Create(120, 18);
    combo->Move(20, 30);
    panel.AddChild(combo);
    for (const char* entry : {"Fieldmarch", "Tarnwick", "Quillan"}) combo->AddEntry(entry);
    // Stands for a press on the combo's arrow button. The combo opens the drop-down by id, so the
    // test has to look it up in the manager.
    combo->SendMsg(nullptr, UIWindow::kMsgCommand, UINewComboBoxCtrl::kDropButtonId);

    auto* dropDown = dynamic_cast<UIComboBoxWnd*>(mgr.FindWindowById(UIComboBoxWnd::kWindowId));
    ASSERT_NE(dropDown, nullptr);
    ASSERT_NE(dropDown->m_list, nullptr);
    EXPECT_EQ(dropDown->m_owner, combo);
    EXPECT_EQ(dropDown->m_list->m_items, (std::vector<std::string>{"Fieldmarch", "Tarnwick", "Quillan"}));
    EXPECT_EQ(dropDown->m_list->m_w, 120);
    // Each line is 16 pixels high, so three entries need 48.
    EXPECT_EQ(dropDown->m_list->m_h, 3 * 16);
    EXPECT_EQ(dropDown->m_x, 20);
    EXPECT_EQ(dropDown->m_y, 30 + 18);

    // A click on the second line: message 39 reaches the combo, which tells
    // its parent; the drop-down closes.
    dropDown->m_list->OnLBtnUp(10, 16 + 5);
    EXPECT_EQ(Only(panel, UINewComboBoxCtrl::kMsgChoice), (std::vector<Recorder::Msg>{{combo, 39, 1, 0}}));
    EXPECT_EQ(combo->m_selected, 1);
    EXPECT_EQ(mgr.FindWindowById(UIComboBoxWnd::kWindowId), nullptr);
}

TEST_F(MenuWindowsTest, ADropDownWithoutOwnerHandsEveryMessageToItsList) {
    // Opened by id and not through a combo, so no owner has been set.
    auto* dropDown = dynamic_cast<UIComboBoxWnd*>(mgr.OpenWindowById(UIComboBoxWnd::kWindowId));
    ASSERT_NE(dropDown, nullptr);
    dropDown->SetOwner(nullptr);  // a null owner is not kept
    EXPECT_EQ(dropDown->m_owner, nullptr);
    dropDown->SendMsg(nullptr, UIComboBox::kMsgAddLine, reinterpret_cast<intptr_t>("Fieldmarch"));
    dropDown->SendMsg(nullptr, UIComboBox::kMsgChoice, 0);  // nobody to answer: the list's
    EXPECT_EQ(dropDown->m_list->m_items, (std::vector<std::string>{"Fieldmarch"}));
    // Without an owner the choice message does not close the window, unlike the click in the test
    // before.
    EXPECT_NE(mgr.FindWindowById(UIComboBoxWnd::kWindowId), nullptr);
}

// --- The command list ---

class CommandListTest : public MenuWindowsTest {
protected:
    // Tab 1 with `count` plain commands (ids 500, 501, ...), the window
    // `height` pixels high.
    std::unique_ptr<UICommandListWnd> Make(int count, int height) {
        m_texts.clear();
        // All texts are stored before the next loop takes their c_str(). Growing the vector can
        // move the strings, and pointers taken earlier would then dangle.
        for (int i = 0; i < count; ++i) m_texts.push_back("/cmd" + std::to_string(i));
        g_session.m_commandListRows.clear();
        for (int i = 0; i < count; ++i) g_session.m_commandListRows.push_back({m_texts[size_t(i)].c_str(), 500 + i});
        auto window = std::make_unique<UICommandListWnd>();
        window->Create(250, height);
        // The tab control is switched first and the window told second, so tab 1 is already
        // current when the window works out its rows.
        window->m_tab->SendMsg(window.get(), UITab::kMsgSelect, 1);
        window->SendMsg(nullptr, UICommandListWnd::kMsgTabChanged, 1);
        // The caller owns this window, not the manager. It goes at the end of the test, while the
        // fixture's services are still installed.
        return window;
    }

    // Backs the raw text pointers in the session's rows, so it must stay unchanged while a window
    // made by Make is in use.
    std::vector<std::string> m_texts;
};

TEST_F(CommandListTest, TheWheelScrollsAtMostThreeRowsAndOnlyWhenRowsAreHidden) {
    // Two commands share a row and the height is rows * 20 + 38. Five entries make 3 rows, which
    // fit in 4, so nothing scrolls. Thirty make 15 rows: with 10 shown a notch moves 3, with 3
    // shown only 2, so one row stays in view.
    struct Case {
        const char* what;
        int entries, height;
        int visible, canScroll, afterWheel;
    } cases[] = {
        {"5 entries, 4 rows", 5, 4 * 20 + 38, 4, 0, 0},
        {"30 entries, 10 rows", 30, 10 * 20 + 38, 10, 1, 3},
        {"30 entries, 3 rows", 30, 3 * 20 + 38, 3, 1, 2},
    };
    for (const Case& c : cases) {
        auto window = Make(c.entries, c.height);
        EXPECT_EQ(window->m_visibleRows, c.visible) << c.what;
        EXPECT_EQ(window->m_canScroll, c.canScroll) << c.what;
        EXPECT_EQ(window->m_firstRow, 0) << c.what;
        // A notch of the wheel is 120, and the negative sign scrolls down.
        window->OnWheel(-120);
        EXPECT_EQ(window->m_firstRow, c.afterWheel) << c.what;
        window->OnWheel(120);
        EXPECT_EQ(window->m_firstRow, 0) << c.what;
    }
}

TEST_F(CommandListTest, PagesMoveByAllButOneRowAndStopAtTheLastRows) {
    auto window = Make(30, 10 * 20 + 38);  // 15 rows, 10 shown: 5 to scroll
    // The reply is the number of rows really moved. A page is 10 - 1 = 9 rows, but only 5 are
    // hidden, so the move is cut to 5.
    EXPECT_EQ(window->SendMsg(nullptr, UICommandListWnd::kMsgPageDown), 5);
    EXPECT_EQ(window->m_firstRow, 5);
    EXPECT_EQ(window->m_scrollBar->GetPos(), 5);
    EXPECT_EQ(window->SendMsg(nullptr, UICommandListWnd::kMsgPageDown), 0);
    // From row 5 up to row 3. The page up that follows wants 9 rows, finds 3 and answers -3.
    EXPECT_EQ(window->SendMsg(nullptr, UICommandListWnd::kMsgLine, -2), -2);
    EXPECT_EQ(window->SendMsg(nullptr, UICommandListWnd::kMsgPageUp), -3);
    // The first tab's two rows: the range follows the tab shown.
    g_session.m_commandListTable2 = {{"/fog", 233, {}}, {"/noctrl", 234, {}}};
    window->m_tab->SendMsg(window.get(), UITab::kMsgSelect, 0);
    window->SendMsg(nullptr, UICommandListWnd::kMsgTabChanged, 0);
    // Two commands fill a single row, which fits in the ten shown.
    EXPECT_EQ(window->m_canScroll, 0);
    EXPECT_EQ(window->m_firstRow, 0);
    // The rows begin at y = 17 and x = 200 is in the right column, so this is row 0, entry 0 * 2 +
    // 1 = 1.
    EXPECT_EQ(window->EntryAt(200, 17 + 5), 1);
}

TEST_F(CommandListTest, AClickRunsTheCommandAndRefreshesTheDetailLevelWindow) {
    auto window = Make(5, 4 * 20 + 38);
    // Row 1, right column: entry 3; a second time with window 57 open.
    for (bool detailOpen : {false, true}) {
        services.modeMessagesWith.clear();
        Recorder* detail = detailOpen ? Open(kDetailWnd) : nullptr;
        // y = 42 gives row (42 - 17) / 20 = 1, and the right column makes it entry 1 * 2 + 1 = 3,
        // id 503. The press alone runs the command; no release is sent.
        window->OnLBtnDown(200, 17 + 20 + 5);
        EXPECT_EQ(window->m_hoverIndex, 3);
        EXPECT_EQ(services.modeMessagesWith, (std::vector<ModeMsg>{{42, 503, 0}})) << detailOpen;
        // The detail window hears message 60 once for the click. With that window closed the
        // command still runs.
        if (detail) EXPECT_EQ(Only(*detail, 60).size(), 1u);
    }
    // Past the last entry, on the title bar, below the rows: nothing runs.
    services.modeMessagesWith.clear();
    // The first point is row 2, right column: entry 5, while the last is 4. The second lies above
    // y = 17, and the third at 99, past the rows' end at 17 + 80 = 97.
    for (auto [x, y] : {std::pair{200, 17 + 40 + 5}, std::pair{100, 5}, std::pair{100, 17 + 80 + 2}}) {
        window->OnLBtnDown(x, y);
        window->OnLBtnUp(x, y);
    }
    EXPECT_TRUE(services.modeMessagesWith.empty());
}

TEST_F(CommandListTest, RestingOnACommandShowsItsHelpTextFromLua) {
    windows_test::LuaStubs lua;
    // The stub joins its two arguments, so the balloon's text shows which value the window passed
    // to Lua.
    ASSERT_TRUE(lua.Define("function l_GetCmdHelpMsg(text, value) return text .. ' ' .. value end"));
    uint8_t fogOn = 1;
    // Tab 1 stays empty here. The rows under test belong to tab 0, which is selected only after
    // its table is filled.
    auto window = Make(0, 4 * 20 + 38);
    g_session.m_commandListTable2 = {{"/fog", 233, CmdSwitch{nullptr, &fogOn}}, {"/effect", 107, CmdSwitch{nullptr, &fogOn}}};
    window->m_tab->SendMsg(window.get(), UITab::kMsgSelect, 0);
    window->SendMsg(nullptr, UICommandListWnd::kMsgTabChanged, 0);
    window->Move(100, 50);
    window->OnMouseHover(30, 25);   // "/fog": no value asked for
    window->OnMouseHover(150, 25);  // command 107 gives its on/off value
    using Balloon = FakeWindowServices::Balloon;
    // Both commands have the same switch, yet only 107 passes its value; the other passes -1. The
    // balloon does not follow the mouse by a fixed distance: x = 30 gives 40 and x = 150 gives
    // 140, to which the window's position is added.
    EXPECT_EQ(services.balloons, (std::vector<Balloon>{{"/fog -1", 100 + 40, 50 + 1, 0xFFFFFF},
                                                       {"/effect 1", 100 + 140, 50 + 1, 0xFFFFFF}}));
    EXPECT_EQ(services.cursorActions, (std::vector<int>{2, 2}));
    // An empty help text shows nothing.
    ASSERT_TRUE(lua.Define("function l_GetCmdHelpMsg(text, value) return '' end"));
    window->OnMouseHover(30, 25);
    // Still the two balloons from before; the list is not cleared in between.
    EXPECT_EQ(services.balloons.size(), 2u);
}

TEST_F(CommandListTest, TheCloseButtonClosesTheWindow) {
    ASSERT_NE(mgr.OpenWindowById(UICommandListWnd::kWindowId), nullptr);
    // 164 is the close button's command. The window is looked up by id again afterwards, since a
    // pointer to it would no longer be good.
    mgr.FindWindowById(UICommandListWnd::kWindowId)->SendMsg(nullptr, UIWindow::kMsgCommand, 164);
    EXPECT_EQ(mgr.FindWindowById(UICommandListWnd::kWindowId), nullptr);
}

} // namespace
